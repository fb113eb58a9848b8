#pragma once

#include <QObject>
#include <memory>

class QApplication;

namespace voltaro {

// When a dialog or a window opened from another window closes, the window
// that opened it is activated again, focus and all. A window manager would
// hand the focus to the main window instead, passing over the calculator
// windows that keep off the taskbar. For as long as the object returned lives.
std::unique_ptr<QObject> returnFocusToOpeners(QApplication& app);

}  // namespace voltaro
