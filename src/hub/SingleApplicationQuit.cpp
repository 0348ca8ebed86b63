// The quit guard: quitting and changing the account.
#include "hub/SingleApplication.h"

#include "hub/AgentStatus.h"
#include "hub/GlooxClient.h"
#include "hub/HubCallbacks.h"
#include "hub/QuitGuard.h"
#include "hub/StoredBurst.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

void SingleApplication::slotChangeAccount()
{
    // The agent has quit the workgroup and its session has ended (endSession), before the login
    // dialog can log the next agent in; what the old connection still reads is dropped at the gate.
    if (!canQuit())
        return;
    m_parts->setTrayIconVisible(false);
    m_parts->hideMainWindow();
    m_parts->showLoginDialog();
}

void SingleApplication::slotQuitApp()
{
    if (canQuit())
        QCoreApplication::quit();
}

bool SingleApplication::canQuit()
{
    QString showEvaluateDialog = QStringLiteral("1");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::DoShowEvaluateDialog), showEvaluateDialog);
    switch (decideQuit(m_unevaluatedCount, m_waitingCount, showEvaluateDialog)) {
    case QuitDecision::RefuseUnevaluated:
        showTrayWarning(m_texts.promotion, m_texts.mustEvaluateBeforeQuit);
        m_parts->showUnEvaluatedDialog();
        return false;
    case QuitDecision::RefuseWaiting:
        showTrayWarning(m_texts.promotion, m_texts.visitorsWaitingCannotQuit);
        return false;
    case QuitDecision::Allow:
        endSession();
        return true;
    }
    return false;
}

void SingleApplication::endSession()
{
    // Every message received so far is stored and acknowledged before the agent leaves: its rows
    // on the disk (the one wait for the disk in the GUI thread, as the program ends).
    m_callbacks->guiWork().runAll();
    m_storedBurst->settle();
    // In this order on the wire, before the stream closes.
    const QString wg = m_identity.workgroupJid;
    m_glooxClient->setAway();
    m_glooxClient->sendWorkgroupChangeStatus(wg, QString::fromLatin1(AgentStatus::Quit));
    m_glooxClient->sendWorkgroupQuit(wg);
    m_glooxClient->disconnectFromServer();
    // From here on nothing of this login reaches the hub (the stream may still be read for a
    // while as it closes); the agent's session ends, and the next agent starts without it.
    m_callbacks->guiWork().endLogin();
    endAgentSession();
}
