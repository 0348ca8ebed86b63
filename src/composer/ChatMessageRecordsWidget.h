#pragma once
// The transcript of one conversation: a web view showing the messages as chat bubbles, each
// under a small centred time line; the agent's side green on the right, the other side grey on
// the left. Every chat view embeds one: the visitor chat area, the evaluation dialog, the
// internal chat (one to one and chat groups), the monitoring of a colleague's chat.
//
// Bodies are rendered by `MessageRenderer` (escaped text, faces, voice links, pictures, a
// trailing web address as a link); the page runs no script (`ChatMessageRecordsPage`).
//
// The page is built once per load (`setHtml`) and every later message is inserted before the
// page's closing anchor, so an append costs the same however long the transcript is. The view
// also keeps the whole document text: after `clearView` the next message shows the kept
// transcript again with the new one; the next load starts afresh.
//
// A view takes the hub's live visitor messages and transferred history itself, when they name
// its peer (`loadChatHistory`); hosts append everything else. GUI thread only.

#include "composer/MessageRenderer.h"

#include <QNetworkRequest>
#include <QString>
#include <QWebView>

#include <memory>

class ChatMessageRecordsPage;
class QAction;
class ViewImageWidget;
struct MessageTableRow;

class ChatMessageRecordsWidget : public QWebView {
    Q_OBJECT
public:
    explicit ChatMessageRecordsWidget(QWidget* parent = nullptr);
    ~ChatMessageRecordsWidget() override;

    // Loads: the stored key of the kind is set, the page shows the locally stored history.
    // A visitor or a colleague (its user part names the stored rows):
    void loadChatHistory(const QString& peerJid);
    // A chat group (its user part names the stored rows):
    void loadGroupChatHistory(const QString& groupName);
    // A monitored chat session:
    void loadMonitorHistory(const QString& chatSessionId);

    // Appends a time line with `time` and a bubble with the rendered body, on the right for
    // the agent's own messages; then shows the end of the transcript.
    void appendOwnMessage(const QString& body, const QString& time);
    void appendMessage(const QString& body, const QString& time, bool right);
    // Shows an empty page; the document and the stored keys are kept.
    void clearView();

    QString currentChatJid() const { return m_peerJid; }
    QString currentGroupName() const { return m_groupName; }
    QString currentMonitorChatSessionId() const { return m_monitorChatSessionId; }

    // Messages in the document (since the last load).
    int messageCount() const { return m_messageCount; }
    // The document text (skeleton, time lines and bubbles, without the closing tail).
    QString document() const { return m_document; }
    // Whether the page shows the document (false while blank, before the first message and
    // after `clearView`).
    bool isShowingDocument() const { return m_showing; }
    QString lastPictureUrl() const { return m_lastPictureUrl; }
    ChatMessageRecordsPage* recordsPage() const { return m_page; }
    // The picture viewer of this view, made on first use.
    ViewImageWidget* imageViewer();

public slots:
    void slotMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody);
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody);
    void slotTransferChatMessageReceived(const QString& username, const QString& agentname, const QString& content,
                                         const QString& timestamp, const QString& sendername,
                                         const QString& fromclient);
    void slotDownloadRequested(QNetworkRequest request);
    void slotDownloadLinkToDisk();
    void slotDownloadImageToDisk();
    void slotCopyImageToClipboard();
    void slotViewBiggerImageAction();
    void slotCopyWebTextToClipboard();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setupActions();
    // The renderer with the settings as they are now.
    MessageRenderer renderer() const;
    void startDocument();
    void addStoredRows(const QVector<MessageTableRow>& rows, MessageRenderer::Rules rules);
    void addMessage(const QString& fragment);
    void showDocument();

    QString m_peerJid;
    QString m_groupName;
    QString m_monitorChatSessionId;
    QString m_lastPictureUrl;
    QString m_document;
    int m_messageCount = 0;
    bool m_showing = false;
    ChatMessageRecordsPage* m_page = nullptr;
    std::unique_ptr<ViewImageWidget> m_viewer;
    QAction* m_downloadImageAction = nullptr;
    QAction* m_copyImageAction = nullptr;
    QAction* m_viewBiggerImageAction = nullptr;
    QAction* m_copyAction = nullptr;
};
