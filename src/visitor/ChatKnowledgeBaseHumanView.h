#pragma once

#include "visitor/UploadProgressThrottle.h"

#include <QMap>
#include <QModelIndex>
#include <QNetworkReply>
#include <QString>
#include <QWidget>

class ChatKnowledgeBaseAddCategoryDialog;
class ChatKnowledgeBaseAddChildCategoryDialog;
class ChatKnowledgeBaseAddItemDialog;
class ChatKnowledgeBaseTreeItem;
class ChatKnowledgebaseEditView;
class KnowledgeTree;
class QNetworkAccessManager;
class QPushButton;
class QTabWidget;

// The "human knowledge" tab of the knowledge base page: the searchable knowledge tree, entries
// opened in edit tabs (the first tab takes the first entry clicked and cannot be closed), adding
// categories, child categories and answers through the add dialogs, deleting entries without
// children, reloading, and the knowledge template: downloaded through the hub's downloader, and
// a filled-in spreadsheet uploaded (one at a time, progress shown at most once a second).
// Changing the knowledge base is for workgroup and system administrators; the tree and its
// edit tabs change when the server has confirmed a change.
class ChatKnowledgeBaseHumanView : public QWidget {
    Q_OBJECT

public:
    explicit ChatKnowledgeBaseHumanView(QWidget* parent = nullptr);

    KnowledgeTree& tree() const { return *m_tree; }
    ChatKnowledgeBaseTreeItem* currentItem() const;
    QTabWidget* editTabs() const { return m_tabs; }
    // Checks and posts a spreadsheet as the upload button's file dialog does.
    void uploadTemplate(const QString& path);
    bool isUploading() const { return m_upload != nullptr; }
    static constexpr qint64 maxTemplateBytes = 20ll * 1024 * 1024;

public slots:
    void slotAddCategoryButtonClicked();
    void slotAddChildCategoryButtonClicked();
    void slotAddItemButtonClicked();
    void slotDeleteButtonClicked();
    void slotRefreshButtonClicked();
    void slotDownloadTempButtonClicked();
    void slotUploadTempButtonClicked();
    void slotNetworkUploadReplyFinished(QNetworkReply* reply);
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode);
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void slotAddHumanCategory(const QString& id, const QString& title, const QString& content, const QString& html);
    void slotAddHumanChildCategory(const QString& parentid, const QString& id, const QString& title,
                                   const QString& content, const QString& html);
    void slotAddHumanItem(const QString& parentid, const QString& id, const QString& title, const QString& content,
                          const QString& html);
    void slotTreeViewClicked(const QModelIndex& index);
    void slotKnowledgeHumanQueryResults(const QString& parentid, const QString& id, const QString& title,
                                        const QString& content, const QString& html);
    void slotSearchLineEditTextChanged(const QString& search);
    void slotTabCloseRequested(int index);
    void slotSaveUpdate(const QString& id, const QString& title, const QString& content, const QString& html);
    void slotRoleType(const QString& roleType);

private:
    void setupWidgets();
    void setupDialogs();
    void setupConnections();
    void updateButtons();
    void clearSelection();

    KnowledgeTree* m_tree;
    QPushButton* m_addCategoryButton = nullptr;
    QPushButton* m_addChildCategoryButton = nullptr;
    QPushButton* m_addItemButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_refreshButton = nullptr;
    QPushButton* m_downloadTempButton = nullptr;
    QPushButton* m_uploadTempButton = nullptr;
    QTabWidget* m_tabs = nullptr;
    ChatKnowledgebaseEditView* m_firstEditView = nullptr;
    ChatKnowledgeBaseAddCategoryDialog* m_addCategoryDialog = nullptr;
    ChatKnowledgeBaseAddChildCategoryDialog* m_addChildCategoryDialog = nullptr;
    ChatKnowledgeBaseAddItemDialog* m_addItemDialog = nullptr;

    int addMode = 0; // the add button pressed last: 1 category, 2 child category, 3 item
    bool editingAllowed = false; // the role announced last allows changes
    bool m_roleKnown = false;
    bool firstTabUsed = false;
    QString m_currentId; // the entry clicked last
    QMap<QString, ChatKnowledgebaseEditView*> editTabsById;

    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_upload = nullptr;
    bool m_uploadErrorShown = false;
    QString m_uploadPath, m_uploadName;
    UploadProgressThrottle m_progress;
};
