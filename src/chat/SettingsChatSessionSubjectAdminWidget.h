#pragma once

#include <QModelIndex>
#include <QWidget>

class ChatsessionSubjectModel;
class ChatsessionSubjectTreeItem;
class ChatsessionSubjectTreeView;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class SettingsChatSessionSubjectAddDialog;
class SubjectTreeKeeper;

// Settings page: the administration of the chat-session subjects (page 3 of the settings
// dialog). It builds the workgroup's subject tree from the server's query replies, asking for
// the children of every subject it has not had before (so a re-login or another view's query
// asks for nothing again), and lets workgroup administrators, quality-checker administrators
// and system administrators add categories, subcategories and subjects, rename and delete
// them. Its own changes are relayed to the other views through its three signals. The tree
// and the edit right belong to the agent logged in: another agent's login empties the tree.
// The tree, the child queries and the edit right are kept by a `SubjectTreeKeeper`: given one kept
// from the login, the page can be made when first opened and shows every subject reported before;
// without, it keeps its own.
class SettingsChatSessionSubjectAdminWidget : public QWidget {
    Q_OBJECT

public:
    explicit SettingsChatSessionSubjectAdminWidget(QWidget* parent = nullptr, SubjectTreeKeeper* keeper = nullptr);

    // Puts a subject into the tree: at the top level for the parent id "0", otherwise under its
    // parent when the parent is there. True when it was not there before.
    bool insertSubject(const QString& parentid, const QString& id, const QString& content);

    ChatsessionSubjectModel* subjectModel() const;
    ChatsessionSubjectTreeView* subjectTree() const { return m_subjectTree; }
    SettingsChatSessionSubjectAddDialog* addDialog() const { return m_addDialog; }
    bool mayEdit() const { return m_mayEdit; }

signals:
    // A subject the agent added, renamed or deleted on the server.
    void signalAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void signalUpdateSubject(const QString& id, const QString& subject);
    void signalDeleteSubject(const QString& id);

private slots:
    void slotAddSubCategoryButtonClicked();
    void slotAddSubChildCategoryButtonClicked();
    void slotAddSubjectButtonClicked();
    void slotEditSubjectButtonClicked();
    void slotDeleteSubjectButtonClicked();
    void slotAddSubject(const QString& parentid, const QString& id, const QString& subject);
    void slotEditSubject(const QString& id, const QString& subject);
    void slotSearchTextChanged(const QString& search);
    void slotSubjectTreeClicked(const QModelIndex& index);
    void slotRoleType(bool mayEdit);
    void slotAgentChanged();

private:
    void setupUi();
    void setupConnections();
    // The tree's current subject, or none (then the agent is told to select one).
    ChatsessionSubjectTreeItem* currentSubject();

    bool m_mayEdit = false;
    QString m_promotionText;
    QString m_confirmDeleteText;
    QString m_deleteChildrenFirstText;
    QString m_selectFirstText;

    QLineEdit* m_search = nullptr;
    ChatsessionSubjectTreeView* m_subjectTree = nullptr;
    SubjectTreeKeeper* m_keeper = nullptr;
    QSortFilterProxyModel* m_proxyModel = nullptr;
    QPushButton* m_addCategory = nullptr;
    QPushButton* m_addSubcategory = nullptr;
    QPushButton* m_addSubject = nullptr;
    QPushButton* m_editSubject = nullptr;
    QPushButton* m_deleteSubject = nullptr;
    SettingsChatSessionSubjectAddDialog* m_addDialog = nullptr;
};
