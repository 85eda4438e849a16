/*
 * Computes panel positions from plain rectangles, without touching a window.
 */
#include "panel_placement.h"

#include <algorithm>

namespace {

constexpr int gap = 4;

} // namespace

QPoint panelPlacement(const QRect& icon, const QRect& available, const QSize& panel)
{
    // Pixel edges as exclusive bounds: x + width is the first column right of a rectangle.
    int x = icon.x() + icon.width() / 2 - panel.width() / 2;
    x = std::max(x, available.x());
    // Last, so the right edge wins: with a 1920 wide area at 0, a 24 wide icon at 1880 and a 390
    // wide panel, x goes from 1697 to 1530.
    x = std::min(x, available.x() + available.width() - panel.width());

    const bool iconAtBottom = icon.center().y() > available.center().y();
    // An icon may lie outside the available area, so the nearer edge counts.
    const int y = iconAtBottom ? std::min(available.y() + available.height(), icon.y()) - panel.height() - gap
                               : std::max(available.y(), icon.y() + icon.height()) + gap;
    return {x, y};
}

QPoint centredPlacement(const QRect& available, const QSize& panel)
{
    return {available.x() + (available.width() - panel.width()) / 2,
            available.y() + (available.height() - panel.height()) / 2};
}
