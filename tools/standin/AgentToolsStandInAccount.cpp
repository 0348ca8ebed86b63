// The account changes of AgentToolsStandIn.

#include "AgentToolsStandIn.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <algorithm>

namespace standin {

using namespace gloox;

namespace {

    // Lets an agent change its own nickname, password, status or avatar. Each handler reads its
    // attributes from the request, refuses an unusable value, stores an accepted one in the
    // m_state.accounts entry keyed by userOf(r.from), and echoes it with result "success".
    // Indexing the map creates a missing entry, so no account has to exist beforehand. The
    // nickname and status stored here show up again in the chat group member list, and the status
    // also counts in monitorStats.
    const char* const kStatusWords[] = {"online",    "invisible", "leaveseat", "nonewcome",
                                        "outforeat", "havearest", "offline",   "quit"};

} // namespace

AgentToolsStandIn::Answers AgentToolsStandIn::changeNickname(const Stanza& r)
{
    const std::string nickname = attribute(r, "nickname");
    if (nickname.empty())
        return {refuse(r, "bad-request")};
    m_state.accounts[userOf(r.from)].nickname = nickname;
    return {reply(r, ExtWorkgroupChangeNickname, {{"nickname", nickname}, {"result", "success"}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::changePassword(const Stanza& r)
{
    // The entry comes into being here even if the request is then refused. While its password is
    // empty the oldpassword check is skipped; once one is stored, oldpassword has to match it
    // exactly.
    AgentAccount& account = m_state.accounts[userOf(r.from)];
    const std::string oldpassword = attribute(r, "oldpassword");
    const std::string newpassword = attribute(r, "newpassword");
    if (!account.password.empty() && oldpassword != account.password)
        return {refuse(r, "not-authorized")};
    if (newpassword.empty())
        return {refuse(r, "bad-request")};
    account.password = newpassword;
    return {reply(r, ExtWorkgroupChangePassword,
                  {{"oldpassword", oldpassword}, {"newpassword", newpassword}, {"result", "success"}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::changeStatus(const Stanza& r)
{
    const std::string status = attribute(r, "status");
    // Compares by content and case, so "offline" passes while "Offline" or an empty status is
    // refused.
    if (std::find(std::begin(kStatusWords), std::end(kStatusWords), status) == std::end(kStatusWords))
        return {refuse(r, "bad-request")};
    m_state.accounts[userOf(r.from)].status = status;
    return {reply(r, ExtWorkgroupChangeStatus, {{"status", status}, {"result", "success"}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::changeAvatar(const Stanza& r)
{
    const std::string avatar = attribute(r, "avatar");
    if (avatar.empty())
        return {refuse(r, "bad-request")};
    m_state.accounts[userOf(r.from)].avatar = avatar;
    return {reply(r, ExtWorkgroupChangeAvatar, {{"avatar", avatar}, {"result", "success"}})};
}

} // namespace standin
