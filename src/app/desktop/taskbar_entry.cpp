/*
 * Marks a window, through an X11 property, as one the taskbar should skip. An event filter owned
 * by the window writes it; on other platforms none is installed.
 */
#include "app/desktop/taskbar_entry.h"

#include <xcb/xcb.h>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace voltaro {
namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create the atom if it does not exist yet.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    // The caller owns an xcb reply, which is allocated with malloc, hence std::free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sets the state before Qt maps the window (a show event comes first); Qt
// adds its own states to it.
class SkipTaskbar : public QObject {
public:
    // As the window's child, the filter is deleted with it.
    SkipTaskbar(QWidget& window, xcb_connection_t* connection) : QObject(&window), connection_(connection)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous show comes from the window system, not from the program, and leaves the
        // property alone.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            const xcb_atom_t state = atom(connection_, "_NET_WM_STATE");
            const xcb_atom_t skip = atom(connection_, "_NET_WM_STATE_SKIP_TASKBAR");
            // winId() creates the native window if there is none yet, so the property has
            // something to go on.
            const auto window = static_cast<xcb_window_t>(static_cast<QWidget*>(watched)->winId());
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace

void keepOffTheTaskbar(QWidget& window)
{
    // The offscreen platform answers for X11 too, with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QStringLiteral("xcb") && x11 && x11->connection())
        new SkipTaskbar(window, x11->connection());
}

}  // namespace voltaro
