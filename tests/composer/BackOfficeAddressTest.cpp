// Page addresses, export addresses, the back office's origin and the bridge's argument
// rules, as tables.
#include "composer/BackOfficeAddress.h"
#include "composer/BackOfficeOrigin.h"
#include "composer/BridgeArgument.h"

#include <QUrlQuery>
#include <QtTest>

// Lets a QVariant hold a BridgeValue, which the kind column of bridgeArgument needs in order to
// store and fetch it. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(BridgeValue)

class BackOfficeAddressTest : public QObject {
    Q_OBJECT

private slots:
    // These slots come in pairs matched by name: the one ending in _data fills the table, its
    // partner runs once per row. The rows are plain text and need neither network nor settings.
    void pageAddress_data();
    void pageAddress();
    void pageUrlStaysOnTheOrigin_data();
    void pageUrlStaysOnTheOrigin();
    void exportAddress_data();
    void exportAddress();
    void origin_data();
    void origin();
    void bridgeArgument_data();
    void bridgeArgument();
};

// The address is base, page name and .php, then three keys in fixed order. The base is put in
// front as it stands, wgname is the part of the workgroup address before the @, and the values are
// percent-encoded apart from letters, digits, underscore, hyphen and dot.
void BackOfficeAddressTest::pageAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("workgroupJid");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QByteArray>("expected");
    // clang-format off
    QTest::newRow("plain values go in unchanged") << "https://office.test/admin/" << "statsadmincrmlocation" << "agent1" << "wg1@workgroup.office.test" << "t0k-EN_1.x" << QByteArray("https://office.test/admin/statsadmincrmlocation.php?toviname=agent1&wgname=wg1&token=t0k-EN_1.x");
    QTest::newRow("letters, digits, _ - . unchanged") << "https://office.test/admin/" << "crmcrm" << "Agent_1-x.y" << "W_g-2.z@workgroup.office.test" << "T0k" << QByteArray("https://office.test/admin/crmcrm.php?toviname=Agent_1-x.y&wgname=W_g-2.z&token=T0k");
    // Left as they are, & and = would start new parameters. Encoded, a&b=c becomes a%26b%3Dc, and
    // the token stays one value even though it contains the text &token=x.
    QTest::newRow("& and = stay inside the value") << "https://office.test/admin/" << "crmcrm" << "a&b=c" << "w&g=1@workgroup.office.test" << "t&token=x" << QByteArray("https://office.test/admin/crmcrm.php?toviname=a%26b%3Dc&wgname=w%26g%3D1&token=t%26token%3Dx");
    // A raw # would cut the query off as a fragment. The blank becomes %20 and the plus %2B,
    // because many query readers take a plain + for a blank and could not tell the two apart.
    QTest::newRow("# space and + stay inside the value") << "https://office.test/admin/" << "crmcrm" << "a#b c+d" << "w+g#1 x@workgroup.office.test" << "a&b=c#d e+f" << QByteArray("https://office.test/admin/crmcrm.php?toviname=a%23b%20c%2Bd&wgname=w%2Bg%231%20x&token=a%26b%3Dc%23d%20e%2Bf");
    // Carriage return and line feed become %0D%0A, so the token cannot break the request line and
    // add a header of its own.
    QTest::newRow("line breaks in the token stay inside the value") << "https://office.test/admin/" << "crmcrm" << "agent1" << "wg1@workgroup.office.test" << "a\r\nX-Other: 1" << QByteArray("https://office.test/admin/crmcrm.php?toviname=agent1&wgname=wg1&token=a%0D%0AX-Other%3A%201");
    // Each of the two Chinese characters is three bytes in UTF-8 and so becomes three escapes; the
    // digit after them stays as it is.
    QTest::newRow("chinese user name as UTF-8") << "https://office.test/admin/" << "crmcrm" << QString::fromUtf8("客服1") << "wg1@workgroup.office.test" << "t" << QByteArray("https://office.test/admin/crmcrm.php?toviname=%E5%AE%A2%E6%9C%8D1&wgname=wg1&token=t");
    // No slash is added: /admin and crmblocked run together into /admincrmblocked.php. A base
    // therefore has to bring its own trailing slash.
    QTest::newRow("base without a trailing slash is joined unchanged") << "https://office.test/admin" << "crmblocked" << "agent1" << "wg1@workgroup.office.test" << "t" << QByteArray("https://office.test/admincrmblocked.php?toviname=agent1&wgname=wg1&token=t");
    QTest::newRow("empty values leave the keys") << "http://127.0.0.1:8080/admin/" << "crmcrm" << "" << "" << "" << QByteArray("http://127.0.0.1:8080/admin/crmcrm.php?toviname=&wgname=&token=");
    // clang-format on
}

// Checks one row on three levels: the address as text, the same address as a QUrl in its encoded
// form, and the values read back out of that URL's query.
void BackOfficeAddressTest::pageAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, page);
    QFETCH(QString, username);
    QFETCH(QString, workgroupJid);
    QFETCH(QString, token);
    QFETCH(QByteArray, expected);
    const QString address = adminPageAddress(base, page, username, workgroupJid, token);
    // toLatin1 turns a character beyond Latin-1 into a question mark, so one that was left
    // unencoded would make the comparison fail.
    QCOMPARE(address.toLatin1(), expected);
    // What goes on the wire once the text is a URL, and what the back office reads back.
    const QUrl url = adminPageUrlFor(base, page, username, workgroupJid, token);
    // QUrl must keep the escapes as they are: decoding %26 or encoding its percent sign again
    // would change the value on its way.
    QCOMPARE(url.toEncoded(), expected);
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("toviname", QUrl::FullyDecoded), username);
    QCOMPARE(query.queryItemValue("token", QUrl::FullyDecoded), token);
    // A token with an unescaped & in it could add a second token key; exactly one is allowed.
    QCOMPARE(query.allQueryItemValues("token").size(), 1);
}

// As the base and page name are joined as text, a base without a path lets the page name run into
// the host or port. These rows fix which joins are accepted and which give no address.
void BackOfficeAddressTest::pageUrlStaysOnTheOrigin_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected"); // empty: no address (the token goes nowhere)
    // clang-format off
    QTest::newRow("a path on the origin") << "https://office.test/admin/" << "https://office.test/admin/crmcrm.php?toviname=agent1&wgname=wg1&token=t";
    // The path /a ends the host and port part, so the page name can lengthen the path alone:
    // /acrmcrm.php on the same origin.
    QTest::newRow("a path without trailing slash") << "https://office.test:8443/a" << "https://office.test:8443/acrmcrm.php?toviname=agent1&wgname=wg1&token=t";
    QTest::newRow("no path: the page name joins the host") << "https://office.test" << "";
    // The join gives 8080crmcrm.php where the port should be, which is not a number.
    QTest::newRow("no path, a port: the page name joins the port") << "http://127.0.0.1:8080" << "";
    // The trailing dot makes the joined text a well-formed host, office.crmcrm.php, so a check
    // that merely asks for a valid URL would let it through.
    QTest::newRow("no path, a dot: another host") << "https://office." << "";
    QTest::newRow("no base") << "" << "";
    // A single slash after the scheme starts a path, so the URL is well formed but names no host.
    QTest::newRow("a base without host") << "http:/admin/" << "";
    QTest::newRow("a file base") << "file:///tmp/" << "";
    QTest::newRow("a script base") << "javascript:" << "";
    // clang-format on
}

// Page, user, workgroup and token are the same for each row, so the base alone decides the result.
void BackOfficeAddressTest::pageUrlStaysOnTheOrigin()
{
    QFETCH(QString, base);
    QFETCH(QString, expected);
    const QUrl url = adminPageUrlFor(base, "crmcrm", "agent1", "wg1@workgroup.office.test", "t");
    // A refused address is an invalid QUrl, whose text is empty; that is how one column can state
    // both outcomes.
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    QCOMPARE(url.isValid(), !expected.isEmpty());
}

// The relative part is appended to the base as text, so its first characters can change the
// meaning of the base. A row is refused when the joined address leaves the base's origin, or when
// it contains characters or parts that are not accepted at all.
void BackOfficeAddressTest::exportAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected"); // empty: refused
    // clang-format off
    QTest::newRow("a relative address on the data base") << "http://office.test/admin/data/" << "export.php?id=7&type=0" << "http://office.test/admin/data/export.php?id=7&type=0";
    // With nothing to append, the base itself is a valid result, not a refusal.
    QTest::newRow("empty opens the data base itself") << "http://office.test/admin/data/" << "" << "http://office.test/admin/data/";
    QTest::newRow("@ after a base without slash changes the host") << "http://office.test" << "@evil.example/x" << "";
    // The host ends at the first slash after it, so an @ further on is an ordinary character of
    // the path and the address is accepted.
    QTest::newRow("@ after the base's path stays on the host") << "http://office.test/admin/data/" << "@evil.example/x" << "http://office.test/admin/data/@evil.example/x";
    // The host would grow into office.test.evil.example, which belongs to whoever owns
    // evil.example.
    QTest::newRow(". after a base without slash changes the host") << "http://office.test" << ".evil.example/x" << "";
    QTest::newRow(": after a base without slash changes the port") << "http://office.test" << ":8080/x" << "";
    // The base has no host of its own, so the relative part would supply one.
    QTest::newRow("// after a scheme-only base") << "http:" << "//evil.example/x" << "";
    // The double slash stays in the result: inside a path it names no new host, and the address is
    // not tidied up.
    QTest::newRow("// after the base's path stays on the host") << "https://office.test/admin/data" << "//evil.example/x" << "https://office.test/admin/data//evil.example/x";
    QTest::newRow("file address with no base") << "" << "file:///etc/passwd" << "";
    QTest::newRow("web address with no base") << "" << "https://evil.example/" << "";
    QTest::newRow("script base") << "javascript:" << "alert(1)" << "";
    // Some URL readers treat a backslash as a slash and others do not, so they may disagree on
    // where the host ends.
    QTest::newRow("backslash") << "http://office.test" << "\\@evil.example/" << "";
    // Base and path are harmless in this row and the next; the blank or line break alone is the
    // reason to refuse.
    QTest::newRow("blank inside") << "http://office.test/a/" << "x y" << "";
    QTest::newRow("line break inside") << "http://office.test/a/" << "x\n@evil.example" << "";
    // A user name in the base is refused even though the relative part is plain.
    QTest::newRow("user name in the base") << "http://user@office.test/a/" << "x" << "";
    // clang-format on
}

// Reads a row the way pageUrlStaysOnTheOrigin does: an empty expected text stands for an invalid
// URL.
void BackOfficeAddressTest::exportAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    const QUrl url = backOfficeExportUrl(base, relative);
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    QCOMPARE(url.isValid(), !expected.isEmpty());
}

// Two addresses share an origin when scheme, host and port agree; the path plays no part. The base
// has to be a web address with a host, otherwise it contains nothing.
void BackOfficeAddressTest::origin_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("contains");
    // clang-format off
    QTest::newRow("same origin, other path") << "https://office.test/admin/" << "https://office.test/other/page" << true;
    // Host names ignore case and 443 is the default port of https, so both addresses name the same
    // place although their texts differ.
    QTest::newRow("host in capitals, default port written") << "https://office.test/admin/" << "https://OFFICE.test:443/x" << true;
    QTest::newRow("loopback with port") << "http://127.0.0.1:8080/admin/" << "http://127.0.0.1:8080/x.php?a=1" << true;
    QTest::newRow("other port") << "http://127.0.0.1:8080/admin/" << "http://127.0.0.1:8081/admin/" << false;
    QTest::newRow("other scheme") << "http://office.test/admin/" << "https://office.test/admin/" << false;
    // Hosts have to be equal: neither a name in front of the base's host nor, in the next row, one
    // behind it counts as the same origin. Comparing just the end or the start of the text would
    // let one of the two pass.
    QTest::newRow("sub-domain") << "http://office.test/admin/" << "http://evil.office.test/admin/" << false;
    QTest::newRow("look-alike host") << "http://office.test/admin/" << "http://office.test.evil.example/admin/" << false;
    QTest::newRow("no base") << "" << "http://office.test/" << false;
    QTest::newRow("base without host") << "http:/admin/" << "http://office.test/" << false;
    // Scheme and host agree here, and still the answer is no, since an ftp base is not accepted as
    // an origin.
    QTest::newRow("base of another scheme") << "ftp://office.test/" << "ftp://office.test/x" << false;
    QTest::newRow("file address") << "http://office.test/" << "file:///etc/passwd" << false;
    // clang-format on
}

// The base makes the origin and the address is tested against it; swapping the two would change
// what the rows about unusable bases check.
void BackOfficeAddressTest::origin()
{
    QFETCH(QString, base);
    QFETCH(QString, address);
    QFETCH(bool, contains);
    QCOMPARE(BackOfficeOrigin(QUrl(base)).contains(QUrl(address)), contains);
}

// Each kind has rules of its own for which characters, which length and whether an empty text is
// allowed. Names and ids must not be empty, while short text and relative addresses may be; line
// breaks pass in long text but not in short text.
void BackOfficeAddressTest::bridgeArgument_data()
{
    QTest::addColumn<BridgeValue>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    // clang-format off
    QTest::newRow("visitor name") << BridgeValue::VisitorName << "visitor-1" << true;
    QTest::newRow("visitor name, chinese") << BridgeValue::VisitorName << QString::fromUtf8("访客一") << true;
    QTest::newRow("visitor name, empty") << BridgeValue::VisitorName << "" << false;
    // The characters @ and / separate the parts of a chat address, so a name containing one could
    // be read as a different address.
    QTest::newRow("visitor name with @") << BridgeValue::VisitorName << "a@b" << false;
    QTest::newRow("visitor name with /") << BridgeValue::VisitorName << "a/b" << false;
    QTest::newRow("visitor name with blank") << BridgeValue::VisitorName << "a b" << false;
    QTest::newRow("visitor name with quote") << BridgeValue::VisitorName << "a'b" << false;
    QTest::newRow("visitor name with markup") << BridgeValue::VisitorName << "<b>" << false;
    QTest::newRow("visitor name too long") << BridgeValue::VisitorName << QString(1024, QLatin1Char('a')) << false;
    QTest::newRow("client") << BridgeValue::ClientName << "web" << true;
    QTest::newRow("client with /") << BridgeValue::ClientName << "web/x" << false;
    QTest::newRow("client empty") << BridgeValue::ClientName << "" << false;
    QTest::newRow("client with line break") << BridgeValue::ClientName << "web\n" << false;
    QTest::newRow("id") << BridgeValue::Id << "20240105093012-1" << true;
    QTest::newRow("id -1") << BridgeValue::Id << "-1" << true;
    QTest::newRow("id empty") << BridgeValue::Id << "" << false;
    QTest::newRow("id with &") << BridgeValue::Id << "1&2" << false;
    // Markup and & are allowed in short text, unlike in a visitor name, so whoever displays such a
    // value still has to escape it.
    QTest::newRow("short text with markup and chinese") << BridgeValue::ShortText << QString::fromUtf8("<b>张三</b> & co") << true;
    QTest::newRow("short text empty") << BridgeValue::ShortText << "" << true;
    QTest::newRow("short text with line break") << BridgeValue::ShortText << "a\nb" << false;
    QTest::newRow("short text too long") << BridgeValue::ShortText << QString(1025, QLatin1Char('x')) << false;
    QTest::newRow("long text with line breaks") << BridgeValue::LongText << "line 1\r\nline 2\ttab" << true;
    // The length of 3 is needed to keep the NUL inside the string; without it the text would end
    // after the a and the row would test a valid value.
    QTest::newRow("long text with NUL") << BridgeValue::LongText << QString::fromLatin1("a\0b", 3) << false;
    // This row and the next fix the limit to the character: 65536 are accepted and one more is
    // refused.
    QTest::newRow("long text at its limit") << BridgeValue::LongText << QString(65536, QLatin1Char('x')) << true;
    QTest::newRow("long text too long") << BridgeValue::LongText << QString(65537, QLatin1Char('x')) << false;
    QTest::newRow("relative address") << BridgeValue::RelativeAddress << "export.php?id=1" << true;
    QTest::newRow("relative address empty") << BridgeValue::RelativeAddress << "" << true;
    QTest::newRow("relative address with blank") << BridgeValue::RelativeAddress << "a b" << false;
    // clang-format on
}

void BackOfficeAddressTest::bridgeArgument()
{
    QFETCH(BridgeValue, kind);
    QFETCH(QString, value);
    QFETCH(bool, valid);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between kind and value would otherwise split the macro's arguments.
    QCOMPARE((BridgeArgument{kind, value}.isValid()), valid);
}

// The guiless main creates a QCoreApplication, so these tables run without a display.
QTEST_GUILESS_MAIN(BackOfficeAddressTest)
#include "BackOfficeAddressTest.moc"
