/*
 * Runs the real application against an in-process fake server and gives tests the means to script
 * answers, push stanzas and look at what was sent. runFakeHub owns the set-up: server(), parts()
 * and app() are usable only while its tests or prepare function run. A typical test takes a
 * position with mark(), acts, and reads what was sent from that position on. Because work passes
 * through other threads and the event queue, the helpers synchronise by sending a uniquely named
 * marker and waiting until it shows up in the sent list.
 */
#include "FakeHub.h"

#include "FakeConnectionFactory.h"
#include "hub/HubCallbacks.h"
#include "storage/DatabaseManager.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace testkit {
namespace {

    std::shared_ptr<hubtesting::FakeServer> g_server;
    // Not owned: the application holds the parts, and this is null when they are of another type
    // than RecordingParts.
    RecordingParts* g_parts = nullptr;

    // Shared by all markers, so that the functions listing sent stanzas can leave them out by this
    // one text.
    const char kMarkerDomain[] = "@marker.test";

} // namespace

SingleApplication& app()
{
    return *appInstance();
}

hubtesting::FakeServer& server()
{
    return *g_server;
}

bool onFakeHub()
{
    return g_server != nullptr;
}

RecordingParts& parts()
{
    return *g_parts;
}

void useParts(RecordingParts* parts)
{
    g_parts = parts;
}

// Returns what the tests return, or 2 when the folder, the user file or the prepare step fails.
// The working directory is the temporary folder, so relative paths land there.
int runFakeHub(int argc, char** argv, std::unique_ptr<ApplicationParts> parts, const std::function<int()>& tests,
               const std::function<bool()>& prepare)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    g_server = std::make_shared<hubtesting::FakeServer>();
    if (g_server->writeUserIni(folder.path().toStdString()).empty())
        return 2;
    // Has to come before the move below, which leaves the unique_ptr empty.
    g_parts = dynamic_cast<RecordingParts*>(parts.get());
    int result = 0;
    {
        // The inner scope destroys the application first, while the server and g_parts are still
        // set for whatever its shutdown uses.
        SingleApplication application(argc, argv, std::move(parts),
                                      std::make_unique<hubtesting::FakeConnectionFactory>(g_server));
        application.setAttribute(Qt::AA_Use96Dpi, true);
        result = !prepare || prepare() ? tests() : 2;
    }
    g_parts = nullptr;
    g_server.reset();
    return result;
}

void answerIdentity(int maxChats, int role)
{
    server().setAnswer("<query-workgroup",
                       "<iq type='result' id='{id}' from='" + server().workgroupDomain() +
                           "'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'><item jid='" +
                           server().workgroupJid() + "' max_chats='" + std::to_string(maxChats) +
                           "' nickname='Support' token='t0k' type='" + std::to_string(role) +
                           "'/></query-workgroup></iq>");
}

std::string rosterItem(const Colleague& c, const std::string& id)
{
    return "<iq type='result' id='" + id + "' from='" + server().workgroupDomain() +
        "'><query-roster2 xmlns='http://jabber.org/protocol/workgroup'><item jid='" + c.jid + "' presence='" +
        c.presence + "' nickname='" + c.nickname + "' avatarurl='" + c.avatarurl + "' roletype='0' workgroupname='" +
        c.workgroupname + "' workgroupnick='" + c.workgroupnick + "'/></query-roster2></iq>";
}

// One result stanza per colleague, all joined into a single reply; an empty list sets an empty
// reply.
void answerRoster(const std::vector<Colleague>& colleagues)
{
    std::string reply;
    for (const Colleague& c : colleagues)
        reply += rosterItem(c, "{id}");
    server().setAnswer("<query-roster2", reply);
}

bool settle()
{
    // What was received is committed once the GUI thread's queue drains, acknowledged once the
    // store has it on the disk, and what answers it goes behind the acknowledgements: all of it
    // is asked for before the marker.
    runPostedEvents();
    if (DatabaseManager* store = app().databaseManager()) {
        // Read once, so commits made during the wait don't prolong it.
        const quint64 commit = store->lastCommit();
        if (!waitUntil([store, commit] { return store->durableCommit() >= commit; }, 30000))
            return false;
        runPostedEvents();
    }
    // The running number keeps a marker of an earlier call from satisfying this wait.
    static int marker = 0;
    const std::string name = "settle-" + std::to_string(++marker) + kMarkerDomain;
    app().sendWorkgroupPingWeb(QString::fromStdString(name));
    return !server().waitForSent("fulljid='" + name + "'", 30000).empty();
}

std::size_t mark()
{
    settle();
    return server().sent().size();
}

// Doesn't settle first, unlike requestsSince and stanzasSince: the caller sees just what has been
// sent by now.
std::vector<std::string> sentSince(std::size_t from, const std::string& text)
{
    std::vector<std::string> found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i)
        if (sent[i].find(text) != std::string::npos && sent[i].find(kMarkerDomain) == std::string::npos)
            found.push_back(sent[i]);
    return found;
}

std::vector<std::string> sentWithoutIds(std::size_t from, const std::string& text)
{
    std::vector<std::string> found = sentSince(from, text);
    for (std::string& stanza : found)
        stanza = hubtesting::FakeServer::withoutId(stanza);
    return found;
}

// For an iq, the text between its opening tag and the last closing one: <iq id='1'><a/></iq> gives
// <a/>. A self-closed iq has no closing tag, so end is -1 and the result is empty. Other stanzas
// come back whole.
QString payloadOf(const std::string& stanza)
{
    const QString text = QString::fromStdString(stanza);
    if (!text.startsWith(QLatin1String("<iq")))
        return text;
    const int start = text.indexOf(QLatin1Char('>')) + 1;
    const int end = text.lastIndexOf(QLatin1String("</iq>"));
    return end < start ? QString() : text.mid(start, end - start);
}

QStringList requestsSince(std::size_t from)
{
    settle();
    QStringList found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const std::string& stanza = sent[i];
        // rfind with position 0 can match at the start only, so this is a prefix test. Pings and
        // the client's own results are skipped, which leaves its requests.
        if (stanza.rfind("<iq", 0) != 0 || stanza.find(kMarkerDomain) != std::string::npos ||
            stanza.find("urn:xmpp:ping") != std::string::npos || stanza.find("type='result'") != std::string::npos)
            continue;
        found << payloadOf(stanza);
    }
    return found;
}

QStringList stanzasSince(std::size_t from, const std::string& text)
{
    settle();
    QStringList found;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i)
        if (sent[i].find(text) != std::string::npos)
            found << QString::fromStdString(hubtesting::FakeServer::withoutId(sent[i]));
    return found;
}

std::string workgroupResult(const std::string& payload, const std::string& from)
{
    return "<iq type='result' id='push-1' from='" + from + "' to='agent1@xmpp.test/pc'>" + payload + "</iq>";
}

// Answers the latest request with the same element name as the payload, by taking over its id. For
// <query-roster2 xmlns=...> the opening is <query-roster2, and the space or slash required after
// it keeps a shorter name from matching a longer one.
std::string workgroupAnswer(const std::string& payload, const std::string& from)
{
    const std::size_t nameEnd = payload.find_first_of(" />", 1);
    const std::string opening = payload.substr(0, nameEnd);
    const std::vector<std::string> sent = server().sent();
    std::string id = "unasked";
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->find(opening + " ") != std::string::npos || it->find(opening + "/") != std::string::npos) {
            id = hubtesting::FakeServer::attribute(*it, "id");
            break;
        }
    return "<iq type='result' id='" + id + "' from='" + from + "' to='agent1@xmpp.test/pc'>" + payload + "</iq>";
}

bool arrived(const QSignalSpy& spy, int count)
{
    QDeadlineTimer deadline(15000);
    while (spy.count() < count && !deadline.hasExpired())
        QTest::qWait(20);
    // Lets work that was queued behind the awaited signal run before the caller checks its
    // effects.
    runPostedEvents();
    return spy.count() >= count;
}

// The marker is a request to the client sent after everything else, so its reply shows that the
// stanzas before it have been read. The sent count is taken before sending, so the reply can't be
// missed.
bool readAll()
{
    static int marker = 0;
    const std::string from = "read-" + std::to_string(++marker) + kMarkerDomain;
    const std::size_t before = server().sentCount();
    server().send("<iq type='get' id='" + from + "' from='" + from +
                  "' to='agent1@xmpp.test/pc'><query xmlns='urn:example:marker'/></iq>");
    const bool answered = !server().waitForSent("id='" + from + "'", 30000, before).empty();
    runPostedEvents();
    return answered;
}

bool deliver(const std::string& stanza, QSignalSpy& spy)
{
    // Counted before sending, so signals already in the spy don't pass for the new one.
    const int before = spy.count();
    server().send(stanza);
    return arrived(spy, before + 1);
}

void runPostedEvents()
{
    // Each pass delivers what was posted before it; what that posts waits for the next pass. The
    // connection thread hands what it has read over at its pace: what it holds is waited for.
    const velmora::PendingGuiWork& gate = app().callbacks().guiWork();
    QDeadlineTimer deadline(15000);
    while (!gate.isEmpty() && !deadline.hasExpired())
        QTest::qWait(1);
    for (int pass = 0; pass < 10; ++pass)
        QCoreApplication::processEvents();
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so it gets one more try after the last pause.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace testkit
