#pragma once

#include <QString>
#include <QStyleOptionViewItem>

class PreparedTextCache;
class QModelIndex;
class QPainter;

// What the two delegates of the internal lists paint alike: the row's background, its texts
// (name, last message, unread count, time) right of its picture, and the separator line.
// Rectangles are those of the row that the view passes; every row is `rowHeight` high.
class InternalRowPainter {
public:
    static constexpr int rowWidth = 44;
    static constexpr int rowHeight = 56;

    struct Texts {
        QString name;
        QString message;
        QString time;
        int unread = 0;
    };

    // Saves the painter's state, switches text antialiasing on and fills the row: odd rows
    // light blue, a selected row in the selection colour.
    static void begin(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    // The texts right of a picture `pictureWidth` wide, each laid out once in `prepared` (the
    // delegate's own), then the separator line; restores the painter's state saved by `begin`.
    static void finish(QPainter& painter, const QStyleOptionViewItem& option, int pictureWidth, const Texts& texts,
                       PreparedTextCache& prepared);

    static bool isSelected(const QStyleOptionViewItem& option);
};
