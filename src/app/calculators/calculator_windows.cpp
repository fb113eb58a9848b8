#include "app/calculators/calculator_windows.h"

#include "app/calculators/calculator_window.h"
#include "app/calculators/van_de_graaff_window.h"
#include "app/desktop/minimise_together.h"
#include "app/desktop/on_screen.h"
#include "app/desktop/taskbar_entry.h"
#include "core/catalogue.h"

namespace voltaro {
namespace {

std::unique_ptr<CalculatorWindow> build(const CalculatorWindowRow& row, ResultsLog& log)
{
    if (hasDesignFile(row.calculator()))
        return std::make_unique<VanDeGraaffWindow>(row, log);
    return std::make_unique<CalculatorWindow>(row, log);
}

}  // namespace

CalculatorWindows::CalculatorWindows(QWidget& mainWindow, ResultsLog& log)
    : mainWindow_(mainWindow), log_(log), windows_(calculatorTable().size())
{
}

CalculatorWindows::~CalculatorWindows() = default;

CalculatorWindow& CalculatorWindows::window(const CalculatorWindowRow& row)
{
    std::unique_ptr<CalculatorWindow>& window = windows_[static_cast<std::size_t>(&row - calculatorTable().data())];
    if (window)
        return *window;
    window = build(row, log_);
    // Only the main window keeps the program running.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Each calculator window belongs to the main window, but as a window of its
    // own, not a dialog: the window manager does not keep it above the main
    // window, so the log comes to the front when clicked.
    window->setParent(&mainWindow_, Qt::Window);
    keepOffTheTaskbar(*window);
    if (row.mainWindowButton.empty())
        placeClearOfTheLog(*window, Resizing::Keep);
    minimiseWithMainWindow(*window, mainWindow_);
    return *window;
}

CalculatorWindow* CalculatorWindows::builtWindow(const CalculatorWindowRow& row) const
{
    return windows_[static_cast<std::size_t>(&row - calculatorTable().data())].get();
}

std::vector<QWidget*> CalculatorWindows::built() const
{
    std::vector<QWidget*> built;
    for (const auto& window : windows_)
        if (window)
            built.push_back(window.get());
    return built;
}

}  // namespace voltaro
