/*
 * Asks how to end a chat and answers with one of two signals, with or without a rating request.
 * The signals carry no chat, so whoever handles them can learn it from the values that showForChat
 * stored. The tick box starts from the saved setting, which is written back when the agent
 * confirms.
 */
#include "chat/ChatCloseChatDialog.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ChatCloseChatDialog::ChatCloseChatDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_rateCheckBox(new QCheckBox(tr("send rate?"), this))
    , m_closeButton(new QPushButton(tr("close"), this))
    , m_cancelButton(new QPushButton(tr("cancel"), this))
{
    setDialogTitle(tr(" close session"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_closeButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));

    // Only exactly "1" ticks the box; a stored "true" would leave it clear.
    QString sendRate = QStringLiteral("1");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::SendRate), sendRate);
    m_rateCheckBox->setChecked(sendRate == QLatin1String("1"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_cancelButton);
    dialogLayout()->addWidget(m_rateCheckBox);
    dialogLayout()->addLayout(buttons);

    connect(m_closeButton, &QPushButton::clicked, this, &ChatCloseChatDialog::slotCloseSessionButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatCloseChatDialog::slotCancelButtonClicked);
}

// Leaves the tick box as it last stood, because the setting is read in the constructor only.
void ChatCloseChatDialog::showForChat(const QString& fulljid, const QString& nickname, const QString& chatsessionid)
{
    m_fulljid = fulljid;
    m_nickname = nickname;
    m_chatsessionid = chatsessionid;
    showAndActivate();
}

void ChatCloseChatDialog::slotCloseSessionButtonClicked()
{
    const bool rate = m_rateCheckBox->isChecked();
    // Saved before the signal goes out, so a receiver that reads the setting finds the new choice.
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::SendRate),
                     rate ? QStringLiteral("1") : QStringLiteral("0"));
    if (rate)
        emit signalCloseChatSessionWithRate();
    else
        emit signalCloseChatSessionWithOutRate();
    close();
}

// Neither saves the choice nor emits a signal, so the chat goes on.
void ChatCloseChatDialog::slotCancelButtonClicked()
{
    close();
}

void ChatCloseChatDialog::paintEvent(QPaintEvent*)
{
    paintTitleStrip();
}
