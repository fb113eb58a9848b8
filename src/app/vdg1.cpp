/*
 * Runs the form of the Van de Graaff calculator: its buttons calculate and plot, and its menu
 * loads and saves designs. The calculator's description, vanDeGraaff, is handed to shared
 * functions that read the inputs and run it, with results going to the log. Loading fills the six
 * design boxes from a file and then calculates as if the button had been pressed; saving goes the
 * other way, from the inputs to a file and a line in the log.
 */
#include "app/vdg1.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <string>

#include "app/calculator_run.h"
#include "app/design_dialog.h"
#include "app/error_report.h"
#include "app/on_demand_windows.h"
#include "app/window_setup.h"
#include "core/calculators/van_de_graaff.h"
#include "core/design/design_file.h"
#include "core/quoted_text.h"
#include "ui_vdg1.h"

namespace voltaro {
namespace {

// Asks before the lines of a file that is no design replace the user's texts
// (and a following Save writes them over a good design). Cancel is the default.
bool loadAnyway(QWidget& window, const std::filesystem::path& file, std::size_t line, const std::string& text)
{
    const QString fileName = QFile::decodeName(QByteArray::fromStdString(file.filename().string()));
    const QString question = u'"' + fileName + u'"' +
                             QString::fromStdString(" does not look like a Van de Graaff design: line " +
                                                    std::to_string(line + 1) + " is " + quotedText(text) +
                                                    ". Load it anyway?");
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question, QMessageBox::NoButton, &window);
    box.setTextFormat(Qt::PlainText);  // the file's text is shown, never interpreted
    const QPushButton* load = box.addButton(QStringLiteral("Load"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Cancel, Escape and closing the box all count as a refusal.
    return box.clickedButton() == load;
}

}  // namespace

TForm1::TForm1(LineSink& log)
    : ui(setUpControls<Ui::TForm1>(*this)),
      log_(log),
      OpenDialog1(*this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, QStringLiteral(" vdg design (*.vdg)")),
      SaveDialog1(*this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, QStringLiteral("vdg design (*.vdg)"))
{
    moveToDesignedPosition(*this, {387, 168});
    pressOnReturn(*this, vanDeGraaff, *ui->Button1);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->PlotButton, &QPushButton::clicked, this, &TForm1::PlotButtonClick);
    connect(ui->Load1, &QAction::triggered, this, &TForm1::Load1Click);
    connect(ui->Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
}

TForm1::~TForm1() = default;

// The order is that of the texts in a design: Load1Click puts text i into box i, so moving a box
// here would load values into the wrong fields.
std::array<QLineEdit*, 6> TForm1::designBoxes() const
{
    return {ui->Eradius, ui->Ewidth, ui->Ediameter, ui->Edistance, ui->Eturns, ui->Evoltage};
}

void TForm1::Button1Click() { runCalculator(*this, vanDeGraaff, log_); }

void TForm1::PlotButtonClick() { on_demand::openPlotWindow(*this, vanDeGraaff); }

void TForm1::Load1Click()
{
    const auto file = OpenDialog1.choose();
    if (!file)
        return;
    // Set only once all boxes are filled. A refused question or an error while reading leaves it
    // false, so the boxes keep their texts and nothing is calculated.
    bool loaded = false;
    runHandler(*this, [&] {
        const DesignTexts texts = readDesign(*file);
        if (const auto line = firstTextNotANumber(texts); line && !loadAnyway(*this, *file, *line, texts[*line]))
            return;
        const auto boxes = designBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(QString::fromStdString(texts[i]));
        loaded = true;
    });
    if (loaded)
        Button1Click();
}

void TForm1::Save1Click()
{
    const auto file = SaveDialog1.choose();
    if (!file)
        return;
    runHandler(*this, [&] {
        // The inputs are read and turned into texts before the file is written, and the log line
        // follows only when the writing has not thrown.
        writeDesign(*file, designTexts(readInputs(*this, vanDeGraaff)));
        log_.AddLine(designSavedLine(*file));
    });
}

void TForm1::Exit1Click() { QApplication::exit(0); }

}  // namespace voltaro
