/*
 * Runs the print dialog and, once it is accepted, has the log print itself; a printer left in its
 * error state becomes an Error thrown inside runHandler's callback.
 */
#include "app/main/log_print.h"

#include <QPrintDialog>
#include <QPrinter>

#include "app/dialogs/error_report.h"
#include "app/main/results_log.h"
#include "core/errors.h"

namespace voltaro {

void printLog(QWidget& parent, const ResultsLog& log)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, &parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    runHandler(parent, [&] {
        log.print(printer);
        if (printer.printerState() == QPrinter::Error)
            throw Error(ErrorKind::Io, "The log could not be printed");
    });
}

}  // namespace voltaro
