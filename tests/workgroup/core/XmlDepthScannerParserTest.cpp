// The depth scanner beside the library's own parser (gloox::Parser, which reads the server's
// stream), on the same bytes: whatever a stream holds, the parser never has more elements open than
// the scanner counted, and so never more than the bound, and the scanner reads the same however the
// bytes are cut. The table holds the constructs the two could read differently, each repeated past
// the bound; each row is fed whole, byte by byte, and cut in two at every place. A short seeded run
// of random and damaged streams follows (bench/README.md has the long one).
#include "DepthDifferential.h"
#include "XmlStreamFuzzer.h"

#include <QtTest>

#include <string>

namespace {

constexpr int kBound = 4;
constexpr int kTimes = 3 * kBound;

QByteArray repeated(const QByteArray& before, const QByteArray& unit, int times = kTimes)
{
    return before + unit.repeated(times);
}

} // namespace

class XmlDepthScannerParserTest : public QObject {
    Q_OBJECT

private slots:
    void neverBelowTheParser_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Whether the row takes the parser past the bound when nothing stops it: the rows are
        // there to be stopped, not only read.
        QTest::addColumn<bool>("deep");
        const QByteArray header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                                  "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";
        const QByteArray stanza = header + "<message from='v@x.test' type='chat'>";
        // Processing instructions, which the parser reads as elements that stay open.
        QTest::newRow("instruction with a value") << repeated(stanza, "<?a x='1'?>") << true;
        QTest::newRow("instruction without '?>'") << repeated(stanza, "<?a>") << true;
        QTest::newRow("instruction after white space") << repeated(stanza, "< ?a>") << true;
        QTest::newRow("instruction, '?>' in its value") << repeated(stanza, "<?a x='?>' ?>") << true;
        QTest::newRow("instruction named stream") << repeated(stanza, "<?stream x='1'?>") << true;
        QTest::newRow("self-closing instruction") << repeated(stanza, "<?a/>") << false;
        QTest::newRow("instruction ended by '?' alone") << repeated(stanza, "<?a?>") << false;
        QTest::newRow("XML declarations") << repeated(header, "<?xml version='1.0'?>") << false;
        QTest::newRow("instructions alone") << repeated("", "<?a x='1'?>") << true;
        // Elements named "stream", which the parser does not close.
        QTest::newRow("</stream:stream> in a stanza") << repeated(stanza, "<b></stream:stream>") << true;
        QTest::newRow("</stream> after a stream: prefix") << repeated(stanza + "<stream:x>", "<b></stream>") << true;
        QTest::newRow("<stream:stream/> in a stanza") << repeated(stanza, "<stream:stream/>") << true;
        QTest::newRow("<stream/> after a stream: prefix") << repeated(stanza + "<stream:x>", "<stream/>") << true;
        QTest::newRow("<stream/> after a closed stream: prefix")
            << repeated(stanza + "<stream:x/>", "<stream/>") << false;
        QTest::newRow("<x:stream/>") << repeated(stanza, "<x:stream/>") << false;
        QTest::newRow("</x:stream>") << repeated(stanza, "<x:stream></x:stream>") << false;
        QTest::newRow("stream headers in a stanza") << repeated(stanza, "<stream:stream>") << true;
        QTest::newRow("stream headers after another root") << repeated("<a>", "<stream:stream>") << true;
        QTest::newRow("a second stream header, and more") << repeated(header + "<proceed/>", header) << false;
        QTest::newRow("stream headers without a namespace") << repeated("", "<stream:stream>") << false;
        QTest::newRow("stream features, '/>' inside") << repeated(header, "<stream:features><b/>") << true;
        // Comments and declarations, which end the stream in the parser.
        QTest::newRow("comment") << repeated(stanza, "<!-- <b> --><c>") << false;
        QTest::newRow("declaration") << repeated(stanza, "<!DOCTYPE a><b>") << false;
        QTest::newRow("not quite CDATA") << repeated(stanza, "<![CDAT[x]]><b>") << false;
        // CDATA sections: ']' runs, end tags and '>' inside.
        QTest::newRow("CDATA with single ']'") << repeated(stanza, "<a><![CDATA[a]b]c>d<e>]]>") << true;
        QTest::newRow("CDATA holding end tags") << repeated(stanza, "<a><b><![CDATA[a]b]c></b></a>]]>") << true;
        QTest::newRow("CDATA ending ']]]>'") << repeated(stanza, "<a><![CDATA[</a>]]]>") << true;
        QTest::newRow("empty CDATA") << repeated(stanza, "<a>< ![CDATA[]]>") << true;
        // Quotes: both kinds, '>' and "/>" in values, quotes in names.
        QTest::newRow("'>' in a ' value") << repeated(stanza, "<a k='>'>") << true;
        QTest::newRow("'>' in a \" value") << repeated(stanza, "<a k=\">\">") << true;
        QTest::newRow("\"/>\" in a value") << repeated(stanza, "<a k='/>'>") << true;
        QTest::newRow("\"/>\" in a value, self-closing") << repeated(stanza, "<a k=\"/>\" />") << false;
        QTest::newRow("' in a \" value") << repeated(stanza, "<a k=\"it's>\">") << true;
        QTest::newRow("\" ends a ' value") << repeated(stanza, "<a k='\"><b>'>") << true;
        QTest::newRow("' in a name") << repeated(stanza, "<a'>") << true;
        QTest::newRow("'=' and ' in a name") << repeated(stanza, "<a='><b><c>'>") << true;
        QTest::newRow("white space around '='") << repeated(stanza, "<a k = '>' >") << true;
        // Namespace prefixes and white space.
        QTest::newRow("prefixes") << repeated(stanza, "<p:q xmlns:p='urn:p'><r:s/>") << true;
        QTest::newRow("prefixed closes") << repeated(stanza, "<p:q><r></r></p:q><p:q>") << true;
        QTest::newRow("white space in tags") << repeated(stanza, "< a\n><b / ><c\t/\n>") << true;
        QTest::newRow("'>' in text after a self-closing tag") << repeated(stanza, "<a/>x>") << false;
    }

    void neverBelowTheParser()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, deep);
        const std::string input = text.toStdString();
        QCOMPARE(wgtest::readDepth(input, 1 << 20).parserDeepest > kBound, deep);

        const wgtest::DepthReading whole = wgtest::readDepth(input, kBound);
        QVERIFY2(whole.holds(kBound), whole.describe().c_str());

        std::vector<std::size_t> everyByte;
        for (std::size_t at = 1; at < input.size(); ++at)
            everyByte.push_back(at);
        const wgtest::DepthReading bytes = wgtest::readDepth(input, kBound, everyByte);
        QVERIFY2(bytes.holds(kBound), bytes.describe().c_str());
        for (std::size_t cut = 1; cut < input.size(); ++cut) {
            const wgtest::DepthReading halves = wgtest::readDepth(input, kBound, {cut});
            QVERIFY2(halves.holds(kBound), (std::to_string(cut) + ": " + halves.describe()).c_str());
        }
    }

    // Random streams of the same constructs, and damaged ones, cut at random: 5,000 for each of
    // three bounds, the same every run.
    void randomStreamsStayWithinTheBound()
    {
        for (const int bound : {4, 8, 16}) {
            wgtest::XmlStreamFuzzer fuzzer(20261217u + static_cast<unsigned>(bound), bound);
            int deepest = 0;
            for (int i = 0; i < 5000; ++i) {
                const std::string stream = fuzzer.next();
                const wgtest::DepthReading reading = wgtest::readDepth(stream, bound, fuzzer.cuts(stream.size()));
                QVERIFY2(reading.holds(bound), (reading.describe() + "\n" + stream).c_str());
                fuzzer.deepest(stream, reading.parserDeepest);
                deepest = std::max(deepest, reading.parserDeepest);
            }
            QCOMPARE(deepest, bound); // the streams reach the bound
        }
    }
};

QTEST_APPLESS_MAIN(XmlDepthScannerParserTest)
#include "XmlDepthScannerParserTest.moc"
