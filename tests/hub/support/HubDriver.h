#pragma once
// Driving the application object in the hub's tests: its private slots are invoked by name,
// as the windows' signals would reach them, and waits keep the GUI thread's event loop running.

#include "HubTestMain.h"
#include "QueuedSpy.h"
#include "RigFixture.h"
#include "hub/GlooxClient.h"

#include <QtTest>

#include <functional>
#include <string>
#include <vector>

namespace hubtest {

// Invokes a slot of the application object by name, in the GUI thread, at once.
inline void invoke(const char* slot)
{
    QMetaObject::invokeMethod(&app(), slot, Qt::DirectConnection);
}

inline void setUnevaluatedCount(const QString& count)
{
    QMetaObject::invokeMethod(&app(), "slotUnevaluatedCount", Qt::DirectConnection, Q_ARG(QString, count));
}

// Signing in and out: the test kit's (LogIn.h).
inline void login(const QString& user, const QString& password)
{
    testkit::startLogIn(user, password);
}
using testkit::waitUntil;

// Logs the agent in and waits for the role signal: connected, identity known.
inline bool loginAndWaitForIdentity(const QString& user, const QString& password)
{
    return testkit::logIn(user, password, 10000);
}

// Logs out and waits until the connection thread has ended.
inline bool logoutAndWait()
{
    return testkit::logOut(10000);
}

// Waits (keeping the GUI thread's loop running) until the stand-in has received count
// stanzas matching after the sequence number `after`; returns them in arrival order.
inline std::vector<standin::Stanza> waitForStandIn(testsupport::RigFixture& rig, const standin::StanzaPredicate& match,
                                                   size_t count, long after = 0, int timeoutMs = 10000)
{
    std::vector<standin::Stanza> found;
    waitUntil(
        [&] {
            found.clear();
            for (const auto& s : rig.standIn().received(match))
                if (s.sequence > after)
                    found.push_back(s);
            return found.size() >= count;
        },
        timeoutMs);
    return found;
}

// The IQ requests (get and set) that a sender's JID made, after a sequence number.
inline standin::StanzaPredicate requestsFrom(const std::string& fullJid)
{
    return [fullJid](const standin::Stanza& s) {
        return s.kind == "iq" && (s.type == "get" || s.type == "set") && s.from == fullJid;
    };
}

// The requests of one login: those from the sender's JID from its identity query on (the
// first "query-workgroup" after the sequence number), so that late stanzas of an earlier
// connection of the same JID are not counted. Waits until count of them have arrived.
inline std::vector<standin::Stanza> waitForLoginRequests(testsupport::RigFixture& rig, const std::string& fullJid,
                                                         size_t count, long after, int timeoutMs = 10000)
{
    std::vector<standin::Stanza> found;
    waitUntil(
        [&] {
            found.clear();
            bool started = false;
            for (const auto& s : rig.standIn().received(requestsFrom(fullJid))) {
                if (s.sequence <= after)
                    continue;
                started = started || s.element == "query-workgroup";
                if (started)
                    found.push_back(s);
            }
            return found.size() >= count;
        },
        timeoutMs);
    return found;
}

// Logs the agent in and waits until the stand-in has every request of the login: the identity
// and roster queries, the status and the queries that follow the identity reply.
inline bool loginAndSettle(testsupport::RigFixture& rig, const QString& user, const QString& password)
{
    const long before = rig.standIn().lastSequence();
    login(user, password);
    return waitForLoginRequests(rig, rig.agentFullJid(user.toStdString()), 10, before).size() >= 10;
}

inline std::vector<std::string> elementNames(const std::vector<standin::Stanza>& stanzas)
{
    std::vector<std::string> names;
    for (const auto& s : stanzas)
        names.push_back(s.element);
    return names;
}

} // namespace hubtest
