/*
 * Fills a widget with white through a painter of its own, which Qt allows only during that
 * widget's paint event.
 */
#include "QualityWhitePainting.h"

#include <QPainter>
#include <QWidget>

void paintQualityWindowWhite(QWidget* window)
{
    QPainter painter(window);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(window->rect());
}
