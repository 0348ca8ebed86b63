#pragma once
// The fake hub: the one application object of a test program on the hub's fake connection, no
// XMPP server at all. The program moves into a fresh working folder (the settings file
// "./user.ini" and the local store are relative to it), writes the fake server's domains there,
// builds the application object with the given parts (RecordingParts: no window, every call on
// the windows recorded) and runs the test object. The server answers the workgroup identity
// (workgroup "wg1@workgroup.xmpp.test", five chats, role "1"; answerIdentity changes it), every
// XMPP ping and the roster query (the agent's own entry, "Agent One"; answerRoster changes it);
// logIn (LogIn.h) signs in.
//
//   class MyTest : public QObject { ...
//       void initTestCase() { QVERIFY(testkit::logIn()); }
//       void sends() { ... QCOMPARE(testkit::sentSince(from, "<accept3"), ...); }
//   };
//   VELMORA_FAKE_HUB_TEST_MAIN(MyTest)

#include "FakeServer.h"
#include "RecordingParts.h"
#include "Screenshots.h"
#include "hub/SingleApplication.h"

#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

inline const char* const kWorkgroupNs = "http://jabber.org/protocol/workgroup";
inline const char* const kTagNs = "http://jabber.org/protocol/tag";

// The application installs the Chinese translation when it starts; the tests choose.
using testsupport::useLanguage;

// The application object, the fake server of its logins, and the recording parts (when the
// program runs with RecordingParts or parts derived from them).
SingleApplication& app();
hubtesting::FakeServer& server();
// Whether the program runs on the fake hub (not on the rig).
bool onFakeHub();
RecordingParts& parts();
// For programs that build the application object themselves (on the rig): the parts to return.
void useParts(RecordingParts* parts);

// Runs tests() with the application object on the fake connection; prepare, when given, runs
// once the application object exists (a false return ends the program with 2).
int runFakeHub(int argc, char** argv, std::unique_ptr<ApplicationParts> parts, const std::function<int()>& tests,
               const std::function<bool()>& prepare = {});

template <class TestObject>
int runFakeHubTest(int argc, char** argv, std::unique_ptr<ApplicationParts> parts = std::make_unique<RecordingParts>(),
                   const std::function<bool()>& prepare = {})
{
    return runFakeHub(
        argc, argv, std::move(parts),
        [&] {
            TestObject test;
            return QTest::qExec(&test, argc, argv);
        },
        prepare);
}

// --- What the server answers ----------------------------------------------------------------
// The identity reply to the agent's next logins: the workgroup JID, the chat limit and the role.
void answerIdentity(int maxChats = 5, int role = 1);

// One colleague as the workgroup service's roster names it (one IQ per colleague).
struct Colleague {
    std::string jid;
    std::string presence;
    std::string nickname;
    std::string avatarurl;
    std::string workgroupname = "wg1";
    std::string workgroupnick = "Support";
};
// As the answer to the roster query with this id, or pushed.
std::string rosterItem(const Colleague& colleague, const std::string& id = "roster");
// The roster query is answered with these colleagues, one IQ each (none: no answer). The agent
// is known on the connection, and visitors are answered, once the roster names it (or a while
// after the identity reply when it does not).
void answerRoster(const std::vector<Colleague>& colleagues);

// --- What the workstation sent ----------------------------------------------------------------
// Waits until the connection thread has written everything the GUI thread asked for so far: a
// marker request goes out after all of it.
bool settle();
// settle(), then the number of stanzas sent so far (a position for sentSince).
std::size_t mark();
// The stanzas sent from position `from` on that contain `text` (settle's markers left out).
std::vector<std::string> sentSince(std::size_t from, const std::string& text);
// The same, each with its id attribute replaced by "?".
std::vector<std::string> sentWithoutIds(std::size_t from, const std::string& text);

// The payload of an IQ (the element inside it), or the stanza itself when it is no IQ.
QString payloadOf(const std::string& stanza);
// The payloads of the IQ requests sent since position `from` (markers, pings and results left
// out), after everything asked for so far is on the wire.
QStringList requestsSince(std::size_t from);
// The whole stanzas sent since `from` that contain `text`, without their ids, after everything
// asked for so far is on the wire.
QStringList stanzasSince(std::size_t from, const std::string& text);

// --- What the server sends ----------------------------------------------------------------------
// A workgroup reply as the server sends it.
std::string workgroupResult(const std::string& payload, const std::string& from = "workgroup.xmpp.test");
// The same as the answer to the last request the workstation sent of the payload's element (its
// IQ id): a result that answers that very request.
std::string workgroupAnswer(const std::string& payload, const std::string& from = "workgroup.xmpp.test");
// Waits until the spy has seen `count` emissions and the widgets, which receive the hub's
// signals queued (they connected before the spy), have had them.
bool arrived(const QSignalSpy& spy, int count);
// Sends the server's stanza and waits until the hub emitted the signal the spy watches and the
// widgets have had it.
bool deliver(const std::string& stanza, QSignalSpy& spy);
// Waits until the connection thread has read everything the server sent so far (it answers a
// marker query of an unknown kind after the stanzas before it), then delivers the signals that
// reading posted to the GUI thread: what did not arrive by then is not coming.
bool readAll();

// Runs the event loop until the condition holds; false on timeout.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);
// Delivers the GUI thread's posted events (queued calls among them), then those they posted in
// turn, ten hand-ons deep, however busy the machine: what a fixed pause would leave to chance.
void runPostedEvents();

} // namespace testkit

#define VELMORA_FAKE_HUB_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return testkit::runFakeHubTest<TestObject>(argc, argv);                                                        \
    }
