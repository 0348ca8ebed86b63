#pragma once

#include "basics/BaseDialogWidget.h"

class AccountChangeRequest;
class QLineEdit;
class QPushButton;
class ShellHub;

// Changes the agent's display nickname on the server. "ok" sends the nickname and waits
// for the server: a confirmed change becomes the agent's own nickname (the profile page
// shows it) and closes the dialog; a refused one is reported and the dialog stays open.
class SettingsChangeNicknameDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit SettingsChangeNicknameDialog(ShellHub& hub, QWidget* parent = nullptr);

    // Fills in the agent's current nickname, shows and activates.
    void showDialog();
    bool isWaitingForResult() const;

signals:
    void signalChanageNickname(const QString& nickname);

public slots:
    void slotOkPushButtonClicked();
    void slotCancelPushButtonClicked();
    void slotChangeNicknameResult(const QString& nickname, const QString& result);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refuse(const QString& reason);
    void slotSessionEnded();
    // The answer to this dialog's request: the reply kept by slotChangeNicknameResult.
    void applyReply();

    ShellHub& m_hub;
    AccountChangeRequest* m_request;
    QLineEdit* m_nicknameEdit = nullptr;
    QPushButton* m_okButton = nullptr;
    QString m_sentNickname;
    QString m_replyNickname; // the last reply's
    QString m_replyResult;
    QString m_promptTitle;
    QString m_notChangedText;
};
