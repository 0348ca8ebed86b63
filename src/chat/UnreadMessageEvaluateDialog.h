#pragma once

#include "chat/ChatDialogWidget.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The message dialog's evaluation form ("evaluate chatsession") for one visitor: a subject, an
// evaluation value, a remark and the visitor's nickname, sent as one evaluate-chat request;
// the form stays open. The visitor-data fields beside them are shown for the agent's notes and
// are not sent.
class UnreadMessageEvaluateDialog : public ChatDialogWidget {
    Q_OBJECT

public:
    explicit UnreadMessageEvaluateDialog(QWidget* parent = nullptr);

    // Shows the form for the visitor (the session id is not kept).
    void openForVisitor(const QString& sessionid, const QString& fulljid, const QString& nickname);

    QString fullJid() const { return m_fulljid; }

private slots:
    void slotEvaluateButtonClicked();
    void slotCancelButtonClicked();
    void slotNextButtonClicked();

private:
    void setupUi();

    QString m_fulljid;
    QString m_username;
    QString m_nickname;

    QComboBox* m_subject = nullptr;
    QComboBox* m_evaluation = nullptr;
    QTextEdit* m_remark = nullptr;
    QLineEdit* m_nicknameField = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_evaluate = nullptr;
    QPushButton* m_cancel = nullptr;
};
