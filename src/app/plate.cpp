/*
 * Ties the window's buttons to two calculators: plateCapacitor also serves the plot and the
 * cutting template, while plateCalibration is only run.
 */
#include "app/plate.h"

#include "app/calculator_run.h"
#include "app/on_demand_windows.h"
#include "app/window_setup.h"
#include "core/calculators/plate_capacitor.h"
#include "core/calculators/plate_calibration.h"
#include "ui_plate.h"

namespace voltaro {

// The controls are set up first, since the body uses the buttons. The log is held by reference and
// must outlive the window.
TForm5::TForm5(LineSink& log) : ui(setUpControls<Ui::TForm5>(*this)), log_(log)
{
    moveToDesignedPosition(*this, {176, 137});
    pressOnReturn(*this, plateCapacitor, *ui->Button1);
    pressOnReturn(*this, plateCalibration, *ui->Button2);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(ui->PlotButton, &QPushButton::clicked, this, &TForm5::PlotButtonClick);
}

// Defined here, where Ui::TForm5 is complete, as the unique_ptr needs to delete it.
TForm5::~TForm5() = default;

void TForm5::Button1Click() { runCalculator(*this, plateCapacitor, log_); }

void TForm5::PlotButtonClick() { on_demand::openPlotWindow(*this, plateCapacitor); }

void TForm5::Button2Click() { runCalculator(*this, plateCalibration, log_); }

void TForm5::Button3Click() { on_demand::openCuttingTemplate(*this, plateCapacitor); }

}  // namespace voltaro
