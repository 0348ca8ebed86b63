// Thousands of damaged agent-tool stanzas, built from the element table, through the
// library's real parsing and dispatch: nothing may crash or leak (run it in the sanitizer
// build too), no handler may be called for a sender that is not trusted, no stanza may
// give more than one call, and no IQ may get two answers.

#include "StanzaMutator.h"
#include "ToolsWireCheck.h"

#include "workgroup/core/WorkgroupPayload.h"

#include <gloox/tag.h>

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using namespace wgtest;

namespace {

// A fixed seed repeats the same damage on each run, so a failure can be reproduced. The
// single-stream test adds 1 to get a different sequence.
constexpr unsigned kSeed = 20161012;
// With 52 receivers in 3 IQ types there are 156 stanzas, so 64 mutations each give 9984 damaged
// stanzas. The single-stream test uses a quarter, 16 each or 2496.
constexpr int kMutationsPerStanza = 64;

// Every agent-tool element the workstation receives, with every field filled (in its
// place, under the name it is read from), in the IQ type its receiver takes and in the
// types it refuses.
std::vector<std::string> goldenStanzas()
{
    // Runs once per test, as each of them builds the stanzas anew, so registering has to bear
    // repetition.
    velmora::Client::registerElements();
    std::vector<std::string> stanzas;
    int id = 0;
    for (const auto* family : velmora::Client::toolFamilies()) {
        for (const velmora::WorkgroupElement& row : *family) {
            if (!row.hasReceiver())
                continue;
            velmora::WorkgroupPayload payload(row);
            // The value is made from the name, for example v-oldpassword, so each field of an
            // element has a value of its own.
            for (const velmora::WorkgroupField& field : row.fieldList())
                payload.setField(field.name, "v-" + field.name);
            const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
            for (const char* type : {"result", "set", "get"}) {
                stanzas.push_back(std::string("<iq type='") + type + "' id='g" + std::to_string(++id) + "' from='" +
                                  kWorkgroupDomain + "' to='agent1@xmpp.test/pc'>" + tag->xml() + "</iq>");
            }
        }
    }
    return stanzas;
}

// Cuts the resource before looking for "@", because a resource may contain one:
// "Workgroup.xmpp.test/a@b" gives "workgroup.xmpp.test", not "b".
std::string domainOf(std::string jid)
{
    const std::size_t slash = jid.find('/');
    if (slash != std::string::npos)
        jid.resize(slash);
    const std::size_t at = jid.find('@');
    if (at != std::string::npos)
        jid = jid.substr(at + 1);
    // The unsigned char parameter matters: damaged text may hold bytes above 127, and std::tolower
    // is undefined for negative values.
    std::transform(jid.begin(), jid.end(), jid.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return jid;
}

std::vector<std::string> iqAnswers(const std::vector<std::string>& sent)
{
    std::vector<std::string> answers;
    for (const std::string& stanza : sent) {
        // True only for a prefix match at position 0, so other stanzas that mention an iq inside
        // are not counted.
        if (stanza.rfind("<iq", 0) == 0)
            answers.push_back(stanza);
    }
    return answers;
}

} // namespace

class ToolsStanzaMutationTest : public QObject {
    Q_OBJECT

private slots:
    void goldenStanzasReachTheirHandlers();
    void damagedStanzasAreHandledSafely();
    void oneStreamSurvivesAllDamage();
};

void ToolsStanzaMutationTest::goldenStanzasReachTheirHandlers()
{
    const std::vector<std::string> stanzas = goldenStanzas();
    QCOMPARE(int(stanzas.size()), 52 * 3);
    int calls = 0;
    for (const std::string& stanza : stanzas) {
        // A new setup per stanza keeps the counts below free of calls and answers from the stanza
        // before.
        ToolsSetup setup;
        setup.harness.feed(stanza);
        const auto answers = iqAnswers(setup.harness.takeSent());
        const bool result = stanza.find("type='result'") != std::string::npos;
        // A result gives one call and no answer; a set or get gives no call and one answer.
        QVERIFY2(setup.recorder.calls().size() == (result ? 1u : 0u), stanza.c_str());
        QVERIFY2(answers.size() == (result ? 0u : 1u), stanza.c_str());
        calls += int(setup.recorder.calls().size());
    }
    // Every agent-tool receiver is reached by its result.
    QCOMPARE(calls, 52);
}

void ToolsStanzaMutationTest::damagedStanzasAreHandledSafely()
{
    StanzaMutator mutator(kSeed);
    int fed = 0, handled = 0, foreign = 0;
    for (const std::string& golden : goldenStanzas()) {
        for (int i = 0; i < kMutationsPerStanza; ++i) {
            const std::string damaged = mutator.mutate(golden);
            ToolsSetup setup;
            setup.harness.feed(damaged);
            ++fed;

            // describe() tells about the latest mutation, so it is read before the next mutate().
            const std::string context = mutator.describe() + ": " + damaged.substr(0, 400);
            const auto calls = setup.recorder.calls();
            const auto answers = iqAnswers(setup.harness.takeSent());
            QVERIFY2(calls.size() <= 1, context.c_str());
            QVERIFY2(answers.size() <= 1, context.c_str());
            for (const std::string& answer : answers)
                QVERIFY2(parseStanza(answer), answer.c_str());

            const auto parsed = parseStanza(damaged);
            // Text that no longer parses has no sender, which differs from the workgroup domain,
            // so it counts as foreign and must not reach a handler.
            const std::string from = parsed ? parsed->findAttribute("from") : std::string();
            if (domainOf(from) != kWorkgroupDomain) {
                ++foreign;
                QVERIFY2(calls.empty(), ("handler called for " + from + " after " + context).c_str());
            }
            handled += int(calls.size());
        }
    }
    qInfo("%d damaged stanzas, %d from untrusted senders, %d handler calls", fed, foreign, handled);
    // Lower limits on the mix: without them the test would also pass if the damage never left a
    // usable stanza or never touched the sender.
    QVERIFY(fed > 9000);
    QVERIFY(foreign > 500);
    QVERIFY(handled > 500);
}

void ToolsStanzaMutationTest::oneStreamSurvivesAllDamage()
{
    StanzaMutator mutator(kSeed + 1);
    // One setup for the whole run, so state left by one stanza can affect the next.
    ToolsSetup setup;
    int reopened = 0;
    for (const std::string& golden : goldenStanzas()) {
        for (int i = 0; i < kMutationsPerStanza / 4; ++i) {
            setup.harness.feed(mutator.mutate(golden));
            // Damage can end the stream. Unless it is opened again, the stanzas after it would go
            // unparsed.
            if (!setup.harness.streamOpen()) {
                setup.harness.openStream();
                ++reopened;
            }
        }
    }
    qInfo("stream reopened %d times", reopened);
    // The last mutation may have left an element unfinished, so the connection is dropped and a
    // new stream opened before the final check.
    setup.harness.connection().setConnected(false);
    setup.harness.openStream();
    setup.harness.takeSent();
    // Removes calls from the damaged stanzas, so that the comparison sees just the one for the
    // intact stanza.
    setup.recorder.clearCalls();
    setup.harness.feed(
        "<iq type='result' id='ok' from='workgroup.xmpp.test'><change-password "
        "xmlns='http://jabber.org/protocol/workgroup' oldpassword='a' newpassword='b' result='ok'/></iq>");
    QCOMPARE(toQStringList(setup.recorder.takeCalls()),
             QStringList{"handleWorkgroupChangePasswordResult(workgroup.xmpp.test|a|b|ok)"});
}

QTEST_GUILESS_MAIN(ToolsStanzaMutationTest)
#include "ToolsStanzaMutationTest.moc"
