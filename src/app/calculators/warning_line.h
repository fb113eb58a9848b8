#pragma once

#include <QLabel>
#include <string>
#include <string_view>
#include <vector>

class QMainWindow;

namespace voltaro {

// The line under a calculator window's buttons that says why the design of its
// last calculation cannot be built; the log never has it. The window grows by
// the line's height, so that no control moves.
class WarningLine : public QLabel {
public:
    explicit WarningLine(QMainWindow& window);

    // Empties the line, for the next calculation.
    void clearWarnings();
    // Adds a warning: the line shows the first, with how many more there are,
    // and its tooltip every one.
    void addWarning(std::string_view reason);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    // The first reason as wide as the line is, the middle left out where it is not.
    void elide();

    std::vector<std::string> reasons_;
    QString full_;
    int controlsLeft_ = 0;  // the leftmost control's x in the window
};

}  // namespace voltaro
