#pragma once

class QCategoryAxis;
class QChart;

namespace voltaro {

// A value axis of `chart`, not yet added to it, whose labels stay at 1, 2 or
// 5 × 10ⁿ and their multiples over whatever range a zoom gives it, about one
// every few centimetres of its length.
QCategoryAxis* niceAxis(QChart& chart);

}  // namespace voltaro
