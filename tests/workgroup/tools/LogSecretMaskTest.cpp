// Secrets in the library's log: what the log handler shows after masking, checked against
// the lines the library really writes.

#include "ToolsWireCheck.h"

#include "workgroup/tools/LogSecretMask.h"

#include <gloox/base64.h>
#include <gloox/loghandler.h>

#include <QtTest/QtTest>

#include <string>
#include <vector>

namespace {

// Checks that passwords, login data and tokens are hidden by maskLogSecrets(). A log handler
// collects what the library writes while a test client exchanges stanzas, and the tests search
// those lines twice: raw, to prove that the secret really was logged, and masked, to prove that it
// is gone. The setup type attaches the handler for as long as the client is in use. A separate
// table of fixed lines covers quoting, letter case and cut-off input without a client.
class LogCapture : public gloox::LogHandler {
public:
    // Level and area are ignored, so everything the handler is registered for is kept, in order of
    // arrival.
    void handleLog(gloox::LogLevel, gloox::LogArea, const std::string& message) override { lines.push_back(message); }
    std::vector<std::string> lines;

    // Masks line by line when asked to, then searches. With no lines logged it returns false, so a
    // negative check proves something only beside a positive one on the raw log.
    bool anyContains(const std::string& text, bool masked) const
    {
        for (const std::string& line : lines) {
            if ((masked ? velmora::maskLogSecrets(line) : line).find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

// The base is built first, so the client exists when the constructor body registers the handler;
// anything logged during the base's construction is not captured. On destruction the body runs
// before log is destroyed, and the base with the client goes last. Without the removal, the client
// could still write to a handler that no longer exists.
struct LoggedSetup : wgtest::ToolsSetup {
    LogCapture log;
    LoggedSetup() { harness.client().logInstance().registerLogHandler(gloox::LogLevelDebug, gloox::LogAreaAll, &log); }
    ~LoggedSetup() { harness.client().logInstance().removeLogHandler(&log); }
};

} // namespace

class LogSecretMaskTest : public QObject {
    Q_OBJECT

private slots:
    void changePasswordRequestAndEchoAreMasked();
    void saslLoginIsMasked();
    void identityTokenIsMasked();
    void lines_data();
    void lines();
};

void LogSecretMaskTest::changePasswordRequestAndEchoAreMasked()
{
    LoggedSetup setup;
    // Both passwords contain characters that XML has to escape, so their logged form differs from
    // the real one.
    const std::string oldPassword = "old'pw<1>";
    const std::string newPassword = "n3w&pass\"2";
    setup.harness.client().sendWorkgroupChangePassword(wgtest::kWorkgroupJid, oldPassword, newPassword);
    setup.harness.feed("<iq type='result' id='p1' from='workgroup.xmpp.test'><change-password "
                       "xmlns='http://jabber.org/protocol/workgroup' oldpassword='old&apos;pw&lt;1&gt;' "
                       "newpassword='n3w&amp;pass&quot;2' result='success'/></iq>");
    // The handler still gets the real, unescaped passwords: masking concerns the log text and not
    // the data passed on.
    QCOMPARE(setup.recorder.takeCalls(),
             std::vector<std::string>{"handleWorkgroupChangePasswordResult(workgroup.xmpp.test|" + oldPassword + "|" +
                                      newPassword + "|success)"});

    // The library logs both stanzas with the passwords as escaped attribute values...
    const std::string oldOnWire = "old&apos;pw&lt;1&gt;";
    const std::string newOnWire = "n3w&amp;pass&quot;2";
    QVERIFY(setup.log.anyContains(oldOnWire, false));
    QVERIFY(setup.log.anyContains(newOnWire, false));
    // ...and after masking neither value is left, in any form, while the rest stays readable.
    for (const std::string& secret :
         {oldOnWire, newOnWire, oldPassword, newPassword, std::string("pw&lt;1"), std::string("n3w&amp;")}) {
        // The two fragments in the list would catch a mask that stops at an entity and leaves part
        // of the value behind.
        QVERIFY2(!setup.log.anyContains(secret, true), secret.c_str());
    }
    int masked = 0;
    for (const std::string& line : setup.log.lines) {
        if (line.find("<change-password") == std::string::npos)
            continue;
        ++masked;
        const std::string shown = velmora::maskLogSecrets(line);
        QVERIFY2(shown.find("oldpassword='***' newpassword='***'") != std::string::npos, shown.c_str());
        QVERIFY2(shown.find("xmlns='http://jabber.org/protocol/workgroup'") != std::string::npos, shown.c_str());
    }
    // One line for the request and one for the echo. The count also keeps the loop from passing
    // without having checked anything.
    QCOMPARE(masked, 2);
    QVERIFY(setup.log.anyContains("result='success'", true));
}

void LogSecretMaskTest::saslLoginIsMasked()
{
    LoggedSetup setup;
    // Offering PLAIN as the only mechanism makes the client send its login at once.
    setup.harness.feed("<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                       "<mechanism>PLAIN</mechanism></mechanisms></stream:features>");
    // PLAIN joins an empty authorization name, the user and the password with NUL bytes: 1 + 6 + 1
    // + 6 = 14. The length must be given, because a string built from the bare literal would end
    // at the first NUL.
    const std::string credentials = gloox::Base64::encode64(std::string("\0agent1\0secret", 14));
    QVERIFY(setup.log.anyContains(credentials, false));
    QVERIFY(!setup.log.anyContains(credentials, true));
    QVERIFY(setup.log.anyContains("mechanism='PLAIN'>***</auth>", true));
}

void LogSecretMaskTest::identityTokenIsMasked()
{
    LoggedSetup setup;
    setup.harness.feed("<iq type='result' id='q1' from='workgroup.xmpp.test'><query-workgroup "
                       "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg1@workgroup.xmpp.test' max_chats='2' "
                       "nickname='Support' token='T0k3n' type='0'/></query-workgroup></iq>");
    // Shows that the token was logged at all, which gives the next check its meaning.
    QVERIFY(setup.log.anyContains("T0k3n", false));
    QVERIFY(!setup.log.anyContains("T0k3n", true));
    // The neighbouring attributes must survive, so the mask may replace the value only.
    QVERIFY(setup.log.anyContains("nickname='Support' token='***' type='0'", true));
}

void LogSecretMaskTest::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("nothing secret is left as it is")
        << "<iq type='set' id='1'><change-nickname xmlns='x' nickname='pass=word'/></iq>"
        << "<iq type='set' id='1'><change-nickname xmlns='x' nickname='pass=word'/></iq>";
    // A value ends at the same kind of quote that opened it, so the apostrophe in "a'b" does not
    // end it early.
    QTest::newRow("double quotes") << "<change-password oldpassword=\"a'b\" newpassword=\"c\"/>"
                                   << "<change-password oldpassword=\"***\" newpassword=\"***\"/>";
    QTest::newRow("any letter case and blanks around '='") << "<x OldPassWord = 'a' PASSWORD='b'/>"
                                                           << "<x OldPassWord = '***' PASSWORD='***'/>";
    QTest::newRow("a name merely containing password is kept") << "<x passwordhint='h' token2='t'/>"
                                                               << "<x passwordhint='h' token2='t'/>";
    QTest::newRow("token attribute") << "<item token='abc' jid='a@b'/>"
                                     << "<item token='***' jid='a@b'/>";
    // With no closing quote the value runs to the end of the line, and no quote is added.
    QTest::newRow("a cut-off line hides the rest") << "<change-password oldpassword='abc"
                                                   << "<change-password oldpassword='***";
    QTest::newRow("SASL response") << "<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>Yz1iaXdz</response>"
                                   << "<response xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>***</response>";
    QTest::newRow("SASL challenge cut off") << "<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>cj1meWtv"
                                            << "<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>***";
    // There is no text to hide, so no asterisks appear, and the self-closing element must not take
    // what follows as its content.
    QTest::newRow("empty and self-closing SASL elements") << "<auth mechanism='X'/><response></response>"
                                                          << "<auth mechanism='X'/><response></response>";
    QTest::newRow("prefixed element") << "<sasl:auth mechanism='PLAIN'>AGE=</sasl:auth>"
                                      << "<sasl:auth mechanism='PLAIN'>***</sasl:auth>";
    // Element names have to match as a whole; beginning with "auth" or "response" is not enough.
    QTest::newRow("authentication-like names are kept") << "<authority>x</authority><responses>y</responses>"
                                                        << "<authority>x</authority><responses>y</responses>";
    // clang-format on
}

void LogSecretMaskTest::lines()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    // Calls the function directly on the row's text, so these cases do not depend on what the
    // library logs.
    QCOMPARE(QString::fromStdString(velmora::maskLogSecrets(line.toStdString())), shown);
}

QTEST_GUILESS_MAIN(LogSecretMaskTest)
#include "LogSecretMaskTest.moc"
