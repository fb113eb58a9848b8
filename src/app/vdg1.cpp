#include "app/vdg1.h"

#include "app/calculator_run.h"
#include "app/window_setup.h"
#include "core/calculators/van_de_graaff.h"
#include "ui_vdg1.h"

namespace voltaro {

TForm1::TForm1(LineSink& log) : ui(setUpControls<Ui::TForm1>(*this)), log_(log)
{
    moveToDesignedPosition(*this, {387, 168});
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() { runCalculator(*this, vanDeGraaff, log_); }

}  // namespace voltaro
