/*
 * Adds to a calculator window the loading and saving of design files, and a label in its menu bar
 * naming the file last loaded or saved. A load puts the file's texts into the boxes of
 * designBoxes() and then calculates; a save writes the calculator's present inputs and logs the
 * result. Typing in one of those boxes, or putInputs(), clears the label, so that it does not go
 * on naming a file whose texts have been replaced.
 */
#include "app/calculators/van_de_graaff_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <string>

#include "app/calculators/calculator_run.h"
#include "app/dialogs/design_dialog.h"
#include "app/dialogs/error_report.h"
#include "core/design/design_file.h"
#include "core/quoted_text.h"

namespace voltaro {
namespace {

// Asks before the lines of a file that is no design replace the user's texts
// (and a following Save writes them over a good design). Cancel is the default.
bool loadAnyway(QWidget& window, const std::filesystem::path& file, std::size_t line, const std::string& text)
{
    const QString fileName = QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
    const QString question =
        u'"' + fileName + u'"' +
        QString::fromStdString(" does not look like a Van de Graaff design: line " + std::to_string(line + 1) + " is " +
                               quotedText(text) + ". Load it anyway?");
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question, QMessageBox::NoButton, &window);
    box.setTextFormat(Qt::PlainText);  // the file's text is shown, never interpreted
    const QPushButton* load = box.addButton(QStringLiteral("Load"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    // Escape and closing the box count as Cancel, so only a press of Load returns true.
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == load;
}

}  // namespace

VanDeGraaffWindow::VanDeGraaffWindow(const CalculatorWindowRow& row, LineSink& log)
    : CalculatorWindow(row, log),
      openDesignDialog(*this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen,
                       QStringLiteral(" vdg design (*.vdg)")),
      saveDesignDialog(*this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave,
                       QStringLiteral("vdg design (*.vdg)"))
{
    connect(&control<QAction>("Load1"), &QAction::triggered, this, &VanDeGraaffWindow::loadDesign);
    connect(&control<QAction>("Save1"), &QAction::triggered, this, &VanDeGraaffWindow::saveDesign);
    connect(&control<QAction>("Exit1"), &QAction::triggered, this, &VanDeGraaffWindow::closeWindow);
    // The log shows where a design was saved; a load shows here, where the window has room.
    designFile_ = new QLabel(&control<QMenuBar>("MainMenu1"));
    designFile_->setObjectName(QStringLiteral("DesignFile"));
    designFile_->setTextFormat(Qt::PlainText);  // a file name is shown as it is
    designFile_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited reports the user's typing but not setText(), so a load filling the boxes does not
    // pass through here.
    for (QLineEdit* box : designBoxes())
        connect(box, &QLineEdit::textEdited, designFile_, &QLabel::clear);
}

VanDeGraaffWindow::~VanDeGraaffWindow() = default;

void VanDeGraaffWindow::putInputs(const Calculator& calculator, const Inputs& in)
{
    CalculatorWindow::putInputs(calculator, in);
    // Texts put in by code emit no textEdited, so the label is cleared by hand.
    designFile_->clear();
}

std::array<QLineEdit*, 6> VanDeGraaffWindow::designBoxes() const
{
    return {&control<QLineEdit>("Eradius"),   &control<QLineEdit>("Ewidth"), &control<QLineEdit>("Ediameter"),
            &control<QLineEdit>("Edistance"), &control<QLineEdit>("Eturns"), &control<QLineEdit>("Evoltage")};
}

void VanDeGraaffWindow::showDesignFile(const QString& done, const std::filesystem::path& file)
{
    // The room right of File as the bar is now; like the window's controls, it stays put when resized.
    const auto& bar = control<QMenuBar>("MainMenu1");
    const int gap = designFile_->fontMetrics().averageCharWidth() * 2;
    // The label starts one gap after the bar's first entry, which must exist, and ends one gap
    // before the bar's edge. In a bar 400 wide with `left` 50 and `gap` 12 it is 338 wide; in a
    // bar too narrow, 0.
    const int left = bar.actionGeometry(bar.actions().constFirst()).right() + gap;
    designFile_->setGeometry(left, 0, std::max(0, bar.width() - left - gap), bar.height());
    const QString name = QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
    // Elided to the label's width, so the geometry has to be set first. The middle is cut, which
    // keeps the start and the file's extension in view; the tooltip has the full path.
    designFile_->setText(designFile_->fontMetrics().elidedText(done + u' ' + name, Qt::ElideMiddle,
                                                               designFile_->contentsRect().width()));
    designFile_->show();
    designFile_->setToolTip(QFile::decodeName(QByteArray::fromStdString(file.string())));
}

void VanDeGraaffWindow::loadDesign()
{
    const auto file = openDesignDialog.choose();
    if (!file)
        return;
    // Stays false when the user declines the file or the handler does not reach its end, so
    // nothing is calculated from a load that did not happen.
    bool loaded = false;
    runHandler(*this, [&] {
        // The file is read and checked before any box is touched, so a failed or declined load
        // leaves the user's texts as they were.
        const DesignTexts texts = readDesign(*file);
        if (const auto line = firstTextNotANumber(texts); line && !loadAnyway(*this, *file, *line, texts[*line]))
            return;
        const auto boxes = designBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(QString::fromStdString(texts[i]));
        // Set after the boxes are filled, so the label names a file only once its texts are in
        // place.
        showDesignFile(QStringLiteral("Loaded"), *file);
        loaded = true;
    });
    if (loaded)
        calculate();
}

void VanDeGraaffWindow::saveDesign()
{
    const auto file = saveDesignDialog.choose();
    if (!file)
        return;
    runHandler(*this, [&] {
        // The log line and the label come after the write, so neither reports a save that threw.
        // The log is given the path writeDesign() returns, the label the one chosen in the dialog.
        const std::filesystem::path written = writeDesign(*file, designTexts(readInputs(*this, row().calculator())));
        log().addLine(designSavedLine(written));
        showDesignFile(QStringLiteral("Saved"), *file);
    });
}

void VanDeGraaffWindow::closeWindow()
{
    // Ends the application's event loop, not just this window.
    QApplication::exit(0);
}

}  // namespace voltaro
