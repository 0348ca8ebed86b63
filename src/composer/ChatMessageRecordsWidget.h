#pragma once
// The transcript of one conversation: a web view showing the messages as chat bubbles, each
// under a small centred time line; the agent's side green on the right, the other side grey on
// the left. Every chat view embeds one: the visitor chat area, the evaluation dialog, the
// internal chat (one to one and chat groups), the monitoring of a colleague's chat.
//
// Bodies are rendered by `MessageRenderer` (escaped text, faces, voice links, pictures, a
// trailing web address as a link); the page runs no script (`ChatMessageRecordsPage`).
//
// The page is built once per load (`setHtml`) and every later message is inserted into the
// last chunk of messages before the page's closing anchor, so an append costs the same however
// long the transcript is (see `MessageRenderer::bubble` and `chunkStart`). A load of a
// conversation reads only the latest `shownAtOpen` stored rows and puts them into the page; the
// earlier ones are read and come in, a batch at a time, when the agent scrolls up to the top
// (the view keeps its place). The view keeps the document it has read and been given: after
// `clearView` the next message shows the kept transcript again with the new one; the next load
// starts afresh. Live messages never make the page hold more than `keptInPage`: the oldest
// chunks leave the page (not the document) and come back on scrolling up. What the engine keeps
// of dropped pages is bounded once for the process (`webkit::boundCaches`); a
// `clearView` that drops a shown conversation has the C library's heap trimmed
// (`trimFreedHeapAfterDroppedPage`) and asks for the engine's free memory to be given back once no
// transcript on screen shows a page (`requestWebEngineRelease`). The view
// scrolls to the newest message once per turn of the event loop, however many messages came in it.
//
// The web page is made when the view is first shown (or its page first asked for): a view in a
// page not in sight keeps its document and costs no web page; what came meanwhile shows then.
//
// A view takes the hub's live visitor messages, the supervisor's messages into a chat and
// transferred history itself, when they name its peer (`loadChatHistory`), unless the chat on
// view has ended (`loadEndedChatHistory`); hosts append everything else. GUI thread only.

#include "composer/MessageRenderer.h"
#include "composer/TranscriptWebView.h"

#include <QNetworkRequest>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWebElement>

struct MessageTableRow;

class ChatMessageRecordsWidget : public TranscriptWebView {
    Q_OBJECT
public:
    explicit ChatMessageRecordsWidget(QWidget* parent = nullptr);

    // Messages read and put into the page by a load; the same number comes in at each scroll to
    // the top.
    static constexpr int shownAtOpen = 200;
    // Messages in one chunk of the page.
    static constexpr int messagesPerChunk = 50;
    // Messages the page holds at most as live ones come in: the oldest chunks of the page go
    // (the document keeps them) and come back at the top on scrolling up, as earlier ones do.
    static constexpr int keptInPage = shownAtOpen + messagesPerChunk;

    // Loads: the stored key of the kind is set, the page shows the locally stored history.
    // A visitor or a colleague (its user part names the stored rows):
    void loadChatHistory(const QString& peerJid);
    // A visitor's chat that has ended: the rows stored up to `lastId` (the last message stored
    // when it ended), and nothing that comes later (the visitor's later messages belong to
    // another chat) until the next load.
    void loadEndedChatHistory(const QString& peerJid, int lastId);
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
    // Shows an empty page and forgets the document and the stored keys: nothing of any
    // conversation shows until the next load.
    void showNothing();

    QString currentChatJid() const { return m_peerJid; }
    QString currentGroupName() const { return m_groupName; }
    QString currentMonitorChatSessionId() const { return m_monitorChatSessionId; }

    // Messages in the document since the last load: the stored ones read so far and those added.
    int messageCount() const { return m_messageCount; }
    // The document text (skeleton, time lines and bubbles, without the closing tail).
    QString document() const;
    // Messages of the document in the page, or to be put into it when it is made (the latest
    // ones; the others come in on scrolling up).
    int shownMessageCount() const { return m_showing ? m_messageCount - m_firstShown : 0; }
    // Whether the page shows the document, or will when it is made (false while blank, before
    // the first message and after `clearView`).
    bool isShowingDocument() const { return m_showing; }
    // Whether a batch of earlier messages is on its way into the page (the agent scrolled to the
    // top): until it is in place, live messages take nothing out of the page.
    bool isPlacingEarlierMessages() const { return m_earlierPending; }

signals:
    // A batch of earlier messages came in at the top (on scrolling up) and the view holds its
    // place again: the next scroll to the top brings the batch before it.
    void earlierMessagesShown();

public slots:
    void slotMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody);
    void slotMessageWithIdReceived(const QString& fulljid, const QString& sessionid, const QString& nickname,
                                   const QString& msgbody);
    // A supervisor's message into the chat with a visitor (user part), stored by the hub.
    void slotMonitorWhisperReceived(const QString& visitor, const QString& sessionid, const QString& msgbody);
    void slotTransferChatMessageReceived(const QString& username, const QString& agentname, const QString& content,
                                         const QString& timestamp, const QString& sendername,
                                         const QString& fromclient);
    void slotDownloadRequested(QNetworkRequest request);

protected:
    // A voice clip's link offers "play voice"; a web address opens in the desktop's browser.
    bool offerPlayVoice(const QUrl& link) override;
    void pageMade() override;
    bool hasContent() const override { return m_showing; }
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotShowEarlierMessages();
    void slotScrollToNewest();

private:
    // The renderer with the settings as they are now.
    MessageRenderer renderer();
    void startDocument();
    // Reads the page of stored rows before the earliest one read (of the load's conversation)
    // and puts it before the document's messages; returns how many it took.
    int takeEarlierStoredRows();
    void addBlock(const QString& fragment);
    void keepPlace(const QWebElement& wasFirst, int topBefore, const QPoint& position, int attempts);
    void addMessage(const QString& fragment);
    // Takes the oldest chunks out of the page while it holds more than `keptInPage` messages.
    void dropOldestFromPage(const QWebElement& bottom);
    // The page's closing anchor; null while the page does not show the document.
    QWebElement bottomAnchorInPage();
    // The messages from..to-1 of the document in chunks; the size of the last one.
    QString chunked(int from, int to, int* lastChunkSize) const;
    // Shows the document from its latest `shownAtOpen` messages, once the page is made.
    void showDocument();
    // Sets the page to the document from m_firstShown on.
    void loadDocument();

    QString m_peerJid;
    QString m_groupName;
    QString m_monitorChatSessionId;
    QStringList m_blocks; // the messages of the document, in order
    int m_messageCount = 0;
    int m_firstShown = 0; // the first of m_blocks in the page
    int m_lastChunkSize = 0; // messages in the page's last chunk
    QWebElement m_bottom; // the page's closing anchor, once looked up
    // The stored rows of the load's conversation not read yet: which rows, and the earliest read.
    enum class Stored { None, Chat, Group };
    Stored m_stored = Stored::None;
    QString m_storedKey;
    int m_earliestStoredId = 0;
    bool m_moreStored = false;
    bool m_ended = false; // the chat on view has ended: it takes no live messages
    bool m_showing = false;
    bool m_earlierPending = false;
    bool m_scrollPending = false;
};
