// The depth scanner's count: the table's texts, whole, byte by byte and cut in two at every place,
// give the same depth and the same cut at the bound. XmlDepthScannerParserTest holds the count
// against the library's parser.
#include "workgroup/core/XmlDepthScanner.h"

#include <QtTest>

#include <string>

namespace {

struct Result {
    std::size_t passed = 0;
    int depth = 0;
    bool exceeded = false;
};

Result scan(const std::string& text, int maxDepth, const std::vector<std::size_t>& cuts)
{
    velmora::XmlDepthScanner scanner(maxDepth);
    Result result;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        result.passed += scanner.feed(text.substr(at, cut - at));
        at = cut;
    }
    result.passed += scanner.feed(text.substr(at));
    result.depth = scanner.depth();
    result.exceeded = scanner.exceeded();
    return result;
}

} // namespace

class XmlDepthScannerTest : public QObject {
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxDepth");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("passed"); // -1: all of it
        const QString stream = QStringLiteral("<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                                              "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>");
        // The declaration and the header hold a level each for the rest of the connection.
        QTest::newRow("stream and a stanza") << stream + "<message><body>a > b</body></message>" << 8 << 2 << -1;
        QTest::newRow("stream restarted") << stream + "<proceed/>" + stream + "<a>" << 8 << 5 << -1;
        QTest::newRow("stream header inside a stanza") << "<stream:stream><a><stream:stream>" << 8 << 3 << -1;
        QTest::newRow("'>' and '/>' in values") << "<a k='>' j=\"/>\"><b x = '>'>" << 8 << 2 << -1;
        QTest::newRow("self-closing, white space") << "<a/ ><b\n/><c x='1'\t/ >" << 8 << 0 << -1;
        QTest::newRow("\"/>\" in a value, self-closing") << "<a k='/>'/><b k=\"/>\" />" << 8 << 0 << -1;
        QTest::newRow("\"/>\" in a value, then '>'") << "<a k='/>'><b k=\"/>\">" << 8 << 2 << -1;
        QTest::newRow("' value ends at \"") << "<a k='x\"><b>" << 8 << 2 << -1;
        QTest::newRow("\" value keeps '") << "<a k=\"it's>\"><c>" << 8 << 2 << -1;
        QTest::newRow("quote in a name") << "<a'><b>" << 8 << 2 << -1;
        QTest::newRow("'=' and quotes in a name") << "<a='><b><c>'>" << 8 << 3 << -1;
        QTest::newRow("CDATA") << "<a><![CDATA[<b><c>]] ]]]><d/>" << 8 << 1 << -1;
        QTest::newRow("CDATA: single ']' do not end it") << "<a><![CDATA[a]b]c>d<e>]]>" << 8 << 1 << -1;
        QTest::newRow("CDATA holding end tags") << "<a><b><![CDATA[a]b]c></b></a>]]>" << 8 << 2 << -1;
        QTest::newRow("CDATA after white space, empty") << "<a>< ![CDATA[]]><b>" << 8 << 2 << -1;
        // Processing instructions stay open in the parser, unless they close themselves.
        QTest::newRow("processing instructions") << "<?a x='1'?><?a>< ?a><?a/><?x y='?>' ?>" << 8 << 4 << -1;
        // The parser does not close elements named "stream".
        QTest::newRow("stream closes") << "<m><b></stream:stream><c></stream></x:stream>" << 8 << 3 << -1;
        QTest::newRow("stream self-closes") << "<m><stream:stream/><stream/><x:stream/><?stream/>" << 8 << 5 << -1;
        // Comments and declarations end the stream in the parser; counted as tags.
        QTest::newRow("comment and declaration") << "<a><!-- <b> --><!DOCTYPE c><d>" << 8 << 4 << -1;
        QTest::newRow("white space after '<'") << "< a>< /a>" << 8 << 0 << -1;
        QTest::newRow("more end tags than starts") << "<a><b></b></a></a>" << 8 << 0 << -1;
        // A '>' in the text after a self-closing tag may end the tag, for all the scanner knows.
        QTest::newRow("'>' after a self-closing tag") << "<a/>x>" << 8 << 1 << -1;
        QTest::newRow("at the bound") << "<a><a><a/></a><a>" << 2 << 2 << -1;
        QTest::newRow("over the bound") << "<a><a k='>'><a>rest<a>" << 2 << 2 << 14;
        QTest::newRow("over the bound, in a stream") << stream + "<m><x><y>" << 3 << 3 << stream.size() + 5;
        QTest::newRow("over the bound, instructions") << "<?a?><?a x='1'?><?b>" << 2 << 2 << 19;
        QTest::newRow("over the bound, stream closes") << "<b></stream:stream><b></stream:stream>" << 1 << 1 << 21;
    }

    void counts()
    {
        QFETCH(QString, text);
        QFETCH(int, maxDepth);
        QFETCH(int, depth);
        QFETCH(int, passed);
        const std::string input = text.toStdString();
        const std::size_t expected = passed < 0 ? input.size() : static_cast<std::size_t>(passed);

        const Result whole = scan(input, maxDepth, {});
        QCOMPARE(whole.depth, depth);
        QCOMPARE(whole.passed, expected);
        QCOMPARE(whole.exceeded, passed >= 0);

        std::vector<std::size_t> everyByte;
        for (std::size_t i = 1; i < input.size(); ++i)
            everyByte.push_back(i);
        const Result bytes = scan(input, maxDepth, everyByte);
        QCOMPARE(bytes.depth, depth);
        QCOMPARE(bytes.passed, expected);
        for (std::size_t cut = 1; cut < input.size(); ++cut) {
            const Result halves = scan(input, maxDepth, {cut});
            QVERIFY2(halves.depth == depth && halves.passed == expected, qPrintable(QString::number(cut)));
        }
    }

    // Once over the bound nothing more passes, until a new connection resets it.
    void overTheBoundStaysOverUntilReset()
    {
        velmora::XmlDepthScanner scanner(1);
        QCOMPARE(scanner.feed(std::string("<a><b>")), std::size_t(5));
        QVERIFY(scanner.exceeded());
        QCOMPARE(scanner.feed(std::string("</b></a><c/>")), std::size_t(0));
        scanner.reset();
        QCOMPARE(scanner.feed(std::string("<a/><a>")), std::size_t(7));
        QCOMPARE(scanner.depth(), 1);
        QVERIFY(!scanner.exceeded());
    }
};

QTEST_APPLESS_MAIN(XmlDepthScannerTest)
#include "XmlDepthScannerTest.moc"
