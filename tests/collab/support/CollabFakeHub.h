#pragma once
// What the internal collaboration's tests on the test kit's fake hub share besides the kit: the
// workgroup service's roster and chat-group stanzas as literal XML, and waiting until the hub has
// handed them to the widgets.

#include "FakeHub.h"
#include "LogIn.h"

#include <QSignalSpy>

#include <string>
#include <vector>

namespace collabtest {

using namespace testkit;

// A text of the widgets as they show it: the application object installs the Chinese translation.
inline QString shown(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

// Sends the roster items and waits until the hub has signalled each (other roster answers
// meanwhile, such as the server's answer to a roster query of the hub, are not counted).
inline bool deliverRoster(const std::vector<Colleague>& colleagues)
{
    QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
    QStringList expected;
    for (const Colleague& c : colleagues) {
        expected << QString::fromStdString(c.jid).toLower();
        server().send(rosterItem(c));
    }
    return waitUntil([&] {
        QStringList waiting = expected;
        for (const QList<QVariant>& arguments : roster)
            waiting.removeOne(arguments.at(0).toString().toLower());
        return waiting.isEmpty();
    });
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
    server().send("<iq type='result' id='inv' from='workgroup.xmpp.test'><chatgroup-invite xmlns='" +
                  std::string(kWorkgroupNs) + "' inviterjid='agent2@xmpp.test' groupname='" + groupname +
                  "' groupnickname='" + groupnickname + "'/></iq>");
    return waitUntil([&] { return invited.count() == 1; });
}

// A message of a room's occupant, live.
inline std::string roomMessage(const std::string& room, const std::string& nick, const std::string& body)
{
    return "<message from='" + room + "@conference.xmpp.test/" + nick +
        "' to='agent1@xmpp.test/pc' type='groupchat' id='g" + std::to_string(body.size()) + "'><body>" + body +
        "</body></message>";
}

} // namespace collabtest
