// The records browser in a real page: which records it keeps (its visitor and its agent or chat
// session only), where each goes (newest first from the server reads oldest at the top), the
// visitor's system markers as texts, the voice links of records, a hostile record shown as
// text, the page after a reset, the menu on a link. Screenshots in English and Chinese with
// pixel probes of the bubbles.
#include "composer/ChatMsgRecordsWidget.h"
#include "BackOfficeStandIn.h"
#include "MediaTestMain.h"
#include "TranscriptProbes.h"
#include "composer/ChatMessageRecordsPage.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"

#include <QBuffer>
#include <QMenu>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QtTest>

namespace {

// The visitor carries a resource ("/web") and the agent is a bare JID. The filter rows below play
// on that difference.
const QString kVisitor = QStringLiteral("visitor1@xmpp.test/web");
const QString kAgent = QStringLiteral("agent1@xmpp.test");

QWebFrame* frameOf(ChatMsgRecordsWidget& view)
{
    return view.page()->mainFrame();
}

// The bubbles in page order, each prefixed with its side, so one list comparison checks order,
// side and text together: a visitor's "hello" reads "L:hello".
QStringList texts(ChatMsgRecordsWidget& view)
{
    QStringList all;
    for (const transcripttest::Bubble& bubble : transcripttest::bubbles(view))
        all << (bubble.right ? QStringLiteral("R:") : QStringLiteral("L:")) + bubble.text;
    return all;
}

// Records reach a view through the application's signal, not through a call on the view, so the
// view's own filter decides what it keeps. Callers read the page straight after this returns, so
// they rely on the signal being handled before emit comes back.
void record(const QString& userjid, const QString& agentjid, const QString& content, const QString& timestamp,
            const QString& sender)
{
    emit appInstance()->signalMessageRecords(userjid, agentjid, content, timestamp, sender);
}

// All session records share one timestamp. Their order on the page can therefore come only from
// the order they are sent in, which resetPageThenTheNextPage() relies on.
void sessionRecord(const QString& userjid, const QString& sessionid, const QString& content, const QString& sender)
{
    emit appInstance()->signalMessageRecordsSession(userjid, sessionid, content, QStringLiteral("2024-05-01 10:00:00"),
                                                    sender);
}

} // namespace

class ChatMsgRecordsWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    QString url(const QString& path) const { return QString::fromStdString(m_office.baseUrl()) + path; }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_office.stop(); }
    void recordsOfItsOwnFilterOnly_data();
    void recordsOfItsOwnFilterOnly();
    void newestFirstReadsOldestAtTheTop();
    void bodies_data();
    void bodies();
    void resetPageThenTheNextPage();
    void anyLinkOffersPlayVoice();
    void screenshots_data();
    void screenshots();
};

void ChatMsgRecordsWidgetTest::initTestCase()
{
    QVERIFY(m_office.start());
    // The setting names the folder of the face pictures, and the page set next is one picture in
    // that folder. The server has to be started first, because url() is built from its base
    // address. screenshots() later waits for a picture to be painted.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("emotionfaceimageurl"), url(QStringLiteral("/faces/"))));
    m_office.setPage("/faces/velmora_f001.png",
                     transcripttest::png(QImage(QStringLiteral(":/emotion/1"))).toStdString(), "image/png");
}

// Each row sends one record to one view. "kind" says how the view was set (always to kVisitor,
// with kAgent or "S-7"), and "recordKind" says which signal carries the record, so the two can be
// crossed.
void ChatMsgRecordsWidgetTest::recordsOfItsOwnFilterOnly_data()
{
    QTest::addColumn<QString>("kind"); // how the browser was set: agent, session or nothing
    QTest::addColumn<QString>("userjid");
    QTest::addColumn<QString>("key"); // agent JID or session id of the record
    QTest::addColumn<QString>("recordKind"); // agent or session
    QTest::addColumn<bool>("kept");
    // clang-format off
    QTest::newRow("its agent") << "agent" << kVisitor << kAgent << "agent" << true;
    QTest::newRow("another agent") << "agent" << kVisitor << "agent2@xmpp.test" << "agent" << false;
    QTest::newRow("another visitor, same agent") << "agent" << "visitor2@xmpp.test/web" << kAgent << "agent" << false;
    QTest::newRow("its visitor as a bare JID") << "agent" << "visitor1@xmpp.test" << kAgent << "agent" << true;
    // Agent JIDs are compared with their letter case: "Agent1" is not "agent1".
    QTest::newRow("agent letter case differs") << "agent" << kVisitor << "Agent1@xmpp.test" << "agent" << false;
    // The session id here is the very text of the agent filter. The record must still be dropped,
    // because a view set by agent takes no session records even when the keys are equal.
    QTest::newRow("a session record by an agent browser") << "agent" << kVisitor << kAgent << "session" << false;
    QTest::newRow("its session") << "session" << kVisitor << "S-7" << "session" << true;
    QTest::newRow("another session") << "session" << kVisitor << "S-8" << "session" << false;
    QTest::newRow("another visitor, same session") << "session" << "visitor2@xmpp.test/web" << "S-7" << "session" << false;
    QTest::newRow("nothing set, empty agent") << "none" << kVisitor << "" << "agent" << false;
    // An unset filter is no wildcard, as the row above shows, but it does equal a record that
    // names neither visitor nor agent, so this one is kept.
    QTest::newRow("nothing set, empty everything") << "none" << "" << "" << "agent" << true;
    // clang-format on
}

void ChatMsgRecordsWidgetTest::recordsOfItsOwnFilterOnly()
{
    QFETCH(QString, kind);
    QFETCH(QString, userjid);
    QFETCH(QString, key);
    QFETCH(QString, recordKind);
    QFETCH(bool, kept);
    ChatMsgRecordsWidget view;
    // The kind "none" takes neither branch and leaves the view as it was constructed, with no
    // filter set.
    if (kind == QLatin1String("agent"))
        view.showRecordsByAgent(kVisitor, kAgent);
    else if (kind == QLatin1String("session"))
        view.showRecordsBySession(kVisitor, QStringLiteral("S-7"));
    if (recordKind == QLatin1String("agent"))
        record(userjid, key, QStringLiteral("a record"), QStringLiteral("10:00:00"), QStringLiteral("visitor1"));
    else
        sessionRecord(userjid, key, QStringLiteral("a record"), QStringLiteral("visitor1"));
    // The count and the page are checked separately, so a record that is counted but not drawn, or
    // drawn but not counted, fails.
    QCOMPARE(view.recordCount(), kept ? 1 : 0);
    QCOMPARE(transcripttest::bubbles(view).size(), kept ? 1 : 0);
}

void ChatMsgRecordsWidgetTest::newestFirstReadsOldestAtTheTop()
{
    ChatMsgRecordsWidget view;
    view.resize(420, 200);
    view.showRecordsByAgent(kVisitor, kAgent);
    // Before any record: the head and the closing anchor.
    QVERIFY(!frameOf(view)->findFirstElement(QStringLiteral("#bottom")).isNull());
    QCOMPARE(transcripttest::bubbles(view).size(), 0);
    // Sent newest first, as third, second, first. Each record must go above those already there,
    // which leaves the oldest at the top.
    record(kVisitor, kAgent, QStringLiteral("third"), QStringLiteral("10:00:03"), QStringLiteral("agent1"));
    record(kVisitor, kAgent, QStringLiteral("second"), QStringLiteral("10:00:02"), QStringLiteral("visitor1"));
    record(kVisitor, kAgent, QStringLiteral("first"), QStringLiteral("10:00:01"), QStringLiteral("visitor1"));
    QCOMPARE(texts(view), QStringList({"L:first", "L:second", "R:third"}));
    QCOMPARE(transcripttest::timeLines(view), QStringList({"10:00:01", "10:00:02", "10:00:03"}));
    // Each time line stands above its bubble, and the page ends with the anchor.
    const QWebElement firstBlock = frameOf(view)->findFirstElement(QStringLiteral("body")).firstChild();
    QCOMPARE(firstBlock.firstChild().toPlainText(), QStringLiteral("10:00:01"));
    // The anchor was in the page before the records came, so it stays last only if records are
    // inserted ahead of it.
    QCOMPARE(frameOf(view)->findFirstElement(QStringLiteral("body")).lastChild().attribute(QStringLiteral("id")),
             QStringLiteral("bottom"));
}

void ChatMsgRecordsWidgetTest::bodies_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("shown"); // L: or R: and the text as the page shows it
    QTest::addColumn<int>("links");
    // clang-format off
    QTest::newRow("visitor's text") << "hello" << "visitor1" << "L:hello" << 0;
    QTest::newRow("agent's text") << "hello" << "agent1" << "R:hello" << 0;
    // The visitor's side is chosen by the name "visitor1" alone. A sender given as the full JID
    // does not equal it and lands on the right, like an agent.
    QTest::newRow("sender is the whole visitor JID") << "hello" << "visitor1@xmpp.test/web" << "R:hello" << 0;
    QTest::newRow("visitor came") << "system_info:visitor_join_chat_session" << "visitor1" << "L:system:visitor come" << 0;
    // Both join markers, with and without the trailing 2, give the same text.
    QTest::newRow("visitor came, web join") << "system_info:visitor_join_chat_session2" << "visitor1" << "L:system:visitor come" << 0;
    QTest::newRow("visitor left") << "system_info:visitor_leave_chat_session" << "visitor1" << "L:system:visitor leave" << 0;
    QTest::newRow("visitor closed") << "system_info:visitor_close_chat_session" << "visitor1" << "L:system:visitor close chat session" << 0;
    // Markers become texts only on the visitor's side. The same marker from an agent is shown as
    // it came.
    QTest::newRow("an agent's marker stays raw") << "system_info:visitor_leave_chat_session" << "agent1" << "R:system_info:visitor_leave_chat_session" << 0;
    QTest::newRow("voice clip") << "http://media.test/v/a.amr" << "visitor1" << "L:voice(right click to play)" << 1;
    // This row and the two after it each change one thing about a working clip address: the
    // suffix's case, the scheme, the suffix itself. Any one of them is enough to keep the address
    // as plain text without a link.
    QTest::newRow("voice suffix in capitals") << "http://media.test/v/a.AMR" << "visitor1" << "L:http://media.test/v/a.AMR" << 0;
    QTest::newRow("https clip") << "https://media.test/v/a.amr" << "visitor1" << "L:https://media.test/v/a.amr" << 0;
    QTest::newRow("wav clip") << "http://media.test/v/a.wav" << "visitor1" << "L:http://media.test/v/a.wav" << 0;
    QTest::newRow("web address stays text") << "see http://x.test/a.html" << "agent1" << "R:see http://x.test/a.html" << 0;
    QTest::newRow("hostile markup") << "<img src=x onerror=\"document.title='ran'\"><script>document.title='ran'</script>" << "visitor1" << "L:<img src=x onerror=\"document.title='ran'\"><script>document.title='ran'</script>" << 0;
    QTest::newRow("quote in a clip address") << "http://media.test/v/a\" onmouseover=\"x.amr" << "visitor1" << "L:http://media.test/v/a\" onmouseover=\"x.amr" << 0;
    // clang-format on
}

void ChatMsgRecordsWidgetTest::bodies()
{
    QFETCH(QString, content);
    QFETCH(QString, sender);
    QFETCH(QString, shown);
    QFETCH(int, links);
    ChatMsgRecordsWidget view;
    // The hostile row's script would set the page title, which is checked last. With scripts off,
    // that check would pass whatever the page did with the markup.
    view.page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, true); // nothing may run even so
    view.showRecordsByAgent(kVisitor, kAgent);
    record(kVisitor, kAgent, content, QStringLiteral("10:00:00"), sender);
    QCOMPARE(texts(view), QStringList{shown});
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("a")).count(), links);
    // The right text alone does not prove that nothing was built from the content, so the page is
    // also searched for the elements and attributes the hostile rows try to create.
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("script, [onerror], [onmouseover]")).count(), 0);
    // No event marks a picture that failed in the engine: the pause can only miss, never fail.
    QTest::qWait(50);
    QCOMPARE(frameOf(view)->title(), QString());
}

void ChatMsgRecordsWidgetTest::resetPageThenTheNextPage()
{
    ChatMsgRecordsWidget view;
    view.resize(420, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showRecordsBySession(kVisitor, QStringLiteral("S-9"));
    // The argument 9 - i sends "page one 9" first and "page one 0" last, the newest-first order of
    // the server.
    for (int i = 0; i < 10; ++i)
        sessionRecord(kVisitor, QStringLiteral("S-9"), QStringLiteral("page one %1").arg(9 - i),
                      QStringLiteral("visitor1"));
    QCOMPARE(transcripttest::bubbles(view).size(), 10);
    view.resetPage();
    // The head alone: no records, no closing anchor; the filter stays.
    QCOMPARE(transcripttest::bubbles(view).size(), 0);
    QVERIFY(frameOf(view)->findFirstElement(QStringLiteral("#bottom")).isNull());
    QCOMPARE(view.sessionFilter(), QStringLiteral("S-9"));
    // The second page comes in without another show call, so it is kept only if the session filter
    // outlived the reset. The sender is now the agent.
    for (int i = 0; i < 10; ++i)
        sessionRecord(kVisitor, QStringLiteral("S-9"), QStringLiteral("page two %1").arg(9 - i),
                      QStringLiteral("agent1"));
    const QList<transcripttest::Bubble> shown = transcripttest::bubbles(view);
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown.first().text, QStringLiteral("page two 0"));
    QCOMPARE(shown.last().text, QStringLiteral("page two 9"));
    QVERIFY(!frameOf(view)->findFirstElement(QStringLiteral("#bottom")).isNull());
    // The end of the page is in sight.
    const QWebFrame* frame = frameOf(view);
    // Ten records must overflow the 160-pixel view. Without a scroll range, the next check would
    // compare 0 with 0 and prove nothing.
    QVERIFY(frame->scrollBarMaximum(Qt::Vertical) > 0);
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));
}

void ChatMsgRecordsWidgetTest::anyLinkOffersPlayVoice()
{
    ChatMsgRecordsWidget view;
    view.resize(420, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showRecordsByAgent(kVisitor, kAgent);
    record(kVisitor, kAgent, url("/v/a.amr"), QStringLiteral("10:00:00"), QStringLiteral("visitor1"));
    const QWebElement link = frameOf(view)->findFirstElement(QStringLiteral("a"));
    QVERIFY(!link.isNull());
    // The link's geometry is in page coordinates. Taking off the scroll position gives the point
    // inside the view, which the event needs both locally and on the screen.
    const QPoint at = link.geometry().center() - frameOf(view)->scrollPosition();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &event);
    // The menu is looked up among the view's visible child menus. The lookup starts only after
    // sendEvent() has returned, so the menu must open without holding up the caller.
    auto openMenu = [&]() -> QMenu* {
        for (QMenu* menu : view.findChildren<QMenu*>())
            if (menu->isVisible())
                return menu;
        return nullptr;
    };
    QTRY_VERIFY(openMenu());
    QMenu* menu = openMenu();
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // value() gives an empty string past the end of the list, so a menu that is too short fails
    // the comparison instead of breaking the test.
    QCOMPARE(entries.value(0), QStringLiteral("play voice"));
    QCOMPARE(entries.value(1), QStringLiteral("-"));
    menu->close();
}

void ChatMsgRecordsWidgetTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    // clang-format off
    QTest::newRow("en") << "en";
    QTest::newRow("zh") << "zh";
    // clang-format on
}

void ChatMsgRecordsWidgetTest::screenshots()
{
    QFETCH(QString, language);
    // Declared before the view, so it is destroyed after it, and loaded before any record arrives,
    // because the Chinese marker and voice texts are expected from the first record on.
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    const bool zh = language == QLatin1String("zh");
    if (zh) {
        chinese = std::make_unique<mediatest::ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    ChatMsgRecordsWidget view;
    view.resize(520, 560);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.showRecordsByAgent(kVisitor, kAgent);
    // As the server sends a page: newest first.
    const QList<QStringList> page = {
        {"agent1", zh ? "不客气，再见！" : "You are welcome, goodbye!", "2024-05-01 09:03:10"},
        {"visitor1", "system_info:visitor_close_chat_session", "2024-05-01 09:03:00"},
        {"visitor1", url("/v/thanks.amr"), "2024-05-01 09:02:40"},
        {"agent1", zh ? "已为您查询，明天送达[微笑]" : "It arrives tomorrow [微笑]", "2024-05-01 09:02:00"},
        {"visitor1", "<b>Order 42</b> <script>alert(1)</script>", "2024-05-01 09:01:30"},
        {"visitor1", zh ? "你好，我的订单什么时候到？" : "Hello, when does my order arrive?", "2024-05-01 09:01:00"},
        {"visitor1", "system_info:visitor_join_chat_session", "2024-05-01 09:00:55"},
    };
    // A row holds sender, content and time, while record() takes content, time and sender, hence
    // the order 1, 2, 0.
    for (const QStringList& row : page)
        record(kVisitor, kAgent, row.at(1), row.at(2), row.at(0));
    const QStringList shown = texts(view);
    QCOMPARE(shown.size(), page.size());
    QCOMPARE(shown.first(), zh ? QStringLiteral("L:系统提示:访客进入") : QStringLiteral("L:system:visitor come"));
    // The order on the page is reversed: the clip is at index 2 of the seven rows sent, so it is
    // shown at 7 - 1 - 2 = 4.
    QCOMPARE(shown.at(4), zh ? QStringLiteral("L:语音(右键播放)") : QStringLiteral("L:voice(right click to play)"));
    // Taken once all records are in. The probes below turn page positions into view positions with
    // this value, so nothing may scroll the page after it.
    const QPoint scroll = frameOf(view)->scrollPosition();
    // The probe sits 5 pixels inside the left edge at mid height, to hit the bubble's own colour.
    auto leftEdgeOf = [&](const QString& selector) {
        const QRect box = frameOf(view)->findFirstElement(selector).geometry().translated(-scroll);
        return QPoint(box.left() + 5, box.center().y());
    };
    QImage shot;
    // Each call grabs the view again and leaves the result in shot, so the colour checks and the
    // saved file use the grab in which the face was found. Until the picture arrives, the middle
    // of its box shows the green of the agent's bubble, and any other colour there counts as
    // painted.
    auto faceDrawn = [&] {
        shot = view.grab().toImage();
        const QRect face = frameOf(view)->findFirstElement(QStringLiteral("img")).geometry().translated(-scroll);
        return shot.pixelColor(face.center()) != QColor(0x8f, 0xda, 0x6b);
    };
    QVERIFY2(QTest::qWaitFor(faceDrawn, 10000), "the face picture is painted");
    QCOMPARE(shot.pixelColor(leftEdgeOf(QStringLiteral("p.triangle-left"))), QColor(0xef, 0xef, 0xf0));
    QCOMPARE(shot.pixelColor(leftEdgeOf(QStringLiteral("p.triangle-right"))), QColor(0x8f, 0xda, 0x6b));
    // arg() applies to the file name alone, so a percent sign in the folder path is left
    // untouched.
    QVERIFY(shot.save(transcripttest::artifactFolder(QStringLiteral("chat")) +
                      QStringLiteral("/records-browser-%1.png").arg(language)));
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
VELMORA_MEDIA_TEST_MAIN(ChatMsgRecordsWidgetTest)
#include "ChatMsgRecordsWidgetTest.moc"
