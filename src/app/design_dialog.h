#pragma once

#include <QFileDialog>
#include <QString>
#include <filesystem>
#include <optional>

namespace voltaro {

// A file dialog for design files, owned by its window. It opens on the current
// folder, adds ".vdg" to a name typed without one, lets any name through (the
// file operation itself reports what is wrong with it), never asks before a
// file is replaced, and offers again the name last chosen in it.
class DesignDialog {
public:
    DesignDialog(QWidget& owner, const QString& objectName, QFileDialog::AcceptMode mode, const QString& filter);

    // The chosen file, or nothing when the user cancels.
    std::optional<std::filesystem::path> choose();

private:
    QFileDialog* dialog_;
    QString lastChosen_;
};

}  // namespace voltaro
