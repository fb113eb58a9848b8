#include "app/start_up.h"

#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QIcon>

#include "app/calc1.h"
#include "app/calc2.h"
#include "app/calc3.h"
#include "app/gap.h"
#include "app/minimise_together.h"
#include "app/plate.h"
#include "app/session_recorder.h"
#include "app/taskbar_entry.h"
#include "app/vdg1.h"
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
    QApplication::setFont(QFont(QStringLiteral("Nimbus Sans"), 8));

    auto windows = std::make_unique<Windows>();
    windows->Form0 = std::make_unique<TForm0>(*windows);
    windows->sessionLog = std::make_unique<SessionRecorder>(sessionLogFolder(), *windows->Form0);
    windows->Form0->log().copyTo(windows->sessionLog.get());
    LineSink& log = windows->Form0->log();
    windows->Form2 = std::make_unique<TForm2>(log);
    windows->Form3 = std::make_unique<TForm3>(log);
    windows->Form1 = std::make_unique<TForm1>(log);
    windows->Form4 = std::make_unique<TForm4>(log);
    windows->Form5 = std::make_unique<TForm5>(log);

    const std::vector<QWidget*> calculatorWindows{windows->Form1.get(), windows->Form2.get(),
                                                  windows->Form3.get(), windows->Form4.get(),
                                                  windows->Form5.get()};
    for (QWidget* window : calculatorWindows) {
        // Only the main window keeps the program running.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        // Each calculator window belongs to the main window: window managers
        // keep it above the main window. Qt tells X11 so (WM_TRANSIENT_FOR)
        // only for a dialog, which keeps the frame of a window.
        window->setParent(windows->Form0.get(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        keepOffTheTaskbar(*window);
    }
    app.setQuitOnLastWindowClosed(true);
    windows->minimiseTogether = std::make_unique<MinimiseTogether>(*windows->Form0, calculatorWindows);

    // Activated as well, for there may be no window manager to do it.
    windows->Form0->show();
    windows->Form0->activateWindow();
    return windows;
}

}  // namespace voltaro
