#include "hub/HubCallbacks.h"

#include "workgroup/core/RawMessageFrom.h"
#include "workgroup/tools/Client.h"

#include <gloox/mucroom.h>

namespace velmora {

HubCallbacks::HubCallbacks(SingleApplication& app)
    : HubConnectionHandlers(app, *this)
    , HubChatMessageHandlers(app, m_colleagues)
    , HubChatRoomHandlers(app, m_colleagues)
    , HubIdentityHandlers(app, m_colleagues)
    , HubSessionControlHandlers(app)
    , HubTransferHandlers(app)
    , HubFileOfferHandlers(app)
    , HubVisitorDataHandlers(app)
    , HubMessageRecordHandlers(app)
    , HubEvaluationHandlers(app)
    , HubCannedResponseHandlers(app)
    , HubKnowledgeBaseHandlers(app)
    , HubNoticeHandlers(app)
    , HubChatGroupHandlers(app)
    , HubCoopTaskHandlers(app)
    , HubQualityCheckHandlers(app)
    , HubMonitorHandlers(app)
    , HubStatisticsHandlers(app)
    , HubAccountHandlers(app)
    , m_guiWork(&app)
{
}

void HubCallbacks::attach(velmora::Client& client, quint64 login)
{
    m_login.store(login);
    attachClient(client);
    client.logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaAll, &connection());
    // Messages of a peer without a session come here; the sessions made for them deliver the rest.
    client.registerMessageHandler(&chatMessages());
    client.registerHandlers(this);
    // A result to a request sent with a key names it, through the gate like every signal.
    client.setAnswerListener(
        [this](int ext, const std::string& key) { HubConnectionHandlers::reportAnswered(ext, key); });
    client.registerIndexed(new gloox::MUCRoom::MUCUser); // what invitations carry
    RawMessageFrom::installPrototype(client); // senders with their letter case
    client.registerMUCInvitationHandler(&chatRooms());
}

void HubCallbacks::handOver(std::function<void()> work)
{
    m_guiWork.post(m_login.load(), std::move(work));
}

} // namespace velmora
