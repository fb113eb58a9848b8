#pragma once

#include "core/drawing/page_plan.h"

class QPageSize;
class QPagedPaintDevice;

namespace voltaro {

// The sheet of `paper` that a page of `plan` is printed on, upright.
QPageSize pageSizeOf(const Paper& paper, const PagePlan& plan);

// Prints the pages of `plan` at true scale on `device`, a printer or a PDF
// writer: each page its tile of the drawing, its marks, its label and its check bar.
void printPages(QPagedPaintDevice& device, const Paper& paper, const PagePlan& plan);

}  // namespace voltaro
