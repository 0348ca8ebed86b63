#pragma once
// The application's XMPP client: the workgroup protocol core with every agent-tool
// family mixed in. It offers every send and register operation of the protocol; the
// hub's connection thread creates one per login and attaches the application with
// registerHandlers.
//
// Like the library's client it belongs to one thread: create, send, receive and delete
// it in the connection thread only.

#include "workgroup/core/CoreClient.h"
#include "workgroup/tools/AccountFamily.h"
#include "workgroup/tools/CannedResponseFamily.h"
#include "workgroup/tools/ChatGroupFamily.h"
#include "workgroup/tools/CoopTaskFamily.h"
#include "workgroup/tools/KnowledgeBaseFamily.h"
#include "workgroup/tools/MonitorFamily.h"
#include "workgroup/tools/NoticeFamily.h"
#include "workgroup/tools/QualityCheckFamily.h"
#include "workgroup/tools/StatisticsFamily.h"

#include <vector>

namespace velmora {

class Client : public CoreClient,
               public CannedResponseFamily,
               public KnowledgeBaseFamily,
               public NoticeFamily,
               public ChatGroupFamily,
               public CoopTaskFamily,
               public QualityCheckFamily,
               public MonitorFamily,
               public StatisticsFamily,
               public AccountFamily {
public:
    // domains must outlive the client. Creates every receiver of the protocol.
    Client(const gloox::JID& jid, const std::string& password, const WorkgroupDomains& domains, int port = -1);
    ~Client() override;

    // The element rows of the agent-tool families (the core's are CoreClient::elementFamilies).
    static std::vector<const std::vector<velmora::WorkgroupElement>*> toolFamilies();
    // Adds the rows of every family, core and agent tools, to the element table, without a client.
    static void registerElements();

    // Attaches the application to every interface of the protocol that it implements.
    template <class Application>
    void registerHandlers(Application* app)
    {
        registerCoreHandlers(app);
        registerCannedResponseHandlers(app);
        registerKnowledgeBaseHandlers(app);
        registerNoticeHandlers(app);
        registerChatGroupHandlers(app);
        registerCoopTaskHandlers(app);
        registerQualityCheckHandlers(app);
        registerMonitorHandlers(app);
        registerStatisticsHandlers(app);
        registerAccountHandlers(app);
    }
};

} // namespace velmora
