#pragma once
// The application's side of the XMPP library: every handler interface of the library and of the
// workgroup protocol that the hub implements, one base class per family (handlers/Hub<Family>
// Handlers.h), and what each new client is given. The application object owns one; every
// operation runs in the connection thread, where the library calls it.
//
// Find a reply's handling by its operation's name (handleWorkgroup<Name>Result) or by the signal
// it emits: each is written once, in its family's file.

#include "hub/ColleagueRoster.h"
#include "hub/PendingGuiWork.h"
#include "hub/handlers/HubAccountHandlers.h"
#include "hub/handlers/HubCannedResponseHandlers.h"
#include "hub/handlers/HubChatGroupHandlers.h"
#include "hub/handlers/HubChatMessageHandlers.h"
#include "hub/handlers/HubChatRoomHandlers.h"
#include "hub/handlers/HubConnectionHandlers.h"
#include "hub/handlers/HubCoopTaskHandlers.h"
#include "hub/handlers/HubEvaluationHandlers.h"
#include "hub/handlers/HubFileOfferHandlers.h"
#include "hub/handlers/HubIdentityHandlers.h"
#include "hub/handlers/HubKnowledgeBaseHandlers.h"
#include "hub/handlers/HubMessageRecordHandlers.h"
#include "hub/handlers/HubMonitorHandlers.h"
#include "hub/handlers/HubNoticeHandlers.h"
#include "hub/handlers/HubQualityCheckHandlers.h"
#include "hub/handlers/HubSessionControlHandlers.h"
#include "hub/handlers/HubStatisticsHandlers.h"
#include "hub/handlers/HubTransferHandlers.h"
#include "hub/handlers/HubVisitorDataHandlers.h"

#include <atomic>
#include <functional>

namespace velmora {
class Client;

class HubCallbacks : public HubConnectionHandlers,
                     public HubChatMessageHandlers,
                     public HubChatRoomHandlers,
                     public HubIdentityHandlers,
                     public HubSessionControlHandlers,
                     public HubTransferHandlers,
                     public HubFileOfferHandlers,
                     public HubVisitorDataHandlers,
                     public HubMessageRecordHandlers,
                     public HubEvaluationHandlers,
                     public HubCannedResponseHandlers,
                     public HubKnowledgeBaseHandlers,
                     public HubNoticeHandlers,
                     public HubChatGroupHandlers,
                     public HubCoopTaskHandlers,
                     public HubQualityCheckHandlers,
                     public HubMonitorHandlers,
                     public HubStatisticsHandlers,
                     public HubAccountHandlers {
public:
    explicit HubCallbacks(SingleApplication& app);

    // A new client of login `login` (GlooxClient's number), before it connects: the log
    // handler, the message handler, every workgroup handler, the room invitations and the stanza
    // extensions the handlers read. What the handlers hand to the GUI thread from now on carries
    // that login's number.
    void attach(velmora::Client& client, quint64 login);
    // Hands work to the GUI thread through the gate, as belonging to the login of the client
    // attached last (HubHandlerBase::inGuiThread).
    void handOver(std::function<void()> work);

    HubConnectionHandlers& connection() { return *this; }
    HubChatMessageHandlers& chatMessages() { return *this; }
    HubChatRoomHandlers& chatRooms() { return *this; }
    HubVisitorDataHandlers& visitorData() { return *this; }
    // The handlers' work for the GUI thread, in arrival order, and its gate (PendingGuiWork.h).
    PendingGuiWork& guiWork() { return m_guiWork; }
    // The login of the client attached last (any thread).
    quint64 login() const { return m_login.load(); }
    // The colleagues of the connection (connection thread; its counters from any thread).
    ColleagueRoster& colleagues() { return m_colleagues; }

private:
    PendingGuiWork m_guiWork;
    std::atomic<quint64> m_login{0}; // written in the connection thread at each attach
    ColleagueRoster m_colleagues; // the handlers keep a reference from their construction on
};

} // namespace velmora
