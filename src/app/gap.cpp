/*
 * Wires a spark gap window to the shared calculator code: one button runs sparkGap with the
 * window's log, the other opens a plot window for the same calculator.
 */
#include "app/gap.h"

#include "app/calculator_run.h"
#include "app/on_demand_windows.h"
#include "app/window_setup.h"
#include "core/calculators/spark_gap.h"
#include "ui_gap.h"

namespace voltaro {

TForm4::TForm4(LineSink& log) : ui(setUpControls<Ui::TForm4>(*this)), log_(log)
{
    moveToDesignedPosition(*this, {272, 159});
    pressOnReturn(*this, sparkGap, *ui->Button1);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(ui->PlotButton, &QPushButton::clicked, this, &TForm4::PlotButtonClick);
}

// Defined here, where Ui::TForm4 is a complete type, as the unique_ptr needs to delete it.
TForm4::~TForm4() = default;

void TForm4::Button1Click() { runCalculator(*this, sparkGap, log_); }

void TForm4::PlotButtonClick() { on_demand::openPlotWindow(*this, sparkGap); }

}  // namespace voltaro
