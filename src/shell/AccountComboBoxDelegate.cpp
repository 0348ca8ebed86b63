/*
 * Draws account rows with a delete mark and turns mouse events over that mark into a signal, a
 * hand cursor and a tool tip. Painting and hit testing both take the mark's place from
 * deleteMarkRect, so the square that is drawn is the square that reacts.
 */
#include "AccountComboBoxDelegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

AccountComboBoxDelegate::AccountComboBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_deleteAccountText(tr("delete account"))
{
}

// In a row 200 wide and 28 high at the origin, right() is 199, so the mark starts at x 170 and y
// 9; the half pixel of (28 - 9) / 2 is dropped.
QRect AccountComboBoxDelegate::deleteMarkRect(const QRect& row)
{
    // Columns right - 29 to right - 21 inclusive.
    return QRect(row.right() - 29, row.top() + (row.height() - 9) / 2, 9, 9);
}

void AccountComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The option is const, so the focus flag is cleared on a copy; without it the style draws no
    // focus frame around the row.
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    painter->drawPixmap(deleteMarkRect(option.rect), QPixmap(QStringLiteral(":/login/delete")));
}

QSize AccountComboBoxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(44, 28);
}

bool AccountComboBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    const QRect mark = deleteMarkRect(option.rect);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mark.contains(mouse->pos())) {
            emit signalDeleteAccountItem(index);
        }
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The cursor changes only when the delegate's parent is the item view itself; with another
        // parent viewport is null and just the tool tip is handled.
        auto* view = qobject_cast<QAbstractItemView*>(parent());
        QWidget* viewport = view ? view->viewport() : nullptr;
        if (mark.contains(mouse->pos())) {
            if (viewport)
                viewport->setCursor(Qt::PointingHandCursor);
            QToolTip::showText(mouse->globalPos(), m_deleteAccountText, viewport);
        } else {
            if (viewport)
                viewport->setCursor(Qt::ArrowCursor);
            QToolTip::hideText();
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
