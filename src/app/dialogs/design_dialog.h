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
//
// The Qt dialog is built when it is first needed: building the two of the Van
// de Graaff window at start-up took twice as long as everything else up to the
// first paint of the main window.
class DesignDialog {
public:
    DesignDialog(QWidget& owner, const QString& objectName, QFileDialog::AcceptMode mode, const QString& filter);

    // The chosen file, or nothing when the user cancels.
    std::optional<std::filesystem::path> choose();

private:
    QFileDialog& dialog();

    QWidget& owner_;
    QString objectName_;
    QFileDialog::AcceptMode mode_;
    QString filter_;
    QFileDialog* dialog_ = nullptr;  // owned by owner_ once built
    QString lastChosen_;
};

}  // namespace voltaro
