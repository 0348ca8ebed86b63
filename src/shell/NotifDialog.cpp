/*
 * Tells the agent of a new message in a small shaking window. setMessage() stores the sender and
 * the body and puts a shortened text in the label, and showAndShake() then brings the window up.
 * The OK button leads back to the main window through the hub. Mouse events pass through the
 * shaker before the base class gets them.
 */
#include "NotifDialog.h"

#include "basics/FramelessTitleBar.h"
#include "shell/PopUpLayout.h"
#include "shell/PopUpShaker.h"
#include "shell/ShellHub.h"
#include "storage/OutsideText.h"
#include "storage/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotifDialog::NotifDialog(ShellHub& hub, QWidget* parent)
    : BaseDialogWidget(parent)
    , m_hub(hub)
    , m_messageLabel(new QLabel(this))
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_voiceText(tr("voice"))
    , m_pictureText(tr("picture"))
    , m_shaker(new PopUpShaker(this))
{
    setFixedSize(250, 150);
    setWindowTitle(tr(" Velmora:new message"));
    makePopUpWindow(this);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    // The text comes from outside: as plain text, any markup in it is shown as typed and not
    // rendered.
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    FramelessTitleBar::makeClickOnly({m_okButton});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addStretch();
    dialogLayout()->addStretch();
    dialogLayout()->addWidget(m_messageLabel);
    dialogLayout()->addStretch();
    dialogLayout()->addLayout(buttons);

    connect(m_okButton, &QPushButton::clicked, this, &NotifDialog::slotOKMessageButtonClicked);
}

QString NotifDialog::preview(const QString& msgbody, const QString& voiceText, const QString& pictureText)
{
    if (msgbody.startsWith(QLatin1String("http://")) && msgbody.endsWith(QLatin1String(".amr")))
        return voiceText;
    if (msgbody.startsWith(QLatin1String("<img src=")) && msgbody.endsWith(QLatin1Char('>')))
        return pictureText;
    const QString weixinPicture = weixinPictureStartUrl();
    // Every string starts with an empty one, so without the isEmpty() test an unset address would
    // turn each remaining message into "picture".
    if (!weixinPicture.isEmpty() && msgbody.startsWith(weixinPicture))
        return pictureText;
    return msgbody;
}

void NotifDialog::setMessage(const QString& fulljid, const QString& nickname, const QString& msgbody)
{
    // The members keep the full values; only the label's text is cut.
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_msgbody = msgbody;
    // The nickname and the message each cut to the length outside text is shown at.
    m_messageLabel->setText(outsideText(nickname) + QLatin1Char(':') +
                            outsideText(preview(msgbody, m_voiceText, m_pictureText)));
}

QString NotifDialog::messageText() const
{
    return m_messageLabel->text();
}

void NotifDialog::showAndShake(const QPoint& place)
{
    // The shaker is given the place before showPopUp() runs, while a hidden pop-up is still
    // hidden.
    m_shaker->startShaking(place);
    showPopUp(this);
}

void NotifDialog::slotOKMessageButtonClicked()
{
    m_hub.showMainWindow();
    m_shaker->stopShaking();
    close();
}

void NotifDialog::mousePressEvent(QMouseEvent* event)
{
    m_shaker->mousePress(event);
    BaseDialogWidget::mousePressEvent(event);
}

void NotifDialog::mouseMoveEvent(QMouseEvent* event)
{
    m_shaker->mouseMove(event);
    BaseDialogWidget::mouseMoveEvent(event);
}

void NotifDialog::paintEvent(QPaintEvent*)
{
    // Paints only the band; the base class's paintEvent() is not called.
    FramelessTitleBar::paintBand(this, PopUpShaker::whiteFrom);
}
