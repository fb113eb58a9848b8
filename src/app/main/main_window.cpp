/*
 * Joins the log, the calculator windows, the session files and the project files under one window.
 * The constructor wires the table's buttons and the menu actions to handlers; those that open or
 * save a file leave when none is chosen and do the work inside runHandler. Earlier logs and the
 * history both have the session recorder write before its folder is used. `windows_` refers to a
 * struct whose other members are filled in after this constructor has run, so they are reached
 * only from handlers.
 */
#include "app/main/main_window.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>

#include "app/calculators/calculator_window.h"
#include "app/calculators/calculator_windows.h"
#include "app/calculators/more_calculators.h"
#include "app/dialogs/error_report.h"
#include "app/dialogs/save_dialog.h"
#include "app/history/history_window.h"
#include "app/main/earlier_log.h"
#include "app/main/project_commands.h"
#include "app/main/session_recorder.h"
#include "app/main/start_up.h"
#include "app/module/on_demand_windows.h"
#include "app/qt_text.h"
#include "app/window_setup.h"
#include "core/design/atomic_save.h"
#include "core/log/session_file.h"
#include "core/log/session_folder.h"
#include "core/project/project_file.h"
#include "output/history_files.h"
#include "ui_main_window.h"

namespace voltaro {
namespace {

const QString projectFilters = QStringLiteral("Voltaro projects (*.voltaro);;All files (*)");

// What a project held that this version does not know: its first entries in
// the box, every one under "Show Details...".
void reportSkipped(QWidget& owner, const QString& file, const std::vector<ProjectSkip>& skipped)
{
    // With 15 entries the box lists 12 and "(and 3 more)", and the details hold all 15; with 12 or
    // fewer the box says it all and gets no details.
    constexpr std::size_t listed = 12;
    QString shown = u'"' + QFileInfo(file).fileName() + u'"' +
                    QStringLiteral(" is open, without what this version of Voltaro does not know:");
    QString all;
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        const QString line = QStringLiteral("\n- ") + QString::fromStdString(skipped[i].text());
        all += line;
        if (i < listed)
            shown += line;
    }
    if (skipped.size() > listed)
        shown += QStringLiteral("\n(and %1 more)").arg(skipped.size() - listed);
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), shown, QMessageBox::Ok, &owner);
    box.setObjectName(QStringLiteral("ProjectSkipped"));
    box.setTextFormat(Qt::PlainText);  // the file's names are shown, never interpreted
    // Each line begins with a line break, so mid(1) keeps the details from opening with an empty
    // line.
    if (skipped.size() > listed)
        box.setDetailedText(all.mid(1));
    box.exec();
}

// Brings a calculator window up as the user left it, building it the first
// time. Activating a minimised window would restore it on X11, so a minimised
// one is left alone.
void showWindow(QWidget& window)
{
    window.show();
    if (window.isMinimized())
        return;
    window.raise();
    window.activateWindow();
}

}  // namespace

// `ui` is declared before `log_`, so the form exists when the log takes Memo1 and keeps its text
// as the introduction.
MainWindow::MainWindow(const Windows& windows)
    : ui(setUpControls<Ui::TForm0>(*this)), log_(*ui->Memo1), windows_(windows)
{
    moveToDesignedPosition(*this, {222, 152});
    // Looks up the calculator windows at the click: while this constructor runs, startVoltaro has
    // not made them yet and the pointer is null.
    const auto show = [this](const CalculatorWindowRow& row) { showWindow(windows_.calculatorWindows->window(row)); };
    for (const CalculatorWindowRow& row : calculatorTable()) {
        if (row.mainWindowButton.empty())
            continue;
        auto* button = ui->Controls->findChild<QPushButton*>(qText(row.mainWindowButton));
        // The slot holds a reference to the row, so the table must outlive this connection.
        connect(button, &QPushButton::clicked, this, [show, &row] { show(row); });
    }
    addMoreCalculators(*ui->Button5, calculatorTable(), show, {ui->History1, ui->Openproject1, ui->Saveproject1});
    connect(ui->Memo1, &QWidget::customContextMenuRequested, this, &MainWindow::showLogMenu);
    // The platform turns the Menu key into a context menu event; Shift+F10 is
    // the other key users know for it.
    auto* contextMenuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), ui->Memo1);
    contextMenuKey->setContext(Qt::WidgetShortcut);
    connect(contextMenuKey, &QShortcut::activated, this, [memo = ui->Memo1] {
        // The menu is asked for at the text cursor, as a key press has no mouse position to go by.
        // sendEvent delivers before it returns and takes no ownership, so an event on the stack
        // will do.
        const QPoint at = memo->cursorRect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, memo->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(memo, &event);
    });
    connect(ui->Savelogas1, &QAction::triggered, this, &MainWindow::saveLogAs);
    connect(ui->Printlog1, &QAction::triggered, this, &MainWindow::printLog);
    connect(ui->Clearlog1, &QAction::triggered, this, &MainWindow::clearLog);
    connect(ui->Earlierlogs1, &QAction::triggered, this, &MainWindow::showEarlierLogs);
    connect(ui->History1, &QAction::triggered, this, &MainWindow::showHistory);
    connect(ui->Openproject1, &QAction::triggered, this, &MainWindow::openProject);
    connect(ui->Saveproject1, &QAction::triggered, this, &MainWindow::saveProject);
}

MainWindow::~MainWindow() = default;

// Qt's own editing commands, and below them the log's.
void MainWindow::showLogMenu(const QPoint& position)
{
    // Qt makes a new menu at each call and leaves its deletion to the caller; addActions takes no
    // ownership, so the form's actions outlive it.
    const std::unique_ptr<QMenu> menu(ui->Memo1->createStandardContextMenu());
    menu->addSeparator();
    menu->addActions({ui->Savelogas1, ui->Printlog1, ui->Clearlog1, ui->Earlierlogs1, ui->History1});
    menu->addSeparator();
    menu->addActions({ui->Openproject1, ui->Saveproject1});
    menu->exec(ui->Memo1->viewport()->mapToGlobal(position));
}

void MainWindow::saveLogAs()
{
    const auto file = chooseFileToSave(*this, QStringLiteral("SaveLogDialog"), QStringLiteral("Save log as"),
                                       lastSavedLog_, QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!file)
        return;
    // Kept before the save is tried, so that after a failure the same file is offered again.
    lastSavedLog_ = *file;
    runHandler(*this, [&] { saveAtomically(systemPath(*file), log_.text()); });
}

void MainWindow::printLog()
{
    on_demand::printLog(*this, log_);
}

void MainWindow::clearLog()
{
    // Cancel is the default button, so a stray Enter keeps the log.
    const auto answer = QMessageBox::question(this, QApplication::applicationName(),
                                              QStringLiteral("Clear the log? Only the introduction stays."),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        log_.clear();
}

void MainWindow::showEarlierLogs()
{
    SessionRecorder& session = *windows_.sessionLog;
    session.write();  // so that this session's own file is whole too
    try {
        makeSessionLogFolder(session.folder());  // for the dialog to open in
    } catch (const Error&) {
        // Then there is no earlier log either; the dialog opens elsewhere.
    }
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Earlier logs"), QFile::decodeName(session.folder().c_str()),
                                     QStringLiteral("Logs (*.log)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    runHandler(*this, [&] {
        const std::string text = readSessionFile(systemPath(file));
        // Made only once the file has been read, so a failed read leaves no empty window behind.
        // Nothing here deletes it: it goes on closing or with this window, its parent, and several
        // may be open at once.
        auto* shown = new TEarlierLog(QFileInfo(file).fileName(), QString::fromStdString(text), *this);
        shown->show();
    });
}

void MainWindow::showHistory()
{
    SessionRecorder& session = *windows_.sessionLog;
    session.write();  // so that this session's last calculations are listed too
    // Built once and then reused; this window is its owner, so the raw pointer needs no delete.
    if (!history_)
        history_ = new THistory(*windows_.calculatorWindows, showWindow, *this);
    history_->read(session.folder());
    showWindow(*history_);
}

void MainWindow::openProject()
{
    QFileDialog dialog(this, QStringLiteral("Open project"),
                       lastProject_.isEmpty() ? QStringLiteral(".") : lastProject_, projectFilters);
    dialog.setObjectName(QStringLiteral("OpenProjectDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    lastProject_ = file;
    // Filled last, after the windows have taken the project, so it stays empty and nothing is
    // reported when reading or putting fails.
    std::vector<ProjectSkip> skipped;
    runHandler(*this, [&] {
        // The file is read to its end before any window changes, so one that cannot be read leaves
        // the texts as they were.
        const Project project = readProject(systemPath(file));
        putProject(*windows_.calculatorWindows, project);
        skipped = project.skipped;
    });
    if (!skipped.empty())
        reportSkipped(*this, file, skipped);
}

void MainWindow::saveProject()
{
    // Starts from the file last opened or saved, so an opened project is offered its own name
    // again.
    const auto file = chooseFileToSave(*this, QStringLiteral("SaveProjectDialog"), QStringLiteral("Save project"),
                                       lastProject_, projectFilters);
    if (!file)
        return;
    lastProject_ = *file;
    runHandler(*this, [&] { writeProject(systemPath(*file), windowsProject(*windows_.calculatorWindows)); });
}

}  // namespace voltaro
