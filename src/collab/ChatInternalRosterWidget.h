#pragma once

#include "collab/InternalRosterTree.h"

#include <QDateTime>
#include <QModelIndex>
#include <QMultiHash>
#include <QWidget>

class AvatarCache;
class ChatInternalRosterListView;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;

// The colleague roster of the internal chat: a searchable tree of workgroups and their agents,
// online first, with a filter that hides offline colleagues and a refresh button. Rows carry
// the colleague's avatar (fetched in the background) and, for incoming messages, the last
// message, its time and an unread count. A click opens the one-to-one chat.
class ChatInternalRosterWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalRosterWidget(QWidget* parent = nullptr);

    // Marks a colleague's incoming message on the colleague's row (made at the top when the
    // colleague is not listed).
    void updateRosterRow(const QString& fulljid, const QString& nickname, const QString& msgbody,
                         const QDateTime& received);

    ChatInternalRosterListView* view() const { return m_view; }
    QStandardItemModel* sourceModel() const { return m_tree.model(); }
    QSortFilterProxyModel* filterModel() const { return m_filter; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QCheckBox* onlineCheckBox() const { return m_onlineCheckBox; }
    QPushButton* refreshButton() const { return m_refreshButton; }
    AvatarCache* avatars() const { return m_avatars; }

signals:
    void signalRosterTableViewRowClicked(const QString& fulljid, const QString& nickname);

public slots:
    void slotWorkgroupRoster(const QString& barejid, const QString& presence, const QString& nickname,
                             const QString& avartarurl, const QString& roletype, const QString& workgroupname,
                             const QString& workgroupnick);
    void slotRosterClicked(const QModelIndex& index);
    void slotSearchTextChanged(const QString& text);
    void slotRefreshOnlineStatus();
    void slotCheckBoxStateChanged(int state);

private:
    void setupUi();
    void appendRoster(const RosterEntry& entry, bool onlyOnline);
    void downloadAvatar(const QString& barejid, const QString& avartarurl);
    void slotAvatarFetched(const QString& url, const QByteArray& bytes);
    void applyAvatar(const QString& barejid, const QString& url, const QByteArray& bytes);

    InternalRosterTree m_tree;
    QSortFilterProxyModel* m_filter = nullptr;
    AvatarCache* m_avatars = nullptr;
    QMultiHash<QString, QString> m_waitingForAvatar; // address -> JIDs
    QLineEdit* m_searchEdit = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QCheckBox* m_onlineCheckBox = nullptr;
    ChatInternalRosterListView* m_view = nullptr;
};
