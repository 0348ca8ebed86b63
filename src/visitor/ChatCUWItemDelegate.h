#pragma once

#include <QItemDelegate>

// Paints the canned responses rows: odd rows shaded, the selected row blue with white text,
// the text elided in the default font, a thin separator line under each row; 33 px high.
class ChatCUWItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
