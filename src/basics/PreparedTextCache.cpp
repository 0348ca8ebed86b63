/*
 * Keeps two caches of laid-out texts, single lines keyed by text and cutting width, and wrapped
 * boxes keyed by text and box width. A draw first has follow() compare the painter's font and
 * direction with those the entries were made for, then looks its key up. A hit is drawn as it
 * stands; a miss goes through cached() to prepared(), which does the costly layout.
 */
#include "basics/PreparedTextCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

// Each cache gets the full capacity, so the two together may hold twice that many texts: 2048 at
// the default of 1024.
PreparedTextCache::PreparedTextCache(int capacity)
    : m_lines(capacity)
    , m_boxes(capacity)
{
}

void PreparedTextCache::follow(const QPainter& painter)
{
    if (painter.font() == m_font && painter.layoutDirection() == m_direction)
        return;
    // The keys carry neither font nor direction, so entries of the old ones would still match and
    // be drawn wrongly.
    m_lines.clear();
    m_boxes.clear();
    m_font = painter.font();
    m_direction = painter.layoutDirection();
}

QStaticText PreparedTextCache::line(const QPainter& painter, const QString& text, int width)
{
    follow(painter);
    // Every negative width becomes kWhole, so -5 and -1 share one entry.
    const QPair<QString, int> key(text, width < 0 ? kWhole : width);
    if (const QStaticText* found = m_lines.object(key))
        return *found;
    const QString shown =
        key.second == kWhole ? text : QFontMetrics(m_font).elidedText(text, Qt::ElideRight, key.second);
    return cached(m_lines, key, shown, painter, -1);
}

QStaticText PreparedTextCache::cached(Cache& cache, const QPair<QString, int>& key, const QString& shown,
                                      const QPainter& painter, int wrapWidth)
{
    if (const QStaticText* found = cache.object(key))
        return *found;
    QStaticText* made = prepared(shown, painter, wrapWidth);
    // Copied before the insert because the cache owns `made` from then on, and deletes it at once
    // when its capacity is 0.
    const QStaticText copy = *made; // shares the layout; the cache may drop its entry
    cache.insert(key, made);
    return copy;
}

// Laid out at the left, in the painter's direction, as drawText lays out a text aligned to the
// top left: on one line, or wrapped at word boundaries to `wrapWidth` when that is not negative.
QStaticText* PreparedTextCache::prepared(const QString& shown, const QPainter& painter, int wrapWidth)
{
    auto* text = new QStaticText(shown);
    text->setTextFormat(Qt::PlainText);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(wrapWidth < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
    option.setTextDirection(m_direction);
    text->setTextOption(option);
    if (wrapWidth >= 0)
        text->setTextWidth(wrapWidth);
    text->prepare(painter.transform(), m_font);
    ++m_preparations;
    return text;
}

void PreparedTextCache::drawInBox(QPainter& painter, const QRect& box, const QString& text)
{
    if (text.isEmpty())
        return;
    follow(painter);
    // The height is not in the key: boxes of 200 x 20 and 200 x 40 share one layout, and only the
    // clipping below differs.
    const QStaticText made = cached(m_boxes, qMakePair(text, box.width()), text, painter, box.width());
    if (made.size().height() <= box.height()) {
        painter.drawStaticText(box.topLeft(), made);
        return;
    }
    painter.save(); // more lines than the box holds
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawStaticText(box.topLeft(), made);
    painter.restore();
}

void PreparedTextCache::drawLine(QPainter& painter, const QPoint& topLeft, const QString& text, int width)
{
    if (text.isEmpty())
        return;
    painter.drawStaticText(topLeft, line(painter, text, width));
}
