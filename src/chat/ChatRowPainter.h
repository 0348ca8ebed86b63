#pragma once

#include <QStyleOptionViewItem>

class PreparedTextCache;
class QModelIndex;
class QPainter;
class QPixmap;

// How a chat list draws its rows: the current chats and the recently closed chats share
// one drawing and differ only in these points.
struct ChatRowStyle {
    int avatarUrlRole; // the role of the downloaded avatar's address
    bool greyWhenOffline; // the client pictures turn grey while OnlineRole is false
    bool elideTexts; // the name is cut 100 pixels (or the time's width), the preview 44 pixels before the right edge
    bool timeBelowName; // time in the preview colour on the second line (room for a date)
    bool roundBadge; // a red pill with a white number; else a red box with the number in the name colour
};

extern const ChatRowStyle kCurrentChatRowStyle;
extern const ChatRowStyle kHistoryChatRowStyle;

// Every row is 56 pixels high; the view stretches it to its width.
constexpr int kChatRowWidth = 44;
constexpr int kChatRowHeight = 56;

// Draws one row: background (pale blue on odd rows, blue when selected), avatar, name, time,
// preview, unread badge and separator line. Network texts are drawn as plain text, each laid out
// once in `texts` (the list's own) and drawn from there until it or the row's width changes.
void paintChatRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const ChatRowStyle& style, PreparedTextCache& texts);

// The picture of a kind of client ("android...", "iphone...", "weixin...", anything else: web),
// in its grey form when offline; loaded once and kept in the application's picture cache.
QPixmap clientTypePicture(const QString& clientType, bool online);
