#pragma once

#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace voltaro {

// Asks where to save: Qt's own dialog over `owner`, named `objectName`,
// opening on `start` (a folder or a file), offering `filters` ("PNG image
// (*.png);;SVG image (*.svg)"). A name typed without an extension gets the
// chosen filter's; the dialog asks before a file is replaced. The chosen
// file, or nothing when the user cancels.
std::optional<QString> chooseFileToSave(QWidget& owner, const QString& objectName, const QString& caption,
                                        const QString& start, const QString& filters);

// `file` as the system names it: the bytes of its name, whatever the locale.
std::filesystem::path systemPath(const QString& file);

}  // namespace voltaro
