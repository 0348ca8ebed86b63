#pragma once

#include "basics/PreparedTextCache.h"

#include <QItemDelegate>

// Paints a chat group's row (`ChatInternalMucItem`): the group icon, name, last message,
// unread count and time. Every row is painted so, whatever its roles hold.
class ChatInternalMucItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    ~ChatInternalMucItemDelegate() override = default;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The rows' texts as laid out for painting.
    const PreparedTextCache& preparedTexts() const { return m_texts; }

private:
    mutable PreparedTextCache m_texts;
};
