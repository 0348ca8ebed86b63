#include "chat/ChatRowPainter.h"

#include "chat/ChatListItemRole.h"
#include "storage/OutsideText.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

const ChatRowStyle kCurrentChatRowStyle{AvatarUrlRole, true, true, false, true};
const ChatRowStyle kHistoryChatRowStyle{HistoryAvatarUrlRole, false, false, true, false};

namespace {

const QColor kOddRowColor(239, 245, 254);
const QColor kSelectedColor(60, 140, 222);
const QColor kLineColor(244, 244, 244);

struct PictureRow {
    const char* prefix;
    const char* online;
    const char* offline;
};

// By the client type's prefix (case-sensitive); the last row is every other client.
const PictureRow kPictures[] = {
    {"android", ":/status/android_avatar", ":/status/android_avatar_gray"},
    {"iphone", ":/status/ios_avatar", ":/status/ios_avatar_gray"},
    {"weixin", ":/status/weixin_avatar", ":/status/weixin_avatar_gray"},
    {"", ":/status/ie_avatar", ":/status/ie_avatar_gray"},
};

} // namespace

QPixmap clientTypePicture(const QString& clientType, bool online)
{
    for (const PictureRow& row : kPictures) {
        if (!clientType.startsWith(QLatin1String(row.prefix)))
            continue;
        const QString resource = QLatin1String(online ? row.online : row.offline);
        QPixmap picture;
        if (!QPixmapCache::find(resource, &picture) && picture.load(resource))
            QPixmapCache::insert(resource, picture);
        return picture;
    }
    return QPixmap(); // not reached: the last row matches everything
}

void paintChatRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const ChatRowStyle& style)
{
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing, true);

    const QRect& r = option.rect;
    const int left = r.left();
    const int top = r.top();
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    const int height = r.height();

    QColor nameColor = Qt::black;
    QColor previewColor = Qt::darkGray;
    QColor lineColor = kLineColor;
    if (index.row() % 2 == 1)
        painter->fillRect(r, kOddRowColor);
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(r, kSelectedColor);
        nameColor = Qt::white;
        previewColor = Qt::white;
        lineColor = kSelectedColor;
    }

    // The avatar: the downloaded picture when the row has an address, else the client's.
    const QRect avatarRect(2, top + (height - kChatAvatarSize) / 2, kChatAvatarSize, kChatAvatarSize);
    if (!index.data(style.avatarUrlRole).toString().trimmed().isEmpty()) {
        const QPixmap picture = index.data(AvatarPictureRole).value<QPixmap>();
        if (!picture.isNull())
            painter->drawPixmap(avatarRect, picture);
    } else {
        const bool online = !style.greyWhenOffline || index.data(OnlineRole).toBool();
        const QPixmap picture = clientTypePicture(index.data(ClientTypeRole).toString(), online);
        if (!picture.isNull())
            painter->drawPixmap(avatarRect, picture);
    }

    const QFontMetrics metrics(option.font);
    painter->setFont(option.font);
    const QString time = index.data(LastTimeRole).toString();
    // The time keeps its whole width at the right end of the first line (50 pixels at least).
    const int timeWidth = qMax(50, metrics.horizontalAdvance(time) + 2);
    const QRect nameRect(QPoint(left + 56, top + 3), QPoint(right, bottom + 3));
    const QString note = index.data(NoteNicknameRole).toString();
    // A row has one line for the name and one for the preview (outside text: line breaks become
    // spaces, direction marks stay inside the text).
    QString name = outsideText(note.trimmed().isEmpty() ? index.data(NicknameRole).toString() : note);
    if (style.elideTexts)
        name = metrics.elidedText(name, Qt::ElideRight, nameRect.width() - qMax(100, timeWidth + 8));
    painter->setPen(nameColor);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignTop, name);

    QRect previewRect = nameRect;
    previewRect.setTop(top + 3 + height / 2);
    QString preview = outsideText(index.data(LastMessageRole).toString());
    if (style.elideTexts)
        preview = metrics.elidedText(preview, Qt::ElideRight, previewRect.width() - 44); // clear of the badge
    painter->setPen(previewColor);
    painter->drawText(previewRect, Qt::AlignLeft | Qt::AlignTop, preview);

    if (style.timeBelowName) {
        painter->setPen(previewColor);
        painter->drawText(QRect(QPoint(right - 139, top + height / 2 + 2), QPoint(right, bottom + 2)),
                          Qt::AlignLeft | Qt::AlignTop, time);
    } else {
        painter->setPen(nameColor);
        painter->drawText(QRect(QPoint(right - timeWidth + 1, top + 3), QPoint(right, bottom + 3)),
                          Qt::AlignLeft | Qt::AlignTop, time);
    }

    const int unread = index.data(UnreadCountRole).toInt();
    if (unread != 0) {
        const QString number = QString::number(unread);
        if (style.roundBadge) {
            // A red pill with the number in white, centred.
            const QRect badge(right - 39, top + height / 2, 30, 20);
            painter->setPen(Qt::red);
            painter->setBrush(Qt::red);
            painter->drawRoundedRect(badge, 10, 10, Qt::AbsoluteSize);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, number);
        } else {
            QRect badge(QPoint(right - 29, top + 3), QPoint(right, top + 27));
            painter->fillRect(badge, Qt::red);
            painter->setPen(nameColor);
            badge.setLeft(right - 19);
            painter->drawText(badge, Qt::AlignLeft | Qt::AlignTop, number);
        }
    }

    painter->setPen(QPen(lineColor, 0));
    painter->drawLine(left + 4, bottom, right - 4, bottom);
    painter->restore();
}
