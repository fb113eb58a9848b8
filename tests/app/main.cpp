#include <gtest/gtest.h>
#include <stdlib.h>
#include <QApplication>
#include <QLocale>

#include "app/module/on_demand_module.h"
#include "app/module/on_demand_windows.h"
#include "support/temp_folder.h"

int main(int argc, char* argv[])
{
    // No window test writes a session file into the real home, fixture or not.
    const voltaro::testing_support::TempFolder stateHome;
    ::setenv("XDG_STATE_HOME", stateHome.path().c_str(), 1);

    // The same locale whatever the machine's: number texts, paper sizes and file
    // names must not depend on it.
    ::setenv("LC_ALL", "C.UTF-8", 1);

    // Windows are drawn offscreen unless a display platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    // The tests look into the plot and template windows by their classes.
    voltaro::on_demand::useLinkedModule(voltaro::onDemandModule());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
