// Voltaro: five calculators for building electrostatic machines.

#include <QApplication>

#include "app/start_up.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const auto windows = voltaro::startVoltaro(app);
    return QApplication::exec();
}
