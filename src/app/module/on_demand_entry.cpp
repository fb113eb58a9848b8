// The entry of the module that holds the plot, cutting template and printing
// windows, and so the only code that needs Qt Charts, Qt Print Support and Qt SVG.
#include <QtGlobal>

#include "app/module/on_demand_module.h"

extern "C" Q_DECL_EXPORT const voltaro::OnDemandModule* voltaroOnDemandModule()
{
    return &voltaro::onDemandModule();
}
