#include "first_paint_mark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <unistd.h>
#include <cstdio>
#include <ctime>

namespace {

[[noreturn]] void markAndExit()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);  // the figure ends here; tearing the windows down is not part of it
}

}  // namespace

bool FirstPaintMark::eventFilter(QObject* watched, QEvent* event)
{
    // Only the main window is visible at start, so the first paint event is one
    // of its widgets'. The mark waits until the whole frame has been painted
    // and handed to the platform: a queued call runs after that pass.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !painted_) {
        painted_ = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), markAndExit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

void installFirstPaintMark()
{
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintMark(application));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintMark)
