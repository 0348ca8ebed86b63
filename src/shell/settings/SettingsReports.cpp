/*
 * Gathers the roster's colleagues from the application's signals and forgets them when the
 * session's agent changes.
 */
#include "shell/settings/SettingsReports.h"

#include "chat/SubjectTreeKeeper.h"
#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"

SettingsReports::SettingsReports(QObject* parent)
    : QObject(parent)
    , m_subjects(new SubjectTreeKeeper(this))
{
    // Without an application object nothing is connected, and the list of colleagues stays empty.
    if (SingleApplication* app = appInstance()) {
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this, [this] { m_colleagues.clear(); });
        connect(app, &SingleApplication::signalWorkgroupRoster, this, [this](const QString& barejid) {
            if (!m_colleagues.contains(barejid))
                m_colleagues << barejid;
        });
    }
}
