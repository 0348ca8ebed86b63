#pragma once

#include <QStandardItem>

class QPixmap;

// A row of the current chats (roles: ChatListItemRole). The text setters leave a role
// unchanged when given an empty text.
class ChatCurrentListViewStandardItem : public QStandardItem {
public:
    ChatCurrentListViewStandardItem() = default;
    ~ChatCurrentListViewStandardItem() override;

    void setClientType(const QString& text);
    void setFullJid(const QString& text);
    void setNickname(const QString& text);
    void setNoteNickname(const QString& text);
    void setLastMessage(const QString& text);
    void setLastTime(const QString& text);
    void setChatSessionId(const QString& text);
    void setAvatarUrl(const QString& text);
    // Stored as given, empty bytes included; decoded once into the row's avatar picture.
    void setAvatarData(const QByteArray& bytes);

    void setUnreadCount(int count);
    void increaseUnreadCount();
    void resetUnreadCount();

    void setOnline(bool online);
    bool isOnline() const;

    QString fullJid() const;
    QString nickname() const;
    QString chatSessionId() const;

private:
    void setTextRole(const QString& text, int role);
};

// The avatar bytes decoded and scaled to the rows' avatar size (null when they are no picture or
// a picture refused by `PictureThumbnail`: too many pixels, not a raster format).
QPixmap decodedAvatar(const QByteArray& bytes);
