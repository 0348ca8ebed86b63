#include "chat/ChatRowPainter.h"

#include "basics/PreparedTextCache.h"
#include "chat/ChatListItemRole.h"
#include "storage/OutsideText.h"

#include <QModelIndex>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStaticText>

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
                  const ChatRowStyle& style, PreparedTextCache& texts)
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

    painter->setFont(option.font);
    const QString time = index.data(LastTimeRole).toString();
    // The time keeps its whole width at the right end of the first line (50 pixels at least).
    const QStaticText timeText = texts.line(*painter, time);
    const int timeWidth = qMax(50, qRound(timeText.size().width()) + 2);
    const QRect nameRect(QPoint(left + 56, top + 3), QPoint(right, bottom + 3));
    const QString note = index.data(NoteNicknameRole).toString();
    // A row has one line for the name and one for the preview (outside text: line breaks become
    // spaces, direction marks stay inside the text).
    const QString name = outsideText(note.trimmed().isEmpty() ? index.data(NicknameRole).toString() : note);
    const int nameWidth =
        style.elideTexts ? qMax(0, nameRect.width() - qMax(100, timeWidth + 8)) : PreparedTextCache::kWhole;
    painter->setPen(nameColor);
    texts.drawLine(*painter, nameRect.topLeft(), name, nameWidth);

    const QPoint previewAt(nameRect.left(), top + 3 + height / 2);
    const QString preview = outsideText(index.data(LastMessageRole).toString());
    const int previewWidth =
        style.elideTexts ? qMax(0, nameRect.width() - 44) : PreparedTextCache::kWhole; // clear of the badge
    painter->setPen(previewColor);
    texts.drawLine(*painter, previewAt, preview, previewWidth);

    if (style.timeBelowName) {
        painter->setPen(previewColor);
        painter->drawStaticText(QPoint(right - 139, top + height / 2 + 2), timeText);
    } else {
        painter->setPen(nameColor);
        painter->drawStaticText(QPoint(right - timeWidth + 1, top + 3), timeText);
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
            const QStaticText numberText = texts.line(*painter, number);
            const QSizeF size = numberText.size();
            painter->drawStaticText(QPoint(badge.left() + qRound((badge.width() - size.width()) / 2),
                                           badge.top() + qRound((badge.height() - size.height()) / 2)),
                                    numberText);
        } else {
            painter->fillRect(QRect(QPoint(right - 29, top + 3), QPoint(right, top + 27)), Qt::red);
            painter->setPen(nameColor);
            texts.drawLine(*painter, QPoint(right - 19, top + 3), number);
        }
    }

    painter->setPen(QPen(lineColor, 0));
    painter->drawLine(left + 4, bottom, right - 4, bottom);
    painter->restore();
}
