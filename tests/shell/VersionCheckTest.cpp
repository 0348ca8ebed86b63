// The version check against the back-office stand-in: what the agent is told for a
// newer version, the same one, an answer that is no version, a failed request, no
// server at all; and that the download page opens only when the agent agrees.
#include "shell/VersionCheck.h"
#include "BackOfficeStandIn.h"
#include "FakeShellHub.h"
#include "OpenedUrls.h"
#include "shell/MainWindowTexts.h"
#include "storage/ConfigFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The texts are matched to the members of Texts by position alone, so their order here must follow
// that struct. The expected strings in the tests, such as "found new version|go download", show
// which text belongs where.
VersionCheck::Texts boxTexts()
{
    const MainWindowTexts t = MainWindowTexts::translated();
    return {t.foundNewVersion, t.goDownload, t.noNewVersionFound, t.errorTitle, t.notAVersion};
}

} // namespace

class VersionCheckTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void answers_data();
    void answers();
    void downloadOpensOnlyOnOk_data();
    void downloadOpensOnlyOnOk();
    void noServer();
    void notAWebAddress();
    void firstLoginReply_data();
    void firstLoginReply();
    void aNewQueryDropsTheOneUnderWay();

private:
    bool runCheck(VersionCheck& check);
    QString base() const { return QString::fromStdString(m_office.baseUrl()); }

    // One server serves all tests. It starts in initTestCase(), before the first init(), which
    // needs its address for the configuration.
    backoffice::BackOfficeStandIn m_office;
    // Lives as long as the test object, so init() empties the list to keep one row's opened
    // addresses out of the next.
    OpenedUrls m_opened{{"http", "https"}};
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void VersionCheckTest::initTestCase()
{
    QVERIFY(m_office.start());
}

void VersionCheckTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    // The directory has to change before the writes below, because "./user.ini" is relative to it.
    QDir::setCurrent(m_dir->path());
    QVERIFY(writeConfigValue("./user.ini", "pcquerynewversionapiurl", base() + "/version"));
    QVERIFY(writeConfigValue("./user.ini", "downloadnewversionpcurl", base() + "/download/velmora.html"));
    m_opened.urls.clear();
}

void VersionCheckTest::cleanup()
{
    // The old directory is restored first, so that the process does not stand in the one being
    // deleted.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

bool VersionCheckTest::runCheck(VersionCheck& check)
{
    // The spy is connected before start(), so a check that finishes inside that call is counted
    // too. Waiting without looking at the count would then run into the ten-second timeout, since
    // no second signal follows.
    QSignalSpy finished(&check, &VersionCheck::signalCheckFinished);
    check.start();
    return finished.count() == 1 || finished.wait(10000);
}

void VersionCheckTest::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    // The version the program takes itself to be, while status and answer are what the server
    // sends.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("confirmations");
    const QStringList found{"found new version|go download"};
    const QStringList none;
    const QStringList noNew{"no new version found|no new version found"};
    // clang-format off
    QTest::newRow("later build") << 200 << "BuildVersion:20161012" << "BuildVersion:20161011" << none << found;
    QTest::newRow("same build") << 200 << "BuildVersion:20161011" << "BuildVersion:20161011" << noNew << none;
    QTest::newRow("earlier build") << 200 << "BuildVersion:20150101" << "BuildVersion:20161011" << noNew << none;
    // The numbers decide, 10 against 9. Compared as text, "2.10" would sort before "2.9" and the
    // update would be missed.
    QTest::newRow("2.10 after 2.9") << 200 << "2.10" << "2.9" << none << found;
    QTest::newRow("2.9 not after 2.10") << 200 << "2.9" << "2.10" << noNew << none;
    QTest::newRow("answer with a line break") << 200 << "2.10\r\n" << "2.9" << none << found;
    QTest::newRow("error page") << 200 << "<html><body>maintenance</body></html>" << "2.9" << QStringList{"error--------------|the answer is not a version"} << none;
    QTest::newRow("empty answer") << 200 << "" << "2.9" << QStringList{"error--------------|the answer is not a version"} << none;
    // Made of digits only, so it is the length that makes this answer unacceptable.
    QTest::newRow("too long an answer") << 200 << QString(20000, '9') << "2.9" << QStringList{"error--------------|the answer is not a version"} << none;
    // The body names a later build on purpose: a failed request must not lead to an offer. The box
    // shows the code 203, not the HTTP status 404.
    QTest::newRow("not found") << 404 << "BuildVersion:20991231" << "BuildVersion:20161011" << QStringList{"error--------------|203"} << none;
    QTest::newRow("server error") << 500 << "BuildVersion:20991231" << "BuildVersion:20161011" << QStringList{"error--------------|401"} << none;
    // clang-format on
}

void VersionCheckTest::answers()
{
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QString, current);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, confirmations);
    m_office.setStatus("/version", status, answer.toStdString());
    FakeShellHub hub;
    VersionCheck check(hub, boxTexts(), nullptr);
    check.setCurrentVersion(current);
    QVERIFY(runCheck(check));
    QCOMPARE(hub.boxes, boxes);
    QCOMPARE(hub.confirmations, confirmations);
    // No answer is queued in the hub here, so even the rows that ask for confirmation must open
    // nothing.
    QVERIFY(m_opened.urls.isEmpty()); // Cancel: nothing opened
    // The query as sent: the configured address, nothing added.
    const auto request = m_office.requests().back();
    // The "?" is put in by the test itself, so an expected text that ends with it means an empty
    // query.
    QCOMPARE(QString::fromStdString(request.method + " " + request.path + "?" + request.query),
             QString("GET /version?"));
}

void VersionCheckTest::downloadOpensOnlyOnOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QStringList>("opened");
    // clang-format off
    QTest::newRow("ok") << true << "/download/velmora.html" << QStringList{"/download/velmora.html"};
    QTest::newRow("cancel") << false << "/download/velmora.html" << QStringList{};
    // The agent agrees and is still shown nothing, because the address has another scheme than the
    // web's.
    QTest::newRow("ok, download address not a web address") << true << "file:///usr/bin/xterm" << QStringList{};
    // clang-format on
}

void VersionCheckTest::downloadOpensOnlyOnOk()
{
    QFETCH(bool, ok);
    QFETCH(QString, download);
    QFETCH(QStringList, opened);
    QVERIFY(writeConfigValue("./user.ini", "downloadnewversionpcurl",
                             download.startsWith('/') ? base() + download : download));
    // No current version is set in this test, so the check uses its own default, and the far-off
    // date keeps the offer newer than that.
    m_office.setVersion("BuildVersion:20991231");
    FakeShellHub hub;
    hub.answers = {ok};
    VersionCheck check(hub, boxTexts(), nullptr);
    QVERIFY(runCheck(check));
    // The question is asked in every row, also where the download address is then refused.
    QCOMPARE(hub.confirmations, QStringList{"found new version|go download"});
    QStringList paths;
    for (const QUrl& url : m_opened.urls)
        paths << url.path();
    // Only the paths are compared, which keeps the server's address out of the expected values.
    QCOMPARE(paths, opened);
    // The program itself downloads nothing.
    for (const auto& request : m_office.requests())
        QVERIFY(request.path.rfind("/download", 0) != 0);
}

void VersionCheckTest::noServer()
{
    // A port that was free a moment ago: nothing listens there.
    QTcpServer probe;
    // With no port given, the system picks a free one. It has to be read before close(), as a
    // closed server no longer reports it.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString address = QString("http://127.0.0.1:%1/version").arg(probe.serverPort());
    probe.close();
    QVERIFY(writeConfigValue("./user.ini", "pcquerynewversionapiurl", address));
    FakeShellHub hub;
    VersionCheck check(hub, boxTexts(), nullptr);
    QVERIFY(runCheck(check));
    // Only the failure: no "no new version found" after it.
    QCOMPARE(hub.boxes, QStringList{"error--------------|1"});
    QVERIFY(hub.confirmations.isEmpty());
}

void VersionCheckTest::notAWebAddress()
{
    QVERIFY(writeConfigValue("./user.ini", "pcquerynewversionapiurl", "file:///etc/hostname"));
    FakeShellHub hub;
    VersionCheck check(hub, boxTexts(), nullptr);
    // A refused address must also end in signalCheckFinished, or this would time out.
    QVERIFY(runCheck(check));
    QCOMPARE(hub.boxes, QStringList{"error--------------|301"});
}

void VersionCheckTest::firstLoginReply_data()
{
    QTest::addColumn<QString>("firstLoginUrl");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("firstLoginReplies");
    QTest::addColumn<QStringList>("boxes");
    // clang-format off
    QTest::newRow("first login, yes") << "/firstlogin" << "yes" << 1 << QStringList{};
    QTest::newRow("first login, no") << "/firstlogin" << "no" << 0 << QStringList{};
    // The same "yes" as in the first row, but with no first-login address configured it is judged
    // as a version and fails.
    QTest::newRow("no first-login address: a version reply") << "" << "yes" << 0 << QStringList{"error--------------|the answer is not a version"};
    // clang-format on
}

void VersionCheckTest::firstLoginReply()
{
    QFETCH(QString, firstLoginUrl);
    QFETCH(QString, answer);
    QFETCH(int, firstLoginReplies);
    QFETCH(QStringList, boxes);
    m_office.setPage("/firstlogin", answer.toStdString(), "text/plain");
    // The query goes to the same page in every row. What varies is whether the first-login address
    // names that page too.
    QVERIFY(writeConfigValue("./user.ini", "pcquerynewversionapiurl", base() + "/firstlogin"));
    // An empty value stays empty. With the base address in front it would count as a configured
    // address.
    QVERIFY(
        writeConfigValue("./user.ini", "checkforfirstloginurl", firstLoginUrl.isEmpty() ? "" : base() + firstLoginUrl));
    FakeShellHub hub;
    VersionCheck check(hub, boxTexts(), nullptr);
    QSignalSpy firstLogin(&check, &VersionCheck::signalFirstLoginReply);
    QVERIFY(runCheck(check));
    QCOMPARE(firstLogin.count(), firstLoginReplies);
    QCOMPARE(hub.boxes, boxes);
}

void VersionCheckTest::aNewQueryDropsTheOneUnderWay()
{
    m_office.setVersion("BuildVersion:20161011");
    FakeShellHub hub;
    VersionCheck check(hub, boxTexts(), nullptr);
    // runCheck() starts a single query, so this test keeps its own spy to count the results of
    // two.
    QSignalSpy finished(&check, &VersionCheck::signalCheckFinished);
    check.start();
    // No event loop runs between the two calls, so the first answer cannot have been handled when
    // the second query begins.
    check.start();
    QVERIFY(finished.wait(10000));
    // The dropped query leaves no event to wait for: the pause can only miss its late answer, never fail.
    QTest::qWait(200);
    // A count of 2 would mean that the dropped query reported as well.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(hub.boxes, QStringList{"no new version found|no new version found"});
}

QTEST_MAIN(VersionCheckTest)
#include "VersionCheckTest.moc"
