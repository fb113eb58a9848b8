#pragma once

class QWidget;

namespace voltaro {

// Keeps `window`, a window that belongs to the main window, off the taskbar,
// so that the program has one entry there. On X11 it gets
// _NET_WM_STATE_SKIP_TASKBAR, set again before each show, for a window manager
// drops the state of a window that is hidden.
void keepOffTheTaskbar(QWidget& window);

}  // namespace voltaro
