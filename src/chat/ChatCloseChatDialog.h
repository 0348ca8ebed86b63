#pragma once

#include "basics/BaseDialogWidget.h"

class QCheckBox;
class QPushButton;

// Asks whether the visitor shall be asked to rate the chat before it is closed, and keeps the
// answer as "sendRate" for the next time. The dialog belongs to the chat it was opened for
// (`showForChat`): its answer closes that chat, even if the agent opened another meanwhile.
class ChatCloseChatDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit ChatCloseChatDialog(QWidget* parent = nullptr);

    // Binds the dialog to the chat and shows it.
    void showForChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid);
    QString fulljid() const { return m_fulljid; }
    QString nickname() const { return m_nickname; }
    QString chatsessionid() const { return m_chatsessionid; }

    QCheckBox* rateCheckBox() const { return m_rateCheckBox; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

signals:
    void signalCloseChatSessionWithRate();
    void signalCloseChatSessionWithOutRate();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotCloseSessionButtonClicked();
    void slotCancelButtonClicked();

private:
    QString m_fulljid;
    QString m_nickname;
    QString m_chatsessionid;
    QCheckBox* m_rateCheckBox = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
