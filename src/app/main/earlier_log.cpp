/*
 * Puts one saved log's text into a form whose own title carries the place for the file name, in a
 * top-level window that deletes itself on closing.
 */
#include "app/main/earlier_log.h"

#include "app/window_setup.h"
#include "ui_earlier_log.h"

namespace voltaro {

TEarlierLog::TEarlierLog(const QString& fileName, const QString& text, QWidget& owner)
    : QWidget(&owner, Qt::Window), ui(setUpControls<Ui::TEarlierLog>(*this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(windowTitle().arg(fileName));
    ui->LogText->setPlainText(text);
    placeClearOfTheLog(*this, Resizing::DownToControls);
}

TEarlierLog::~TEarlierLog() = default;

}  // namespace voltaro
