#pragma once

#include "basics/BaseDialogWidget.h"
#include "collab/CooperationTaskForm.h"

class QPushButton;
class QVBoxLayout;

// Raises a cooperation task from a visitor chat (the visitor card's "add follow"): the form
// of `CooperationTaskForm`; "submit" sends the task's eight texts as they are (empty ones
// too) and closes. The lists and the deadline keep what they showed when the dialog was
// last closed.
class ChatCreateCooperationTaskDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatCreateCooperationTaskDialog(QWidget* parent = nullptr);

    void showForUser(const QString& fulljid, const QString& nickname, const QString& chatsessionid);

    QString fullJid() const { return m_fulljid; }
    QString chatSessionId() const { return m_chatsessionid; }
    const CooperationTaskForm& form() const { return m_form; }
    QPushButton* submitButton() const { return m_submitButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

public slots:
    void slotSubmitButtonClicked();
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    QVBoxLayout* m_body; // before the form, which fills it
    CooperationTaskForm m_form;
    QPushButton* m_submitButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
