#pragma once

#include "basics/PreparedTextCache.h"

#include <QItemDelegate>

// Paints a person's row of the internal lists (`ChatInternalRosterItem`): avatar, presence
// icon, name, last message, unread count and time. A row without a JID (a workgroup header)
// is painted the plain way, by its display text.
class ChatInternalRosterItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
    ~ChatInternalRosterItemDelegate() override = default;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The rows' texts as laid out for painting.
    const PreparedTextCache& preparedTexts() const { return m_texts; }

private:
    mutable PreparedTextCache m_texts;
};
