#pragma once

#include <QString>
#include <QWidget>

class ChatCUWWidgets;
class ChatKnowledgebaseHumanViewSimple;
class ChatMsgRecordsWidget;
class ChatRightUtilTabWidget;
class ChatToolbarWidget;
class ChatTransferFileWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class WeixinAvatarFetcher;

// The visitor pane to the right of the chat area: on top the information tabs about the visitor
// of the open chat; below, switched by a blue tool bar, the canned responses, the message
// records between the visitor and the agent (10 a page), the file-transfer page and the
// knowledge base.
class ChatRightWidget : public QWidget {
    Q_OBJECT

public:
    enum Page { CommonUsedWordsPage = 0, MessageRecordsPage = 1, TransferFilePage = 2, KnowledgeBasePage = 3 };

    explicit ChatRightWidget(QWidget* parent = nullptr, WeixinAvatarFetcher* weixin = nullptr);
    ~ChatRightWidget() override;

    ChatRightUtilTabWidget* tabs() const { return m_tabs; }
    ChatToolbarWidget* toolbar() const { return m_toolbar; }
    ChatCUWWidgets* cannedResponses() const { return m_cuw; }
    ChatMsgRecordsWidget* records() const { return m_records; }
    ChatKnowledgebaseHumanViewSimple* knowledge() const { return m_knowledge; }
    int currentPage() const;
    QString pagerText() const;
    int recordOffset() const { return m_recordOffset; }
    int pageCount() const { return m_pageCount; }

signals:
    void signalCUWItemDoubleClicked(const QString& content);
    void signalKnowledgeDoubleClicked(const QString& title, const QString& content);

public slots:
    void slotCurrentChatTableViewRowClicked(const QString& fulljid, const QString& nickname,
                                            const QString& chatsessionid, bool isonline);
    // The chat area shows no chat: the information tabs and the message records let go of the
    // visitor (the canned responses, file transfers and knowledge stay).
    void slotNoChatShown();
    void slotSwitchToCommonUsedWordsWidgets();
    void slotSwitchToMessageRecordsWidgets();
    void slotSwitchToTransferFileWidgets();
    void slotSwitchToKnowledgeBaseWidgets();
    void slotSearchTextChanged(const QString& search);
    void slotAddCUWButtonClicked();
    void slotEditCUWButtonClicked();
    void slotDeleteCUWButtonClicked();
    void slotShowMessageRecordsButtonClicked(const QString& userjid);
    void slotCloseMsgRecordsButtonClicked();
    void slotFirstPageButtonClicked();
    void slotPreviousPageButtonClicked();
    void slotNexPageButtonClicked();
    void slotMessageRecordsCount(const QString& userjid, const QString& agentjid, const QString& count);
    void slotSendFileRequest(const QString& receiverjid, const QString& filename);
    void slotSendFileAccept(const QString& receiverjid, const QString& senderjid, const QString& filename);
    void slotSendFileReject(const QString& receiverjid, const QString& senderjid, const QString& filename);
    // The agent's session ended: no visitor's details or records stay on view.
    void slotAgentSessionEnded();

private:
    void setupUi();
    void setupConnections();
    QWidget* makeCommonUsedWordsPage();
    QWidget* makeMessageRecordsPage();
    QString ownAgentJid() const;
    void showPage(int offset);
    void updatePagerLabel();

    ChatRightUtilTabWidget* m_tabs = nullptr;
    ChatToolbarWidget* m_toolbar = nullptr;
    QStackedWidget* m_pages = nullptr;
    ChatCUWWidgets* m_cuw = nullptr;
    ChatMsgRecordsWidget* m_records = nullptr;
    ChatKnowledgebaseHumanViewSimple* m_knowledge = nullptr;
    ChatTransferFileWidget* m_transferFile = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_addCuw = nullptr;
    QPushButton* m_editCuw = nullptr;
    QPushButton* m_deleteCuw = nullptr;
    QPushButton* m_closeRecords = nullptr;
    QPushButton* m_firstPage = nullptr;
    QPushButton* m_previousPage = nullptr;
    QPushButton* m_nextPage = nullptr;
    QLabel* m_pager = nullptr;
    QString m_recordCount;
    int m_pageCount = 1;
    QString m_recordsVisitor;
    int m_recordOffset = 0;
    QString m_pagerTemplate;
    WeixinAvatarFetcher* m_weixin = nullptr;
};
