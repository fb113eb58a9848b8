#pragma once

#include <string_view>

class QMainWindow;

namespace voltaro {

// Builds `window`'s controls from the calculator window's Designer file named
// `form` ("calc2.ui", one of src/app/calculators/forms/). Throws
// std::logic_error for a file that is not there.
void setUpCalculatorForm(QMainWindow& window, std::string_view form);

}  // namespace voltaro
