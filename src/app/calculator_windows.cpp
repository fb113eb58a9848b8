/*
 * Keeps a fixed table of window kinds and builds the matching windows on demand. A caller finds a
 * kind by name or walks the table, then passes it to window(), which builds on the first request
 * and returns the same widget afterwards. The table's order is shared state: it decides which slot
 * of windows_ a kind uses.
 */
#include "app/calculator_windows.h"

#include <algorithm>

#include "app/calc2.h"
#include "app/calc3.h"
#include "app/gap.h"
#include "app/plate.h"
#include "app/taskbar_entry.h"
#include "app/vdg1.h"
#include "core/calculators/leyden_jar.h"
#include "core/calculators/plate_calibration.h"
#include "core/calculators/plate_capacitor.h"
#include "core/calculators/spark_gap.h"
#include "core/calculators/two_disks.h"
#include "core/calculators/van_de_graaff.h"

namespace voltaro {
namespace {

template <typename Window>
std::unique_ptr<QWidget> build(LineSink& log)
{
    return std::make_unique<Window>(log);
}

}  // namespace

std::span<const CalculatorWindowKind> calculatorWindowKinds()
{
    // Built once and never changed, so spans and pointers into it stay valid between calls.
    static const std::vector<CalculatorWindowKind> kinds{
        {"Form1", "Button3", {{"Button1", &vanDeGraaff}}, build<TForm1>},
        {"Form2", "Button1", {{"Button1", &leydenJar}}, build<TForm2>},
        {"Form3", "Button2", {{"Button1", &twoDisks}}, build<TForm3>},
        {"Form4", "Button4", {{"Button1", &sparkGap}}, build<TForm4>},
        {"Form5", "Button5", {{"Button1", &plateCapacitor}, {"Button2", &plateCalibration}}, build<TForm5>},
    };
    return kinds;
}

const CalculatorWindowKind* findCalculatorWindowKind(std::string_view name)
{
    const auto kinds = calculatorWindowKinds();
    const auto found = std::ranges::find(kinds, name, &CalculatorWindowKind::name);
    return found == kinds.end() ? nullptr : &*found;
}

// One empty slot per kind, so window() can index without growing the vector.
CalculatorWindows::CalculatorWindows(QWidget& mainWindow, LineSink& log)
    : mainWindow_(mainWindow), log_(log), windows_(calculatorWindowKinds().size())
{
}

// Each window has an owner here and a Qt parent too. This object must be destroyed before the main
// window: a deleted child leaves its parent's list, but a parent deleted first would delete the
// children itself.
CalculatorWindows::~CalculatorWindows() = default;

QWidget& CalculatorWindows::window(const CalculatorWindowKind& kind)
{
    // The slot comes from the address, so `kind` must be an element of the table and not a copy:
    // Form3's entry gives 2.
    std::unique_ptr<QWidget>& window = windows_[static_cast<std::size_t>(&kind - calculatorWindowKinds().data())];
    if (window)
        return *window;
    window = kind.build(log_);
    // Only the main window keeps the program running.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Each calculator window belongs to the main window: window managers keep
    // it above the main window. Qt tells X11 so (WM_TRANSIENT_FOR) only for a
    // dialog, which keeps the frame of a window.
    window->setParent(&mainWindow_, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    keepOffTheTaskbar(*window);
    return *window;
}

// Follows the table's order, not the order in which the windows were built.
std::vector<QWidget*> CalculatorWindows::built() const
{
    std::vector<QWidget*> built;
    for (const auto& window : windows_)
        if (window)
            built.push_back(window.get());
    return built;
}

}  // namespace voltaro
