// A direction override in a visitor's text (or a sender's name) reorders nothing after its own
// stretch in the transcript. Rendered on an X display: the element that follows the stretch (the
// link, the face, the voice link after a sender's name) stands exactly where it stands when the
// same body comes without the override; the stored body stays as it was received. Screenshots
// of such a transcript in English and Chinese.
#include "BackOfficeStandIn.h"
#include "MediaTestMain.h"
#include "TranscriptProbes.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

namespace {

// The element of the bubble that the selector names, as laid out in the page.
QRect placeIn(const QWebElement& bubble, const QString& selector)
{
    return bubble.findFirst(selector).geometry();
}

} // namespace

class TranscriptIsolationTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

private slots:
    void initTestCase();
    void cleanupTestCase() { m_office.stop(); }
    void overrideReordersNothingAfterItsStretch_data();
    void overrideReordersNothingAfterItsStretch();
    void storedBodyKeptAsReceived();
    void screenshots_data();
    void screenshots();
};

void TranscriptIsolationTest::initTestCase()
{
    // The face pictures as the platform serves them.
    QVERIFY(m_office.start());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("emotionfaceimageurl"),
                             QString::fromStdString(m_office.baseUrl()) + QStringLiteral("/faces/")));
    m_office.setPage("/faces/velmora_f001.png",
                     transcripttest::png(QImage(QStringLiteral(":/emotion/1"))).toStdString(), "image/png");
}

void TranscriptIsolationTest::overrideReordersNothingAfterItsStretch_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("plain"); // the same body without the override
    QTest::addColumn<QString>("follower"); // the element after the stretch
    // clang-format off
    QTest::newRow("file name, then a link") << "invoice_\u202Efdp.exe http://x.test/a1" << "invoice_fdp.exe http://x.test/a1" << "a";
    QTest::newRow("file name, then a face and words") << "invoice_\u202Efdp.exe[微笑]and some trailing words" << "invoice_fdp.exe[微笑]and some trailing words" << "img";
    QTest::newRow("sender's name, then a voice link") << "invoice_\u202Efdp.exe:http://media.test/v/b.amr" << "invoice_fdp.exe:http://media.test/v/b.amr" << "a";
    // clang-format on
}

void TranscriptIsolationTest::overrideReordersNothingAfterItsStretch()
{
    QFETCH(QString, body);
    QFETCH(QString, plain);
    QFETCH(QString, follower);
    ChatMessageRecordsWidget view;
    view.resize(600, 400);
    view.appendMessage(body, QStringLiteral("10:00:00"), false);
    view.appendMessage(plain, QStringLiteral("10:00:01"), false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWebFrame* frame = view.page()->mainFrame();
    QTRY_COMPARE(frame->findAllElements(QStringLiteral("p.triangle-left")).count(), 2);
    const QWebElement hostile = frame->findAllElements(QStringLiteral("p.triangle-left")).at(0);
    const QWebElement reference = frame->findAllElements(QStringLiteral("p.triangle-left")).at(1);
    const QRect moved = placeIn(hostile, follower);
    const QRect kept = placeIn(reference, follower);
    QVERIFY(!kept.isEmpty());
    // Reordered, the element would stand right after "invoice_", left of the file name's rest.
    QVERIFY2(qAbs(moved.left() - (kept.left() - reference.geometry().left() + hostile.geometry().left())) <= 1,
             qPrintable(QStringLiteral("at x %1, without the override at x %2").arg(moved.left()).arg(kept.left())));
    QCOMPARE(moved.width(), kept.width());
    // The bubble's own text keeps every character of the body (nothing dropped or replaced).
    QVERIFY(hostile.toPlainText().contains(QStringLiteral("fdp.exe")));
}

void TranscriptIsolationTest::storedBodyKeptAsReceived()
{
    // What is stored is the body byte for byte; only the page leaves the override out of what it
    // shows.
    DatabaseManager* store = appInstance()->databaseManager();
    const QString body = QStringLiteral("invoice_\u202Efdp.exe trailing");
    QVERIFY(store->insertChatMessage(QStringLiteral("bidi1"), body, QStringLiteral("0")) > 0);
    ChatMessageRecordsWidget view;
    view.loadChatHistory(QStringLiteral("bidi1@xmpp.test/web"));
    QCOMPARE(store->chatHistory(QStringLiteral("bidi1")).last().content, body);
    QTRY_VERIFY(!view.page()->mainFrame()->findFirstElement(QStringLiteral("p.triangle-left")).isNull());
    QCOMPARE(view.page()->mainFrame()->findFirstElement(QStringLiteral("p.triangle-left")).toPlainText().trimmed(),
             QStringLiteral("invoice_fdp.exe trailing"));
}

void TranscriptIsolationTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("zh") << "zh";
}

void TranscriptIsolationTest::screenshots()
{
    QFETCH(QString, language);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh")) {
        chinese = std::make_unique<mediatest::ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    ChatMessageRecordsWidget view;
    view.resize(460, 420);
    view.appendMessage(QStringLiteral("invoice_\u202Efdp.exe http://x.test/a1"), QStringLiteral("10:00:00"), false);
    view.appendMessage(QStringLiteral("invoice_fdp.exe http://x.test/a1"), QStringLiteral("10:00:01"), false);
    view.appendMessage(QStringLiteral("invoice_\u202Efdp.exe[微笑]trailing"), QStringLiteral("10:00:02"), false);
    view.appendMessage(QStringLiteral("agent7\u202E:http://media.test/v/b.amr"), QStringLiteral("10:00:03"), true);
    view.appendMessage(QStringLiteral("שלום, my order 42 [微笑]"), QStringLiteral("10:00:04"), false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.page()->mainFrame()->findAllElements(QStringLiteral("p.triangle-left, p.triangle-right")).count(),
                 5);
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    QVERIFY(shot.save(mediatest::artifactFolder() + QStringLiteral("/transcript-isolation-%1.png").arg(language)));
}

VELMORA_MEDIA_TEST_MAIN(TranscriptIsolationTest)
#include "TranscriptIsolationTest.moc"
