#pragma once

class QWidget;

namespace voltaro {

class ResultsLog;

// Asks for a printer with Qt's print dialog, over `parent`, and prints `log`
// there as it is shown, wrapped, with page numbers.
void printLog(QWidget& parent, const ResultsLog& log);

}  // namespace voltaro
