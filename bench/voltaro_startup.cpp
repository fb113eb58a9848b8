// Voltaro's own start-up, linked from the program's library and run exactly as
// the program runs it, ending at the first paint of the main window
// (first_paint_mark.cpp). The shipped program has no switch for this.
#include <QApplication>

#include "app/desktop/termination_signal.h"
#include "app/main/start_up.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    voltaro::quitOnTerminationSignal();
    const auto windows = voltaro::startVoltaro(app);
    return QApplication::exec();
}
