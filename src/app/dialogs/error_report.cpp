#include "app/dialogs/error_report.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "core/errors.h"

namespace voltaro {

void runHandler(QWidget& window, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Error& error) {
        reportError(window, error);
    }
}

void reportError(QWidget& window, const Error& error)
{
    const QPointer<QWidget> active = QApplication::activeWindow();

    // Over the window whose handler failed: a window manager gives the focus
    // back to it when the box closes.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromStdString(messageBoxText(error.message())), QMessageBox::Ok, window.window());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (active) {
        active->raise();
        active->activateWindow();
    }
    if (error.field().empty())
        return;
    if (auto* refused = window.findChild<QLineEdit*>(QString::fromStdString(error.field()))) {
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
    }
}

}  // namespace voltaro
