/*
 * Checks htmlEscaped() from two sides. One table compares exact output: characters with a meaning
 * in markup become entities, other text passes through unchanged. The second test lets an XML
 * parser judge, by placing the escaped text in an element and in attributes with either quote and
 * reading the original back.
 */
#include "storage/HtmlEscape.h"

#include <QTest>
#include <QXmlStreamReader>

// Text from outside placed into HTML or XML stays text.
class HtmlEscapeTest : public QObject {
    Q_OBJECT
private slots:
    void escapes_data();
    void escapes();
    void escapedTextReadsBackAsTheText_data();
    void escapedTextReadsBackAsTheText();
};

void HtmlEscapeTest::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    // clang-format off
    QTest::newRow("plain") << "hello" << "hello";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("script element") << "<script>alert(1)</script>" << "&lt;script&gt;alert(1)&lt;/script&gt;";
    QTest::newRow("ampersand") << "Tom & Jerry" << "Tom &amp; Jerry";
    // Text that already looks escaped is escaped again, since the input counts as plain text.
    // Escaping one text twice would therefore make the entities visible.
    QTest::newRow("entity stays literal") << "&amp; &lt;" << "&amp;amp; &amp;lt;";
    QTest::newRow("double quote") << "say \"hi\"" << "say &quot;hi&quot;";
    QTest::newRow("single quote") << "it's" << "it&#39;s";
    QTest::newRow("attribute break-out") << "x' onmouseover='alert(1)" << "x&#39; onmouseover=&#39;alert(1)";
    QTest::newRow("image with handler") << "<img src=x onerror=alert(1)>" << "&lt;img src=x onerror=alert(1)&gt;";
    // The address holds none of the replaced characters, so escaping says nothing about whether it
    // may be used as a link.
    QTest::newRow("javascript address") << "javascript:alert(1)" << "javascript:alert(1)";
    QTest::newRow("non-ASCII letters") << "访客 Zoë привет" << "访客 Zoë привет";
    QTest::newRow("line breaks kept") << "a\nb\tc" << "a\nb\tc";
    QTest::newRow("face text") << "[微笑]<br>" << "[微笑]&lt;br&gt;";
    // clang-format on
}

void HtmlEscapeTest::escapes()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(htmlEscaped(text), escaped);
}

void HtmlEscapeTest::escapedTextReadsBackAsTheText_data()
{
    // Keep line breaks and tabs out of these rows: an XML parser turns them into blanks inside an
    // attribute value, so they would not read back the same.
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("markup") << "<b>bold</b> & <i>'x'</i> \"y\"";
    QTest::newRow("closing the attribute both ways") << "\"'><script>x</script>";
    // clang-format on
}

// Put into an element and into both kinds of quoted attribute, the escaped text
// parses back as exactly the text and adds no element or attribute.
void HtmlEscapeTest::escapedTextReadsBackAsTheText()
{
    QFETCH(QString, text);
    const QString escaped = htmlEscaped(text);
    for (const QString& xml : {QStringLiteral("<p>%1</p>").arg(escaped), QStringLiteral("<p a=\"%1\"/>").arg(escaped),
                               QStringLiteral("<p a='%1'/>").arg(escaped)}) {
        QXmlStreamReader reader(xml);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("p"));
        // Tells the attribute forms from the element form. A row whose own text holds this string
        // would send the element form into the wrong branch.
        if (xml.contains(QLatin1String(" a="))) {
            // A quote left unescaped would end the value early, and what follows could parse as a
            // second attribute.
            QCOMPARE(reader.attributes().size(), 1);
            QCOMPARE(reader.attributes().value(QLatin1String("a")).toString(), text);
        } else {
            // readElementText() raises an error on a child element, so a tag that got through
            // fails here.
            QCOMPARE(reader.readElementText(), text);
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    }
}

QTEST_GUILESS_MAIN(HtmlEscapeTest)
#include "HtmlEscapeTest.moc"
