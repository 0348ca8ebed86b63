// The workgroup request methods of the connection thread: each converts its arguments to the
// library's UTF-8 strings in the caller's thread and posts the family's send operation.
#include "hub/GlooxClient.h"

namespace {
// Each request converts through this one helper, so their strings all share one encoding. The
// result owns its bytes and no longer depends on the QString.
std::string utf8(const QString& text)
{
    return text.toStdString();
}
} // namespace

// The reply stands in the silent list of HubHandlerList.h, so that list emits no result signal for
// a status change.
void GlooxClient::sendWorkgroupChangeStatus(const QString& to, const QString& status)
{
    // Each init-capture reads the parameter of the same name and stores a converted copy, so the
    // work can run after this method has returned and the caller's strings are gone. The first
    // argument is still the QString itself.
    postRequest(to, [to = utf8(to), status = utf8(status)](wg::Client& c) { c.sendWorkgroupChangeStatus(to, status); },
        "change-status");
}

void GlooxClient::sendWorkgroupQuit(const QString& to)
{
    postRequest(to, [to = utf8(to)](wg::Client& c) { c.sendWorkgroupQuit(to); }, "quit");
}

void GlooxClient::sendWorkgroupMessageReceived(const QString& to, const QString& userjid, const QString& msgpacketid)
{
    postRequest(to,
        [to = utf8(to), userjid = utf8(userjid), id = utf8(msgpacketid)](wg::Client& c) {
            c.sendWorkgroupMessageReceived(to, userjid, id);
        },
        "message-ack");
}

void GlooxClient::sendWorkgroupHistoryConversation(const QString& to, const QString& fromindex)
{
    postRequest(to,
        [to = utf8(to), fromindex = utf8(fromindex)](wg::Client& c) { c.sendWorkgroupHistoryConversation(to, fromindex); },
        "history-conversation2");
}

// The answer comes back through signalHistoryConversationReceivedCount, which carries the count as
// text, without the sender.
void GlooxClient::sendWorkgroupHistoryConversationCount(const QString& to)
{
    postRequest(to, [to = utf8(to)](wg::Client& c) { c.sendWorkgroupHistoryConversationCount(to); },
        "history-conversation-count");
}

void GlooxClient::sendWorkgroupQueryCUWCategory(const QString& to)
{
    postRequest(to, [to = utf8(to)](wg::Client& c) { c.sendWorkgroupQueryCUWCategory(to); }, "query-category");
}

void GlooxClient::sendWorkgroupChatGroupQuery(const QString& to)
{
    postRequest(to, [to = utf8(to)](wg::Client& c) { c.sendWorkgroupChatGroupQuery(to); }, "chatgroup-query");
}

void GlooxClient::sendWorkgroupKnowledgeHumanQuery(const QString& to, const QString& parentid)
{
    postRequest(to,
        [to = utf8(to), parentid = utf8(parentid)](wg::Client& c) { c.sendWorkgroupKnowledgeHumanQuery(to, parentid); },
        "knowledgehuman-query");
}

// The answer's signal, signalChatSessionSubjectQueryResults, gives id before parentid, the reverse
// of signalKnowledgeHumanQueryResults for the otherwise similar request above.
void GlooxClient::sendWorkgroupChatSessionSubjectQuery(const QString& to, const QString& parentid)
{
    postRequest(to,
        [to = utf8(to), parentid = utf8(parentid)](wg::Client& c) { c.sendWorkgroupChatSessionSubjectQuery(to, parentid); },
        "chatsessionsubject-query");
}

void GlooxClient::sendWorkgroupKnowledgeFileQuery(const QString& to)
{
    postRequest(to, [to = utf8(to)](wg::Client& c) { c.sendWorkgroupKnowledgeFileQuery(to); }, "knowledgefile-query");
}
