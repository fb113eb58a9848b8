#pragma once

#include <functional>

class QWidget;

namespace voltaro {

class Error;

// Runs one handler of `window`. An Error stops it where it is raised and is
// shown by reportError; what the handler did before stays done.
void runHandler(QWidget& window, const std::function<void()>& handler);

// The message box for an error: its message with a period appended, the
// application's name as caption, a stop icon and one OK button, every window
// blocked until it is dismissed. Afterwards the window that was active is
// active again, and a refused text's edit box in `window` has the focus with
// its whole text selected.
void reportError(QWidget& window, const Error& error);

}  // namespace voltaro
