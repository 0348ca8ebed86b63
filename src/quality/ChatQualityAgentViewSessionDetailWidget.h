#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class ChatQualityAgentViewSessionDetailComplainDialog;
class QLabel;
class QPushButton;
class QualityCheckRecordPane;
class QualitySessionPane;
class ChatMessageRecordsWidget;

// The agent's view of one chat session and its quality records: on the left the session's
// details and transcript (the visitor's local history, then the session's messages from
// the workgroup service), on the right its re-check, check and evaluation records, with
// "complain", which only a re-check record of this session makes usable and which opens
// the complaint dialog. Loading a session asks for its detail, messages, evaluation,
// check and re-check, in this order; only results of the session shown are applied. Both
// the session detail window and the check record window show their session in one.
class ChatQualityAgentViewSessionDetailWidget : public QWidget {
    Q_OBJECT

public:
    explicit ChatQualityAgentViewSessionDetailWidget(QWidget* parent = nullptr);
    ~ChatQualityAgentViewSessionDetailWidget() override;

    void loadSession(const QString& visitorJid, const QString& chatSessionId);
    // Empties the re-check, check and evaluation records and disables "complain".
    void clearRecords();
    void setComplainButtonText(const QString& text);

    QString visitorJid() const { return m_visitorJid; }
    QString chatSessionId() const { return m_chatSessionId; }
    QualitySessionPane* sessionPane() const { return m_sessionPane; }
    ChatMessageRecordsWidget* transcript() const { return m_transcript; }
    QualityCheckRecordPane* reCheckPane() const { return m_reCheckPane; }
    QualityCheckRecordPane* checkPane() const { return m_checkPane; }
    QStringList evaluationValues() const;
    QPushButton* complainButton() const { return m_complainButton; }
    ChatQualityAgentViewSessionDetailComplainDialog* complainDialog() const { return m_complainDialog; }

private slots:
    void slotComplainButtonClicked();
    void slotHistoryChatSessionDetail(const QString& chatsessionid, const QString& starttime, const QString& endtime,
                                      const QString& fromclient, const QString& ip, const QString& agentname,
                                      const QString& transferagentname, const QString& subject,
                                      const QString& evaluation);
    void slotHistoryChatSessionMsg(const QString& chatsessionid, const QString& timestamp, const QString& sendername,
                                   const QString& msgbody);
    void slotChatSessionQuery(const QString& sessionid, const QString& timestamp, const QString& agentname,
                              const QString& subject, const QString& evaluation, const QString& remark);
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
    QWidget* createEvaluationPane();
    bool isShownSession(const QString& sessionid) const;

    QString m_visitorJid;
    QString m_chatSessionId;
    QualitySessionPane* m_sessionPane = nullptr;
    ChatMessageRecordsWidget* m_transcript = nullptr;
    QualityCheckRecordPane* m_reCheckPane = nullptr;
    QualityCheckRecordPane* m_checkPane = nullptr;
    QVector<QLabel*> m_evaluationValues;
    QPushButton* m_complainButton = nullptr;
    ChatQualityAgentViewSessionDetailComplainDialog* m_complainDialog = nullptr;
};
