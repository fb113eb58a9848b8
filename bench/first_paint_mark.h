#pragma once

#include <QObject>

// Ends the process at the first paint of its main window, writing the moment
// (CLOCK_MONOTONIC, nanoseconds) on standard output for process_timer. Created
// with the application object, before any window exists, so that the program's
// own start-up code runs unchanged.
class FirstPaintMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
