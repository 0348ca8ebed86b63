/*
 * Answers the painter's role queries from the row's plain fields, and keeps the raw avatar bytes
 * and their decoded picture in step.
 */
#include "chat/ChatCurrentRow.h"

#include "chat/ChatCurrentListViewStandardItem.h"
#include "chat/ChatListItemRole.h"

QVariant ChatCurrentRow::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return searchText;
    case Qt::ToolTipRole:
        return toolTip;
    case ClientTypeRole:
        return clientType;
    case FullJidRole:
        return fullJid;
    case NicknameRole:
        return nickname;
    case NoteNicknameRole:
        return noteNickname;
    case LastMessageRole:
        return lastMessage;
    case LastTimeRole:
        return lastTime;
    case UnreadCountRole:
        return unreadCount;
    case ChatSessionIdRole:
        return chatSessionId;
    case OnlineRole:
        return online;
    case AvatarUrlRole:
        return avatarUrl;
    case AvatarDataRole:
        return avatarData;
    case AvatarPictureRole:
        return avatarPicture;
    default:
        // An invalid variant tells Qt that the row has nothing for this role.
        return QVariant();
    }
}

void ChatCurrentRow::setAvatarData(const QByteArray& bytes)
{
    // Bytes and picture change together, so painting reads a ready picture; setting avatarData
    // directly would leave the old picture showing.
    avatarData = bytes;
    avatarPicture = decodedAvatar(bytes);
}
