/*
 * Places a window on a screen by fitting its horizontal and vertical sides separately, by the same
 * rule.
 */
#include "app/on_screen.h"

#include <algorithm>

namespace voltaro {
namespace {

int onScreen(int designed, int length, int first, int room)
{
    if (length >= room)
        return first;
    // With 300 of length in 0..1000, a designed 900 becomes 700.
    return std::clamp(designed, first, first + room - length);
}

}  // namespace

QPoint onScreenPosition(const QRect& designed, const QRect& available)
{
    return {onScreen(designed.x(), designed.width(), available.x(), available.width()),
            onScreen(designed.y(), designed.height(), available.y(), available.height())};
}

}  // namespace voltaro
