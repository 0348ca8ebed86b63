#include "chat/ChatCurrentListViewStandardItem.h"

#include "basics/PictureThumbnail.h"
#include "chat/ChatListItemRole.h"

#include <QPixmap>

ChatCurrentListViewStandardItem::~ChatCurrentListViewStandardItem() = default;

void ChatCurrentListViewStandardItem::setTextRole(const QString& text, int role)
{
    if (!text.isEmpty())
        setData(text, role);
}

void ChatCurrentListViewStandardItem::setClientType(const QString& text)
{
    setTextRole(text, ClientTypeRole);
}
void ChatCurrentListViewStandardItem::setFullJid(const QString& text)
{
    setTextRole(text, FullJidRole);
}
void ChatCurrentListViewStandardItem::setNickname(const QString& text)
{
    setTextRole(text, NicknameRole);
}
void ChatCurrentListViewStandardItem::setNoteNickname(const QString& text)
{
    setTextRole(text, NoteNicknameRole);
}
void ChatCurrentListViewStandardItem::setLastMessage(const QString& text)
{
    setTextRole(text, LastMessageRole);
}
void ChatCurrentListViewStandardItem::setLastTime(const QString& text)
{
    setTextRole(text, LastTimeRole);
}
void ChatCurrentListViewStandardItem::setChatSessionId(const QString& text)
{
    setTextRole(text, ChatSessionIdRole);
}
void ChatCurrentListViewStandardItem::setAvatarUrl(const QString& text)
{
    setTextRole(text, AvatarUrlRole);
}

void ChatCurrentListViewStandardItem::setAvatarData(const QByteArray& bytes)
{
    setData(bytes, AvatarDataRole);
    setData(decodedAvatar(bytes), AvatarPictureRole);
}

void ChatCurrentListViewStandardItem::setUnreadCount(int count)
{
    setData(count, UnreadCountRole);
}

void ChatCurrentListViewStandardItem::increaseUnreadCount()
{
    setUnreadCount(data(UnreadCountRole).toInt() + 1);
}

void ChatCurrentListViewStandardItem::resetUnreadCount()
{
    setUnreadCount(0);
}

void ChatCurrentListViewStandardItem::setOnline(bool online)
{
    setData(online, OnlineRole);
}

bool ChatCurrentListViewStandardItem::isOnline() const
{
    return data(OnlineRole).toBool();
}

QString ChatCurrentListViewStandardItem::fullJid() const
{
    return data(FullJidRole).toString();
}

QString ChatCurrentListViewStandardItem::nickname() const
{
    return data(NicknameRole).toString();
}

QString ChatCurrentListViewStandardItem::chatSessionId() const
{
    return data(ChatSessionIdRole).toString();
}

QPixmap decodedAvatar(const QByteArray& bytes)
{
    // The bytes come from outside: decoded with the size bound of every such picture, never
    // larger than the row's square (then stretched to it, as the rows draw it).
    const QImage picture = PictureThumbnail::decode(bytes, QSize(kChatAvatarSize, kChatAvatarSize));
    if (picture.isNull())
        return QPixmap();
    return QPixmap::fromImage(
        picture.scaled(kChatAvatarSize, kChatAvatarSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
