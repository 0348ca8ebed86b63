#pragma once

#include "basics/BaseDialogWidget.h"

class QLineEdit;
class QPushButton;

// Asks for a new chat group's display name. A blank name is refused with a message box and
// the dialog stays; otherwise the name, as typed, is handed on and the dialog closes. The
// text stays for the next use.
class ChatInternalCreateChatGroupNicknameDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatInternalCreateChatGroupNicknameDialog(QWidget* parent = nullptr);

    QLineEdit* nicknameEdit() const { return m_nicknameEdit; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void signalInputGroupNickname(const QString& groupnickname);

public slots:
    void slotOKButtonClicked();
    void slotCancelButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_nicknameEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
