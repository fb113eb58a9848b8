#include "app/vdg1.h"

#include <QApplication>
#include <QLineEdit>
#include <array>

#include "app/calculator_run.h"
#include "app/design_dialog.h"
#include "app/error_report.h"
#include "app/window_setup.h"
#include "core/calculators/van_de_graaff.h"
#include "core/design/design_file.h"
#include "ui_vdg1.h"

namespace voltaro {

TForm1::TForm1(LineSink& log)
    : ui(setUpControls<Ui::TForm1>(*this)),
      log_(log),
      OpenDialog1(*this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, QStringLiteral(" vdg design (*.vdg)")),
      SaveDialog1(*this, QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, QStringLiteral("vdg design (*.vdg)"))
{
    moveToDesignedPosition(*this, {387, 168});
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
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

void TForm1::Load1Click()
{
    const auto file = OpenDialog1.choose();
    if (!file)
        return;
    bool loaded = false;
    runHandler(*this, [&] {
        const DesignTexts texts = readDesign(*file);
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
        writeDesign(*file, designTexts(readInputs(*this, vanDeGraaff)));
        log_.AddLine(designSavedLine(*file));
    });
}

void TForm1::Exit1Click() { QApplication::exit(0); }

}  // namespace voltaro
