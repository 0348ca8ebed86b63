#pragma once
// The XMPP client with the workgroup protocol core: the connection's plumbing and the
// families of chat sessions, visitors, records and evaluations. The agent-tool families
// derive the application's client from this one (see README.md).

#include "workgroup/core/EvaluationFamily.h"
#include "workgroup/core/FileOfferFamily.h"
#include "workgroup/core/IdentityFamily.h"
#include "workgroup/core/MessageRecordFamily.h"
#include "workgroup/core/SessionControlFamily.h"
#include "workgroup/core/TransferFamily.h"
#include "workgroup/core/VisitorDataFamily.h"
#include "workgroup/core/WorkgroupConnection.h"

#include <vector>

namespace velmora {

class CoreClient : public WorkgroupConnection,
                   public IdentityFamily,
                   public SessionControlFamily,
                   public TransferFamily,
                   public FileOfferFamily,
                   public VisitorDataFamily,
                   public MessageRecordFamily,
                   public EvaluationFamily {
public:
    // domains must outlive the client. Creates every core receiver.
    CoreClient(const gloox::JID& jid, const std::string& password, const WorkgroupDomains& domains, int port = -1);
    ~CoreClient() override;

    // The element rows of every core family (the stand-in answers from them).
    static std::vector<const std::vector<velmora::WorkgroupElement>*> elementFamilies();
    // Adds the rows of every core family to the element table, without a client.
    static void registerElements();

    // Attaches the application to every core interface that it implements.
    template <class Application>
    void registerCoreHandlers(Application* app)
    {
        registerIdentityHandlers(app);
        registerSessionControlHandlers(app);
        registerTransferHandlers(app);
        registerFileOfferHandlers(app);
        registerVisitorDataHandlers(app);
        registerMessageRecordHandlers(app);
        registerEvaluationHandlers(app);
    }
};

} // namespace velmora
