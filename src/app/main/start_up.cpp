#include "app/main/start_up.h"

#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QIcon>

#include "app/calculators/calculator_windows.h"
#include "app/desktop/focus_return.h"
#include "app/desktop/minimise_together.h"
#include "app/main/main_window.h"
#include "app/main/session_recorder.h"
#include "version.h"

namespace voltaro {

namespace {

// Every size rendered from the SVG icon, so that each place picks its own.
QIcon applicationIcon()
{
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        icon.addFile(files.next());
    return icon;
}

}  // namespace

Windows::Windows() = default;
Windows::~Windows() = default;

std::unique_ptr<Windows> startVoltaro(QApplication& app)
{
    // The name, not a display name: Qt would append a display name to every
    // window title. It names the taskbar entry and the message boxes.
    app.setApplicationName(QStringLiteral("Voltaro"));
    // Window managers, taskbars and Wayland compositors find the desktop entry and the icon by these.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(applicationId));
    QApplication::setWindowIcon(applicationIcon());
    // The windows' font (their .ui files name it) as the application's too:
    // a text box lays out its empty document in the application's font as it
    // is built, so a second font would be loaded for nothing. Message boxes
    // and file dialogs share it.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    auto windows = std::make_unique<Windows>();
    windows->mainWindow = std::make_unique<MainWindow>(*windows);
    windows->sessionLog = std::make_unique<SessionRecorder>(sessionLogFolder(), *windows->mainWindow);
    windows->mainWindow->log().copyTo(windows->sessionLog.get());
    windows->calculatorWindows = std::make_unique<CalculatorWindows>(*windows->mainWindow, windows->mainWindow->log());
    app.setQuitOnLastWindowClosed(true);
    windows->focusReturn = returnFocusToOpeners(app);
    windows->minimiseTogether = std::make_unique<MinimiseTogether>(*windows->mainWindow, *windows->calculatorWindows);

    // Activated as well, for there may be no window manager to do it.
    windows->mainWindow->show();
    windows->mainWindow->activateWindow();
    return windows;
}

}  // namespace voltaro
