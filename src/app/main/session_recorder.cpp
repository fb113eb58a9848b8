/*
 * Gathers lines and calculation records in two SessionFile objects and writes both together, about
 * a second after the first append since the last write, or earlier when asked. `write` reports a
 * failure in a message box, `writeAtTheEnd` on standard error; both stop the timer first and go
 * through `writeFiles`.
 */
#include "app/main/session_recorder.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>

#include "app/dialogs/error_report.h"
#include "core/log/session_folder.h"
#include "output/history_record.h"

namespace voltaro {
namespace {

// Well inside the two seconds a crash may lose, with room for a busy event loop.
constexpr int writeDelayMs = 1000;

std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

}  // namespace

std::filesystem::path sessionLogFolder()
{
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    return sessionLogFolder(stateHome.isEmpty() ? nullptr : stateHome.constData(),
                            QFile::encodeName(QDir::homePath()).toStdString());
}

SessionRecorder::SessionRecorder(std::filesystem::path folder, QWidget& window)
    : SessionRecorder(std::move(folder), window, localTimeNow())
{
}

// `file_` and `history_` are built from the member `folder_`, declared before them, since the
// parameter has been moved from. One `start` names both, so the clock cannot tick between them.
SessionRecorder::SessionRecorder(std::filesystem::path folder, QWidget& window, const std::tm& start)
    : folder_(std::move(folder)), file_(folder_, start), history_(folder_, start, historyFile), window_(window)
{
    timer_.setSingleShot(true);
    timer_.setInterval(writeDelayMs);
    connect(&timer_, &QTimer::timeout, this, &SessionRecorder::write);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SessionRecorder::writeAtTheEnd);
#if QT_CONFIG(sessionmanager)
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &SessionRecorder::writeAtTheEnd);
#endif
}

SessionRecorder::~SessionRecorder()
{
    writeAtTheEnd();
}

void SessionRecorder::addLine(std::string_view text)
{
    file_.addLine(text);
    // A running timer is left alone: if each line restarted it, a steady stream would put the
    // write off without end. Lines at 0 and 900 ms are both written at about 1000.
    if (!timer_.isActive())
        timer_.start();
}

void SessionRecorder::addCalculation(const Inputs& typed, const CalculationRow& row)
{
    history_.addLine(historyRecordLine(historyTime(std::time(nullptr)), typed, row));
    if (!timer_.isActive())
        timer_.start();
}

std::optional<Error> SessionRecorder::writeFiles()
{
    // Both writes are tried before either result is looked at, so a failing log does not keep the
    // history from its file.
    auto logError = file_.write();
    auto historyError = history_.write();
    return logError ? std::move(logError) : std::move(historyError);
}

void SessionRecorder::write()
{
    timer_.stop();
    if (const auto error = writeFiles())
        reportError(window_, *error);
}

void SessionRecorder::writeAtTheEnd()
{
    timer_.stop();
    if (const auto error = writeFiles())
        std::fprintf(stderr, "%s\n", messageBoxText(error->message()).c_str());
}

}  // namespace voltaro
