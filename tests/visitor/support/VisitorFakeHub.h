#pragma once
// What the visitor pane's tests over the hub's fake connection share: logging in, waiting until
// the requests the widgets made are on the wire, the requests as literal XML, and the server's
// replies as literal stanzas.

#include "Screenshots.h"
#include "support/FakeHubTestMain.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTranslator>

#include <string>
#include <vector>

namespace visitortest {

using hubtest::app;
using hubtest::server;

inline const char* const kWorkgroupNs = "http://jabber.org/protocol/workgroup";
inline const char* const kTagNs = "http://jabber.org/protocol/tag";

// Logs the agent in and waits for the workgroup identity.
inline bool logIn()
{
    if (app().workgroupJid() == QLatin1String("wg1@workgroup.xmpp.test"))
        return true;
    QSignalSpy role(&app(), &SingleApplication::signalRoleType);
    QMetaObject::invokeMethod(&app(), "slotLogin", Qt::DirectConnection, Q_ARG(QString, QStringLiteral("agent1")),
                              Q_ARG(QString, QStringLiteral("secret")));
    return role.wait(10000);
}

// The application installs the Chinese translation when it starts; the tests choose.
using testsupport::useLanguage;

// Waits until the connection thread has written everything asked for so far: a marker request
// goes out after all of it.
inline bool settle()
{
    static int marker = 0;
    const std::string name = "settle-" + std::to_string(++marker) + "@marker.test";
    app().sendWorkgroupPingWeb(QString::fromStdString(name));
    return !server().waitForSent("fulljid='" + name + "'").empty();
}

inline std::size_t mark()
{
    settle();
    return server().sent().size();
}

// The payload of an IQ (the element inside it), or the stanza itself when it is no IQ.
inline QString payloadOf(const std::string& stanza)
{
    const QString text = QString::fromStdString(stanza);
    if (!text.startsWith(QLatin1String("<iq")))
        return text;
    const int start = text.indexOf(QLatin1Char('>')) + 1;
    const int end = text.lastIndexOf(QLatin1String("</iq>"));
    return end < start ? QString() : text.mid(start, end - start);
}

// The payloads of the IQs sent since position `from` (markers and pings left out), after
// everything asked for so far is on the wire.
inline QStringList requestsSince(std::size_t from)
{
    settle();
    QStringList found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const std::string& stanza = sent[i];
        if (stanza.rfind("<iq", 0) != 0 || stanza.find("@marker.test") != std::string::npos ||
            stanza.find("urn:xmpp:ping") != std::string::npos || stanza.find("type='result'") != std::string::npos)
            continue;
        found << payloadOf(stanza);
    }
    return found;
}

// The whole stanzas sent since `from` that contain `text`, without their ids.
inline QStringList stanzasSince(std::size_t from, const std::string& text)
{
    settle();
    QStringList found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i)
        if (sent[i].find(text) != std::string::npos)
            found << QString::fromStdString(hubtesting::FakeServer::withoutId(sent[i]));
    return found;
}

// A workgroup reply as the server sends it.
inline std::string workgroupResult(const std::string& payload, const std::string& from = "workgroup.xmpp.test")
{
    return "<iq type='result' id='push-1' from='" + from + "' to='agent1@xmpp.test/pc'>" + payload + "</iq>";
}

// Waits until the spy has seen `count` emissions and the widgets, which receive the hub's
// signals queued (they connected before the spy), have had them.
inline bool arrived(const QSignalSpy& spy, int count)
{
    for (int waited = 0; spy.count() < count && waited < 250; ++waited)
        QTest::qWait(20);
    QCoreApplication::processEvents();
    return spy.count() >= count;
}

// Sends the server's stanza and waits until the hub emitted the signal the spy watches and the
// widgets have had it.
inline bool deliver(const std::string& stanza, QSignalSpy& spy)
{
    const int before = spy.count();
    server().send(stanza);
    return arrived(spy, before + 1);
}

} // namespace visitortest
