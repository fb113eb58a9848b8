#pragma once

#include "core/drawing/drawing.h"
#include "core/drawing/page_plan.h"

class QPagedPaintDevice;

namespace voltaro {

// Prints `drawing` at true scale on `device`, a printer or a PDF writer, over
// the pages of `plan` on `paper`: each page its tile of the drawing, its marks,
// its label and its check bar.
void printPages(QPagedPaintDevice& device, const Drawing& drawing, const Paper& paper, const PagePlan& plan);

}  // namespace voltaro
