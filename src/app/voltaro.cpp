// Voltaro: five calculators for building electrostatic machines.

#include <QApplication>

#include "app/start_up.h"
#include "app/termination_signal.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    voltaro::quitOnTerminationSignal();
    const auto windows = voltaro::startVoltaro(app);
    return QApplication::exec();
}
