#pragma once

#include "core/calculator.h"

class QWidget;

namespace voltaro {

// A press of a calculator window's "Material..." button: offers the material
// list, each material with its ranges, and puts the chosen material's texts
// into the boxes of `calculator`'s `materialFills` in `window`, and into no
// other; Cancel leaves every box as it was. Nothing is calculated.
void chooseMaterial(QWidget& window, const Calculator& calculator);

}  // namespace voltaro
