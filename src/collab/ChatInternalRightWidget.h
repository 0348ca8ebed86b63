#pragma once

#include <QSet>
#include <QWidget>

class ChatInternalRightRosterView;
class QStandardItemModel;

// The member pane beside a conversation: beside a chat group it lists the group's members
// (from the service's member answer), beside the workgroup's own room the whole roster; beside
// a one-to-one chat it is switched off and stays empty. Each JID is listed once, in arrival
// order. Only answers for the group on view are listed.
class ChatInternalRightWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalRightWidget(QWidget* parent = nullptr);

    // Switches the pane off for good (the one-to-one view does so right after making it).
    void disableMemberList();

    ChatInternalRightRosterView* view() const { return m_view; }
    QStandardItemModel* model() const { return m_model; }

public slots:
    void slotRosterTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void slotMUCTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void slotChatGroupMembers(const QString& groupname, const QString& userjid, const QString& usernicname,
                              const QString& onlinestatus);
    void slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                             const QString& avartarurl, const QString& roletype, const QString& workgroupname,
                             const QString& workgroupnick);

private:
    void clear();
    void appendMember(const QString& jid, const QString& nickname, const QString& presence);

    ChatInternalRightRosterView* m_view;
    QStandardItemModel* m_model;
    QSet<QString> m_shown;
    QString m_groupName; // the group on view (its room's user part); empty when none
    bool m_workgroupRoom = false; // the group on view is the workgroup's own room
    bool m_disabled = false;
};
