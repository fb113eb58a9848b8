#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/plot/plot_calculation.h"
#include "app/plot/plot_chart.h"
#include "app/plot/plot_files.h"
#include "core/calculator.h"
#include "core/solve/solve.h"
#include "core/sweep/plot_sweep.h"

class QCheckBox;

namespace Ui {
class PlotWindow;
}

namespace voltaro {

// Curves of a calculator's quantities as one of its fields varies, the other
// fields keeping the texts of the window it was opened from. The rows come
// from the sweep engine that the command-line companion uses, calculated on
// another thread (PlotCalculation) and drawn by PlotChart.
// It also answers backwards: every value of the varied field, in its range,
// for which a quantity takes a target, which "Use" hands to the window.
class PlotWindow : public QWidget {
    Q_OBJECT

public:
    // Puts `text` into the edit box named `field` of the calculator's window
    // and calculates there, as a press of its button does.
    using UseSolution = std::function<void(std::string_view field, const std::string& text)>;

    PlotWindow(const Calculator& calculator, Inputs texts, UseSolution use, QWidget* parent);
    ~PlotWindow() override;

    // Draws the curves of the current choices, all their points, as soon as
    // their calculation, started by the last change, is done; returns at once
    // if they are drawn.
    void waitForCurves();
    // Writes the chart as drawn: SVG when `file` ends in ".svg", else PNG.
    // Throws the design file error of a write that fails.
    void writeImage(const QString& file, QSize pixels = defaultImageSize) const;
    // The image's title: the calculator's window and every text and choice but the field varied.
    QString imageTitle() const;
    // Writes the current sweep as the companion's CSV. Throws as writeImage.
    void writeData(const QString& file) const;

signals:
    // After each drawing of curves: a long sweep's preview, then the whole.
    void curvesDrawn();

private:
    void fieldChosen();
    // A change of the field, its range or the points: the curves, and the solutions with them, are no longer those.
    void rangeChanged();
    // Fills the target with what the quantity now chosen is at the window's texts.
    void targetChosen();
    void solveClick();
    void useClick();
    // Shows what the solve found below its row, on as many lines as it needs.
    void showSolveMessage(const QString& message);
    void forgetSolutions();
    // The target line and the solutions on it, over the curve of the target's quantity.
    void drawSolutions();
    // Starts calculating the curves of the current choices, dropping any
    // calculation under way; empties the chart and shows why for a refused text.
    void recalculate();
    std::vector<std::size_t> chosenQuantities() const;
    // The radio group whose items each get a curve; none for the window's choices.
    const ChoiceInfo* itemGroup() const;
    // The item of the window's choice in that group, 0 without one: the curve that solutions go on.
    std::size_t windowsItem() const;
    // Marks on each curve where the window's own texts stand.
    void drawDesign();
    enum class Stage { Preview, Whole };
    void draw(const PlotCurves& curves, Stage stage);
    void saveImageClick();
    void saveDataClick();
    // The range's ends; throws Error for a refused text.
    std::pair<double, double> range() const;
    // The sweep of the current choices; throws as range().
    PlotSweep currentSweep() const;

    std::unique_ptr<Ui::PlotWindow> ui;
    const Calculator& calculator_;
    const Inputs texts_;
    // One per quantity, in the calculator's order.
    std::vector<QCheckBox*> quantityBoxes_;
    const UseSolution use_;
    // The last solve, its goal and what it found; none before one or once the range changes.
    std::optional<std::pair<SolveGoal, SolveResult>> solved_;
    PlotCalculation* calculation_;
    std::optional<PlotChart> chart_;  // once the window's controls are built
};

// Opens a plot window over `window` for `calculator`, bound to the window's current texts.
void openPlotWindow(QWidget& window, const Calculator& calculator);

}  // namespace voltaro
