// Damaged workgroup stanzas from the stand-in, through Prosody, into the hub: every element the
// workstation receives (core and agent tools, in the IQ type its receiver takes and in others)
// and the kinds of chat messages (visitor, web join, the server's system messages, notices,
// monitoring, colleagues), each damaged by the protocol tests' mutator. Stanzas that are not
// well-formed or not valid XML text are left out: the server would refuse them and close the
// stand-in's stream. After every batch a plain visitor message must still reach the hub's signal,
// so the connection and the hub are known to be alive. Meant for the sanitizer build (see
// bench/README.md): no crash, no sanitizer report, no leak at exit.
//   tools/rig/with-env.sh -- build-asan/bench/reliability/velmora_stanza_fuzz_run [STANZAS] [SEED]
#include "support/HubDriver.h"

#include "StanzaMutator.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "workgroup/core/CoreClient.h"
#include "workgroup/core/WorkgroupPayload.h"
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

// Every element the workstation receives, as the services send it, with every field filled,
// in each IQ type; and the kinds of chat messages.
std::vector<std::string> goldenStanzas(testsupport::RigFixture& rig)
{
    velmora::Client::registerElements();
    const std::string agent = rig.agentFullJid("agent1");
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
                payload.setField(field.name, field.name == "jid" ? rig.workgroupJid() : "v-" + field.name);
            const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
            const std::string from =
                row.trustRule() == velmora::WorkgroupTrust::TagService ? rig.tagDomain() : rig.workgroupDomain();
            for (const char* type : {"result", "set", "get"})
                stanzas.push_back(std::string("<iq type='") + type + "' id='g" + std::to_string(++id) + "' from='" +
                                  from + "' to='" + agent + "'>" + tag->xml() + "</iq>");
        }
    }
    const std::string visitor = "fuzzvisitor@" + rig.domain() + "/web";
    const std::string wechat = "oFuzzOpenId@" + rig.weixinDomain() + "/wx";
    const std::string service = "wg1@" + rig.workgroupDomain() + "/x";
    const std::string colleague = "agent2@" + rig.domain() + "/pc";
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

} // namespace

int main(int argc, char** argv)
{
    const long total = argc > 1 ? std::max(1L, std::atol(argv[1])) : 100000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261215u;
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

    const std::vector<std::string> golden = goldenStanzas(rig);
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
