#include <QPushButton>

#include "app/module/on_demand_module.h"
#include "app/module/on_demand_windows.h"
#include "app/voltaro_fixture.h"

namespace voltaro {
namespace {

using OnDemandWindows = testing_support::VoltaroTest;

// The tests use the windows linked into them; the program loads its own copy
// from the module built beside it, which must open the same windows.
TEST_F(OnDemandWindows, TheModuleBesideTheProgramOpensItsPlotAndTemplateWindows)
{
    const OnDemandModule& installed = on_demand::installedModule();
    ASSERT_NE(&installed, &onDemandModule());
    control<QPushButton>("Form0", "Button1").click();
    QWidget& leyden = window("Form2");

    installed.openPlotWindow(leyden, "leyden");
    installed.openCuttingTemplate(leyden, "leyden");

    QStringList opened;
    for (QWidget* shown : leyden.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (shown->isWindow() && shown->isVisible())
            opened << shown->metaObject()->className();
    opened.sort();
    EXPECT_EQ(opened, QStringList({"voltaro::PlotWindow", "voltaro::TemplateWindow"}));
}

}  // namespace
}  // namespace voltaro
