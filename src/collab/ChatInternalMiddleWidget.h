#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class ChatBottomWidget;
class ChatInputToolbarWidget;
class ChatMessageRecordsWidget;
class ChatVCardWidget;
class QTextEdit;

// One conversation column of the internal chat, with a colleague or with a chat group: the
// peer's name strip, the transcript, the input toolbar, the input box and the send strip, one
// above the other. Until a row click opens a conversation, nothing can be typed or sent; every
// later click opens the clicked peer and shows its stored history (the input box keeps what it
// holds). Return (with any modifier) or "send" sends the box's text as typed, unless it is
// blank; a face code is added at the end of the box; an uploaded picture's address is sent to
// the colleague or group it was picked for. Text and picture are shown only once the hub's send
// says they went out; otherwise the agent is told they were not sent. A colleague's message is
// shown when it comes from the open peer (the bare JID compared without regard to letter case),
// a group message when it comes from the open group; every message is passed on to the lists
// first. The hub stores every message; the column stores nothing, and the room's echo of the
// agent's own group message is not shown.
class ChatInternalMiddleWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInternalMiddleWidget(QWidget* parent = nullptr);

    // The conversation on view: a colleague's bare JID or a room JID, as the row gave it.
    QString peerJid() const { return m_peerJid; }
    ChatVCardWidget* card() const { return m_card; }
    ChatMessageRecordsWidget* records() const { return m_records; }
    ChatInputToolbarWidget* toolbar() const { return m_toolbar; }
    QTextEdit* input() const { return m_input; }
    ChatBottomWidget* bottomBar() const { return m_bottomBar; }

signals:
    void signalInternalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                       const QDateTime& received);
    void signalMUCMessageReceived(const QString& roomname, const QString& from, const QString& content,
                                  const QDateTime& received);

public slots:
    void slotRosterTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void slotMUCTableViewRowClicked(const QString& fulljid, const QString& nickname);
    void slotSendMessageButtonClicked();
    void slotEmotionClicked(const QString& emotionText);
    void slotNetworkUploadFinished(const QString& networkReplayText, const QString& imageFilePath,
                                   const QString& peerJid, const QString& chatsessionid);
    void slotInternalMessageReceived(const QString& fulljid, const QString& nickname, const QString& msgbody,
                                     const QDateTime& received);
    void slotMUCMessageReceived(const QString& roomname, const QString& from, const QString& content,
                                const QDateTime& received);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void openConversation(const QString& fulljid, const QString& nickname);
    void setInputEnabled(bool enabled);

    QString m_peerJid;
    ChatVCardWidget* m_card = nullptr;
    ChatMessageRecordsWidget* m_records = nullptr;
    ChatInputToolbarWidget* m_toolbar = nullptr;
    QTextEdit* m_input = nullptr;
    ChatBottomWidget* m_bottomBar = nullptr;
};
