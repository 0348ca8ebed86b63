#pragma once

#include <Qt>

// The item-data roles of the chat lists. The current-chat rows use 33 to 43; the closed-chat
// rows use 33 to 36 and 38 to 40 with the same meanings and keep their avatar at 41 and 42;
// the session-subject rows use 34 and 35 for their ids.
enum ChatListItemRole {
    ClientTypeRole = Qt::UserRole + 1, // 33: the resource of the visitor's full JID ("android", "weixin", "web" ...)
    FullJidRole, // 34
    NicknameRole, // 35
    NoteNicknameRole, // 36: shown instead of the nickname when not blank
    LastMessageRole, // 37: preview of the last message
    LastTimeRole, // 38: "hh:mm:ss" (a closed chat from the server: its time stamp)
    UnreadCountRole, // 39: int
    ChatSessionIdRole, // 40
    OnlineRole, // 41: bool; a row that never had it set reads as offline
    AvatarUrlRole, // 42: the WeChat avatar's address
    AvatarDataRole, // 43: the avatar picture's bytes

    HistoryAvatarUrlRole = OnlineRole, // 41 on a closed-chat row
    HistoryAvatarDataRole = AvatarUrlRole, // 42 on a closed-chat row

    SubjectIdRole = FullJidRole, // 34 on a session-subject row
    SubjectParentIdRole = NicknameRole, // 35 on a session-subject row: "0" for a top category

    // The avatar bytes decoded once, when they are set (a QPixmap, 48 x 48; null when the
    // bytes are no picture): the painters draw it instead of decoding at every paint.
    AvatarPictureRole = Qt::UserRole + 20,

    // A closed-chat row: the last message stored (its id, an int) when the chat was known to have
    // ended. Its view shows what was stored up to it, not what the visitor's later chats stored.
    HistoryEndedAtRole = Qt::UserRole + 21,
};

// The size of an avatar as the rows draw it.
constexpr int kChatAvatarSize = 48;
