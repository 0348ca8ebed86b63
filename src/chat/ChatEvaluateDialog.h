#pragma once

#include "chat/ChatDialogWidget.h"

class ChatEvaluateSubjectAddDialog;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The per-visitor evaluation ("evaluate chat session"): the visitor's nickname, a subject, an
// evaluation value and a remark, sent as one evaluate-chat request. The subject list holds the
// four built-in subjects, the ones the agent added, and the workgroup's top-level session
// subjects, each once; it is asked for again whenever a visitor is set.
class ChatEvaluateDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    explicit ChatEvaluateDialog(QWidget* parent = nullptr);
    ~ChatEvaluateDialog() override;

    // The visitor to evaluate; asks for the top-level subjects. The caller shows the dialog.
    void setVisitor(const QString& fulljid, const QString& nickname);

    QComboBox* subjectBox() const { return m_subject; }
    QComboBox* evaluationBox() const { return m_evaluation; }
    ChatEvaluateSubjectAddDialog* addDialog() const { return m_addDialog; }

private slots:
    void slotSaveButtonClicked();
    void slotCancelButtonClicked();
    void slotSubjectAdminButtonClicked();
    void slotEvaluateAdminButtonClicked();
    void slotAddSubject(const QString& subject);
    void slotAddEvaluate(const QString& evaluate);
    void slotChatSessionSubjectQueryResults(const QString& id, const QString& type, const QString& content);

private:
    void setupUi();
    void setupConnections();

    QString m_fulljid;
    QString m_username;
    QString m_nickname;

    QLineEdit* m_nicknameField = nullptr;
    QComboBox* m_subject = nullptr;
    QPushButton* m_subjectAdmin = nullptr;
    QComboBox* m_evaluation = nullptr;
    QPushButton* m_evaluateAdmin = nullptr;
    QTextEdit* m_remark = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    ChatEvaluateSubjectAddDialog* m_addDialog = nullptr; // a window of its own
};
