// The chat groups and cooperation tasks of AgentToolsStandIn.

#include "AgentToolsStandIn.h"

#include "StanzaXml.h"

#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/tools/ChatGroupRoom.h"

#include <gloox/tag.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace standin {

using namespace gloox;

namespace {

    std::string bare(const std::string& jid)
    {
        // Without a slash, find returns npos and substr keeps the whole string.
        std::string b = jid.substr(0, jid.find('/'));
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        std::transform(b.begin(), b.end(), b.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return b;
    }

} // namespace

AgentToolsStandIn::Answers AgentToolsStandIn::createChatGroup(const Stanza& r)
{
    const std::string groupname = attribute(r, "groupname");
    const std::string invitee = bare(attribute(r, "inviteejid"));
    if (!velmora::isChatGroupName(groupname))
        return {refuse(r, "jid-malformed")};
    // Tested on the bare form, so an "@" that occurs only in the resource does not count.
    if (invitee.find('@') == std::string::npos)
        return {refuse(r, "bad-request")};
    auto group = std::find_if(m_state.chatGroups.begin(), m_state.chatGroups.end(),
                              [&](const ChatGroup& g) { return g.name == groupname; });
    // An existing name is no error: the request then just adds the invitee. The stored nickname
    // stays as it was, and the sender becomes a member only when the group is new.
    if (group == m_state.chatGroups.end()) {
        m_state.chatGroups.push_back(ChatGroup{groupname, attribute(r, "groupnickname"), {bare(r.from)}});
        // push_back may have moved the elements, so the iterator is taken afresh before it is used
        // below.
        group = std::prev(m_state.chatGroups.end());
    }
    // Inviting a member again adds no second entry, but the invitation is still sent.
    if (std::find(group->members.begin(), group->members.end(), invitee) == group->members.end())
        group->members.push_back(invitee);

    // The invitation carries the stored nickname, whereas the reply to the sender echoes the
    // requested one; the two differ when the group already existed under another nickname.
    velmora::WorkgroupPayload invite(ExtWorkgroupChatGroupInvite);
    invite.setField("inviterjid", bare(r.from));
    invite.setField("groupname", group->name);
    invite.setField("groupnickname", group->nickname);
    // Takes ownership of the tag, which has to live until its XML is copied into the answer below.
    const std::unique_ptr<Tag> inviteTag(invite.replyTag());
    return {reply(r, ExtWorkgroupCreateChatGroup,
                  {{"inviteejid", attribute(r, "inviteejid")},
                   {"groupname", groupname},
                   {"groupnickname", attribute(r, "groupnickname")},
                   {"result", "success"}}),
            xml::iq("result", r.to, invitee + "/" + m_state.agentResource, inviteTag->xml())};
}

AgentToolsStandIn::Answers AgentToolsStandIn::chatGroupMembers(const Stanza& r)
{
    const std::string groupname = attribute(r, "groupname");
    const auto group = std::find_if(m_state.chatGroups.begin(), m_state.chatGroups.end(),
                                    [&](const ChatGroup& g) { return g.name == groupname; });
    if (group == m_state.chatGroups.end())
        return {refuse(r, "item-not-found")};
    Answers out;
    for (const std::string& member : group->members) {
        const auto account = m_state.accounts.find(userOf(member));
        const bool known = account != m_state.accounts.end();
        // A member without an account entry is shown as online with an empty nickname. Of the
        // stored words only "offline" and "quit" are reported as offline, so "invisible" or
        // "leaveseat" still reads "online".
        const std::string status = known ? account->second.status : "online";
        out.push_back(reply(r, ExtWorkgroupChatGroupMembers,
                            {{"groupname", groupname},
                             {"userjid", member},
                             {"nickname", known ? account->second.nickname : ""},
                             {"onlinestatus", status == "offline" || status == "quit" ? "offline" : "online"}}));
    }
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::chatGroupQuery(const Stanza& r)
{
    const std::string self = bare(r.from);
    Answers out;
    for (const ChatGroup& g : m_state.chatGroups) {
        if (std::find(g.members.begin(), g.members.end(), self) != g.members.end())
            out.push_back(reply(r, ExtWorkgroupChatGroupQuery, {{"groupname", g.name}, {"groupnickname", g.nickname}}));
    }
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::chatGroupDelete(const Stanza& r)
{
    const std::string groupname = attribute(r, "groupname");
    auto& groups = m_state.chatGroups;
    const auto group =
        std::find_if(groups.begin(), groups.end(), [&](const ChatGroup& g) { return g.name == groupname; });
    if (group == groups.end())
        return {refuse(r, "item-not-found")};
    // Any member may delete the group, not just the one who created it. Stored members are already
    // in bare form, so the sender has to be reduced the same way.
    if (std::find(group->members.begin(), group->members.end(), bare(r.from)) == group->members.end())
        return {refuse(r, "forbidden")};
    groups.erase(group);
    return {emptyResult(r)};
}

AgentToolsStandIn::Answers AgentToolsStandIn::coopTaskAdd(const Stanza& r)
{
    // Either attribute is enough; the request is refused only when both are empty.
    if (attribute(r, "description").empty() && attribute(r, "questiontype").empty())
        return {refuse(r, "bad-request")};
    const CoopTask task{newId(), userOf(r.from), {}, r.attributes};
    m_state.coopTasks.push_back(task);
    tasksChanged();
    return {reply(r, ExtWorkgroupCoopTaskAdd, {{"id", task.id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::coopTaskAnswer(const Stanza& r)
{
    const std::string id = attribute(r, "id");
    for (CoopTask& task : m_state.coopTasks) {
        if (task.id != id)
            continue;
        // A later answer replaces an earlier one, and the listener is told each time.
        task.answer = attribute(r, "answer");
        tasksChanged();
        return {reply(r, ExtWorkgroupCoopTaskAnswer, {{"id", id}})};
    }
    return {refuse(r, "item-not-found")};
}

void AgentToolsStandIn::tasksChanged() const
{
    // The listener is optional. It runs synchronously and gets the full list, not just the changed
    // task.
    if (m_taskListener)
        m_taskListener(m_state.coopTasks);
}

} // namespace standin
