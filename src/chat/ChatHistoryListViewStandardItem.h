#pragma once

#include <QStandardItem>

// A row of the recently closed chats (roles: ChatListItemRole; the avatar at
// HistoryAvatarUrlRole and HistoryAvatarDataRole). The text setters store any text, empty
// included, except the avatar address, which an empty text leaves unchanged.
class ChatHistoryListViewStandardItem : public QStandardItem {
public:
    ChatHistoryListViewStandardItem() = default;
    ~ChatHistoryListViewStandardItem() override;

    void setClientType(const QString& text);
    void setFullJid(const QString& text);
    void setNickname(const QString& text);
    void setNoteNickname(const QString& text);
    void setLastTime(const QString& text);
    void setChatSessionId(const QString& text);
    void setAvatarUrl(const QString& text);
    // Stored as given; decoded once into the row's avatar picture.
    void setAvatarData(const QByteArray& bytes);
    void resetUnreadCount();

    QString fullJid() const;
    QString nickname() const;
    QString chatSessionId() const;
};
