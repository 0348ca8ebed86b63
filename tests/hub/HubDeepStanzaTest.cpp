// A stanza nested deeper than any real one: the stream is ended before the library's parser reads
// the element too many (the library writes, copies and deletes every stanza recursively: 60,000
// levels overran the connection thread's stack), the reason is logged and the server is told; a
// stanza of ordinary depth, and one at the bound, are read as usual. Also where the nesting hides
// in what the parser reads as elements left open: processing instructions, and closes of elements
// named stream, which the parser never takes. Each stanza comes split into several reads, cut
// inside tags, behind a message that must arrive whatever follows it.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/SignalRecorder.h"

#include "workgroup/core/XmlDepthScanner.h"

#include <gloox/gloox.h>

using namespace testkit;

namespace {

// Depth as the stream counts it: the two streams of the login (before and after authentication,
// each a declaration and a header), the message and its "x" hold `levels` more.
constexpr int kOutside = 6;
constexpr int kBound = velmora::XmlDepthScanner::defaultMaxDepth;

std::string message(const std::string& from, const std::string& id, const std::string& payload)
{
    return "<message from='" + from + "' to='agent1@xmpp.test/pc' type='chat' id='" + id +
        "'><subject>Nick</subject><body>hello</body>" + payload + "</message>";
}

std::string nested(int levels, const std::string& open, const std::string& close, const std::string& inner)
{
    std::string payload = "<x xmlns='urn:example:deep'>";
    payload.reserve(static_cast<std::size_t>(levels) * (open.size() + close.size()) + inner.size() + 64);
    for (int i = 0; i < levels; ++i)
        payload += open;
    payload += inner;
    for (int i = 0; i < levels; ++i)
        payload += close;
    return payload + "</x>";
}

// The text cut into `count` reads of odd lengths, so that the cuts fall inside tags and values.
std::vector<std::string> chunks(const std::string& text, std::size_t count)
{
    std::vector<std::string> out;
    const std::size_t step = text.size() / count + 7;
    for (std::size_t at = 0; at < text.size(); at += step)
        out.push_back(text.substr(at, step));
    return out;
}

bool hasAck(std::size_t from, const std::string& id)
{
    return !server()
                .waitForSent([&](const std::string& s) {
                    return s.find("<message-ack") != std::string::npos &&
                        s.find("msgpacketid='" + id + "'") != std::string::npos;
                },
                             5000, from)
                .empty();
}

} // namespace

class HubDeepStanzaTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

private slots:
    void initTestCase() { m_signals = std::make_unique<SignalRecorder>(&app()); }

    void init()
    {
        QVERIFY(stayLoggedIn());
        m_signals->clear();
    }

    void nestingBeyondTheBoundEndsTheStream_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("ended");
        // A real stanza's depth, with values holding '>', "/>" and the other quote.
        QTest::newRow("ordinary") << 6 << "<span style='a>b' title=\"it's/>\">"
                                  << "</span>" << "<br/><img src='x'\n/>" << false;
        // Exactly at the bound; the innermost level's CDATA and self-closing tags nest nothing.
        QTest::newRow("at the bound") << kBound - kOutside << "<a >"
                                      << "</a>" << "<![CDATA[<a><a><a>]]]><b x='/>'/><b\t/>" << false;
        QTest::newRow("one over the bound") << kBound - kOutside + 1 << "<a>"
                                            << "</a>" << "" << true;
        // Open tags split anywhere, quotes holding '>'.
        QTest::newRow("over the bound, attributes") << kBound << "<a k='>'>"
                                                   << "</a>" << "" << true;
        // The stanza that overran the connection thread's stack (420 KB).
        QTest::newRow("60,000 deep") << 60000 << "<a>"
                                     << "</a>" << "" << true;
        // Processing instructions, each an element in the parser, closed by its name (900 KB).
        QTest::newRow("60,000 processing instructions") << 60000 << "<?a x='1'?>"
                                                        << "</a>" << "" << true;
        // Elements whose end tag the parser does not take (7.6 MB).
        QTest::newRow("400,000 closed by </stream:stream>") << 400000 << "<b></stream:stream>"
                                                            << "" << "" << true;
    }

    void nestingBeyondTheBoundEndsTheStream()
    {
        QFETCH(int, levels);
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(QString, inner);
        QFETCH(bool, ended);
        static int row = 0;
        const std::string tag = std::to_string(++row);
        const std::string before = message("early" + tag + "@xmpp.test/web", "Before" + tag, "");
        const std::string deep = message("deep" + tag + "@xmpp.test/web", "Deep" + tag,
                                         nested(levels, open.toStdString(), close.toStdString(), inner.toStdString()));
        QStringList log;
        QObject scope;
        connect(&app(), &SingleApplication::signalLogMsg, &scope, [&](const QString& line) { log << line; });
        const std::size_t from = server().sentCount();
        for (const std::string& part : chunks(before + deep, 7))
            server().send(part);

        if (!ended) {
            QVERIFY(hasAck(from, "Before" + tag));
            QVERIFY(hasAck(from, "Deep" + tag));
            QVERIFY(app().isConnected());
            QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")).size(), 0);
            return;
        }
        QVERIFY(m_signals->waitFor(QStringLiteral("signalDisconnected")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalDisconnected")),
                 QStringList{QString::number(gloox::ConnParseError)});
        QVERIFY(!server().waitForSent("<policy-violation", 5000, from).empty());
        QTRY_COMPARE(log.filter(QStringLiteral("nests elements more than %1 deep").arg(kBound)).size(), 1);
        // What came before the deep stanza was read, stored and is acknowledged on the next
        // stream; the deep one never reached the parser.
        QVERIFY(stayLoggedIn());
        QVERIFY(hasAck(from, "Before" + tag));
        QCOMPARE(server().countSent("msgpacketid='Deep" + tag + "'", from), std::size_t(0));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubDeepStanzaTest)
#include "HubDeepStanzaTest.moc"
