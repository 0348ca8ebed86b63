#pragma once
// What the internal collaboration's tests over the hub's fake connection share: logging in,
// the workgroup service's roster and chat-group stanzas as literal XML, and waiting until the
// hub has handed them to the widgets.

#include "support/FakeHubTestMain.h"
#include "support/HubDriver.h"

#include <QSignalSpy>

#include <string>
#include <vector>

namespace collabtest {

using hubtest::app;
using hubtest::server;
using hubtest::waitUntil;

inline const std::string kWorkgroupNs = "http://jabber.org/protocol/workgroup";

// A text of the widgets as they show it: the application object installs the Chinese translation.
inline QString shown(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// Logs agent1 in (role "1") and waits for the identity reply.
inline bool logIn()
{
    QSignalSpy role(&app(), &SingleApplication::signalRoleType);
    QMetaObject::invokeMethod(&app(), "slotLogin", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("agent1")),
                              Q_ARG(QString, QStringLiteral("secret")));
    return role.count() > 0 || role.wait(10000);
}

// One roster item as the workgroup service answers it (one IQ per colleague).
struct Colleague {
    std::string jid;
    std::string presence;
    std::string nickname;
    std::string avatarurl;
    std::string workgroupname = "wg1";
    std::string workgroupnick = "Support";
};

inline std::string rosterAnswer(const Colleague& c)
{
    return "<iq type='result' id='roster' from='workgroup.xmpp.test'><query-roster2 xmlns='" + kWorkgroupNs +
        "'><item jid='" + c.jid + "' presence='" + c.presence + "' nickname='" + c.nickname + "' avatarurl='" +
        c.avatarurl + "' roletype='0' workgroupname='" + c.workgroupname + "' workgroupnick='" + c.workgroupnick +
        "'/></query-roster2></iq>";
}

// Sends the roster items and waits until the hub has signalled each.
inline bool deliverRoster(const std::vector<Colleague>& colleagues)
{
    QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
    for (const Colleague& c : colleagues)
        server().send(rosterAnswer(c));
    return waitUntil([&] { return roster.count() == int(colleagues.size()); });
}

// A colleague's chat message (thread "agent"), as the server relays it.
inline std::string colleagueMessage(const std::string& from, const std::string& body)
{
    return "<message from='" + from + "' to='agent1@xmpp.test/pc' type='chat' id='m" + std::to_string(body.size()) +
        "'><thread>agent</thread><body>" + body + "</body></message>";
}

inline bool deliverColleagueMessages(const std::vector<std::pair<std::string, std::string>>& messages)
{
    QSignalSpy received(&app(), &SingleApplication::signalInternalMessageReceived);
    for (const auto& [from, body] : messages)
        server().send(colleagueMessage(from, body));
    return waitUntil([&] { return received.count() == int(messages.size()); });
}

// The service's invitation into a chat group (the hub joins its room and signals it).
inline bool deliverInvitation(const std::string& groupname, const std::string& groupnickname)
{
    QSignalSpy invited(&app(), &SingleApplication::signalChatGroupInvite);
    server().send("<iq type='result' id='inv' from='workgroup.xmpp.test'><chatgroup-invite xmlns='" + kWorkgroupNs +
                  "' inviterjid='agent2@xmpp.test' groupname='" + groupname + "' groupnickname='" + groupnickname +
                  "'/></iq>");
    return waitUntil([&] { return invited.count() == 1; });
}

// A message of a room's occupant, live.
inline std::string roomMessage(const std::string& room, const std::string& nick, const std::string& body)
{
    return "<message from='" + room + "@conference.xmpp.test/" + nick +
        "' to='agent1@xmpp.test/pc' type='groupchat' id='g" + std::to_string(body.size()) + "'><body>" + body +
        "</body></message>";
}

// The stanzas sent from position `from` on that contain `text`, without their ids.
inline std::vector<std::string> sentSince(std::size_t from, const std::string& text)
{
    std::vector<std::string> matching;
    const std::vector<std::string> all = server().sent();
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i].find(text) != std::string::npos)
            matching.push_back(hubtesting::FakeServer::withoutId(all[i]));
    return matching;
}

} // namespace collabtest
