#pragma once

#include <QStandardItem>

// A row of the internal lists that stands for a person or a chat: a colleague of the roster,
// a member of a chat group, a workgroup header, a monitored chat. Its facts live in item-data
// roles; `ChatInternalRosterItemDelegate` paints them. A role that was never set reads as an
// invalid value (empty text, 0).
class ChatInternalRosterItem : public QStandardItem {
public:
    enum Role {
        RosterJidRole = Qt::UserRole + 2, // bare JID; a row with at least two characters here is painted
        RosterNameRole, // display name
        RosterLastMessageRole, // last message received
        RosterPresenceRole, // "online", "offline", ...
        RosterTimeRole, // "hh:mm:ss" of the last message
        RosterUnreadRole, // integer: messages since the row was last clicked
        RosterWorkgroupRole, // workgroup name
        RosterSessionIdRole, // chat session id of a monitored chat
        RosterVisitorJidRole, // visitor JID of a monitored chat
        RosterAgentNameRole, // user name of the agent serving a monitored chat
        RosterAvatarUrlRole, // address of the avatar picture
        RosterAvatarDataRole, // bytes of the fetched avatar picture
        RosterAvatarPictureRole, // the avatar decoded once from those bytes (QPixmap, at most 48 x 48)
    };

    ChatInternalRosterItem() = default;

    void setItemData34(const QString& text) { setData(text, RosterJidRole); }
    void setItemData35(const QString& text) { setData(text, RosterNameRole); }
    void setItemData36(const QString& text) { setData(text, RosterLastMessageRole); }
    void setItemData37(const QString& text) { setData(text, RosterPresenceRole); }
    void setItemData38(const QString& text) { setData(text, RosterTimeRole); }
    void setItemIntData39(int count) { setData(count, RosterUnreadRole); }
    void resetItemIntData39() { setData(0, RosterUnreadRole); }
    void incrementRosterUnreadCount() { setData(rosterUnreadCount() + 1, RosterUnreadRole); }
    int rosterUnreadCount() const { return data(RosterUnreadRole).toInt(); }
    void setItemData40(const QString& text) { setData(text, RosterWorkgroupRole); }
    void setItemData41(const QString& text) { setData(text, RosterSessionIdRole); }
    void setItemData42(const QString& text) { setData(text, RosterVisitorJidRole); }
    void setItemData43(const QString& text) { setData(text, RosterAgentNameRole); }
    // An empty address leaves the one already set.
    void setAvatarUrl(const QString& url);
    // Stored as given and decoded once, with the size bound of every picture from outside
    // (`PictureThumbnail`), into the picture the rows paint.
    void setAvatarData(const QByteArray& bytes);
    QString itemData35() const { return data(RosterNameRole).toString(); }
    QString itemData42() const { return data(RosterVisitorJidRole).toString(); }
    QString itemData43() const { return data(RosterAgentNameRole).toString(); }
};
