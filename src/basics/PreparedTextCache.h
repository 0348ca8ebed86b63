#pragma once
// The texts of painted list rows, laid out once. Shaping a line of text (and cutting it to a
// width with an ellipsis) costs far more than drawing it; a row is painted again at every change
// of any of its texts, at every scroll and at every change around it, while its texts change
// rarely. Each distinct text is prepared on first use, for one font, one width and one direction,
// and drawn from then on as it was laid out. A text or a width that changes is another entry, so
// nothing has to be told of a change; a change of the painter's font or direction starts afresh.
// The least recently drawn entries go when the cache is full.

#include <QCache>
#include <QFont>
#include <QPair>
#include <QStaticText>
#include <QString>

class QPainter;
class QPoint;
class QRect;

class PreparedTextCache {
public:
    static constexpr int kWhole = -1; // not cut: the text keeps its whole width

    explicit PreparedTextCache(int capacity = 1024);

    // Draws `text` on one line with its top-left corner at `topLeft`, in the painter's font and
    // pen, cut at its right end with an ellipsis so that it fits `width` pixels (kWhole: not cut).
    void drawLine(QPainter& painter, const QPoint& topLeft, const QString& text, int width = kWhole);

    // The text as drawLine draws it.
    QStaticText line(const QPainter& painter, const QString& text, int width = kWhole);

    // Draws `text` from the top-left corner of `box`, wrapped at word boundaries to its width and
    // clipped to it.
    void drawInBox(QPainter& painter, const QRect& box, const QString& text);

    // How many texts were laid out since the cache was made (each one once until it is dropped).
    int preparations() const { return m_preparations; }
    int size() const { return m_lines.size() + m_boxes.size(); }

private:
    void follow(const QPainter& painter);
    QStaticText* prepared(const QString& shown, const QPainter& painter, int wrapWidth);
    using Cache = QCache<QPair<QString, int>, QStaticText>;
    // The text of `key` in `cache`, prepared as `shown` (wrapped to `wrapWidth` when that is not
    // negative) when it is not there yet.
    QStaticText cached(Cache& cache, const QPair<QString, int>& key, const QString& shown, const QPainter& painter,
                       int wrapWidth);

    Cache m_lines;
    Cache m_boxes; // wrapped to the width
    QFont m_font;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    int m_preparations = 0;
};
