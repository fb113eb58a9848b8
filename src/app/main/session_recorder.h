#pragma once

#include <QObject>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/line_sink.h"
#include "core/log/session_file.h"

class QWidget;

namespace voltaro {

// Takes every line appended to the results log to this session's file (see
// SessionFile), and every calculation as a record to its history file: within
// a second of the append, when the program quits (the
// termination signal included), when the desktop session ends, and when the
// recorder goes. A program that crashes loses at most the last second or two.
class SessionRecorder : public QObject, public LineSink {
public:
    // The session file in `folder`, named by the time of this call. The first
    // failed write is reported over `window`.
    SessionRecorder(std::filesystem::path folder, QWidget& window);
    ~SessionRecorder() override;

    // Only gather; a timer writes.
    void addLine(std::string_view text) override;
    void addCalculation(const Inputs& typed, const CalculationRow& row) override;

    // Writes what is gathered now; the first failure of the session is shown
    // in a message box, one box however many of its files fail.
    void write();

    const std::filesystem::path& folder() const { return folder_; }

private:
    // Both files named by `start`.
    SessionRecorder(std::filesystem::path folder, QWidget& window, const std::tm& start);
    // Writes what is gathered with no message box: the program is ending and
    // may have no event loop left. The first failure goes to standard error.
    void writeAtTheEnd();
    // The first failure of this write, of either file.
    std::optional<Error> writeFiles();

    std::filesystem::path folder_;
    SessionFile file_;
    SessionFile history_;
    QWidget& window_;
    QTimer timer_;
};

// The folder of the session files, from the environment.
std::filesystem::path sessionLogFolder();

}  // namespace voltaro
