#pragma once

#include <QString>
#include <QWidget>

class AwaitedRequests;
class ChatQualityScoringPanel;
class QualitySessionPane;
class ChatMessageRecordsWidget;

// The form on which a quality checker judges one finished chat session: on the left the
// session's details and its transcript (the visitor's local history, then the session's
// messages from the workgroup service); on the right the scoring (`ChatQualityScoringPanel`)
// whose submit sends the session's evaluation and its quality check (check type "0").
// Each opening takes only the answers to its own detail and message queries (matched by their
// requests, not by the session they name): opening the same session again shows its transcript
// once, and a late answer to an earlier opening changes nothing. One form is reused for every
// session its dialog opens; the scores stay from session to session.
class ChatQualityCheckerChatSessionCheckWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatQualityCheckerChatSessionCheckWidget(QWidget* parent = nullptr);

    // Prepares the form for checking the session: clears it, shows the visitor's local
    // history, asks for the session's detail and then its messages; "submit" usable.
    void loadSession(const QString& visitorJid, const QString& chatSessionId);
    // The same, for looking at a checked session: "submit" stays disabled.
    void viewSession(const QString& visitorJid, const QString& chatSessionId);
    // Empties the transcript, the remark and comments, the session's details and the
    // checked agent.
    void clearSession();
    void updateTotalScore();

    QString visitorJid() const { return m_visitorJid; }
    QString chatSessionId() const { return m_chatSessionId; }
    ChatQualityScoringPanel* scoringPanel() const { return m_panel; }
    QualitySessionPane* sessionPane() const { return m_sessionPane; }
    ChatMessageRecordsWidget* transcript() const { return m_transcript; }

signals:
    void signalSubmitButtonClicked();

private slots:
    void slotHistoryChatSessionDetail(const QString& chatsessionid, const QString& starttime, const QString& endtime,
                                      const QString& fromclient, const QString& ip, const QString& agentname,
                                      const QString& transferagentname, const QString& subject,
                                      const QString& evaluation);
    void slotHistoryChatSessionMsg(const QString& chatsessionid, const QString& timestamp, const QString& sendername,
                                   const QString& msgbody);
    void slotWorkgroupRequestAnswered(const QString& element, const QString& key);

private:
    // A result's values come right before the answer that names its request.
    struct HeldDetail {
        bool held = false;
        QString starttime, endtime, fromclient, ip, agentname, transferagentname, subject, evaluation;
    };
    struct HeldMessage {
        bool held = false;
        QString timestamp, sendername, msgbody;
    };
    void applyDetail();

    void openSession(const QString& visitorJid, const QString& chatSessionId, bool viewOnly);

    QString m_visitorJid;
    QString m_chatSessionId;
    QualitySessionPane* m_sessionPane = nullptr;
    ChatMessageRecordsWidget* m_transcript = nullptr;
    ChatQualityScoringPanel* m_panel = nullptr;
    AwaitedRequests* m_requests = nullptr; // this opening's detail and message queries
    QString m_messagesKey; // the key of this opening's message query
    HeldDetail m_heldDetail;
    HeldMessage m_heldMessage;
};
