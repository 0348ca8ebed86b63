#include "collab/ChatInternalRosterItemDelegate.h"

#include "collab/ChatInternalRosterItem.h"
#include "collab/InternalRowPainter.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kAvatarSide = 48;
constexpr int kPresenceSide = 13;
constexpr int kOwnAvatarSide = 32;

} // namespace

void ChatInternalRosterItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    using Item = ChatInternalRosterItem;
    if (index.data(Item::RosterJidRole).toString().size() < 2) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    InternalRowPainter::begin(*painter, option, index);
    const QRect& r = option.rect;

    // A fetched avatar (decoded once, when its bytes came, at most 48 by 48); the embedded
    // picture when none was fetched or what was fetched is no picture or was refused.
    QPixmap avatar;
    bool downloaded = false;
    if (!index.data(Item::RosterAvatarUrlRole).toString().trimmed().isEmpty())
        avatar = index.data(Item::RosterAvatarPictureRole).value<QPixmap>();
    if (!avatar.isNull()) {
        downloaded = true;
    } else {
        // The embedded picture counts as 32 by 32, whatever its own size.
        avatar = QPixmap(QStringLiteral(":/status/avatar"))
                     .scaled(kOwnAvatarSide, kOwnAvatarSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    const int w = avatar.width();
    const int h = avatar.height();
    const int d = (r.bottom() - r.top() - 47) / 2;
    if (downloaded) {
        painter->drawPixmap(QRect(r.left() + 2, r.top() + d, kAvatarSide, kAvatarSide), avatar);
    } else {
        // At its own size in the middle of the square: stretched to 48 it would run under the
        // name, which starts 40 pixels in.
        const int inset = (kAvatarSide - kOwnAvatarSide) / 2;
        painter->drawPixmap(QRect(r.left() + 2, r.top() + d + inset, kOwnAvatarSide, kOwnAvatarSide), avatar);
    }

    const bool online = index.data(Item::RosterPresenceRole).toString().startsWith(QLatin1String("online"));
    const QPixmap presence(online ? QStringLiteral(":/status/online") : QStringLiteral(":/status/offline"));
    const int presenceTop = downloaded ? r.top() + h - 7 : r.top() + h;
    painter->drawPixmap(QRect(r.left() + w - 5, presenceTop, kPresenceSide, kPresenceSide), presence);

    InternalRowPainter::finish(
        *painter, option, w,
        {index.data(Item::RosterNameRole).toString(), index.data(Item::RosterLastMessageRole).toString(),
         index.data(Item::RosterTimeRole).toString(), index.data(Item::RosterUnreadRole).toInt()},
        m_texts);
}

QSize ChatInternalRosterItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(InternalRowPainter::rowWidth, InternalRowPainter::rowHeight);
}
