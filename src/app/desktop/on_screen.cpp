#include "app/desktop/on_screen.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

namespace voltaro {
namespace {

int onScreen(int designed, int length, int first, int room)
{
    if (length >= room)
        return first;
    return std::clamp(designed, first, first + room - length);
}

// `wanted` where it fits within `room`, down to `least`; nothing where even that does not.
std::optional<QSize> fitted(QSize wanted, QSize least, QSize room)
{
    const QSize size = wanted.boundedTo(room);
    if (size.width() < std::min(least.width(), wanted.width()) ||
        size.height() < std::min(least.height(), wanted.height()) || size.isEmpty())
        return std::nullopt;
    return size;
}

// `frame` moved on by `step` down and along `direction` (1 right, -1 left)
// while another window's frame starts where it does, as long as it stays
// within `room`.
QPoint cascaded(QRect frame, const QRect& room, int direction, const LogInSight& log)
{
    if (log.step <= 0)
        return frame.topLeft();
    const auto taken = [&frame, &log] {
        return std::ranges::any_of(log.others, [&frame, &log](const QRect& other) {
            return (other.topLeft() - frame.topLeft()).manhattanLength() < log.step;
        });
    };
    const QPoint first = frame.topLeft();
    while (taken()) {
        frame.translate(direction * log.step, log.step);
        if (!room.contains(frame))
            return first;
    }
    return frame.topLeft();
}

// The frame a window manager puts around a window, as it did around `main`;
// as designed, a 4-pixel border and a 19-pixel title bar, where there is none
// or it is not known yet.
QMargins frameMargins(const QWidget& main)
{
    const QRect frame = main.frameGeometry();
    const QRect client = main.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    return margins.isNull() ? QMargins(4, 23, 4, 4) : margins;
}

// The lines of the log kept in sight: as many as a calculation appends.
constexpr int linesKeptInSight = 6;

}  // namespace

QPoint onScreenPosition(const QRect& designed, const QRect& available)
{
    return {onScreen(designed.x(), designed.width(), available.x(), available.width()),
            onScreen(designed.y(), designed.height(), available.y(), available.height())};
}

QRect clearOfTheLog(QSize wanted, QSize least, const LogInSight& log)
{
    const QRect& main = log.mainWindow;
    const QRect& area = log.available;
    // Each room with the corner a window opens at there: level with the main
    // window's top beside it, in line with its left edge below or above.
    struct Room {
        QRect rect;
        QPoint corner;
    };
    const std::array rooms{
        Room{QRect(QPoint(main.right() + 1, area.top()), area.bottomRight()), {main.right() + 1, main.top()}},
        Room{QRect(area.topLeft(), QPoint(main.left() - 1, area.bottom())), {area.left(), main.top()}},
        Room{QRect(QPoint(area.left(), main.bottom() + 1), area.bottomRight()), {main.left(), main.bottom() + 1}},
        Room{QRect(area.topLeft(), QPoint(area.right(), std::min(log.lastLines.top(), area.bottom() + 1) - 1)),
             {main.left(), area.top()}},
    };
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Room& room = rooms[i];
        const std::optional<QSize> size = fitted(wanted, least, room.rect.size());
        if (!size)
            continue;
        // Beside on the left, its right edge meets the main window's left one.
        const QPoint corner = i == 1 ? QPoint(room.rect.right() + 1 - size->width(), room.corner.y()) : room.corner;
        const QRect frame(onScreenPosition({corner, *size}, room.rect), *size);
        return {cascaded(frame, room.rect, i == 1 ? -1 : 1, log), *size};
    }
    const QSize size = wanted.boundedTo(area.size()).expandedTo(least);
    return {onScreenPosition({{main.left(), area.top()}, size}, area), size};
}

void placeClearOfTheLog(QWidget& window, Resizing resizing)
{
    QWidget* main = window.window();
    for (QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget())
        main = owner->window();
    const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    const QMargins margins = frameMargins(*main);
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // Styled as it will be shown, for the room its controls need.
    window.ensurePolished();
    const QSize wanted = window.size() + frame;
    const QSize least =
        resizing == Resizing::Keep ? wanted : window.minimumSizeHint().expandedTo(window.minimumSize()) + frame;

    const auto* memo = main->findChild<const QPlainTextEdit*>(QStringLiteral("Memo1"));
    QRect placed;
    if (main == &window || !memo || !main->isVisible()) {
        // No log to keep in sight: over its owner, on the screen.
        const QRect available = screen->availableGeometry();
        const QSize size = wanted.boundedTo(available.size()).expandedTo(least);
        placed = QRect(onScreenPosition({main->pos(), size}, available), size);
    } else {
        const QWidget& viewport = *memo->viewport();
        const int band = std::min(viewport.height(), linesKeptInSight * memo->fontMetrics().lineSpacing());
        LogInSight log{main->frameGeometry(),
                       QRect(viewport.mapToGlobal(QPoint(0, viewport.height() - band)), QSize(viewport.width(), band)),
                       screen->availableGeometry(),
                       {},
                       margins.top()};
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != &window && other != main && other->isVisible() && !other->isMinimized() &&
                (other->windowType() == Qt::Window || other->windowType() == Qt::Dialog))
                log.others.push_back(other->frameGeometry());
        placed = clearOfTheLog(wanted, least, log);
    }
    window.resize(placed.size() - frame);
    window.move(placed.topLeft());
}

}  // namespace voltaro
