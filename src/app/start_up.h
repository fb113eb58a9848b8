#pragma once

#include <memory>

class QApplication;

namespace voltaro {

class TForm0;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class MinimiseTogether;
class SessionRecorder;

// Every window of one run, by its name. They live until the program ends.
// The calculator windows are Form0's children, destroyed before it.
struct Windows {
    Windows();
    ~Windows();

    // First, so that it outlives the log that hands it lines.
    std::unique_ptr<SessionRecorder> sessionLog;
    std::unique_ptr<TForm0> Form0;  // the main window
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<MinimiseTogether> minimiseTogether;
};

// Start-up: names the application "Voltaro", creates the six windows hidden,
// Form0 first, has the log's lines kept in a session file (found through
// XDG_STATE_HOME), and shows the main window Form0. Closing Form0 ends the event
// loop, whatever calculator windows are open.
std::unique_ptr<Windows> startVoltaro(QApplication& app);

}  // namespace voltaro
