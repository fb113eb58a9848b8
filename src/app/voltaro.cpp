// Voltaro: five calculators for building electrostatic machines.

#include <QApplication>

#include "app/desktop/termination_signal.h"
#include "app/main/program_options.h"
#include "app/main/start_up.h"

int main(int argc, char* argv[])
{
    // Runs before the QApplication is made, since Qt chooses its platform plugin in that
    // constructor.
    voltaro::drawOffscreenForHelpOrVersion(argc, argv);
    QApplication app(argc, argv);
    if (const auto status = voltaro::processProgramOptions(app))
        return *status;
    voltaro::quitOnTerminationSignal();
    // Kept in a local until exec() returns, so the result outlives the event loop.
    const auto windows = voltaro::startVoltaro(app);
    return QApplication::exec();
}
