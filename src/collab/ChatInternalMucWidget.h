#pragma once

#include <QDateTime>
#include <QHash>
#include <QModelIndex>
#include <QWidget>

class ChatInternalCreateChatGroupDialog;
class ChatInternalMucItem;
class ChatInternalMucListView;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;

// The chat groups of the internal chat, newest first: the workgroup's own room, the agent's
// groups, invitations, groups the agent creates and rooms a message came from. Rows carry the
// last message, its time and an unread count; a search filters them; a click opens the group;
// "create chat group" opens the creation dialog; the context action deletes a group, any but
// the workgroup's own room.
class ChatInternalMucWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMucWidget(QWidget* parent = nullptr);

    // Marks a group's incoming message on its row (made at the top, unnamed, when the room is
    // not listed).
    void updateGroupRow(const QString& roomname, const QString& from, const QString& content,
                        const QDateTime& received);
    // The workgroup's own room (its JID's user part at the conference service), which the team
    // keeps: it is never deleted from here.
    static bool isWorkgroupRoom(const QString& room);

    ChatInternalMucListView* view() const { return m_view; }
    QStandardItemModel* model() const { return m_model; }
    QSortFilterProxyModel* filterModel() const { return m_filter; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QPushButton* createButton() const { return m_createButton; }
    ChatInternalCreateChatGroupDialog* createDialog() const { return m_createDialog; }

signals:
    void signalMUCTableViewRowClicked(const QString& fulljid, const QString& nickname);

public slots:
    void slotMucClicked(const QModelIndex& index);
    void slotSearchTextChanged(const QString& searchText);
    void slotDeleteChatGroup();
    void slotChatGroupButtonClicked();
    void slotChatGroupInvite(const QString& inviterjid, const QString& groupname, const QString& groupnickname);
    void slotCreateChatGroup(const QString& groupname, const QString& groupnickname);

private:
    QLineEdit* m_searchEdit;
    QPushButton* m_createButton;
    ChatInternalMucListView* m_view;
    ChatInternalCreateChatGroupDialog* m_createDialog;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QHash<QString, ChatInternalMucItem*> m_rooms; // room JID -> row
};
