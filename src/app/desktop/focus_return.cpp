#include "app/desktop/focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace voltaro {
namespace {

// How long after a window closed the window manager may still activate
// another window of its own choice.
constexpr qint64 windowManagerMs = 500;

class FocusReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The user's own choice of a window wins.
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) {
            returnTo_ = nullptr;
            return false;
        }
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // A window opened since is where the focus goes.
        if (type == QEvent::Show && window != returnTo_)
            returnTo_ = nullptr;
        if (type == QEvent::WindowActivate) {
            lastActive_ = window;
            // A window manager activates the main window after a window closes,
            // passing over the calculator windows that keep off the taskbar.
            if (since_.isValid() && since_.elapsed() > windowManagerMs)
                returnTo_ = nullptr;
            if (returnTo_ && returnTo_ != window)
                activate(*returnTo_);
        }
        if (type != QEvent::Hide || event->spontaneous() || !window->parentWidget())
            return false;
        // Only what the user was in: Qt has deactivated a window by the time it
        // hides it, so the one last activated. A window hidden along with the
        // main window, or while another had the focus, leaves the focus alone.
        if (!qobject_cast<QDialog*>(window) && lastActive_ != window)
            return false;
        QWidget* opener = window->parentWidget()->window();
        if (opener->isVisible() && !opener->isMinimized()) {
            returnTo_ = opener;
            since_.start();
            activate(*opener);
        }
        return false;
    }

private:
    static void activate(QWidget& window)
    {
        window.raise();
        window.activateWindow();
    }

    QPointer<QWidget> lastActive_;
    QPointer<QWidget> returnTo_;  // the opener, for windowManagerMs
    QElapsedTimer since_;
};

}  // namespace

std::unique_ptr<QObject> returnFocusToOpeners(QApplication& app)
{
    auto filter = std::make_unique<FocusReturn>();
    app.installEventFilter(filter.get());
    return filter;
}

}  // namespace voltaro
