#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QVariant>

// One row of the current chats: what the list shows of one visitor's chat, read by the painter
// through the roles of ChatListItemRole (`data`).
struct ChatCurrentRow {
    QString fullJid; // the full JID of the visitor's first message
    QString clientType; // the resource of the full JID
    QString nickname;
    QString noteNickname; // the agent's name for the visitor; shown instead of the nickname when not blank
    QString lastMessage; // the preview
    QString lastTime; // "hh:mm:ss"
    QString chatSessionId;
    QString avatarUrl;
    QByteArray avatarData;
    QPixmap avatarPicture; // avatarData decoded once (null when it is no picture)
    int unreadCount = 0;
    bool online = false; // a row never marked online reads as offline
    QString searchText; // what the search box matches (the display role; never shown)
    QString toolTip;

    // The value of one of the roles of ChatListItemRole, Qt::DisplayRole or Qt::ToolTipRole.
    QVariant data(int role) const;

    // The rows' texts are set only when a text is given: an empty text leaves the field as it is.
    static void setIfGiven(QString& field, const QString& text)
    {
        if (!text.isEmpty())
            field = text;
    }
    // Stored as given, empty bytes included, and decoded once into the row's avatar picture.
    void setAvatarData(const QByteArray& bytes);
};
