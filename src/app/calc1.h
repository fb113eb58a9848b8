#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "app/results_log.h"

namespace Ui {
class TForm0;
}

namespace voltaro {

struct Windows;
class THistory;

// The main window: the results log, with its commands in the log's context
// menu, and one button per calculator window.
class TForm0 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm0(const Windows& windows);
    ~TForm0() override;

    ResultsLog& log() { return log_; }

private:
    void showLogMenu(const QPoint& position);
    void Savelogas1Click();
    void Printlog1Click();
    void Clearlog1Click();
    void Earlierlogs1Click();
    void History1Click();
    void Openproject1Click();
    void Saveproject1Click();

    std::unique_ptr<Ui::TForm0> ui;
    ResultsLog log_;
    const Windows& windows_;
    QString lastSavedLog_;
    QString lastProject_;          // opened or saved, offered again
    THistory* history_ = nullptr;  // built when first asked for
};

}  // namespace voltaro
