#pragma once

#include <QMainWindow>
#include <QString>

class ChatQualityAgentViewSessionDetailComplainDialog;
class QLabel;
class QPushButton;
class QTextEdit;
class QualityCheckRecordPane;

// The agent's window on one leave-message: its time, reply status and content, the reply
// editor and "reply submit", and the message's check and re-check records with
// "complain". A reply goes to the workgroup service as the leave-message's reply and to
// the visitor as a chat message; then the window closes and asks for its page to be
// reloaded. Viewing an answered message also asks for its check and re-check (only
// results of the message shown are applied; a re-check record makes "complain" usable).
// Reused for every leave-message; closing only hides it.
class ChatQualityAgentLeaveMessageReplyDialog : public QMainWindow {
    Q_OBJECT

public:
    explicit ChatQualityAgentLeaveMessageReplyDialog(QWidget* parent = nullptr);
    ~ChatQualityAgentLeaveMessageReplyDialog() override;

    void openForReply(const QString& visitorJid, const QString& sessionid, const QString& timestamp,
                      const QString& mobile, const QString& content, const QString& reply, const QString& agentname);
    void openForView(const QString& visitorJid, const QString& sessionid, const QString& timestamp,
                     const QString& mobile, const QString& content, const QString& reply, const QString& replycontent,
                     const QString& agentname);
    void clearForm();

    QString visitorJid() const { return m_visitorJid; }
    QString sessionId() const { return m_sessionId; }
    QString timeText() const;
    QString statusText() const;
    QString contentText() const;
    QTextEdit* replyEditor() const { return m_replyEditor; }
    QPushButton* submitButton() const { return m_submitButton; }
    QPushButton* complainButton() const { return m_complainButton; }
    QualityCheckRecordPane* reCheckPane() const { return m_reCheckPane; }
    QualityCheckRecordPane* checkPane() const { return m_checkPane; }
    ChatQualityAgentViewSessionDetailComplainDialog* complainDialog() const { return m_complainDialog; }

public slots:
    void slotReplySubmitButtonClicked();
    void slotComplainButtonClicked();

signals:
    void signalRefreshLeaveMessage();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotQualityCheckQueryResults(const QString& sessionid, const QString& fulljid, const QString& checkedAgentname,
                                      const QString& timestamp, const QString& checkStandard, const QString& subject,
                                      const QString& totalScore, const QString& serviceSpacScore,
                                      const QString& explainTechScore, const QString& busiSolutionScore,
                                      const QString& wordCorrectScore, const QString& serviceEfficiency,
                                      const QString& comment);
    void slotQualityReCheckQueryResults(const QString& sessionid, const QString& fulljid,
                                        const QString& checkedAgentname, const QString& timestamp,
                                        const QString& checkStandard, const QString& subject, const QString& totalScore,
                                        const QString& serviceSpacScore, const QString& explainTechScore,
                                        const QString& busiSolutionScore, const QString& wordCorrectScore,
                                        const QString& serviceEfficiency, const QString& comment);

private:
    void open(const QString& visitorJid, const QString& sessionid, const QString& timestamp, const QString& content,
              const QString& status);
    QWidget* createReplyPane();

    const QString m_unreplied;
    const QString m_replied;
    const QString m_promotion;
    const QString m_emptyReply;
    const QString m_replySent;
    QString m_visitorJid;
    QString m_sessionId;
    QLabel* m_timeValue = nullptr;
    QLabel* m_statusValue = nullptr;
    QLabel* m_contentValue = nullptr;
    QTextEdit* m_replyEditor = nullptr;
    QPushButton* m_submitButton = nullptr;
    QualityCheckRecordPane* m_reCheckPane = nullptr;
    QualityCheckRecordPane* m_checkPane = nullptr;
    QPushButton* m_complainButton = nullptr;
    ChatQualityAgentViewSessionDetailComplainDialog* m_complainDialog = nullptr;
};
