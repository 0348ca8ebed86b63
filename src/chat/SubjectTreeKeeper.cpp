#include "chat/SubjectTreeKeeper.h"

#include "basics/ChatsessionSubjectModel.h"
#include "hub/AgentSession.h"
#include "hub/SingleApplication.h"

SubjectTreeKeeper::SubjectTreeKeeper(QObject* parent)
    : QObject(parent)
    , m_model(new ChatsessionSubjectModel(this))
{
    if (SingleApplication* app = appInstance()) {
        connect(app, &SingleApplication::signalChatSessionSubjectDeleted, this, &SubjectTreeKeeper::slotDeleted);
        connect(app, &SingleApplication::signalChatSessionSubjectQueryResults, this,
                &SubjectTreeKeeper::slotQueryResults);
        connect(app, &SingleApplication::signalRoleType, this, &SubjectTreeKeeper::slotRoleType);
    }
    if (SingleApplication* app = appInstance())
        connect(&app->agentSession(), &AgentSession::signalAgentChanged, this, &SubjectTreeKeeper::slotAgentChanged);
}

bool SubjectTreeKeeper::roleMayEdit(const QString& roleType)
{
    return roleType == QLatin1String("1") || roleType == QLatin1String("3") || roleType == QLatin1String("5");
}

// Every view receives every reply; only a subject new to this tree has its children asked for.
void SubjectTreeKeeper::slotQueryResults(const QString& id, const QString& parentid, const QString& content)
{
    if (id.isEmpty() || parentid.isEmpty() || content.isEmpty())
        return;
    if (m_model->addReported(id, parentid, content))
        appInstance()->sendWorkgroupChatSessionSubjectQuery(id);
}

// The server deleted the subject: it goes, with whatever was under it.
void SubjectTreeKeeper::slotDeleted(const QString& id)
{
    if (!m_model->subjectItem(id))
        return;
    m_model->deleteSubject(id);
    emit signalSubjectDeleted(id);
}

// Each role decides afresh, whatever the debug setting; the server enforces it too.
void SubjectTreeKeeper::slotRoleType(const QString& roleType)
{
    m_roleKnown = true;
    m_mayEdit = roleMayEdit(roleType);
    emit signalRoleType(m_mayEdit);
}

void SubjectTreeKeeper::slotAgentChanged()
{
    m_model->clearSubjects();
    m_mayEdit = false;
    m_roleKnown = false;
    emit signalAgentChanged();
}
