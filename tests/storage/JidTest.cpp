/*
 * Checks how a JID is cut into node, domain and resource, and how its domain is matched against
 * the configured ones. split() runs the part functions and splitJid() on the same input, so they
 * have to agree on what is valid. The domain tests write their settings first and then ask; each
 * row changes to a new directory and writes the settings again. The last test turns on the address
 * switch between two rounds of the same questions.
 */
#include "storage/Jid.h"
#include "storage/ConfigFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Splitting JIDs without changing case, and the domain tests against the settings.
class JidTest : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void domainTests_data();
    void domainTests();
    void domainTestsFollowIpSwitch();
};

void JidTest::split_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("bare");
    // clang-format off
    QTest::newRow("full") << "visitor1@example.test/android" << "visitor1" << "example.test" << "android"
                          << "visitor1@example.test";
    QTest::newRow("case kept") << "oAbC-Xy9@WX.Example.TEST/Weixin" << "oAbC-Xy9" << "WX.Example.TEST" << "Weixin"
                               << "oAbC-Xy9@WX.Example.TEST";
    QTest::newRow("no resource") << "agent1@example.test" << "agent1" << "example.test" << ""
                                 << "agent1@example.test";
    QTest::newRow("domain only") << "workgroup.example.test" << "" << "workgroup.example.test" << ""
                                 << "workgroup.example.test";
    QTest::newRow("domain and resource") << "example.test/pc" << "" << "example.test" << "pc" << "example.test";
    // The first slash ends the bare JID, and an at sign counts only before it: here the resource
    // is x/y@z, and in the next row it is a@b with an empty node.
    QTest::newRow("slashes in resource") << "a@example.test/x/y@z" << "a" << "example.test" << "x/y@z"
                                         << "a@example.test";
    QTest::newRow("at sign in resource only") << "example.test/a@b" << "" << "example.test" << "a@b"
                                              << "example.test";
    QTest::newRow("blank in node") << "a b@example.test/x" << "a b" << "example.test" << "x" << "a b@example.test";
    QTest::newRow("chinese node") << "访客@example.test" << "访客" << "example.test" << "" << "访客@example.test";
    QTest::newRow("room") << "group20161011@conference.example.test/agent1" << "group20161011"
                          << "conference.example.test" << "agent1" << "group20161011@conference.example.test";
    QTest::newRow("empty") << "" << "" << "" << "" << "";
    // A separator with nothing beside it makes the whole JID invalid. Domain and resource could be
    // read here, yet all parts come back empty. In the "no resource" row above the slash itself is
    // absent, which is allowed.
    QTest::newRow("empty node") << "@example.test/x" << "" << "" << "" << "";
    QTest::newRow("empty domain") << "a@/x" << "" << "" << "" << "";
    QTest::newRow("empty resource") << "a@example.test/" << "" << "" << "" << "";
    // This row and the next sit on either side of the limit: a node of 1024 is refused, one of
    // 1023 is accepted. The filler letter is one byte in UTF-8, so the rows do not tell a count of
    // characters from a count of bytes.
    QTest::newRow("node too long") << QString(1024, QLatin1Char('n')) + "@example.test" << "" << "" << "" << "";
    QTest::newRow("node at the limit") << QString(1023, QLatin1Char('n')) + "@example.test"
                                       << QString(1023, QLatin1Char('n')) << "example.test" << ""
                                       << QString(1023, QLatin1Char('n')) + "@example.test";
    // clang-format on
}

void JidTest::split()
{
    QFETCH(QString, jid);
    QFETCH(QString, node);
    QFETCH(QString, domain);
    QFETCH(QString, resource);
    QFETCH(QString, bare);
    QCOMPARE(jidUserPart(jid), node);
    QCOMPARE(jidDomainPart(jid), domain);
    QCOMPARE(jidResourcePart(jid), resource);
    QCOMPARE(jidBare(jid), bare);
    // The domain is the one part a valid JID must have, and an invalid JID gives empty parts
    // throughout, so an empty domain in the table also means invalid.
    QCOMPARE(splitJid(jid).isValid(), !domain.isEmpty());
}

using DomainTest = bool (*)(const QString&);
// Needed to carry the function pointer through the test table, which stores its cells as meta
// types. The rows cast each function to DomainTest so that the cell has exactly the type of the
// column.
Q_DECLARE_METATYPE(DomainTest)

void JidTest::domainTests_data()
{
    QTest::addColumn<DomainTest>("test");
    QTest::addColumn<QString>("jid");
    QTest::addColumn<bool>("expected");
    // clang-format off
    QTest::newRow("gloox") << DomainTest(isGlooxDomainJid) << "v1@example.test/android" << true;
    QTest::newRow("gloox, other case") << DomainTest(isGlooxDomainJid) << "v1@EXAMPLE.Test" << true;
    // The domain must match as a whole: a configured domain does not cover the names below it.
    QTest::newRow("gloox, subdomain") << DomainTest(isGlooxDomainJid) << "v1@wx.example.test" << false;
    QTest::newRow("conference") << DomainTest(isConferenceJid) << "room@conference.example.test/a" << true;
    QTest::newRow("conference, agent") << DomainTest(isConferenceJid) << "a@example.test" << false;
    QTest::newRow("weixin") << DomainTest(isWeixinJid) << "oAbC@wx.example.test/weixin" << true;
    QTest::newRow("weixin, other case") << DomainTest(isWeixinJid) << "oAbC@WX.Example.Test" << true;
    QTest::newRow("weixin, open domain") << DomainTest(isWeixinJid) << "oAbC@wxopen.example.test" << false;
    QTest::newRow("weixin open") << DomainTest(isWeixinOpenJid) << "oAbC@wxopen.example.test" << true;
    // The node plays no part in the comparison, so a configured domain placed before the at sign
    // does not match.
    QTest::newRow("domain in the node only") << DomainTest(isWeixinJid) << "wx.example.test@evil.test" << false;
    // clang-format on
    // Nothing is configured for the open platform: no JID belongs to it, not even one
    // without a domain.
    // clang-format off
    QTest::newRow("unconfigured, empty jid") << DomainTest(isWeixinOpenJid) << "" << false;
    QTest::newRow("unconfigured, invalid jid") << DomainTest(isWeixinOpenJid) << "a@/x" << false;
    QTest::newRow("configured, empty jid") << DomainTest(isGlooxDomainJid) << "" << false;
    // clang-format on
}

void JidTest::domainTests()
{
    QFETCH(DomainTest, test);
    QFETCH(QString, jid);
    QFETCH(bool, expected);
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("glooxdomain"), QStringLiteral("example.test")));
    QVERIFY(
        writeConfigValue(userIniPath(), QStringLiteral("conferencedomain"), QStringLiteral("conference.example.test")));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("weixindomain"), QStringLiteral("wx.example.test")));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("weixinopendomain"), QString()));
    // The row is picked by its tag, so renaming it in the table must be matched here. In the other
    // rows the open domain stays the empty value written above.
    if (QByteArray(QTest::currentDataTag()) == "weixin open")
        QVERIFY(
            writeConfigValue(userIniPath(), QStringLiteral("weixinopendomain"), QStringLiteral("wxopen.example.test")));
    QCOMPARE(test(jid), expected);
}

void JidTest::domainTestsFollowIpSwitch()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("weixindomain"), QStringLiteral("wx.example.test")));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("ipweixindomain"), QStringLiteral("192.0.2.9")));
    const QString byName = QStringLiteral("oAbC@wx.example.test");
    const QString byAddress = QStringLiteral("oAbC@192.0.2.9");
    // The switch has not been written yet, and an absent switch counts as off: the name matches
    // and the address does not.
    QVERIFY(isWeixinJid(byName));
    QVERIFY(!isWeixinJid(byAddress));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("ipserverenabled"), QStringLiteral("true")));
    // The answers swap within one process and without a reload in between, so a domain remembered
    // from the calls above would fail here.
    QVERIFY(!isWeixinJid(byName));
    QVERIFY(isWeixinJid(byAddress));
}

QTEST_GUILESS_MAIN(JidTest)
#include "JidTest.moc"
