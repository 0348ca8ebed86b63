#include "WorkgroupScenario.h"

#include "WorkgroupStandIn.h"

namespace standin {

// A const at namespace scope is local to its file by default; the extern declarations in the
// header make these two linkable from elsewhere.
const char* const kWorkgroupNamespace = "http://jabber.org/protocol/workgroup";
const char* const kWorkgroupRosterNamespace = "http://jabber.org/protocol/workgroup#roster";

namespace {
    std::string userOf(const std::string& jid)
    {
        const auto at = jid.find('@');
        return at == std::string::npos ? std::string() : jid.substr(0, at);
    }
} // namespace

// The result points into roster, so it holds only until that vector changes. Of two entries with
// the same user, the first wins.
const RosterAgent* WorkgroupScenario::agent(const std::string& user) const
{
    for (const auto& a : roster)
        if (a.user == user)
            return &a;
    return nullptr;
}

void installWorkgroupScenario(WorkgroupStandIn& standIn, const WorkgroupScenario& scenario)
{
    // The capture is by value, so later changes to the caller's scenario take effect only after
    // another install.
    standIn.setResponder("query-workgroup", [scenario](const Stanza& request) {
        const RosterAgent* asking = scenario.agent(userOf(request.from));
        // An asker missing from the roster still gets an identity, with role "0".
        const std::string role = asking ? asking->roleType : "0";
        return std::vector<std::string>{xml::result(request,
                                                    xml::itemElement("query-workgroup", kWorkgroupNamespace,
                                                                     {{"jid", scenario.workgroupJid},
                                                                      {"max_chats", scenario.maxChats},
                                                                      {"nickname", scenario.workgroupNickname},
                                                                      {"token", scenario.token},
                                                                      {"type", role}}))};
    });
    standIn.setResponder("query-roster2",
                         [scenario](const Stanza& request) { return rosterAnswer(request, scenario); });
}

std::vector<std::string> rosterAnswer(const Stanza& request, const WorkgroupScenario& scenario)
{
    std::vector<std::string> out;
    for (const auto& a : scenario.roster)
        out.push_back(xml::result(request,
                                  xml::itemElement("query-roster2", kWorkgroupNamespace,
                                                   {{"jid", a.user + "@" + scenario.xmppDomain},
                                                    {"presence", a.presence},
                                                    {"nickname", a.nickname},
                                                    {"avatarurl", a.avatarUrl},
                                                    {"roletype", a.roleType},
                                                    {"workgroupname", scenario.workgroupName},
                                                    {"workgroupnick", scenario.workgroupNickname}})));
    // With no colleagues, one empty query-roster2 goes out, so the request still gets a reply.
    if (out.empty())
        out.push_back(xml::result(request, xml::element("query-roster2", kWorkgroupNamespace, {})));
    return out;
}

} // namespace standin
