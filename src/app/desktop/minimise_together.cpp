#include "app/desktop/minimise_together.h"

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
            if (!window->isVisible())
                continue;
            hidden_.emplace_back(window);
            // One minimised already stays with the window manager: hidden as well, it
            // would be withdrawn while iconic, and Qt, clearing the state to show it
            // again, maps it before it tells the window manager it is no longer
            // iconic, so that it now and then came back minimised.
            if (!window->isMinimized())
                window->hide();
        }
    } else {
        // Not minimised: the calculator windows come back, restored, for they
        // have no taskbar entry to come back by.
        for (QWidget* window : std::exchange(hidden_, {})) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    }
    return false;
}

namespace {

class MinimiseMainWindow : public QObject {
public:
    MinimiseMainWindow(QWidget& window, QWidget& mainWindow) : QObject(&window), mainWindow_(mainWindow)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Queued: showMinimized() shows the window again after its state changes,
        // which would undo the main window's putting it away.
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized() &&
            !mainWindow_.isMinimized())
            QMetaObject::invokeMethod(&mainWindow_, &QWidget::showMinimized, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget& mainWindow_;
};

}  // namespace

void minimiseWithMainWindow(QWidget& window, QWidget& mainWindow)
{
    new MinimiseMainWindow(window, mainWindow);
}

}  // namespace voltaro
