#pragma once

#include <QItemDelegate>

// Draws a row of a chat-session subject tree: odd rows on a pale blue band, the selected row
// blue with white text, the text elided on the right, a thin line under each row. Every row is
// 44 x 33 pixels.
class ChatsessionSubjectItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit ChatsessionSubjectItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
