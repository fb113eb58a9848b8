#include "app/minimise_together.h"

#include <QEvent>
#include <utility>

namespace voltaro {

MinimiseTogether::MinimiseTogether(QWidget& mainWindow, const CalculatorWindows& calculatorWindows)
    : mainWindow_(mainWindow), calculatorWindows_(calculatorWindows)
{
    mainWindow_.installEventFilter(this);
}

bool MinimiseTogether::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &mainWindow_ || event->type() != QEvent::WindowStateChange)
        return false;
    if (mainWindow_.isMinimized()) {
        for (QWidget* window : calculatorWindows_.built()) {
            if (window->isVisible()) {
                hidden_.emplace_back(window);
                window->hide();
            }
        }
    } else {
        // Not minimised: a window manager minimises the windows that belong
        // to the main window along with it (openbox does so whichever of them
        // the user minimised), and they have no taskbar entry to come back by.
        for (QWidget* window : std::exchange(hidden_, {})) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    }
    return false;
}

}  // namespace voltaro
