#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace voltaro {

// Where a window whose outer frame was designed as `designed` opens within
// `available`, a screen's area less its panels: at its designed position when
// it fits there whole, otherwise moved the least distance that brings it in,
// and to the area's left or top edge along a side that is longer than the area.
QPoint onScreenPosition(const QRect& designed, const QRect& available);

// What a window opening beside the main window must leave in sight, in screen
// coordinates of outer frames.
struct LogInSight {
    QRect mainWindow;  // the main window's outer frame
    QRect lastLines;   // the log's bottom lines, where what is appended shows
    QRect available;   // the screen's area less its panels
    // The frames of the program's other windows on the screen, which a
    // window opening at the same place is cascaded from by `step` pixels.
    std::vector<QRect> others;
    int step = 0;
};

// The outer frame of a window that wants the size `wanted` and can do with
// `least`: beside the main window where the screen has room (right, else
// left), else below it, else above the log's last lines, cascaded from the
// other windows there; where none has room, at the top of the screen over
// the main window. It is no larger than `wanted`, and no larger than
// `available` unless `least` is.
QRect clearOfTheLog(QSize wanted, QSize least, const LogInSight& log);

enum class Resizing {
    Keep,            // its size stays
    DownToControls,  // it may be made smaller, down to what its controls need
};

// Places `window`, not yet shown, where it leaves the results log's last lines
// in sight (clearOfTheLog), on the screen of the main window that owns it.
// Every window opened from the main window or one of its windows calls it
// before it first shows, but the five calculator windows that have their
// designed places.
void placeClearOfTheLog(QWidget& window, Resizing resizing);

}  // namespace voltaro
