/*
 * Scans a grid of places, column by column, and returns the first where a shaking pop-up meets no
 * taken rectangle.
 */
#include "shell/PopUpPlace.h"

#include "shell/PopUpShaker.h"

#include <algorithm>

QPoint freePopUpPlace(const QRect& area, const QSize& size, const QVector<QRect>& taken)
{
    // QRect's right() is x + width - 1, hence the + 1: a 1920 x 1040 area at (0, 0) and a 250 x
    // 150 pop-up give (1665, 885).
    const QPoint corner(area.right() + 1 - popUpMargin - size.width(), area.bottom() + 1 - popUpMargin - size.height());
    for (int x = corner.x(); x >= area.left(); x -= size.width() + popUpGap) {
        for (int y = corner.y(); y >= area.top(); y -= size.height() + popUpGap) {
            const QRect room =
                QRect(QPoint(x, y), size).adjusted(-PopUpShaker::shakeDistance, -PopUpShaker::shakeDistance, 0, 0);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRect& other) { return other.intersects(room); }))
                return QPoint(x, y);
        }
    }
    return corner;
}
