#pragma once

#include <QObject>

// Ends the process once its main window has been painted for the first time,
// writing the moment (CLOCK_MONOTONIC, nanoseconds) on standard output for
// process_timer. Installed on the application object as it is created, before
// any window exists, so that the program's own start-up code runs unchanged.
class FirstPaintMark : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool painted_ = false;
};
