// Lists the main window's "More..." entries for voltaro(1), one line for each
// calculation an entry's window runs: ENTRY, the calculator's name and its
// summary, separated by tabs (data/more_section.sh makes the page's list).
#include <iostream>

#include "app/calculators/calculator_table.h"

int main()
{
    for (const voltaro::CalculatorWindowRow& row : voltaro::calculatorTable()) {
        if (!row.mainWindowButton.empty())
            continue;
        for (const voltaro::CalculateButton& button : row.calculateButtons)
            std::cout << row.moreMenuEntry << '\t' << button.calculator->name << '\t' << button.calculator->summary
                      << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
