#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextEdit;

// The scoring side of a quality check, shared by the chat-session form and the
// leave-message check window: the evaluation (subject, normal or harassing chat, remark),
// the checked agent and the scoring standard, the five criteria with their levels
// (`qualityCriteria`), the total and the comment, "submit" and "clear", and a summary of
// what a submit sends.
//
// A submit sends, for the session set by `setSession`, the session's evaluation and then
// the quality check (`checkType` "0" a chat session, "1" a leave-message), with the values
// exactly as the form shows them. Scored by standard, the total is the sum of the chosen
// levels; self-scored, it is the self-scored total (an integer from -9 to 100) and the
// comment is the self-scored page's comment. "submit" is usable only when a session and a
// checked agent are known, a self-scored total is valid, the form is not only for viewing,
// and the form was not just submitted.
//
// A submitted check waits for the workgroup service's answer (`QualityCheckLedger`): the
// form stays as it is, "submit" stays disabled and the status line says so. The answer to
// that check (not to another) either confirms it (`signalCheckConfirmed`: the window
// closes) or refuses it: the status line reports the refusal, the form is kept and "submit"
// is usable again (`signalCheckRefused`). Each opening of a session takes only the answer to its
// own check: a check still waiting when the form is opened again is no longer this opening's. Its
// confirmation concerns no form; its refusal is still said, naming the session it was sent for
// (`signalCheckRefused`: the window shows itself again), unless a later check of that session was
// saved meanwhile.
class ChatQualityScoringPanel : public QWidget {
    Q_OBJECT

public:
    explicit ChatQualityScoringPanel(const QString& checkType, QWidget* parent = nullptr);

    // The session a submit concerns (the visitor's full JID and the session id).
    void setSession(const QString& visitorJid, const QString& sessionId);
    // Viewing only: "submit" stays disabled whatever is chosen.
    void setViewOnly(bool viewOnly);
    // Enables "submit" again (an opening of a session; subject to the rules above).
    void allowSubmit();
    // Empties the remark, both comments and the checked-agent list.
    void clearEntries();
    // Adds a checked agent as the list's last item (the first becomes current); a blank
    // name or one already listed is not added.
    void addCheckedAgent(const QString& name);
    // Recomputes the total and the summary, and allows a submit again.
    void updateTotalScore();

    // What the form shows.
    QString totalText() const;
    QVector<int> scores() const { return m_scores; }
    QPushButton* submitButton() const { return m_submitButton; }
    bool isViewOnly() const { return m_viewOnly; }
    // Whether a submitted check waits for the service's answer.
    bool isWaitingForAnswer() const { return m_ticket != 0; }
    // The status line: empty, waiting, or the refusal.
    QString statusText() const;

public slots:
    void slotSubmitButtonClicked();
    void slotCancelButtonClicked();
    void slotCheckStandardComboBoxCurrentIndexChanged(int index);
    void slotWordCorrectComboBoxCurrentIndexChanged(const QString& text);
    void slotServiceSpecButtonClicked();
    void slotExplainTechButtonClicked();
    void slotBusiSolutionButtonClicked();
    void slotWordCorrectButtonClicked();
    void slotServiceEfficiencyButtonClicked();

signals:
    // After a submit has been sent.
    void signalSubmitButtonClicked();
    // The service confirmed the check this form sent.
    void signalCheckConfirmed();
    // The service refused the check this form sent (or the connection ended first).
    void signalCheckRefused();

private slots:
    void slotCheckAnswered(quint64 ticket, bool confirmed, const QString& condition);

private:
    QWidget* createEvaluationPane();
    QWidget* createCheckPane();
    QWidget* createScoringStack();
    QWidget* createCriterionGroup(int criterion);
    QWidget* createSummaryPane();
    // The level chosen by `button` (its object name) for `criterion`.
    void chooseLevel(int criterion, QAbstractButton* button);
    bool isSelfScored() const;
    // The self-scored total, when it is a valid one.
    bool selfScoredTotal(int* total) const;
    // The total as a submit sends it (empty while a self-scored total is not valid).
    QString computedTotal() const;
    QString sentComment() const;
    void refreshSubmitButton();
    void showNotSent();
    void earlierCheckAnswered(const QString& session, bool confirmed, const QString& condition);
    void forgetEarlierChecksOf(const QString& session);

    QString m_checkType;
    QString m_visitorJid;
    QString m_sessionId;
    QVector<int> m_scores;
    bool m_viewOnly = false;
    bool m_submitAllowed = true;
    quint64 m_ticket = 0; // the check sent and not answered yet (0: none)
    QHash<quint64, QString> m_earlierChecks; // checks sent before the form moved on: ticket -> session

    QComboBox* m_subjectComboBox = nullptr;
    QComboBox* m_evaluationComboBox = nullptr;
    QTextEdit* m_remarkEdit = nullptr;
    QComboBox* m_checkedAgentComboBox = nullptr;
    QComboBox* m_standardComboBox = nullptr;
    QStackedWidget* m_scoringStack = nullptr;
    QVector<QButtonGroup*> m_levelGroups;
    QComboBox* m_wordCorrectComboBox = nullptr;
    QLineEdit* m_selfTotalEdit = nullptr;
    QTextEdit* m_selfCommentEdit = nullptr;
    QLabel* m_totalLabel = nullptr;
    QTextEdit* m_commentEdit = nullptr;
    QPushButton* m_submitButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QLabel* m_statusLabel = nullptr;
    QVector<QLabel*> m_summaryValues;
};
