#include "AgentToolsStandIn.h"

#include "StanzaXml.h"
#include "WorkgroupStandIn.h"

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/tools/Client.h"

#include <gloox/tag.h>

#include <ctime>
#include <memory>

namespace standin {
namespace {

    // localtime_r fills a local struct, unlike localtime, whose static result could be overwritten
    // by another thread. The text is 19 characters long and fits the buffer.
    std::string localTime()
    {
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
        return text;
    }

} // namespace

AgentToolsStandIn::AgentToolsStandIn(WorkgroupStandIn& standIn, AgentToolsState initial)
    : m_standIn(standIn)
    , m_state(std::move(initial))
    , m_clock(localTime)
{
    velmora::Client::registerElements();
}

AgentToolsStandIn::~AgentToolsStandIn() = default;

const std::vector<std::pair<std::string, AgentToolsStandIn::Answer>>& AgentToolsStandIn::answers()
{
    using S = AgentToolsStandIn;
    // Built once, on first use, and shared by all instances. install(), uninstall() and elements()
    // all read it, so a new request element needs only a row here and its member function. The row
    // order is the order elements() reports.
    static const std::vector<std::pair<std::string, Answer>> table = {
        {"query-category", &S::queryCategory},
        {"query-category-items", &S::queryCategoryItems},
        {"add-category", &S::addCategory},
        {"update-category", &S::updateCategory},
        {"delete-category", &S::deleteCategory},
        {"add-category-item", &S::addCategoryItem},
        {"update-category-item", &S::updateCategoryItem},
        {"delete-category-item", &S::deleteCategoryItem},
        {"knowledgehuman-add", &S::humanAdd},
        {"knowledgehuman-update", &S::humanUpdate},
        {"knowledgehuman-delete", &S::humanDelete},
        {"knowledgehuman-query", &S::humanQuery},
        {"knowledgerobot-add", &S::robotAdd},
        {"knowledgerobot-update", &S::robotUpdate},
        {"knowledgerobot-delete", &S::robotDelete},
        {"knowledgerobot-query", &S::robotQuery},
        {"knowledgefile-add", &S::knowledgeFileAdd},
        {"knowledgefile-delete", &S::knowledgeFileDelete},
        {"knowledgefile-query", &S::knowledgeFileQuery},
        {"notice-all", &S::noticeAll},
        {"notice-group", &S::noticeGroup},
        {"notice-agent", &S::noticeAgent},
        {"notice-save", &S::noticeSave},
        {"notice-update", &S::noticeUpdate},
        {"notice-send", &S::noticeSend},
        {"notice-delete", &S::noticeDelete},
        {"noticefile-add", &S::noticeFileAdd},
        {"noticefile-save", &S::noticeFileSave},
        {"noticefile-delete", &S::noticeFileDelete},
        {"noticefile-query", &S::noticeFileQuery},
        {"create-chatgroup", &S::createChatGroup},
        {"chatgroup-members", &S::chatGroupMembers},
        {"chatgroup-query", &S::chatGroupQuery},
        {"chatgroup-delete", &S::chatGroupDelete},
        {"cooptask-add", &S::coopTaskAdd},
        {"cooptask-answer", &S::coopTaskAnswer},
        {"qualitycheck-submit", &S::qualityCheckSubmit},
        {"qualitycheck-query", &S::qualityCheckQuery},
        {"qualityrecheck-query", &S::qualityReCheckQuery},
        {"qualitycheck-complain", &S::qualityCheckComplain},
        {"monitor-currentchats", &S::monitorCurrentChats},
        {"monitor-stats", &S::monitorStats},
        {"monitor-join", &S::monitorJoin},
        {"monitor-stop", &S::monitorStop},
        {"monitor-sendmessage", &S::monitorSendMessage},
        {"rank", &S::agentRank},
        {"stats", &S::visitorStats},
        {"change-nickname", &S::changeNickname},
        {"change-password", &S::changePassword},
        {"change-status", &S::changeStatus},
        {"change-avatar", &S::changeAvatar},
    };
    return table;
}

std::vector<std::string> AgentToolsStandIn::elements()
{
    std::vector<std::string> names;
    for (const auto& [name, answer] : answers())
        names.push_back(name);
    return names;
}

void AgentToolsStandIn::install()
{
    for (const auto& [name, answer] : answers()) {
        // The init-capture copies the member pointer into the responder, which outlives this loop.
        // Capturing the name plainly would not do, since C++17 does not allow a structured binding
        // to be captured that way.
        m_standIn.setResponder(name, [this, answer = answer](const Stanza& request) {
            // Held for the whole answer, so a request sees and changes the state as one step. The
            // mutex is not recursive: an answer must not call state(), update() or another
            // function that locks.
            std::lock_guard<std::mutex> lock(m_mutex);
            return (this->*answer)(request);
        });
    }
}

void AgentToolsStandIn::uninstall()
{
    for (const auto& [name, answer] : answers())
        m_standIn.removeResponder(name);
}

AgentToolsState AgentToolsStandIn::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made before the lock is released, so the caller can read it at leisure, but
    // changing it does not affect the service.
    return m_state;
}

void AgentToolsStandIn::update(const std::function<void(AgentToolsState&)>& change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Runs under the lock, so the change must not call back into this object's locking functions,
    // or it would deadlock.
    change(m_state);
}

void AgentToolsStandIn::setClock(std::function<std::string()> clock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_clock = std::move(clock);
}

void AgentToolsStandIn::setTaskListener(std::function<void(const std::vector<CoopTask>&)> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_taskListener = std::move(listener);
}

std::string AgentToolsStandIn::reply(const Stanza& request, int ext, const Values& values)
{
    // ext selects the payload type whose fields are then set by name. The tag made from it belongs
    // to the caller, hence the unique_ptr, and is turned into text before it is freed.
    velmora::WorkgroupPayload payload(ext);
    for (const auto& [field, value] : values)
        payload.setField(field, value);
    const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
    return xml::result(request, tag->xml());
}

std::string AgentToolsStandIn::emptyResult(const Stanza& request)
{
    return xml::result(request);
}

std::string AgentToolsStandIn::refuse(const Stanza& request, const std::string& condition)
{
    // In XMPP the type "wait" invites a later retry and "cancel" does not: "internal-server-error"
    // gives the first, "forbidden" the second.
    return xml::error(request, condition, condition == "internal-server-error" ? "wait" : "cancel");
}

std::string AgentToolsStandIn::attribute(const Stanza& request, const std::string& name)
{
    const auto it = request.attributes.find(name);
    // A missing attribute and an empty one look the same to the caller.
    return it == request.attributes.end() ? std::string() : it->second;
}

std::string AgentToolsStandIn::userOf(const std::string& jid)
{
    const auto at = jid.find('@');
    // "anna@host/desk" gives "anna"; a JID without an @, such as a bare domain, gives an empty
    // string.
    return at == std::string::npos ? std::string() : jid.substr(0, at);
}

std::string AgentToolsStandIn::bareJidOf(const std::string& user) const
{
    return user + "@" + m_state.xmppDomain;
}

std::string AgentToolsStandIn::newId()
{
    // The counter lives in the state, so a copy from state() carries it along. With nextId at 100
    // this returns "100" and leaves 101.
    return std::to_string(m_state.nextId++);
}

} // namespace standin
