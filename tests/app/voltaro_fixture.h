#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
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
