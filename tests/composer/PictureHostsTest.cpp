// Which picture addresses a transcript may fetch: the hosts of the picture addresses of the
// settings and of "picturehosts", letter case aside, on the port a setting names or on 80 and
// 443; any other host, port or scheme is refused.
#include "composer/PictureHosts.h"
#include "storage/ConfigFile.h"

#include <QTemporaryDir>
#include <QtTest>

// Builds PictureHosts from two inputs, a list of addresses and a comma-separated text of further
// hosts, and asks it about one address at a time. The table rows pass both inputs straight to the
// constructor, so they need no file. The settings test writes the same kinds of input to the
// user's ini file and lets PictureHosts::current() collect them. There each write has to come
// before the current() call that is meant to see it.
class PictureHostsTest : public QObject {
    Q_OBJECT
private slots:
    void allows_data();
    void allows();
    void fromTheSettings();
};

void PictureHostsTest::allows_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("further");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    // The last three entries name no host. They must be skipped without spoiling the two valid
    // ones before them, which the rows below still expect to work.
    const QStringList platform{"http://img.shop.test/upload.php", "http://faces.shop.test:8080/faces/", "", "  ",
                               "not an address"};
    // clang-format off
    QTest::newRow("upload host") << platform << "" << "http://img.shop.test/p/1.png" << true;
    QTest::newRow("upload host over https") << platform << "" << "https://img.shop.test/p/1.png" << true;
    QTest::newRow("letter case aside") << platform << "" << "http://IMG.Shop.test/p/1.png" << true;
    QTest::newRow("upload host, another port") << platform << "" << "http://img.shop.test:631/admin" << false;
    // The two standard ports are not tied to their scheme, so 443 passes with http as well.
    QTest::newRow("upload host, port 443 over http") << platform << "" << "http://img.shop.test:443/p.png" << true;
    QTest::newRow("face host on its port") << platform << "" << "http://faces.shop.test:8080/f/1.png" << true;
    // A port in a setting adds to 80 and 443 and does not replace them: this host passes on 8080
    // and on 80, but not on 8081.
    QTest::newRow("face host on 80") << platform << "" << "http://faces.shop.test/f/1.png" << true;
    QTest::newRow("face host on another port") << platform << "" << "http://faces.shop.test:8081/f/1.png" << false;
    QTest::newRow("another host") << platform << "" << "http://tracker.test/pixel.png" << false;
    // Host names have to match whole. This one ends in "img.shop.test", so a comparison of endings
    // would let it through.
    QTest::newRow("a host ending like an allowed one") << platform << "" << "http://evil-img.shop.test/p.png" << false;
    QTest::newRow("an allowed host as a prefix") << platform << "" << "http://img.shop.test.evil.test/p.png" << false;
    // Everything before the @ is user information, so the host of this address is evil.test.
    QTest::newRow("allowed host as user name") << platform << "" << "http://img.shop.test@evil.test/p.png" << false;
    QTest::newRow("the agent's machine") << platform << "" << "http://127.0.0.1:631/admin" << false;
    QTest::newRow("local file") << platform << "" << "file:///etc/passwd" << false;
    QTest::newRow("FTP of an allowed host") << platform << "" << "ftp://img.shop.test/p.png" << false;
    QTest::newRow("data") << platform << "" << "data:image/png;base64,iVBORw0KGgo=" << false;
    QTest::newRow("script") << platform << "" << "javascript:alert(1)" << false;
    // The further text is split at the comma and the blank after it is dropped: cdn.test gets the
    // standard ports, pics.test also gets 9000.
    QTest::newRow("further host") << platform << "cdn.test, pics.test:9000" << "https://cdn.test/a.jpg" << true;
    QTest::newRow("further host with its port") << platform << "cdn.test, pics.test:9000" << "http://pics.test:9000/a.jpg" << true;
    // A port counts only for the host it was written with, so 9000 does not carry over from
    // pics.test to cdn.test.
    QTest::newRow("further host, another port") << platform << "cdn.test, pics.test:9000" << "http://cdn.test:9000/a.jpg" << false;
    // The entry is dropped as a whole, not cut down to its host.
    QTest::newRow("further entry with a path is no host") << platform << "cdn.test/x" << "http://cdn.test/a.jpg" << false;
    QTest::newRow("nothing configured") << QStringList() << "" << "http://img.shop.test/p/1.png" << false;
    QTest::newRow("loopback when configured") << QStringList() << "127.0.0.1:8123" << "http://127.0.0.1:8123/p.png" << true;
    QTest::newRow("loopback on another port") << QStringList() << "127.0.0.1:8123" << "http://127.0.0.1:8124/p.png" << false;
    QTest::newRow("another loopback address") << QStringList() << "127.0.0.1:8123" << "http://127.0.0.2:8123/p.png" << false;
    // clang-format on
}

void PictureHostsTest::allows()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, further);
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    const PictureHosts hosts(addresses, further);
    QCOMPARE(hosts.allows(address), allowed);
    // The text and the QUrl overload must give the same verdict.
    QCOMPARE(hosts.allows(QUrl(address)), allowed);
}

void PictureHostsTest::fromTheSettings()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid() && QDir::setCurrent(folder.path()));
    // Starting from nothing proves that the hosts allowed further down come from the writes below.
    QVERIFY(PictureHosts::current().isEmpty());
    const QStringList keys{"uploadimageurl",     "uploadavatarurl",        "getweixinpictstarturl",
                           "weixinuploadpicurl", "weixinopenuploadpicurl", "emotionfaceimageurl",
                           "mediastorageurl"};
    // Each key gets a host of its own, h0.test to h6.test, so a key that is not read fails under
    // its own name.
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY(writeConfigValue(userIniPath(), keys.at(i), QStringLiteral("http://h%1.test/x/").arg(i)));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("picturehosts"), QStringLiteral("more.test")));
    const PictureHosts hosts = PictureHosts::current();
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY2(hosts.allows(QStringLiteral("http://h%1.test/p.png").arg(i)), qPrintable(keys.at(i)));
    QVERIFY(hosts.allows(QStringLiteral("https://more.test/p.png")));
    // The loop wrote hosts only up to h6.test, so h9.test is unknown.
    QVERIFY(!hosts.allows(QStringLiteral("http://h9.test/p.png")));
    // Other addresses of the settings are no picture hosts.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("pcnewswindowurl"), QStringLiteral("http://news.test/")));
    // Asks current() anew, because the object above was built before this address was written.
    QVERIFY(!PictureHosts::current().allows(QStringLiteral("http://news.test/p.png")));
}

QTEST_GUILESS_MAIN(PictureHostsTest)
#include "PictureHostsTest.moc"
