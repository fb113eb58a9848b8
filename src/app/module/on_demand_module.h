#pragma once

#include <string_view>

class QWidget;

namespace voltaro {

class ResultsLog;

// What the module of the chart, printing and SVG windows offers the program.
// Both take Voltaro's own code (the core, the writers, the windows' base, the
// log) from the one shared libvoltaro-window-base.so, so its types may cross;
// a calculator is named by its command-line name.
struct OnDemandModule {
    void (*openPlotWindow)(QWidget& window, std::string_view calculator);
    void (*openCuttingTemplate)(QWidget& window, std::string_view calculator);
    void (*printLog)(QWidget& parent, const ResultsLog& log);
    void (*openFieldWindow)(QWidget& window, std::string_view calculator);
};

// The module's one exported function, `const OnDemandModule* voltaroOnDemandModule()`.
inline constexpr char onDemandModuleEntry[] = "voltaroOnDemandModule";

// What the module offers, in the code of whoever links it: the module itself,
// or a program that links its windows in.
const OnDemandModule& onDemandModule();

}  // namespace voltaro
