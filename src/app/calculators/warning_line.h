#pragma once

#include <QLabel>
#include <string>
#include <string_view>
#include <vector>

class QMainWindow;

namespace voltaro {

// The lines under a calculator window's buttons that say why the design of its
// last calculation cannot be built, each warning whole, wrapped where it is
// longer than the window is wide, beside the style's warning icon; the log
// never has them. The window grows by their height, so that no control moves.
class WarningLine : public QLabel {
public:
    explicit WarningLine(QMainWindow& window);

    // Empties the line, for the next calculation.
    void clearWarnings();
    // Adds a warning, on lines of its own.
    void addWarning(std::string_view reason);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    int neededWidth() const;
    // Makes the window as much taller or shorter as the warnings need.
    void fitWindow();

    QMainWindow& window_;
    QLabel* icon_;
    std::vector<std::string> reasons_;
    int controlsLeft_ = 0;  // the leftmost control's x in the window
    int emptyHeight_ = 0;   // the status bar's height without warnings
};

}  // namespace voltaro
