#include "shell/settings/SettingsReports.h"

#include "chat/SubjectTreeKeeper.h"
#include "hub/AgentChangeWatch.h"
#include "hub/SingleApplication.h"

SettingsReports::SettingsReports(QObject* parent)
    : QObject(parent)
    , m_subjects(new SubjectTreeKeeper(this))
    , m_agentWatch(new AgentChangeWatch(this))
{
    connect(m_agentWatch, &AgentChangeWatch::signalAgentChanged, this, [this] { m_colleagues.clear(); });
    if (SingleApplication* app = appInstance())
        connect(app, &SingleApplication::signalWorkgroupRoster, this, [this](const QString& barejid) {
            if (!m_colleagues.contains(barejid))
                m_colleagues << barejid;
        });
}
