// Thousands of damaged stanzas, built from the element table, through the library's real
// parsing and dispatch: nothing may crash or leak (run it in the sanitizer build too), no
// handler may be called for a sender that is not trusted, and no IQ may get two answers.

#include "CoreFixture.h"
#include "StanzaMutator.h"
#include "WireCheck.h"

#include "workgroup/core/MessageSession.h"
#include "workgroup/core/WorkgroupPayload.h"

#include <gloox/messagehandler.h>
#include <gloox/tag.h>

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <set>

using namespace wgtest;

namespace {

constexpr unsigned kSeed = 20161011;
constexpr int kMutationsPerStanza = 64;

// Every element the core receives, in the form the server sends it, with every field
// filled, in the IQ type its receiver takes and in a get.
std::vector<std::string> goldenStanzas()
{
    velmora::CoreClient::registerElements();
    std::vector<std::string> stanzas;
    int id = 0;
    for (const auto* family : velmora::CoreClient::elementFamilies()) {
        for (const velmora::WorkgroupElement& row : *family) {
            if (!row.hasReceiver())
                continue;
            velmora::WorkgroupPayload payload(row);
            for (const velmora::WorkgroupField& field : row.fieldList())
                payload.setField(field.name, field.name == "jid" ? "wg1@workgroup.xmpp.test" : "v-" + field.name);
            const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
            const char* from = row.trustRule() == velmora::WorkgroupTrust::TagService ? kTagDomain : kWorkgroupDomain;
            for (const char* type : {"result", "set", "get"}) {
                const bool accepted = row.accepts(type[0] == 'r'       ? gloox::IQ::Result
                                                      : type[0] == 's' ? gloox::IQ::Set
                                                                       : gloox::IQ::Get);
                if (!accepted && std::string(type) != "get")
                    continue;
                stanzas.push_back(std::string("<iq type='") + type + "' id='g" + std::to_string(++id) + "' from='" +
                                  from + "' to='agent1@xmpp.test/pc'>" + tag->xml() + "</iq>");
            }
        }
    }
    stanzas.push_back("<message from='wg1@workgroup.xmpp.test/x' to='agent1@xmpp.test/pc' id='s-1' type='chat'>"
                      "<subject>Tom__10.0.0.1__SZ</subject><body>system_info:visitor_join_chat_session2</body>"
                      "<thread>agent2</thread><msgid>m</msgid></message>");
    return stanzas;
}

// The domain of a JID as written, without the library's preparation.
std::string domainOf(std::string jid)
{
    const std::size_t slash = jid.find('/');
    if (slash != std::string::npos)
        jid.resize(slash);
    const std::size_t at = jid.find('@');
    if (at != std::string::npos)
        jid = jid.substr(at + 1);
    std::transform(jid.begin(), jid.end(), jid.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return jid;
}

bool trustedDomain(const std::string& domain)
{
    return domain == kWorkgroupDomain || domain == kTagDomain;
}

std::vector<std::string> iqAnswers(const std::vector<std::string>& sent)
{
    std::vector<std::string> answers;
    for (const std::string& stanza : sent) {
        if (stanza.rfind("<iq", 0) == 0)
            answers.push_back(stanza);
    }
    return answers;
}

// Counts the chat messages that reach the application.
class CountingInbox : public gloox::MessageHandler {
public:
    void handleMessage(const gloox::Message&, gloox::MessageSession*) override { ++count; }
    int count = 0;
};

} // namespace

class StanzaMutationTest : public QObject {
    Q_OBJECT

private slots:
    void goldenStanzasReachTheirHandlers();
    void damagedStanzasAreHandledSafely();
    void oneStreamSurvivesAllDamage();
};

void StanzaMutationTest::goldenStanzasReachTheirHandlers()
{
    std::set<std::string> operations;
    const std::vector<std::string> stanzas = goldenStanzas();
    QVERIFY(stanzas.size() > 80);
    for (const std::string& stanza : stanzas) {
        CoreFixture f;
        f.harness.feed(stanza);
        QVERIFY2(f.recorder.calls().size() <= 1, stanza.c_str());
        for (const std::string& call : f.recorder.calls())
            operations.insert(call.substr(0, call.find('(')));
    }
    // Every receiver with a handler is reached by its stanza in the type it takes.
    QCOMPARE(operations.size(), std::size_t(42));
}

void StanzaMutationTest::damagedStanzasAreHandledSafely()
{
    StanzaMutator mutator(kSeed);
    int fed = 0, handled = 0, foreign = 0;
    for (const std::string& golden : goldenStanzas()) {
        for (int i = 0; i < kMutationsPerStanza; ++i) {
            const std::string damaged = mutator.mutate(golden);
            CoreFixture f;
            auto* session =
                new velmora::MessageSession(&f.client(), gloox::JID("wg1@workgroup.xmpp.test"), true, 0, false);
            CountingInbox inbox;
            session->registerMessageHandler(&inbox);
            f.harness.feed(damaged);
            ++fed;

            const std::string context = mutator.describe() + ": " + damaged.substr(0, 400);
            const auto calls = f.recorder.calls();
            const auto answers = iqAnswers(f.harness.takeSent());
            QVERIFY2(calls.size() <= 1, context.c_str());
            QVERIFY2(answers.size() <= 1, context.c_str());
            for (const std::string& answer : answers)
                QVERIFY2(parseStanza(answer), answer.c_str());

            const auto parsed = parseStanza(damaged);
            const std::string from = parsed ? parsed->findAttribute("from") : std::string();
            if (!trustedDomain(domainOf(from))) {
                ++foreign;
                QVERIFY2(calls.empty(), ("handler called for " + from + " after " + context).c_str());
            }
            handled += int(calls.size());
        }
    }
    qInfo("%d damaged stanzas, %d from untrusted senders, %d handler calls", fed, foreign, handled);
    QVERIFY(fed > 5000);
    QVERIFY(foreign > 500);
    QVERIFY(handled > 500); // many damages leave a stanza that is still taken
}

void StanzaMutationTest::oneStreamSurvivesAllDamage()
{
    // The same client takes every damaged stanza in turn; a stream the library closes
    // after a parse error is opened again.
    StanzaMutator mutator(kSeed + 1);
    CoreFixture f;
    int reopened = 0;
    for (const std::string& golden : goldenStanzas()) {
        for (int i = 0; i < kMutationsPerStanza / 4; ++i) {
            f.harness.feed(mutator.mutate(golden));
            if (!f.harness.streamOpen()) {
                f.harness.openStream();
                ++reopened;
            }
        }
    }
    qInfo("stream reopened %d times", reopened);
    // A truncated stanza may leave the parser in the middle of an element: start afresh.
    f.harness.restartStream();
    f.harness.takeSent();
    f.recorder.clearCalls();
    f.harness.feed("<iq type='result' id='ok' from='workgroup.xmpp.test'><pingweb "
                   "xmlns='http://jabber.org/protocol/workgroup' fulljid='v@xmpp.test'/></iq>");
    QCOMPARE(toQStringList(f.recorder.takeCalls()),
             QStringList{"handleWorkgroupPingWebResult(workgroup.xmpp.test|v@xmpp.test)"});
}

QTEST_GUILESS_MAIN(StanzaMutationTest)
#include "StanzaMutationTest.moc"
