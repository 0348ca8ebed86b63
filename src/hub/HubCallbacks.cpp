#include "hub/HubCallbacks.h"

#include "hub/RawFromExtension.h"
#include "workgroup/tools/Client.h"

#include <gloox/mucroom.h>

HubCallbacks::HubCallbacks(SingleApplication& app)
    : HubConnectionHandlers(app, *this)
    , HubChatMessageHandlers(app)
    , HubChatRoomHandlers(app)
    , HubIdentityHandlers(app, *this)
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
{
}

void HubCallbacks::attach(velmora::Client& client)
{
    resetLogin();
    attachClient(client);
    client.logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaAll, &connection());
    // Messages of a peer without a session come here; the sessions made for them deliver the rest.
    client.registerMessageHandler(&chatMessages());
    client.registerHandlers(this);
    client.registerStanzaExtension(new gloox::MUCRoom::MUCUser); // what invitations carry
    client.registerStanzaExtension(new RawFromExtension); // senders with their letter case
    client.registerMUCInvitationHandler(&chatRooms());
}
