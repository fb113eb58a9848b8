/*
 * Offers the dielectric materials in a modal list and copies the chosen one's texts into a
 * calculator's boxes. The calculator's `materialFills` drive the entry the list opens on, the
 * label above it and the boxes written, so a change to them reaches all three.
 */
#include "app/calculators/material_choice.h"

#include <QInputDialog>
#include <QLineEdit>
#include <string>

#include "app/calculators/calculator_form.h"
#include "app/qt_text.h"

namespace voltaro {
namespace {

// Whether the boxes already hold `material`'s texts, so that the list opens on it.
bool holds(const CalculatorForm& form, const Calculator& calculator, const DielectricMaterial& material)
{
    for (const MaterialFill& fill : calculator.materialFills)
        if (form.box(fill.field).text() != qText(material.text(fill.property)))
            return false;
    return true;
}

// Which boxes a material fills, by their labels, and what its values are.
QString whatItFills(const Calculator& calculator)
{
    std::string labels;
    for (const MaterialFill& fill : calculator.materialFills) {
        if (!labels.empty())
            labels += " and ";
        labels += '"' + std::string(calculator.field(fill.field)->label) + '"';
    }
    return QStringLiteral("Fills %1, with the low end of a range.\n"
                          "Short-time values on thin samples: they fall with thickness and time.")
        .arg(QString::fromStdString(labels));
}

}  // namespace

void chooseMaterial(QWidget& window, const Calculator& calculator)
{
    const CalculatorForm form(window, calculator);
    const auto materials = dielectricMaterials();
    QStringList entries;
    int current = 0;
    for (const DielectricMaterial& material : materials) {
        // With no match the list opens on entry 0; with several, on the last of them, as the loop
        // does not stop at a match.
        if (holds(form, calculator, material))
            current = static_cast<int>(entries.size());
        entries << QString::fromStdString(material.description());
    }

    QInputDialog dialog(&window);
    dialog.setObjectName(QStringLiteral("MaterialDialog"));
    dialog.setWindowTitle(QStringLiteral("Material"));
    dialog.setLabelText(whatItFills(calculator));
    dialog.setComboBoxItems(entries);
    // Keeps the accepted text one of `entries`, which the lookup after exec() relies on.
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(entries[current]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog gives back a text, not an index. `entries` was filled in the order of
    // `materials`, so the position of the text is that of the material; indexOf() finds the first
    // of equal texts, so descriptions must differ.
    const DielectricMaterial& chosen = materials[static_cast<std::size_t>(entries.indexOf(dialog.textValue()))];
    for (const MaterialFill& fill : calculator.materialFills)
        form.setText(fill.field, chosen.text(fill.property));
}

}  // namespace voltaro
