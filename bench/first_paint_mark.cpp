#include "first_paint_mark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

bool FirstPaintMark::eventFilter(QObject* watched, QEvent* event)
{
    // A window paints its own background before its children: its paint event is the first.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        _exit(0);  // the figure ends here; tearing the windows down is not part of it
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
