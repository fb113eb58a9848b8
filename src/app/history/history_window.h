#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "output/history_files.h"

class QTreeWidgetItem;

namespace Ui {
class THistory;
}

namespace voltaro {

class CalculatorWindows;

// The calculations of this session and the earlier ones kept, newest first,
// found by calculator and by any text they hold. Open puts a calculation's
// texts and choices back into its calculator window, pressing nothing; Copy
// puts its lines on the clipboard. The history is read off the window's
// thread, the newest records listed as they arrive.
class THistory : public QWidget {
    Q_OBJECT

public:
    // `show` brings up a calculator window once it holds the texts. `owner`
    // takes the window along when it goes itself.
    THistory(CalculatorWindows& windows, std::function<void(QWidget&)> show, QWidget& owner);
    ~THistory() override;

    // Lists the history of `folder` in place of what was listed, as it is
    // read, the newest selected. Closing the window stops the reading.
    void read(const std::filesystem::path& folder);
    bool isReading() const { return reading_; }

    // Records as the reader hands them over, newest first, and where it left a file.
    struct Batch {
        std::vector<HistoryRecord> newestFirst;
        std::optional<HistoryFileStop> stop;
        bool last = false;
    };

signals:
    void readingFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void stopReading();
    void take(unsigned reading, Batch& batch);
    bool matches(const QTreeWidgetItem& item) const;
    void showCount();
    void filter();
    void showLines();
    void openSelected();
    void copySelected();
    const HistoryRecord* selected() const;

    std::unique_ptr<Ui::THistory> ui;
    CalculatorWindows& windows_;
    std::function<void(QWidget&)> show_;
    std::vector<HistoryRecord> records_;
    int shown_ = 0;
    bool reading_ = false;
    unsigned readings_ = 0;  // a batch of a reading stopped since is dropped
    std::jthread reader_;
};

}  // namespace voltaro
