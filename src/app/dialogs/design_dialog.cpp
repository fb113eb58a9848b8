#include "app/dialogs/design_dialog.h"

#include <QComboBox>

#include "app/dialogs/save_dialog.h"

namespace voltaro {

DesignDialog::DesignDialog(QWidget& owner, const QString& objectName, QFileDialog::AcceptMode mode,
                           const QString& filter)
    : owner_(owner), objectName_(objectName), mode_(mode), filter_(filter)
{
}

QFileDialog& DesignDialog::dialog()
{
    if (dialog_)
        return *dialog_;
    dialog_ = new QFileDialog(&owner_, QString(), QStringLiteral("."), filter_);
    dialog_->setObjectName(objectName_);
    dialog_->setAcceptMode(mode_);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setDefaultSuffix(QStringLiteral("vdg"));
    // Qt's own dialog keeps the filter text as written and behaves alike on every desktop.
    dialog_->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    // Qt trims the filter it keeps; the list of file types shows the text as written.
    if (auto* fileTypes = dialog_->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        fileTypes->setItemText(0, filter_);
    return *dialog_;
}

std::optional<std::filesystem::path> DesignDialog::choose()
{
    QFileDialog& shown = dialog();
    if (!lastChosen_.isEmpty())
        shown.selectFile(lastChosen_);
    if (shown.exec() != QDialog::Accepted || shown.selectedFiles().isEmpty())
        return std::nullopt;
    lastChosen_ = shown.selectedFiles().constFirst();
    return systemPath(lastChosen_);
}

}  // namespace voltaro
