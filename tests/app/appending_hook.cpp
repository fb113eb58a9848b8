// Linked into the real program's main for the tests of its end: once the
// event loop runs, appends "line N" to the results log every 50 ms and, after
// each append, adds "N TIME" to the file VOLTARO_APPENDED names, TIME being the
// monotonic clock in milliseconds, so that the test knows when each line went
// in even if the program is killed.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <ctime>
#include <string>

#include "app/main/main_window.h"

namespace {

long long monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

void appendEvery50Ms()
{
    QWidget* main = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("Form0"))
            main = window;
    auto* form0 = qobject_cast<voltaro::MainWindow*>(main);
    const int record = ::open(qgetenv("VOLTARO_APPENDED").constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (!form0 || record < 0)
        ::_exit(3);

    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [form0, record, count = 0]() mutable {
        ++count;
        form0->log().addLine("line " + std::to_string(count));
        const std::string entry = std::to_string(count) + ' ' + std::to_string(monotonicMs()) + '\n';
        if (::write(record, entry.data(), entry.size()) != static_cast<ssize_t>(entry.size()))
            ::_exit(4);
    });
    timer->start(50);
}

void startAppendingOnceRunning()
{
    QTimer::singleShot(0, appendEvery50Ms);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startAppendingOnceRunning)
