/*
 * Runs a modal save dialog and turns the chosen name into a path for the file system. The default
 * suffix follows the selected filter throughout, with extensionOf reading it from the filter's
 * text.
 */
#include "app/dialogs/save_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

namespace voltaro {
namespace {

// "png" of "PNG image (*.png)"; empty for "All files (*)".
QString extensionOf(const QString& filter)
{
    // Takes the first extension only: "(*.jpg *.jpeg)" gives "jpg". Without a match the capture is
    // empty, so no suffix is added.
    static const QRegularExpression pattern(QStringLiteral(R"(\(\*\.(\w+)[ )])"));
    return pattern.match(filter).captured(1);
}

}  // namespace

std::optional<QString> chooseFileToSave(QWidget& owner, const QString& objectName, const QString& caption,
                                        const QString& start, const QString& filters)
{
    QFileDialog dialog(&owner, caption, start, filters);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Set here for the filter selected at the start, since the signal below tells only of later
    // choices.
    dialog.setDefaultSuffix(extensionOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(extensionOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::filesystem::path systemPath(const QString& file)
{
    return QFile::encodeName(file).toStdString();
}

}  // namespace voltaro
