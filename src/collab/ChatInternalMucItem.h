#pragma once

#include <QStandardItem>

// A row of the internal lists that stands for a chat group (and, in the selected lists of the
// group and notice dialogs, for a chosen agent or workgroup). `ChatInternalMucItemDelegate`
// paints it. Note the places: a group keeps its time in role 37 and its count in role 38.
class ChatInternalMucItem : public QStandardItem {
public:
    enum Role {
        MucJidRole = Qt::UserRole + 2, // room JID (in the dialogs: the chosen entry's key)
        MucNameRole, // the group's display name (in the dialogs: the chosen entry's name)
        MucLastMessageRole, // last message of the group
        MucTimeRole, // "hh:mm:ss" of the last message
        MucUnreadRole, // integer: messages since the row was last clicked
    };

    ChatInternalMucItem() = default;

    void setItemData34(const QString& text) { setData(text, MucJidRole); }
    void setItemData35(const QString& text) { setData(text, MucNameRole); }
    void setItemData36(const QString& text) { setData(text, MucLastMessageRole); }
    void setItemData37(const QString& text) { setData(text, MucTimeRole); }
    void setMucUnreadCount(int count) { setData(count, MucUnreadRole); }
    void incrementMucUnreadCount() { setData(data(MucUnreadRole).toInt() + 1, MucUnreadRole); }
    void clearMucUnreadCount() { setData(0, MucUnreadRole); }
    QString itemData35() const { return data(MucNameRole).toString(); }
};
