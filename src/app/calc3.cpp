/*
 * Connects the two-disks window's buttons to the shared calculator functions, each passed this
 * window and twoDisks. Its handlers keep no results of their own.
 */
#include "app/calc3.h"

#include "app/calculator_run.h"
#include "app/on_demand_windows.h"
#include "app/window_setup.h"
#include "core/calculators/two_disks.h"
#include "ui_calc3.h"

namespace voltaro {

// The body uses ui's buttons, which the initializer list has already built by then.
TForm3::TForm3(LineSink& log) : ui(setUpControls<Ui::TForm3>(*this)), log_(log)
{
    moveToDesignedPosition(*this, {479, 109});
    pressOnReturn(*this, twoDisks, *ui->Button1);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui->PlotButton, &QPushButton::clicked, this, &TForm3::PlotButtonClick);
}

// Defined where ui_calc3.h makes Ui::TForm3 complete, which unique_ptr's deleter requires.
TForm3::~TForm3() = default;

void TForm3::Button1Click() { runCalculator(*this, twoDisks, log_); }

void TForm3::Button2Click() { on_demand::openCuttingTemplate(*this, twoDisks); }
void TForm3::PlotButtonClick() { on_demand::openPlotWindow(*this, twoDisks); }

}  // namespace voltaro
