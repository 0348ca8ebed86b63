/*
 * Keeps three things in step for one stored choice: the checked radio button, m_player and the
 * hint below the buttons. The constructor sets all three from the settings file. Later clicks go
 * through choose(), which writes first and moves m_player and the hint only after a successful
 * write. The download button picks its address from m_player, so it follows the last choice that
 * was stored.
 */
#include "SettingsChangeVoicePlayer.h"

#include "shell/ShellHub.h"
#include "shell/settings/SettingWrite.h"
#include "storage/ConfigOptions.h"
#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SettingsChangeVoicePlayer::SettingsChangeVoicePlayer(ShellHub& hub, QWidget* parent) : QWidget(parent), m_hub(hub)
{
    m_decodeHint = tr("please install voice player decoder");
    m_quickTimeHint = tr("please install quicktime player");
    m_noDownloadText = tr("no download address is set for this player");

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    m_decodeButton = new QRadioButton(tr("decode player"), group);
    m_decodeButton->setObjectName(QStringLiteral("decodePlayerButton"));
    m_quickTimeButton = new QRadioButton(tr("quick time player"), group);
    m_quickTimeButton->setObjectName(QStringLiteral("quickTimePlayerButton"));
    groupLayout->addWidget(m_decodeButton);
    groupLayout->addWidget(m_quickTimeButton);
    groupLayout->addStretch();
    layout->addWidget(group);
    m_hintLabel = new QLabel(this);
    m_hintLabel->setWordWrap(true);
    layout->addWidget(m_hintLabel);
    auto* downloadButton = new QPushButton(tr("go download"), this);
    downloadButton->setObjectName(QStringLiteral("goDownloadButton"));
    downloadButton->setFixedWidth(200);
    layout->addWidget(downloadButton);
    layout->addStretch();

    // Case is ignored, and whatever is not "decode" counts as quicktime: "Decode" checks the first
    // button, an empty or unknown value the second.
    const bool decode =
        readConfigOption(QLatin1String(ConfigKey::VoicePlayer)).compare(QLatin1String("decode"), Qt::CaseInsensitive) ==
        0;
    (decode ? m_decodeButton : m_quickTimeButton)->setChecked(true);
    m_player = decode ? DecodePlayer : QuickTimePlayer;
    m_hintLabel->setText(decode ? m_decodeHint : m_quickTimeHint);

    // clicked comes from a click and not from setChecked(), so neither the initial state above nor
    // the way back in choose() triggers another write.
    connect(m_decodeButton, &QRadioButton::clicked, this, &SettingsChangeVoicePlayer::slotDecodeRadioButtonClicked);
    connect(m_quickTimeButton, &QRadioButton::clicked, this, &SettingsChangeVoicePlayer::slotQuickRadioButtonClicked);
    connect(downloadButton, &QPushButton::clicked, this, &SettingsChangeVoicePlayer::slotGodownloadButtonClicked);
}

// A click writes the value again even when the button was checked already.
void SettingsChangeVoicePlayer::choose(Player player)
{
    const bool decode = player == DecodePlayer;
    // Written before m_player changes, because the way back needs the earlier choice. With
    // quicktime stored and "decode" clicked, a failed write checks the quicktime button again; the
    // two buttons share a parent and exclude each other, so that also unchecks "decode".
    if (!writeSettingOrReport(m_hub, this, QLatin1String(ConfigKey::VoicePlayer),
                              decode ? QStringLiteral("decode") : QStringLiteral("quicktime"))) {
        // The buttons show what the file holds.
        (m_player == DecodePlayer ? m_decodeButton : m_quickTimeButton)->setChecked(true);
        return;
    }
    m_player = player;
    m_hintLabel->setText(decode ? m_decodeHint : m_quickTimeHint);
}

void SettingsChangeVoicePlayer::slotDecodeRadioButtonClicked()
{
    choose(DecodePlayer);
}

void SettingsChangeVoicePlayer::slotQuickRadioButtonClicked()
{
    choose(QuickTimePlayer);
}

// Only a web address is opened, and only in the desktop's browser.
void SettingsChangeVoicePlayer::slotGodownloadButtonClicked()
{
    // An address that does not come out of checkedLink as a valid URL ends in the message below,
    // and no browser is started.
    const QUrl url = checkedLink(m_player == DecodePlayer ? voiceDecoderDownloadUrl() : quickTimePlayerDownloadUrl());
    if (!url.isValid()) {
        m_hub.showInformation(this, tr("go download"), m_noDownloadText);
        return;
    }
    QDesktopServices::openUrl(url);
}
