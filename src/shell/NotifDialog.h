#pragma once

#include "basics/BaseDialogWidget.h"
#include "shell/PopUpShaker.h"

class QLabel;
class QPushButton;
class ShellHub;

// The new-message pop-up: a small window in the bottom-right corner of the screen,
// on top of the others, naming the visitor and what they wrote ("nickname:" and the
// message, or "voice" or "picture" for a voice clip or a picture). It shakes every
// 3 seconds until "OK" opens the main window. One instance serves every visitor: a
// new message replaces the text.
class NotifDialog : public BaseDialogWidget {
    Q_OBJECT

public:
    explicit NotifDialog(ShellHub& hub, QWidget* parent = nullptr);

    // Keeps the sender, the nickname and the body and shows them (as plain text).
    void setMessage(const QString& fulljid, const QString& nickname, const QString& msgbody);
    // Shows the pop-up at home (`place` when it was hidden, PopUpShaker) and starts shaking.
    void showAndShake(const QPoint& place = PopUpShaker::homePosition());

    QString messageText() const;
    QString fulljid() const { return m_fulljid; }
    PopUpShaker* shaker() const { return m_shaker; }

    // What the pop-up shows for a message body: "voice" for a voice clip ("http://...
    // .amr"), "picture" for a picture (an "<img src=...>" body or one that starts with
    // the WeChat picture address, when that is set), otherwise the body itself.
    static QString preview(const QString& msgbody, const QString& voiceText, const QString& pictureText);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void slotOKMessageButtonClicked();

private:
    ShellHub& m_hub;
    QString m_fulljid;
    QString m_nickname;
    QString m_msgbody;
    QLabel* m_messageLabel;
    QPushButton* m_okButton;
    QString m_voiceText;
    QString m_pictureText;
    PopUpShaker* m_shaker;
};
