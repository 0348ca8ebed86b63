/*
 * Keeps a chat's details as item data under one role each, so that the view's delegate, the filter
 * proxy and the owning widget can read them through the model without knowing this class. The
 * getters read the same roles back as text.
 */
#include "chat/ChatHistoryListViewStandardItem.h"

#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatListItemRole.h"

#include <QPixmap>

ChatHistoryListViewStandardItem::~ChatHistoryListViewStandardItem() = default;

void ChatHistoryListViewStandardItem::setClientType(const QString& text)
{
    setData(text, ClientTypeRole);
}
void ChatHistoryListViewStandardItem::setFullJid(const QString& text)
{
    setData(text, FullJidRole);
}
void ChatHistoryListViewStandardItem::setNickname(const QString& text)
{
    setData(text, NicknameRole);
}
void ChatHistoryListViewStandardItem::setNoteNickname(const QString& text)
{
    setData(text, NoteNicknameRole);
}
void ChatHistoryListViewStandardItem::setLastTime(const QString& text)
{
    setData(text, LastTimeRole);
}
void ChatHistoryListViewStandardItem::setChatSessionId(const QString& text)
{
    setData(text, ChatSessionIdRole);
}

void ChatHistoryListViewStandardItem::setAvatarUrl(const QString& text)
{
    // An empty address would otherwise wipe one stored by an earlier fetch.
    if (!text.isEmpty())
        setData(text, HistoryAvatarUrlRole);
}

void ChatHistoryListViewStandardItem::setAvatarData(const QByteArray& bytes)
{
    setData(bytes, HistoryAvatarDataRole);
    // Decoding here spares each repaint the work; both roles are written together so the picture
    // always matches the stored bytes.
    setData(decodedAvatar(bytes), AvatarPictureRole);
}

void ChatHistoryListViewStandardItem::resetUnreadCount()
{
    setData(0, UnreadCountRole);
}

QString ChatHistoryListViewStandardItem::fullJid() const
{
    // A role that was never set yields an empty string.
    return data(FullJidRole).toString();
}

QString ChatHistoryListViewStandardItem::nickname() const
{
    return data(NicknameRole).toString();
}

QString ChatHistoryListViewStandardItem::chatSessionId() const
{
    return data(ChatSessionIdRole).toString();
}
