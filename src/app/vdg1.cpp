#include "app/vdg1.h"

#include <QApplication>
#include <QLineEdit>
#include <array>
#include <string>

#include "app/calculator_run.h"
#include "app/plot_window.h"
#include "app/design_dialog.h"
#include "app/error_report.h"
#include "app/window_setup.h"
#include "core/calculators/van_de_graaff.h"
#include "core/design/design_file.h"
#include "ui_vdg1.h"

namespace voltaro {
namespace {

// An edit box lays out its whole text at once: a line of megabytes would hold
// the window up for minutes, so a design file with one is refused.
constexpr qsizetype longestLoadedText = 32767;

}  // namespace

TForm1::TForm1(LineSink& log)
    : ui(setUpControls<Ui::TForm1>(*this)),
      log_(log),
      OpenDialog1(*this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, QStringLiteral(" vdg design (*.vdg)")),
      SaveDialog1(*this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, QStringLiteral("vdg design (*.vdg)"))
{
    moveToDesignedPosition(*this, {387, 168});
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->PlotButton, &QPushButton::clicked, this, &TForm1::PlotButtonClick);
    connect(ui->Load1, &QAction::triggered, this, &TForm1::Load1Click);
    connect(ui->Save1, &QAction::triggered, this, &TForm1::Save1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
}

TForm1::~TForm1() = default;

std::array<QLineEdit*, 6> TForm1::designBoxes() const
{
    return {ui->Eradius, ui->Ewidth, ui->Ediameter, ui->Edistance, ui->Eturns, ui->Evoltage};
}

void TForm1::Button1Click() { runCalculator(*this, vanDeGraaff, log_); }

void TForm1::PlotButtonClick() { openPlotWindow(*this, vanDeGraaff); }

void TForm1::Load1Click()
{
    const auto file = OpenDialog1.choose();
    if (!file)
        return;
    bool loaded = false;
    runHandler(*this, [&] {
        const DesignTexts texts = readDesign(*file);
        std::array<QString, designFields.size()> shown;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            shown[i] = QString::fromStdString(texts[i]);
            if (shown[i].size() > longestLoadedText)
                throw Error(ErrorKind::Io, "Line " + std::to_string(i + 1) + " of the design file is longer than " +
                                               std::to_string(longestLoadedText) + " characters");
        }
        const auto boxes = designBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(shown[i]);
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
        writeDesign(*file, designTexts(readInputs(*this, vanDeGraaff)));
        log_.AddLine(designSavedLine(*file));
    });
}

void TForm1::Exit1Click() { QApplication::exit(0); }

}  // namespace voltaro
