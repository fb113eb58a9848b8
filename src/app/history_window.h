#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "output/history_record.h"

namespace Ui {
class THistory;
}

namespace voltaro {

class CalculatorWindows;

// The calculations of this session and the earlier ones kept, newest first,
// found by calculator and by any text they hold. Open puts a calculation's
// texts and choices back into its calculator window, pressing nothing; Copy
// puts its lines on the clipboard.
class THistory : public QWidget {
    Q_OBJECT

public:
    // `show` brings up a calculator window once it holds the texts. `owner`
    // takes the window along when it goes itself.
    THistory(CalculatorWindows& windows, std::function<void(QWidget&)> show, QWidget& owner);
    ~THistory() override;

    // Lists `newestFirst` in place of what was listed, the newest selected.
    void list(std::vector<HistoryRecord> newestFirst);

private:
    void filter();
    void showLines();
    void openSelected();
    void copySelected();
    const HistoryRecord* selected() const;

    std::unique_ptr<Ui::THistory> ui;
    CalculatorWindows& windows_;
    std::function<void(QWidget&)> show_;
    std::vector<HistoryRecord> records_;
};

}  // namespace voltaro
