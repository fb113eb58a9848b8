/*
 * Connects the Leyden jar window's buttons to the shared calculator functions, each passed this
 * window and leydenJar. Only a calculation is also given the log.
 */
#include "app/calc2.h"

#include "app/calculator_run.h"
#include "app/on_demand_windows.h"
#include "app/window_setup.h"
#include "core/calculators/leyden_jar.h"
#include "ui_calc2.h"

namespace voltaro {

// The controls are built in the initializer list, so ui's buttons exist before the body connects
// them.
TForm2::TForm2(LineSink& log) : ui(setUpControls<Ui::TForm2>(*this)), log_(log)
{
    moveToDesignedPosition(*this, {415, 323});
    pressOnReturn(*this, leydenJar, *ui->Button1);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(ui->PlotButton, &QPushButton::clicked, this, &TForm2::PlotButtonClick);
}

// Defined here because unique_ptr needs the complete Ui::TForm2 to delete it.
TForm2::~TForm2() = default;

void TForm2::Button1Click() { runCalculator(*this, leydenJar, log_); }

void TForm2::Button2Click() { on_demand::openCuttingTemplate(*this, leydenJar); }
void TForm2::PlotButtonClick() { on_demand::openPlotWindow(*this, leydenJar); }

}  // namespace voltaro
