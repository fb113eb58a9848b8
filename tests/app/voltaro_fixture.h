#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/calculators/calculator_window.h"
#include "app/calculators/calculator_windows.h"
#include "app/main/main_window.h"
#include "app/main/start_up.h"
#include "support/temp_folder.h"

// Failure messages show Qt texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace voltaro::testing_support {

// What voltaro-calc prints for a calculator and NAME=TEXT arguments.
inline QStringList printedBy(const QString& calculator, const QStringList& texts)
{
    QProcess calc;
    calc.start(QStringLiteral(VOLTARO_CALC), QStringList{calculator} + texts);
    EXPECT_TRUE(calc.waitForFinished(60000));
    EXPECT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
    return QString::fromUtf8(calc.readAllStandardOutput()).split(u'\n');
}

// The calculator windows' object names, in the order of their table.
inline std::vector<std::string> calculatorWindowNames()
{
    std::vector<std::string> names;
    for (const CalculatorWindowRow& row : calculatorTable())
        names.emplace_back(row.name);
    return names;
}

// Every window's object name, the main window's first.
inline std::vector<std::string> windowNames()
{
    std::vector<std::string> names{"Form0"};
    for (std::string& name : calculatorWindowNames())
        names.push_back(std::move(name));
    return names;
}

// What a message box showed while a button's handler ran.
struct ShownBox {
    bool shown = false;
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

// A started Voltaro, whose session files go to a folder of the test's own. A
// modal dialog that a test does not expect fails the test and is dismissed, so
// a test never waits for a person to click.
class VoltaroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("XDG_STATE_HOME", stateHome_.path().c_str(), 1);
        windows_ = startVoltaro(*qApp);
        QObject::connect(&modalGuard_, &QTimer::timeout, [this] {
            if (expectingDialog_)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected dialog: " << dialog->windowTitle().toStdString();
                dialog->reject();
            }
        });
        modalGuard_.start(20);
    }

    void TearDown() override
    {
        modalGuard_.stop();
        windows_.reset();
    }

    // The window named `name`; a calculator window not yet shown is built hidden.
    QWidget& window(const std::string& name) const
    {
        if (name == "Form0")
            return *windows_->mainWindow;
        const CalculatorWindowRow* row = findCalculatorWindow(name);
        if (!row)
            throw std::invalid_argument("no window " + name);
        return windows_->calculatorWindows->window(*row);
    }

    // Shows `row`'s window as the user does from the main window: by its
    // button, or by its entry in the "More..." menu.
    void openFromMainWindow(const CalculatorWindowRow& row) const
    {
        if (!row.mainWindowButton.empty()) {
            control<QAbstractButton>("Form0", std::string(row.mainWindowButton)).click();
            return;
        }
        control<QAction>("Form0", std::string(row.name)).trigger();
    }

    template <typename Control>
    Control& control(const std::string& windowName, const std::string& name) const
    {
        auto* found = window(windowName).findChild<Control*>(QString::fromStdString(name));
        if (!found)
            throw std::invalid_argument(windowName + " has no " + name);
        return *found;
    }

    QPlainTextEdit& memo() const { return control<QPlainTextEdit>("Form0", "Memo1"); }

    QStringList logLines() const { return memo().toPlainText().split(u'\n'); }

    // The lines after the first `count`; the text's final line break leaves
    // an empty last entry.
    QStringList linesAfter(qsizetype count) const { return logLines().mid(count); }

    // Clicks `button`, whose handler is expected to show a message box; the
    // box is read and dismissed with OK.
    ShownBox clickExpectingBox(QAbstractButton& button)
    {
        ShownBox seen;
        QTimer reader;
        reader.setSingleShot(true);
        QObject::connect(&reader, &QTimer::timeout, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = {true, box->text(), box->windowTitle(), box->icon(), box->standardButtons(), box->windowModality()};
            box->button(QMessageBox::Ok)->click();
        });
        expectingDialog_ = true;
        reader.start(0);
        button.click();
        expectingDialog_ = false;
        return seen;
    }

    // What a test does with a modal dialog that comes up.
    using Answer = std::function<void(QWidget&)>;

    // Runs `start`, handing each modal dialog that comes up, in turn, to the
    // next of `answers`.
    void answering(std::vector<Answer> answers, const std::function<void()>& start)
    {
        // A dialog is active again when one it opened is closed: each is answered once.
        QList<QPointer<QWidget>> answered;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || answered.contains(modal) || answers.empty())
                return;
            answered << modal;
            // Queued, so that a dialog this answer opens is answered in turn.
            QTimer::singleShot(0, modal, [modal, answer = answers.front()] { answer(*modal); });
            answers.erase(answers.begin());
        });
        expectingDialog_ = true;
        answerer.start(1);
        start();
        expectingDialog_ = false;
        EXPECT_TRUE(answers.empty()) << answers.size() << " dialogs fewer than answers";
    }

    // The folder of the session files.
    std::filesystem::path logs() const { return stateHome_ / "voltaro/logs"; }

    TempFolder stateHome_;
    std::unique_ptr<Windows> windows_;
    // Set while a test answers the dialogs itself.
    bool expectingDialog_ = false;

private:
    QTimer modalGuard_;
};

}  // namespace voltaro::testing_support
