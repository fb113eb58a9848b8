#include "app/design_dialog.h"

#include <QComboBox>
#include <QFile>

namespace voltaro {

DesignDialog::DesignDialog(QWidget& owner, const QString& objectName, QFileDialog::AcceptMode mode,
                           const QString& filter)
    : dialog_(new QFileDialog(&owner, QString(), QStringLiteral("."), filter))
{
    dialog_->setObjectName(objectName);
    dialog_->setAcceptMode(mode);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setDefaultSuffix(QStringLiteral("vdg"));
    // Qt's own dialog keeps the filter text as written and behaves alike on every desktop.
    dialog_->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    // Qt trims the filter it keeps; the list of file types shows the text as written.
    if (auto* fileTypes = dialog_->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        fileTypes->setItemText(0, filter);
}

std::optional<std::filesystem::path> DesignDialog::choose()
{
    if (!lastChosen_.isEmpty())
        dialog_->selectFile(lastChosen_);
    if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty())
        return std::nullopt;
    lastChosen_ = dialog_->selectedFiles().constFirst();
    return std::filesystem::path(QFile::encodeName(lastChosen_).toStdString());
}

}  // namespace voltaro
