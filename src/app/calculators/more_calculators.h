#pragma once

#include <QList>
#include <functional>
#include <span>

#include "app/calculators/calculator_table.h"

class QAction;
class QPushButton;
class QWidget;

namespace voltaro {

// The main window's place for the calculators beyond its own five buttons: a
// "More..." button in the free room right of them, next after `lastButton`
// in the tab order, opening a menu of the rows of `rows` that have no
// main-window button, in their order, each entry showing its window through
// `show`, and below them, after a separator, `commands`. No button when every
// row has its own and there are no commands.
QPushButton* addMoreCalculators(QPushButton& lastButton, std::span<const CalculatorWindowRow> rows,
                                const std::function<void(const CalculatorWindowRow&)>& show,
                                const QList<QAction*>& commands = {});

}  // namespace voltaro
