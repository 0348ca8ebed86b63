/*
 * Implements the monitoring requests and connects their replies to handlers. The element rows
 * describe each operation's name, fields and IQ type; the constructor adds them to the shared
 * table and creates one receiver per operation. A send method passes the extension type, the
 * address and the field values to the connection, and returns the string the connection gives
 * back. Replies come in through the receivers, to which the register methods attach the
 * application's handlers.
 */
#include "workgroup/tools/MonitorFamily.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"

#include <gloox/gloox.h>

namespace velmora {

using namespace gloox;

// The list is a function-local static: it is built once, on the first call, and the returned
// reference stays valid until the program ends.
const std::vector<velmora::WorkgroupElement>& MonitorFamily::elements()
{
    // The two reading operations are declared with IQ::Get, and the three that act on a chat with
    // IQ::Set. The field names here must match the keys used in the send methods below.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtWorkgroupMonitorCurrentChats, "monitor-currentchats", XMLNS_WORKGROUP)
            .fields({"workgroupname", "workgroupnickname", "userjid", "chatsessionid", "agentname", "agentnickname"})
            .bareRequest(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMonitorStats, "monitor-stats", XMLNS_WORKGROUP)
            .fields({"queuing", "chatting", "online", "offline"})
            .request(IQ::Get)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMonitorJoin, "monitor-join", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "status"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMonitorStop, "monitor-stop", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "status"})
            .request(IQ::Set)
            .reply(),
        velmora::WorkgroupElement(ExtWorkgroupMonitorSendMessage, "monitor-sendmessage", XMLNS_WORKGROUP)
            .fields({"chatsessionid", "content"})
            .request(IQ::Set)
            .reply(),
    };
    return rows;
}

// The pointer is dereferenced at once, so it must not be null. The connection is not owned and
// must outlive every send made through this object.
MonitorFamily::MonitorFamily(WorkgroupConnection* connection) : m_wg(*connection)
{
    // The rows go in before the receivers are created, so the table already knows the family's
    // elements when the receivers start working with the connection.
    velmora::WorkgroupElementTable::instance().add(elements());
    m_workgroupMonitorCurrentChats = std::make_unique<WorkgroupMonitorCurrentChats>(connection);
    m_workgroupMonitorStats = std::make_unique<WorkgroupMonitorStats>(connection);
    m_workgroupMonitorJoin = std::make_unique<WorkgroupMonitorJoin>(connection);
    m_workgroupMonitorStop = std::make_unique<WorkgroupMonitorStop>(connection);
    m_workgroupMonitorSendMessage = std::make_unique<WorkgroupMonitorSendMessage>(connection);
}

MonitorFamily::~MonitorFamily() = default;

// Needs no field values; the address alone selects whose chats are asked for.
std::string MonitorFamily::sendWorkgroupMonitorCurrentChats(const std::string& to)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMonitorCurrentChats, to);
}

std::string MonitorFamily::sendWorkgroupMonitorStats(const std::string& to)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMonitorStats, to);
}

// Sends only the session id. The row's second field, status, is not filled in by the request.
std::string MonitorFamily::sendWorkgroupMonitorJoin(const std::string& to, const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMonitorJoin, to, {{"chatsessionid", chatsessionid}});
}

std::string MonitorFamily::sendWorkgroupMonitorStop(const std::string& to, const std::string& chatsessionid)
{
    return m_wg.sendWorkgroup(ExtWorkgroupMonitorStop, to, {{"chatsessionid", chatsessionid}});
}

std::string MonitorFamily::sendWorkgroupMonitorSendMessage(const std::string& to, const std::string& chatsessionid,
                                                           const std::string& content)
{
    // Both values are passed on as given; an empty content or session id is not rejected here.
    return m_wg.sendWorkgroup(ExtWorkgroupMonitorSendMessage, to,
                              {{"chatsessionid", chatsessionid}, {"content", content}});
}

// Can be called right after construction, since the receiver exists for the whole life of the
// family. The handler pointer goes straight to the receiver, and no copy is kept here.
void MonitorFamily::registerWorkgroupMonitorCurrentChatsHandler(WorkgroupMonitorCurrentChatsHandler* handler)
{
    m_workgroupMonitorCurrentChats->registerHandler(handler);
}

void MonitorFamily::registerWorkgroupMonitorStatsHandler(WorkgroupMonitorStatsHandler* handler)
{
    m_workgroupMonitorStats->registerHandler(handler);
}

void MonitorFamily::registerWorkgroupMonitorJoinHandler(WorkgroupMonitorJoinHandler* handler)
{
    m_workgroupMonitorJoin->registerHandler(handler);
}

void MonitorFamily::registerWorkgroupMonitorStopHandler(WorkgroupMonitorStopHandler* handler)
{
    m_workgroupMonitorStop->registerHandler(handler);
}

void MonitorFamily::registerWorkgroupMonitorSendMessageHandler(WorkgroupMonitorSendMessageHandler* handler)
{
    m_workgroupMonitorSendMessage->registerHandler(handler);
}

} // namespace velmora
