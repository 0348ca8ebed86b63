#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Where a pop-up of `size` shows so that it covers nothing in `taken` (the pop-ups already on
// the screen, the tray icon), inside the work area `area`: as desktop notifications stack. The
// places are tried from the bottom-right corner (5 pixels inside the area) upwards, each
// `popUpGap` pixels above the last, then in the next column to the left; a place keeps the
// room its pop-up's shaking takes (up and left) clear too. With no free place left, the corner.
QPoint freePopUpPlace(const QRect& area, const QSize& size, const QVector<QRect>& taken);

constexpr int popUpMargin = 5;
constexpr int popUpGap = 10;
