#include "basics/PreparedTextCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

PreparedTextCache::PreparedTextCache(int capacity)
    : m_lines(capacity)
{
}

void PreparedTextCache::follow(const QPainter& painter)
{
    if (painter.font() == m_font && painter.layoutDirection() == m_direction)
        return;
    m_lines.clear();
    m_font = painter.font();
    m_direction = painter.layoutDirection();
}

QStaticText PreparedTextCache::line(const QPainter& painter, const QString& text, int width)
{
    follow(painter);
    const QPair<QString, int> key(text, width < 0 ? kWhole : width);
    if (const QStaticText* prepared = m_lines.object(key))
        return *prepared;

    const QString shown =
        key.second == kWhole ? text : QFontMetrics(m_font).elidedText(text, Qt::ElideRight, key.second);
    auto* prepared = new QStaticText(shown);
    prepared->setTextFormat(Qt::PlainText);
    // One line, at the left, in the painter's direction: as drawText with a top-left alignment.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_direction);
    prepared->setTextOption(option);
    prepared->prepare(painter.transform(), m_font);
    ++m_preparations;
    const QStaticText copy = *prepared; // shares the layout; the cache may drop its entry
    m_lines.insert(key, prepared);
    return copy;
}

void PreparedTextCache::drawLine(QPainter& painter, const QPoint& topLeft, const QString& text, int width)
{
    if (text.isEmpty())
        return;
    painter.drawStaticText(topLeft, line(painter, text, width));
}
