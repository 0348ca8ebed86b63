/*
 * Logs a real client in to the test server and records what its core handlers are called with. The
 * members build on each other in declaration order: the domains feed the client, and the
 * connection drives the client. A test logs in, sends requests, then calls settle() to collect the
 * calls those requests caused.
 */
#include "RigCoreClient.h"

#include "ProsodyServer.h"

namespace wgtest {

RigCoreClient::RigCoreClient(const rig::ProsodyServer& server, const std::string& user)
    : m_domains(server.componentDomain("workgroup"), server.componentDomain("tag"))
    , m_client(std::make_unique<velmora::CoreClient>(gloox::JID(server.jid(user) + "/pc"), server.password(user),
                                                     m_domains, server.clientPort()))
    , m_connection(*m_client, server)
{
    m_client->registerCoreHandlers(&m_recorder);
}

RigCoreClient::~RigCoreClient()
{
    // Runs before the members are destroyed, while client and recorder still exist.
    m_connection.logout();
}

std::vector<std::string> RigCoreClient::settle(const std::string& workgroupJid)
{
    // One question to each service component: each answers in order, so once both
    // answers are in, every earlier reply of either has arrived.
    const std::string mark = "settled-" + std::to_string(++m_settled);
    m_client->sendWorkgroupPingWeb(workgroupJid, mark);
    m_client->sendWorkgroupUserTag(mark);
    const std::string workgroupMark = "handleWorkgroupPingWebResult(" + workgroupJid + "|" + mark + ")";
    const std::string tagMark = "handleWorkgroupUserTagResult(" + mark + "|";
    // The tag answer has further text after the mark, so only its beginning is compared.
    const auto isMark = [&](const std::string& call) { return call == workgroupMark || call.rfind(tagMark, 0) == 0; };
    const bool arrived = waitUntil([&] {
        int marks = 0;
        for (const std::string& call : m_recorder.calls())
            marks += isMark(call) ? 1 : 0;
        return marks == 2;
    });
    std::vector<std::string> calls;
    for (const std::string& call : m_recorder.takeCalls()) {
        if (!isMark(call))
            calls.push_back(call);
    }
    // A timeout shows up as an extra entry, so a comparison with the expected calls fails visibly.
    if (!arrived)
        calls.push_back("(no answer to " + mark + ")");
    return calls;
}

} // namespace wgtest
