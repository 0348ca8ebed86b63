/*
 * Checks which addresses checkedLink() turns into a URL and which it refuses by returning an
 * invalid one. A row holds the address, the extra schemes its caller allows and the expected text.
 * From whether that text is empty, check() derives the expected validity and the expected answer
 * of isSafeLink(), so both functions are held to the same decision.
 */
#include "storage/SafeLink.h"

#include <QTest>

// Addresses from outside: only web addresses, and the schemes a caller names.
class SafeLinkTest : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

void SafeLinkTest::check_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("moreSchemes");
    QTest::addColumn<QString>("accepted"); // the URL's text, empty when refused
    const QStringList none;
    // Rows that pass this list and still expect an empty text show that naming some schemes lets
    // in no others, such as javascript or file.
    const QStringList desktop{"mailto", "ftp"};
    // clang-format off
    QTest::newRow("http") << "http://office.velmora.test/a?b=1#c" << none << "http://office.velmora.test/a?b=1#c";
    QTest::newRow("https with port") << "https://127.0.0.1:8443/x.png" << none << "https://127.0.0.1:8443/x.png";
    // Scheme and host come back in lower case, so callers can compare the result without folding
    // case.
    QTest::newRow("mixed case scheme") << "HtTpS://Office.Velmora.test/" << none << "https://office.velmora.test/";
    QTest::newRow("blanks around") << "  http://a.test/ \n" << none << "http://a.test/";
    // The host comes back in its ASCII (Punycode) form, while the path keeps its characters.
    QTest::newRow("non-ASCII host") << "http://例子.测试/页" << none << "http://xn--fsqu00a.xn--0zwm56d/页";
    QTest::newRow("javascript") << "javascript:alert(1)" << none << "";
    QTest::newRow("javascript mixed case") << "JaVaScRiPt:alert(1)" << desktop << "";
    // Browsers drop tabs and newlines inside an address and would read this as javascript, so it
    // has to be refused as it stands.
    QTest::newRow("javascript split by a tab") << "java\tscript:alert(1)" << none << "";
    QTest::newRow("javascript split by a newline") << "java\nscript:alert(1)" << none << "";
    QTest::newRow("javascript after a control character") << "\x01javascript:alert(1)" << none << "";
    QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << none << "";
    QTest::newRow("data picture") << "data:image/png;base64,iVBORw0KGgo=" << none << "";
    QTest::newRow("file") << "file:///etc/passwd" << none << "";
    QTest::newRow("file mixed case") << "FILE:///etc/passwd" << desktop << "";
    QTest::newRow("resource") << "qrc:/logo/logo16" << none << "";
    QTest::newRow("vbscript") << "vbscript:msgbox(1)" << none << "";
    QTest::newRow("blank inside") << "http://a.test/a b" << none << "";
    QTest::newRow("right-to-left mark inside") << QString("http://a.test/\u202Egnp.exe") << none << "";
    // With three slashes the host is empty and "/etc/passwd" is the path; a web address needs a
    // host.
    QTest::newRow("no host") << "http:///etc/passwd" << none << "";
    QTest::newRow("backslashes") << "http:\\\\evil.test\\" << none << "";
    QTest::newRow("relative") << "/admin/page.php" << none << "";
    QTest::newRow("no scheme") << "office.velmora.test/page" << none << "";
    QTest::newRow("empty") << "" << none << "";
    QTest::newRow("mailto not named") << "mailto:agent@velmora.test" << none << "";
    QTest::newRow("mailto named") << "mailto:agent@velmora.test" << desktop << "mailto:agent@velmora.test";
    QTest::newRow("mailto named, upper case") << "MAILTO:agent@velmora.test" << desktop << "mailto:agent@velmora.test";
    // A mailto address has no host to check, so the part after the colon must not be empty.
    QTest::newRow("mailto without address") << "mailto:" << desktop << "";
    QTest::newRow("ftp named") << "ftp://files.velmora.test/a.zip" << desktop << "ftp://files.velmora.test/a.zip";
    QTest::newRow("ftp without host") << "ftp:///a.zip" << desktop << "";
    QTest::newRow("ftp not named") << "ftp://files.velmora.test/a.zip" << none << "";
    // clang-format on
}

void SafeLinkTest::check()
{
    QFETCH(QString, address);
    QFETCH(QStringList, moreSchemes);
    QFETCH(QString, accepted);
    const QUrl url = checkedLink(address, moreSchemes);
    // An invalid QUrl gives an empty string, so refused rows match their empty expected text.
    QCOMPARE(url.toString(), accepted);
    QCOMPARE(url.isValid(), !accepted.isEmpty());
    QCOMPARE(isSafeLink(address, moreSchemes), !accepted.isEmpty());
}

QTEST_GUILESS_MAIN(SafeLinkTest)
#include "SafeLinkTest.moc"
