#pragma once

#include "basics/PreparedTextCache.h"

#include <QItemDelegate>

// Draws the rows of the current chats (see paintChatRow); every row is 44 x 56.
class ChatCurrentListViewStandardItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit ChatCurrentListViewStandardItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The rows' texts as laid out for painting.
    const PreparedTextCache& preparedTexts() const { return m_texts; }

private:
    mutable PreparedTextCache m_texts;
};
