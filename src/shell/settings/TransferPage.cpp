/*
 * Offers the roster's colleagues in a combo box and holds the chosen name until saveSettings
 * writes it. Entry 0 of the box is "no transfer" and entry n belongs to m_agentJids[n - 1]; adding
 * a colleague and emptying the list must both keep that relation. The name is stored apart from
 * the box, so a choice read from the file is kept while its colleague is not listed.
 */
#include "TransferPage.h"

#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"
#include "shell/settings/SettingWrite.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/Jid.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TransferPage::TransferPage(ShellHub& hub, QWidget* parent, const QStringList& colleagues)
    : QWidget(parent)
    , m_hub(hub)
{
    m_noTransferText = tr("no transfer");
    auto* layout = new QVBoxLayout(this);
    auto* explanation =
        new QLabel(tr("transfer chat agentname: used when you set auto transfer when you are routed a user"), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    m_agentBox = new QComboBox(this);
    m_agentBox->setObjectName(QString::fromUtf8(ConfigKey::TransferAgentName));
    m_agentBox->addItem(m_noTransferText);
    layout->addWidget(m_agentBox);
    layout->addStretch();

    // Read before any colleague is added, since slotWorkgroupRoster compares each new one with
    // this name to select it.
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::TransferAgentName), m_transferAgentName);
    for (const QString& barejid : colleagues)
        slotWorkgroupRoster(barejid, {}, {}, {}, {}, {}, {});
    // textActivated reports only the user's own choice, so the setCurrentIndex calls in the slots
    // below neither change the stored name nor enable the dialog's "save".
    connect(m_agentBox, &QComboBox::textActivated, this, &TransferPage::slotTransferAgentComboBoxActivited);
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalWorkgroupRoster, this, &TransferPage::slotWorkgroupRoster);
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this, &TransferPage::slotAgentChanged);
    }
}

// The previous agent's colleagues are not offered to the next.
void TransferPage::slotAgentChanged()
{
    m_agentJids.clear();
    // Removes from the end until only "no transfer" is left.
    while (m_agentBox->count() > 1)
        m_agentBox->removeItem(m_agentBox->count() - 1);
    m_agentBox->setCurrentIndex(0);
}

void TransferPage::slotWorkgroupRoster(const QString& barejid, const QString&, const QString&, const QString&,
                                       const QString&, const QString&, const QString&)
{
    if (m_agentJids.contains(barejid))
        return;
    m_agentJids << barejid;
    const QString agent = jidUserPart(barejid);
    m_agentBox->addItem(agent);
    // The JID is already appended, so the size is the new entry's index: the first colleague makes
    // it 1, the entry right after "no transfer".
    if (agent.compare(m_transferAgentName, Qt::CaseInsensitive) == 0)
        m_agentBox->setCurrentIndex(m_agentJids.size());
}

void TransferPage::slotTransferAgentComboBoxActivited(const QString& agentrext)
{
    // A colleague of the roster, or "no transfer" (any other entry): decided by the roster, not
    // by the translated text.
    bool colleague = false;
    for (const QString& jid : qAsConst(m_agentJids))
        colleague = colleague || jidUserPart(jid) == agentrext;
    m_transferAgentName = colleague ? agentrext : QString();
    emit signalTransferAgentChanged();
}

bool TransferPage::saveSettings()
{
    return writeSettingOrReport(m_hub, this, QLatin1String(ConfigKey::TransferAgentName), m_transferAgentName);
}
