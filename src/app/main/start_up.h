#pragma once

#include <memory>

class QApplication;
class QObject;

namespace voltaro {

class MainWindow;
class CalculatorWindows;
class MinimiseTogether;
class SessionRecorder;

// Every window of one run. They live until the program ends. The calculator
// windows are Form0's children, destroyed before it.
struct Windows {
    Windows();
    ~Windows();

    // First, so that it outlives the log that hands it lines.
    std::unique_ptr<SessionRecorder> sessionLog;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<CalculatorWindows> calculatorWindows;
    std::unique_ptr<MinimiseTogether> minimiseTogether;
    // Last, so that the windows are destroyed without it.
    std::unique_ptr<QObject> focusReturn;
};

// Start-up: names the application "Voltaro", creates the main window Form0,
// has the log's lines kept in a session file (found through XDG_STATE_HOME),
// and shows Form0. A calculator window is built when first shown. Closing
// Form0 ends the event loop, whatever calculator windows are open.
std::unique_ptr<Windows> startVoltaro(QApplication& app);

}  // namespace voltaro
