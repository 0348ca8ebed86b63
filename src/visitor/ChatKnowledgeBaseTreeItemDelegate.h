#pragma once

#include <QItemDelegate>

// Paints a knowledge entry in two lines, the title above the content, each elided at the right,
// on shading that alternates within each parent, with a thin separator below. Every row is 43
// pixels high.
class ChatKnowledgeBaseTreeItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    ChatKnowledgeBaseTreeItemDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int rowHeight = 43;
};
