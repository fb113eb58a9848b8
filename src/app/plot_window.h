#pragma once

#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "core/sweep/sweep.h"

class QCheckBox;

namespace Ui {
class PlotWindow;
}

namespace voltaro {

// Curves of a calculator's quantities as one of its fields varies, the other
// fields keeping the texts of the window it was opened from. The rows come
// from the sweep engine that the command-line companion uses.
class PlotWindow : public QWidget {
    Q_OBJECT

public:
    PlotWindow(const Calculator& calculator, Inputs texts, QWidget* parent);
    ~PlotWindow() override;

    // Recalculates the curves of the current choices and draws them.
    void redraw();
    // Writes the chart as drawn: SVG when `file` ends in ".svg", else PNG.
    // Throws the design file error of a write that fails.
    void writeImage(const QString& file) const;
    // Writes the current sweep as the companion's CSV. Throws as writeImage.
    void writeData(const QString& file) const;

private:
    void fieldChosen();
    void saveImageClick();
    void saveDataClick();
    // The range's ends; throws Error for a refused text.
    std::pair<double, double> range() const;
    // The sweep of the current choices; throws as range().
    Sweep currentSweep() const;

    std::unique_ptr<Ui::PlotWindow> ui;
    const Calculator& calculator_;
    const Inputs texts_;
    // One per quantity, in the calculator's order.
    std::vector<QCheckBox*> quantityBoxes_;
};

// Opens a plot window over `window` for `calculator`, bound to the window's current texts.
void openPlotWindow(QWidget& window, const Calculator& calculator);

}  // namespace voltaro
