// Damaged workgroup stanzas into the hub: every element the workstation receives (core and agent
// tools, in the IQ type its receiver takes and in others) and the kinds of chat messages (visitor,
// web join, the server's system messages, notices, monitoring, colleagues), each damaged by the
// protocol tests' mutator. Two ways in:
// - from the stand-in through Prosody (the default): stanzas that are not well-formed or not valid
//   XML text are left out, as the server would refuse them and close the stand-in's stream;
// - on the hub's fake connection (--fake), straight from the server's side of the stream, also
//   damaged as the depth scanner's random streams are (processing instructions, stream headers and
//   closes, CDATA, quotes, runs past the depth bound put in): nothing is left out. A stanza that
//   ends the stream (a parse error, nesting past the bound) must end it, and the next login works;
//   one that leaves an element open is followed by a dropped connection.
// After every batch a plain visitor message must still reach the hub's signal, so the connection
// and the hub are known to be alive. Meant for the sanitizer build (see bench/README.md): no crash,
// no sanitizer report, no leak at exit.
//   tools/rig/with-env.sh -- build-asan/bench/reliability/velmora_stanza_fuzz_run [--fake] [STANZAS] [SEED]
#include "support/HubDriver.h"

#include "FakeHub.h"
#include "LogIn.h"
#include "ParserDepthProbe.h"
#include "StanzaMutator.h"
#include "XmlStreamFuzzer.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "workgroup/core/CoreClient.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/XmlDepthScanner.h"
#include "workgroup/tools/Client.h"

#include <gloox/jid.h>
#include <gloox/tag.h>

#include <QXmlStreamReader>

#include <cctype>
#include <cstdio>
#include <memory>
#include <set>

using namespace hubtest;

namespace {

constexpr int kBatch = 1000;
// On the fake connection: the stanzas read between two markers, at most.
constexpr int kFakeBatch = 100;

// The server's addresses, on the rig or on the fake connection.
struct Addresses {
    std::string agent; // the agent's full JID
    std::string domain, workgroupDomain, tagDomain, weixinDomain, workgroupJid;
};

// Every element the workstation receives, as the services send it, with every field filled,
// in each IQ type; and the kinds of chat messages.
std::vector<std::string> goldenStanzas(const Addresses& at)
{
    velmora::Client::registerElements();
    const std::string& agent = at.agent;
    std::vector<std::string> stanzas;
    int id = 0;
    std::vector<const std::vector<velmora::WorkgroupElement>*> families = velmora::CoreClient::elementFamilies();
    for (const auto* family : velmora::Client::toolFamilies())
        families.push_back(family);
    for (const auto* family : families) {
        for (const velmora::WorkgroupElement& row : *family) {
            if (!row.hasReceiver())
                continue;
            velmora::WorkgroupPayload payload(row);
            for (const velmora::WorkgroupField& field : row.fieldList())
                payload.setField(field.name, field.name == "jid" ? at.workgroupJid : "v-" + field.name);
            const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
            const std::string from =
                row.trustRule() == velmora::WorkgroupTrust::TagService ? at.tagDomain : at.workgroupDomain;
            for (const char* type : {"result", "set", "get"})
                stanzas.push_back(std::string("<iq type='") + type + "' id='g" + std::to_string(++id) + "' from='" +
                                  from + "' to='" + agent + "'>" + tag->xml() + "</iq>");
        }
    }
    const std::string visitor = "fuzzvisitor@" + at.domain + "/web";
    const std::string wechat = "oFuzzOpenId@" + at.weixinDomain + "/wx";
    const std::string service = "wg1@" + at.workgroupDomain + "/x";
    const std::string colleague = "agent2@" + at.domain + "/pc";
    struct Chat {
        std::string from, subject, thread, body;
    };
    const Chat chats[] = {
        {visitor, "Tom", "", "hello"},
        {visitor, "Tom__10.0.0.1__Hangzhou", "", "system_info:visitor_join_chat_session2"},
        {wechat, "Wang", "", "system_info:visitor_join_chat_session"},
        {wechat, "Wang", "", "你好"},
        {visitor, "Tom", "", "system_info:visitor_leave_chat_session"},
        {visitor, "Tom", "", "system_info:visitor_close_chat_session"},
        {visitor, "Tom", "", "system_info:auto_close_chat_session"},
        {visitor, "Tom", "", "system_info:visitor_rated"},
        {visitor, "Tom", "", "system_info:visitor_already_rated"},
        {service, "Notice title", "notice_0_n1_0_agent2_2030-01-01", "urgent notice"},
        {service, "Notice title", "notice_1_n2_1_agent2_2030-01-01", "common notice"},
        {service, "Tom", "monitor_to_visitor_s1", "agent to visitor"},
        {service, "Tom", "monitor_to_agent_s1", "visitor to agent"},
        {service, "Tom", "monitor_sendmessage_s1", "whisper"},
        {colleague, "Agent Two", "agent", "colleague says hi"},
    };
    for (const Chat& chat : chats)
        stanzas.push_back(
            standin::xml::message({chat.from, agent, "m" + std::to_string(++id), chat.subject, chat.thread, chat.body,
                                   "chat", "<msgid>m</msgid><chatsessionid>s1</chatsessionid>"}));
    return stanzas;
}

// Text the server takes: valid UTF-8 without the control characters XML forbids.
bool validXmlText(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        int extra = 0;
        unsigned int point = 0;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            point = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            point = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3f);
        }
        static const unsigned int smallest[] = {0, 0x80, 0x800, 0x10000};
        if (point < smallest[extra] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff) || point == 0xfffe ||
            point == 0xffff)
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// An element and its children as the server's parser takes them: no attribute twice (the
// library's parser keeps a doubled one), no prefix that nothing declares, no odd character in a
// name (the library's parser takes any).
// The protocol's names: ASCII letters, digits, '_', '.', '-', not starting with a digit, '.' or '-'.
bool plainName(const std::string& name)
{
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-'))
            return false;
    return true;
}

bool wellFormed(const gloox::Tag& tag)
{
    if (!plainName(tag.name()))
        return false;
    std::set<std::string> names;
    for (const gloox::Tag::Attribute* attribute : tag.attributes()) {
        const std::string& name = attribute->name();
        if (!names.insert(name).second || (!plainName(name) && name != "xml:lang"))
            return false;
    }
    for (const gloox::Tag* child : tag.children())
        if (!wellFormed(*child))
            return false;
    return true;
}

// A damaged stanza the server passes on: the stand-in parses it and sends its own rendering,
// which must be well-formed XML in valid text, from an address of the server's own domains (the
// server cannot route answers to others) to the agent.
bool deliverable(const std::string& stanza, const std::string& agent, const std::set<std::string>& domains)
{
    if (!validXmlText(stanza))
        return false;
    std::unique_ptr<gloox::Tag> tag(standin::xml::parse(stanza));
    if (!tag || !wellFormed(*tag))
        return false;
    const gloox::JID from(tag->findAttribute("from"));
    const gloox::JID to(tag->findAttribute("to"));
    if (!from || !to || to.bare() != gloox::JID(agent).bare() || !domains.count(from.server()))
        return false;
    QXmlStreamReader reader(QByteArray::fromStdString(tag->xml()));
    while (!reader.atEnd())
        reader.readNext();
    if (qEnvironmentVariableIsSet("VELMORA_FUZZ_DUMP") && !reader.hasError()) {
        static FILE* dump = std::fopen(qgetenv("VELMORA_FUZZ_DUMP").constData(), "w");
        std::fprintf(dump, "%s\n", tag->xml().c_str());
    }
    return !reader.hasError();
}

int runOnRig(char* program, long total, unsigned seed)
{
    char* argv[] = {program, nullptr};
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    auto recording = std::make_unique<RecordingParts>();
    testkit::useParts(recording.get());
    int appArgc = 1;
    SingleApplication application(appArgc, argv, std::move(recording));
    testsupport::RigFixture rig;
    if (!rig.start()) {
        std::fprintf(stderr, "rig: %s\n", rig.error().c_str());
        return 1;
    }
    rig.writeUserIni(QDir::currentPath().toStdString());
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
    const QString password = QString::fromStdString(rig.server().password("agent1"));
    if (!loginAndWaitForIdentity(QStringLiteral("agent1"), password)) {
        std::fprintf(stderr, "no login\n");
        return 1;
    }

    const std::vector<std::string> golden =
        goldenStanzas({rig.agentFullJid("agent1"), rig.domain(), rig.workgroupDomain(), rig.tagDomain(),
                       rig.weixinDomain(), rig.workgroupJid()});
    const std::string agent = rig.agentFullJid("agent1");
    const std::set<std::string> domains{rig.domain(),           rig.workgroupDomain(), rig.weixinDomain(),
                                        rig.weixinOpenDomain(), rig.tagDomain(),       "conference." + rig.domain()};
    wgtest::StanzaMutator mutator(seed);
    QStringList markers;
    QObject::connect(&app(), &SingleApplication::signalMessageWithIdReceived,
                     [&](const QString&, const QString&, const QString&, const QString& body) {
                         if (body.startsWith(QLatin1String("marker ")))
                             markers << body;
                     });
    long sent = 0, refused = 0, relogins = 0, lostMarkers = 0;
    std::size_t next = 0;
    QElapsedTimer clock;
    clock.start();
    while (sent < total) {
        std::vector<std::string> batch;
        while (static_cast<long>(batch.size()) < kBatch && sent + static_cast<long>(batch.size()) < total) {
            // The mutator's foreign senders name the protocol tests' domain: this server's here.
            std::string mutated = mutator.mutate(golden[next++ % golden.size()]);
            for (std::size_t at = mutated.find("xmpp.test"); at != std::string::npos;
                 at = mutated.find("xmpp.test", at + rig.domain().size()))
                mutated.replace(at, 9, rig.domain());
            if (deliverable(mutated, agent, domains))
                batch.push_back(mutated);
            else
                ++refused;
        }
        rig.standIn().send(batch);
        sent += static_cast<long>(batch.size());
        // A plain visitor message after the batch: the hub is alive and the stream still up.
        const QString marker = QStringLiteral("marker %1").arg(sent);
        rig.standIn().sendMessage({"fuzzmarker@" + rig.domain() + "/web", rig.agentFullJid("agent1"),
                                   "marker-" + std::to_string(sent), "Marker", "", marker.toStdString()});
        if (!waitUntil([&] { return markers.contains(marker); }, 60000)) {
            ++lostMarkers;
            const bool acknowledged = !rig.standIn()
                                           .received([&](const standin::Stanza& s) {
                                               return s.element == "message-ack" &&
                                                   s.field("msgpacketid") == "marker-" + std::to_string(sent);
                                           })
                                           .empty();
            // Does the way from the hub to the stand-in still work (the connection thread alive, the
            // stand-in's stream still open)?
            const long before = rig.standIn().lastSequence();
            app().queryRoster();
            const bool answered = waitUntil([&] { return rig.standIn().lastSequence() > before; }, 5000);
            std::printf("after %ld stanzas: the marker did not arrive (connected: %d, acknowledged: %d, "
                        "a request of the hub reached the stand-in: %d)\n",
                        sent, app().isConnected(), acknowledged, answered);
            if (!app().isConnected()) {
                ++relogins;
                logoutAndWait();
                if (!loginAndWaitForIdentity(QStringLiteral("agent1"), password)) {
                    std::fprintf(stderr, "no login again\n");
                    return 1;
                }
            }
        }
        rig.standIn().clearRecord();
        parts().calls.clear();
        if (sent % 10000 == 0) {
            std::printf("%ld stanzas sent (%ld left out as not deliverable), %.0f s\n", sent, refused,
                        clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    std::printf("damaged stanzas delivered: %ld in %.0f s (%ld more left out as not deliverable); markers lost: %ld; "
                "logins again: %ld; connected at the end: %s\n",
                sent, clock.elapsed() / 1000.0, refused, lostMarkers, relogins, app().isConnected() ? "yes" : "NO");
    logoutAndWait();
    rig.stop();
    std::printf("%s\n",
                lostMarkers == 0 ? "RESULT: no crash; the hub answered after every batch" : "RESULT: FAULTS FOUND");
    return lostMarkers == 0 ? 0 : 1;
}

// --- On the fake connection -----------------------------------------------------------------

// The stanza with its control and non-ASCII bytes escaped, on one line.
std::string printable(const std::string& stanza)
{
    std::string out;
    for (const char c : stanza.substr(0, 1500)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f || c == '\\') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", u);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// What a damaged stanza does to a stream that is up, read beforehand by the depth scanner and a
// parser of the library: read whole, the stream ended (a parse error, nesting past the bound), or
// left inside an element, a tag or an entity that the next stanzas would fall into.
enum class Effect { Read, Ends, LeftOpen };

Effect effectOf(const std::string& stanza)
{
    // The login's two streams, each a declaration and a header, as the fake server sends them.
    static const std::string streams = "<?xml version='1.0'?><stream:stream><?xml version='1.0'?><stream:stream>";
    velmora::XmlDepthScanner scanner;
    scanner.feed(streams);
    scanner.feed(stanza);
    if (scanner.exceeded())
        return Effect::Ends;
    // The parser as the stream leaves it between two stanzas: after an element read whole.
    wgtest::ParserDepthProbe parser;
    parser.feed(std::string("<z/>"));
    if (!parser.feed(stanza))
        return Effect::Ends;
    // A stream left where a stanza may start reads one more element whole.
    const int completed = parser.completed();
    parser.feed(std::string("<z/>"));
    return !parser.failed() && parser.completed() == completed + 1 ? Effect::Read : Effect::LeftOpen;
}

int fuzzOnFakeConnection(long total, unsigned seed)
{
    using testkit::server;
    writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
    if (!testkit::logIn()) {
        std::fprintf(stderr, "no login\n");
        return 1;
    }
    const std::vector<std::string> golden =
        goldenStanzas({server().agentJid(), server().domain(), server().workgroupDomain(), server().tagDomain(),
                       server().weixinDomain(), server().workgroupJid()});
    wgtest::StanzaMutator mutator(seed);
    wgtest::XmlStreamFuzzer xml(seed, velmora::XmlDepthScanner::defaultMaxDepth);
    std::mt19937 random(seed);
    QStringList markers;
    QObject::connect(&app(), &SingleApplication::signalMessageWithIdReceived,
                     [&](const QString&, const QString&, const QString&, const QString& body) {
                         if (body.startsWith(QLatin1String("marker ")))
                             markers << body;
                     });
    long sent = 0, ended = 0, leftOpen = 0, leftOut = 0, lostMarkers = 0, notEnded = 0, failedLogins = 0;
    std::size_t next = 0;
    long reported = 0;
    QElapsedTimer clock;
    clock.start();
    const auto logInAgain = [&] {
        bool sound = true;
        if (!testkit::waitUntil([] { return !app().isConnected() && !app().connectionThread().isRunning(); }, 10000)) {
            ++notEnded;
            sound = false;
            std::printf("the stream did not end (connected: %d)\n", app().isConnected());
            testkit::logOut();
        }
        if (!testkit::logIn()) {
            ++failedLogins;
            sound = false;
            std::printf("no login again\n");
        }
        return sound;
    };
    while (sent < total) {
        // kFakeBatch stanzas read whole; the first one drawn meanwhile that ends the stream or leaves
        // it open comes after them, the others are left out (each costs a login).
        std::string breaking;
        Effect effect = Effect::Read;
        std::vector<std::string> read;
        while (static_cast<int>(read.size()) < kFakeBatch && sent < total) {
            std::string stanza = mutator.mutate(golden[next++ % golden.size()]);
            if (random() % 4 == 0)
                stanza = xml.damage(stanza);
            const Effect drawn = effectOf(stanza);
            if (drawn == Effect::Read) {
                read.push_back(stanza);
                ++sent;
            } else if (breaking.empty()) {
                breaking = stanza;
                effect = drawn;
                ++sent;
            } else {
                ++leftOut;
            }
        }
        for (const std::string& stanza : read)
            server().send(stanza);
        // A plain visitor message after them: the hub is alive and the stream still up.
        const QString marker = QStringLiteral("marker %1").arg(sent);
        server().send("<message from='fuzzmarker@" + server().domain() + "/web' to='" + server().agentJid() +
                      "' type='chat' id='marker-" + std::to_string(sent) + "'><subject>Marker</subject><body>" +
                      marker.toStdString() + "</body></message>");
        if (!testkit::waitUntil([&] { return markers.contains(marker); }, 60000)) {
            ++lostMarkers;
            std::printf("after %ld stanzas: the marker did not arrive (connected: %d); the stanzas before it:\n", sent,
                        app().isConnected());
            for (const std::string& stanza : read)
                std::printf("  %s\n", printable(stanza).c_str());
            if (!app().isConnected())
                logInAgain();
        }
        if (!breaking.empty()) {
            server().send(breaking);
            if (effect == Effect::Ends) {
                ++ended;
            } else {
                ++leftOpen;
                server().dropConnection();
            }
            if (!logInAgain())
                std::printf("  after: %s\n", printable(breaking).c_str());
        }
        parts().calls.clear();
        if (sent / 10000 > reported) {
            reported = sent / 10000;
            std::printf("%ld stanzas sent (%ld ended the stream, %ld left it open; %ld more left out), %.0f s\n", sent,
                        ended, leftOpen, leftOut, clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    std::printf("damaged stanzas on the fake connection: %ld in %.0f s (%ld ended the stream, %ld left it open and the "
                "connection was dropped; %ld more that would have done either left out); markers lost: %ld; streams "
                "that did not end: %ld; logins that failed: %ld; connected at the end: %s\n",
                sent, clock.elapsed() / 1000.0, ended, leftOpen, leftOut, lostMarkers, notEnded, failedLogins,
                app().isConnected() ? "yes" : "NO");
    const bool sound = lostMarkers == 0 && notEnded == 0 && failedLogins == 0;
    testkit::logOut();
    std::printf("%s\n", sound ? "RESULT: no crash; the hub answered after every batch" : "RESULT: FAULTS FOUND");
    return sound ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool fake = argc > 1 && std::string(argv[1]) == "--fake";
    const int first = fake ? 2 : 1;
    const long total = argc > first ? std::max(1L, std::atol(argv[first])) : 100000;
    const unsigned seed = argc > first + 1 ? static_cast<unsigned>(std::atol(argv[first + 1])) : 20261215u;
    if (!fake)
        return runOnRig(argv[0], total, seed);
    char* programArgv[] = {argv[0], nullptr};
    return testkit::runFakeHub(1, programArgv, std::make_unique<RecordingParts>(),
                               [&] { return fuzzOnFakeConnection(total, seed); });
}
