#pragma once

#include <QMainWindow>
#include <QString>

class ChatQualityScoringPanel;
class QLabel;
class ChatMessageRecordsWidget;

// The window in which a quality checker scores an agent's reply to a visitor's
// leave-message: the leave time and reply time, the visitor's local history followed by
// the leave-message (left) and its reply (right), and the scoring of
// `ChatQualityScoringPanel`, whose submit sends check type "1"; the window closes when the
// service confirms that check, and reports a refusal keeping its form (showing itself again
// if it was closed meanwhile). The checked agent offered is the checker's own user name.
// Only reply results of the leave-message shown are applied. Opened maximized and reused;
// closing only hides it.
class ChatQualityCheckerCheckLeavemsgWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ChatQualityCheckerCheckLeavemsgWindow(QWidget* parent = nullptr);

    void openForLeaveMessage(const QString& visitorJid, const QString& sessionId, const QString& content,
                             const QString& createtimestamp);
    void updateTotalScore();

    QString visitorJid() const { return m_visitorJid; }
    QString sessionId() const { return m_sessionId; }
    QString leaveTime() const;
    QString replyTime() const;
    ChatQualityScoringPanel* scoringPanel() const { return m_panel; }
    ChatMessageRecordsWidget* transcript() const { return m_transcript; }

signals:
    void signalSubmitButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotLeaveMessageReplyQueryResults(const QString& sessionid, const QString& agentname, const QString& subject,
                                           const QString& content, const QString& timestamp);
    void slotSubmitButtonClicked();
    void slotCheckConfirmed();
    void slotCheckRefused();

private:
    QString m_visitorJid;
    QString m_sessionId;
    QString m_content;
    // Whether the leave-message itself is in the transcript (with the first reply).
    bool m_leaveMessageShown = false;
    QLabel* m_leaveTimeValue = nullptr;
    QLabel* m_replyTimeValue = nullptr;
    ChatMessageRecordsWidget* m_transcript = nullptr;
    ChatQualityScoringPanel* m_panel = nullptr;
};
