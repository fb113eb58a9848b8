#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "app/main/results_log.h"

namespace Ui {
class TForm0;
}

namespace voltaro {

struct Windows;
class THistory;

// The main window: the results log, with its commands in the log's context
// menu, and one button per calculator window.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(const Windows& windows);
    ~MainWindow() override;

    ResultsLog& log() { return log_; }

private:
    void showLogMenu(const QPoint& position);
    void saveLogAs();
    void printLog();
    void clearLog();
    void showEarlierLogs();
    void showHistory();
    void openProject();
    void saveProject();

    std::unique_ptr<Ui::TForm0> ui;
    ResultsLog log_;
    const Windows& windows_;
    QString lastSavedLog_;
    QString lastProject_;          // opened or saved, offered again
    THistory* history_ = nullptr;  // built when first asked for
};

}  // namespace voltaro
