#pragma once

#include <QObject>
#include <QString>

class ChatsessionSubjectModel;

// What the settings dialog's subject page shows, kept from the login on so that the page can be
// made when first opened and still show every subject reported before: the workgroup's subject
// tree, grown from the server's subject replies (a subject new to the tree has its children asked
// for once, so the whole tree is fetched at the login whether the page is made or not), the
// subjects the server deleted, and whether the agent's role may edit. Another agent's login
// empties the tree and takes the right away until that agent's role is known.
class SubjectTreeKeeper : public QObject {
    Q_OBJECT

public:
    explicit SubjectTreeKeeper(QObject* parent = nullptr);

    ChatsessionSubjectModel* model() const { return m_model; }
    // Whether the agent's role has been announced since the login, and whether it may edit.
    bool isRoleKnown() const { return m_roleKnown; }
    bool mayEdit() const { return m_mayEdit; }
    // Workgroup administrators, quality-checker administrators and system administrators.
    static bool roleMayEdit(const QString& roleType);

signals:
    void signalRoleType(bool mayEdit);
    // The server deleted a subject of the tree (it is gone from the model).
    void signalSubjectDeleted(const QString& id);
    void signalAgentChanged();

private:
    void slotQueryResults(const QString& id, const QString& parentid, const QString& content);
    void slotDeleted(const QString& id);
    void slotRoleType(const QString& roleType);
    void slotAgentChanged();

    ChatsessionSubjectModel* m_model;
    bool m_roleKnown = false;
    bool m_mayEdit = false;
};
