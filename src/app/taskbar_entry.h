#pragma once

class QWidget;

namespace voltaro {

// Keeps `window`, a window that belongs to the main window, off the taskbar,
// so that the program has one entry there. Qt marks it as transient for the
// main window, but taskbars on X11 list transient windows too: there it gets
// _NET_WM_STATE_SKIP_TASKBAR, set again before each show, for a window manager
// drops the state of a window that is hidden.
void keepOffTheTaskbar(QWidget& window);

}  // namespace voltaro
