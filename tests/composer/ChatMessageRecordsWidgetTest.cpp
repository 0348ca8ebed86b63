// The transcript view in a real page: local history loaded on open (one-to-one, chat group,
// monitored chat), later messages inserted into the page as it stands (nothing reloaded),
// clearing and showing the kept transcript again (a dropped conversation trimming the heap once
// and leaving the other transcripts on screen as they were painted; the engine's memory given
// back once no transcript is on screen), live visitor messages and transferred
// history taken only for the view's own peer, and a hostile body inserted into a live page
// shown as text without running, even where the page would run script, also at the end of a
// page that took thousands of messages (which holds the latest of them in chunks, with no box in it positioned or
// clipping, the shape that keeps an append's cost flat). Screenshots of a
// transcript in English and Chinese, with pixel probes of the bubbles, a face and a picture.
#include "composer/ChatMessageRecordsWidget.h"
#include "BackOfficeStandIn.h"
#include "MediaTestMain.h"
#include "TranscriptProbes.h"
#include "composer/ChatMessageRecordsPage.h"
#include "composer/HeapTrim.h"
#include "composer/WebEngineRelease.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QImage>
#include <QPainter>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>

using transcripttest::Bubble;
using transcripttest::bubbles;
using transcripttest::png;
using transcripttest::timeLines;

namespace {

QWebFrame* frameOf(ChatMessageRecordsWidget& view)
{
    return view.page()->mainFrame();
}

DatabaseManager& store()
{
    return *appInstance()->databaseManager();
}

} // namespace

class ChatMessageRecordsWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    QString url(const QString& path) const { return QString::fromStdString(m_office.baseUrl()) + path; }
    // Waits until no release of the engine's memory is pending and the next may be done at once.
    void waitUntilReleaseMayComeAtOnce();

private slots:
    void initTestCase();
    void cleanupTestCase() { m_office.stop(); }
    void pageRunsNothing();
    void hiddenViewMakesItsPageWhenShown();
    void shownViewMakesNoPageUntilItHasAConversation();
    void localHistoryLoadedOnOpen();
    void groupAndMonitorHistory();
    void appendsGoIntoThePageAsItStands();
    void clearViewKeepsTheTranscript();
    void droppingAShownConversationTrimsTheHeap();
    void droppingAConversationLeavesOtherTranscriptsAlone();
    void droppingAConversationWithNoTranscriptOnScreenReleasesTheEngine();
    void earlierMessagesComeInAtTheTop();
    void livePageKeepsTheLatestAndGivesTheRestBackOnScrollingUp();
    void liveMessageWhileEarlierOnesArePlacedTakesNothingOut();
    void partialTopChunkLeavesAndComesBackOnce();
    void liveHostileBodyShowsAsTextAndRunsNothing();
    void longPageTakesMessagesIntoItsLastChunk();
    void liveMessagesForThePeerOnly_data();
    void liveMessagesForThePeerOnly();
    void transferredHistory_data();
    void transferredHistory();
    void bigMessagesAreBoundedOnThePage_data();
    void bigMessagesAreBoundedOnThePage();
    void cutMessageIsCopiedWhole_data();
    void cutMessageIsCopiedWhole();
    void screenshots_data();
    void screenshots();
};

void ChatMessageRecordsWidgetTest::initTestCase()
{
    QVERIFY(m_office.start());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("emotionfaceimageurl"), url(QStringLiteral("/faces/"))));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("getweixinpictstarturl"), url(QStringLiteral("/wx/"))));
    // The face pictures as the platform serves them: the workstation's own drawings.
    for (int face = 1; face <= 3; ++face) {
        QImage picture(QStringLiteral(":/emotion/%1").arg(face));
        QVERIFY(!picture.isNull());
        m_office.setPage(QStringLiteral("/faces/velmora_f%1.png").arg(face, 3, 10, QLatin1Char('0')).toStdString(),
                         png(picture).toStdString(), "image/png");
    }
    QImage photo(140, 90, QImage::Format_RGB32);
    photo.fill(QColor(22, 140, 204));
    m_office.setPage("/p/photo.png", png(photo).toStdString(), "image/png");
    QImage weixin(120, 80, QImage::Format_RGB32);
    weixin.fill(QColor(230, 120, 40));
    m_office.setPage("/wx/w1.png", png(weixin).toStdString(), "image/png");
}

void ChatMessageRecordsWidgetTest::pageRunsNothing()
{
    ChatMessageRecordsWidget view;
    QWebSettings* settings = view.page()->settings();
    QVERIFY(!settings->testAttribute(QWebSettings::JavascriptEnabled));
    QVERIFY(!settings->testAttribute(QWebSettings::PluginsEnabled));
    QVERIFY(!settings->testAttribute(QWebSettings::JavaEnabled));
    QVERIFY(QWebSettings::globalSettings()->testAttribute(QWebSettings::JavascriptEnabled)); // elsewhere it may
    QVERIFY(qobject_cast<ChatMessageRecordsPage*>(view.page()));
    QVERIFY(!view.isShowingDocument()); // blank until the first load or message
}

// The chat area's transcript is on screen from the login on, before any chat is open: it makes
// no web page (none of its own, none of the library's) whatever the pointer, the wheel and the
// keyboard do there, and paints itself blank; the first conversation makes its page and shows.
void ChatMessageRecordsWidgetTest::shownViewMakesNoPageUntilItHasAConversation()
{
    QWidget host;
    auto* view = new ChatMessageRecordsWidget(&host);
    view->setGeometry(0, 0, 400, 300);
    host.resize(400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mouseMove(view, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(120, 140));
    QWheelEvent wheel(QPointF(120, 140), QPointF(view->mapToGlobal(QPoint(120, 140))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_PageDown);
    view->resize(380, 280);
    QCoreApplication::processEvents();
    QVERIFY(!view->hasPage());
    QVERIFY(view->findChildren<QWebPage*>().isEmpty());
    const QImage blank = view->grab().toImage();
    QCOMPARE(blank.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(blank.pixelColor(blank.width() / 2, blank.height() / 2), QColor(Qt::white));

    QVERIFY(store().insertChatMessageWithTimestamp("shown1", "stored earlier", "2024-05-02 09:00:00", "0") > 0);
    view->loadChatHistory(QStringLiteral("shown1@xmpp.test/web"));
    QVERIFY(view->hasPage());
    QVERIFY(qobject_cast<ChatMessageRecordsPage*>(view->page()));
    QCOMPARE(view->findChildren<QWebPage*>().size(), 1);
    const QList<Bubble> shown = bubbles(*view);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).text, QStringLiteral("stored earlier"));
}

void ChatMessageRecordsWidgetTest::hiddenViewMakesItsPageWhenShown()
{
    QVERIFY(store().insertChatMessageWithTimestamp("hidden1", "stored before", "2024-05-02 08:00:00", "0") > 0);
    // A transcript on a page not in sight: loaded, given messages, hearing the hub's.
    QWidget host;
    auto* view = new ChatMessageRecordsWidget(&host);
    view->loadChatHistory(QStringLiteral("hidden1@xmpp.test/web"));
    view->appendOwnMessage(QStringLiteral("my answer"), QStringLiteral("08:00:01"));
    emit appInstance()->signalMessageReceived(QStringLiteral("hidden1@xmpp.test/web"), QStringLiteral("v"),
                                              QStringLiteral("while hidden"), velmora::MessageKind::Ordinary);
    QCoreApplication::processEvents();
    QVERIFY(!view->hasPage());
    QVERIFY(view->findChildren<QWebPage*>().isEmpty());
    QCOMPARE(view->messageCount(), 3);
    QVERIFY(view->isShowingDocument());
    QCOMPARE(view->shownMessageCount(), 3);

    host.resize(400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(view->hasPage());
    QVERIFY(qobject_cast<ChatMessageRecordsPage*>(view->page()));
    QVERIFY(!view->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    QList<Bubble> shown = bubbles(*view);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).text, QStringLiteral("stored before"));
    QCOMPARE(shown.at(1).text, QStringLiteral("my answer"));
    QVERIFY(shown.at(1).right);
    QCOMPARE(shown.at(2).text, QStringLiteral("while hidden"));
    // From now on messages go into the page as it stands.
    QSignalSpy loads(view->page(), &QWebPage::loadStarted);
    view->appendMessage(QStringLiteral("shown now"), QStringLiteral("08:00:03"), false);
    shown = bubbles(*view);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(3).text, QStringLiteral("shown now"));
    QCOMPARE(loads.count(), 0);
}

void ChatMessageRecordsWidgetTest::localHistoryLoadedOnOpen()
{
    QVERIFY(store().insertChatMessageWithTimestamp("visitor1", "Hello, is anyone there?", "2024-05-01 09:00:01", "0") >
            0);
    QVERIFY(store().insertChatMessageWithTimestamp("visitor1", "Yes [微笑]", "2024-05-01 09:00:05", "1") > 0);
    QVERIFY(store().insertChatMessageWithTimestamp("visitor1", url("/v/hello.amr"), "2024-05-01 09:00:09", "0") > 0);
    QVERIFY(store().insertChatMessageWithTimestamp("visitor1", "<script>document.title='ran'</script>",
                                                   "2024-05-01 09:00:12", "0") > 0);
    QVERIFY(store().insertChatMessageWithTimestamp("visitor1", "not a number", "2024-05-01 09:00:15", "x") > 0);
    QVERIFY(store().insertChatMessageWithTimestamp("visitor2", "another visitor", "2024-05-01 09:00:02", "0") > 0);

    ChatMessageRecordsWidget view;
    view.loadChatHistory(QStringLiteral("visitor1@xmpp.test/web"));
    QCOMPARE(view.currentChatJid(), QStringLiteral("visitor1@xmpp.test/web"));
    QVERIFY(view.isShowingDocument());
    QCOMPARE(view.messageCount(), 5);
    QCOMPARE(timeLines(view),
             QStringList({"2024-05-01 09:00:01", "2024-05-01 09:00:05", "2024-05-01 09:00:09", "2024-05-01 09:00:12",
                          "2024-05-01 09:00:15"}));
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.at(0).text, QStringLiteral("Hello, is anyone there?"));
    QVERIFY(!shown.at(0).right);
    QVERIFY(shown.at(1).right);
    QVERIFY(shown.at(1).html.contains(url("/faces/velmora_f001.png")));
    QCOMPARE(shown.at(2).text, QStringLiteral("voice"));
    QCOMPARE(frameOf(view)->findFirstElement(QStringLiteral("p.triangle-left a")).attribute(QStringLiteral("href")),
             url("/v/hello.amr"));
    QCOMPARE(shown.at(3).text, QStringLiteral("<script>document.title='ran'</script>"));
    QVERIFY(!shown.at(4).right); // an issend that is no number counts as received
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("script")).count(), 0);
    QCOMPARE(frameOf(view)->title(), QString());
    // The page ends with the anchor the view scrolls to.
    QVERIFY(!frameOf(view)->findFirstElement(QStringLiteral("div#bottom")).isNull());
    QVERIFY(view.document().startsWith(MessageRenderer::skeleton()));

    // Opening another visitor starts afresh.
    view.loadChatHistory(QStringLiteral("visitor2@xmpp.test/web"));
    QCOMPARE(view.messageCount(), 1);
    QCOMPARE(bubbles(view).value(0).text, QStringLiteral("another visitor"));
    view.loadChatHistory(QStringLiteral("nobody@xmpp.test/web"));
    QCOMPARE(bubbles(view).size(), 0);
}

void ChatMessageRecordsWidgetTest::groupAndMonitorHistory()
{
    QVERIFY(store().insertGroupChatMessage("room7", "agent7:" + url("/v/g.amr"), "0") > 0);
    QVERIFY(store().insertGroupChatMessage("room7", url("/wx/w1.png"), "1") > 0);
    QVERIFY(store().insertMonitorMessage("S-42", "from the visitor", "0") > 0);
    QVERIFY(store().insertMonitorMessage("S-42", url("/wx/w1.png"), "1") > 0);

    ChatMessageRecordsWidget view;
    view.loadGroupChatHistory(QStringLiteral("room7@conference.xmpp.test"));
    QCOMPARE(view.currentGroupName(), QStringLiteral("room7@conference.xmpp.test"));
    QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, QStringLiteral("agent7: voice"));
    QVERIFY(!shown.at(0).right);
    // A WeChat picture address is no picture in a group history.
    QCOMPARE(shown.at(1).text, url("/wx/w1.png"));
    QVERIFY(shown.at(1).right);

    view.loadMonitorHistory(QStringLiteral("S-42"));
    QCOMPARE(view.currentMonitorChatSessionId(), QStringLiteral("S-42"));
    QCOMPARE(view.currentGroupName(), QStringLiteral("room7@conference.xmpp.test")); // kept
    shown = bubbles(view);
    QCOMPARE(shown.size(), 2);
    QVERIFY(!shown.at(0).right);
    QVERIFY(shown.at(1).right);
    QCOMPARE(frameOf(view)->findFirstElement(QStringLiteral("p.triangle-right img")).attribute(QStringLiteral("src")),
             url("/wx/w1.png"));
}

void ChatMessageRecordsWidgetTest::appendsGoIntoThePageAsItStands()
{
    for (int i = 0; i < 30; ++i)
        QVERIFY(store().insertChatMessage("visitor3", QStringLiteral("stored %1").arg(i), "0") > 0);
    ChatMessageRecordsWidget view;
    view.resize(400, 300);
    view.loadChatHistory(QStringLiteral("visitor3@xmpp.test/web"));
    // A mark on the page as it is: a page set anew would lose it.
    QWebElement first = frameOf(view)->findFirstElement(QStringLiteral("p.triangle-left"));
    first.setAttribute(QStringLiteral("data-kept"), QStringLiteral("1"));
    QSignalSpy loads(view.page(), &QWebPage::loadStarted);
    view.appendOwnMessage(QStringLiteral("my reply"), QStringLiteral("10:00:00"));
    view.appendMessage(QStringLiteral("their answer"), QStringLiteral("10:00:05"), false);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("[data-kept]")).count(), 1);
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), 32);
    QCOMPARE(shown.at(30).text, QStringLiteral("my reply"));
    QVERIFY(shown.at(30).right);
    QCOMPARE(shown.at(31).text, QStringLiteral("their answer"));
    QVERIFY(!shown.at(31).right);
    QCOMPARE(timeLines(view).mid(30), QStringList({"10:00:00", "10:00:05"}));
    // The new messages stand before the anchor, and the view shows the end.
    QCOMPARE(frameOf(view)->findFirstElement(QStringLiteral("body")).lastChild().attribute(QStringLiteral("id")),
             QStringLiteral("bottom"));
    const QWebFrame* frame = frameOf(view);
    QVERIFY(frame->scrollBarMaximum(Qt::Vertical) > 0);
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));
    // The document keeps what the page shows.
    QVERIFY(view.document().endsWith(
        MessageRenderer::messageBlock(QStringLiteral("10:00:05"), QStringLiteral("their answer"), false)));
}

void ChatMessageRecordsWidgetTest::clearViewKeepsTheTranscript()
{
    ChatMessageRecordsWidget view;
    // Before any load the first message starts the page.
    view.appendOwnMessage(QStringLiteral("first"), QStringLiteral("09:00:00"));
    QVERIFY(view.isShowingDocument());
    QCOMPARE(bubbles(view).size(), 1);
    view.clearView();
    QVERIFY(!view.isShowingDocument());
    QCOMPARE(bubbles(view).size(), 0);
    QCOMPARE(frameOf(view)->toPlainText(), QString());
    view.appendOwnMessage(QStringLiteral("second"), QStringLiteral("09:00:01"));
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, QStringLiteral("first"));
    QCOMPARE(shown.at(1).text, QStringLiteral("second"));
    // And inserting goes on from there.
    QSignalSpy loads(view.page(), &QWebPage::loadStarted);
    view.appendOwnMessage(QStringLiteral("third"), QStringLiteral("09:00:02"));
    QCOMPARE(loads.count(), 0);
    QCOMPARE(bubbles(view).size(), 3);
}

void ChatMessageRecordsWidgetTest::droppingAShownConversationTrimsTheHeap()
{
    ChatMessageRecordsWidget view;
    const int before = heapTrimRequests();
    // No page yet, then a blank page: nothing dropped.
    view.clearView();
    view.show();
    view.showNothing();
    QCOMPARE(heapTrimRequests(), before);
    // A chat shown, then put aside (ended): once.
    view.appendOwnMessage(QStringLiteral("first"), QStringLiteral("09:00:00"));
    QVERIFY(view.hasPage());
    view.showNothing();
    QCOMPARE(heapTrimRequests(), before + 1);
    QCOMPARE(bubbles(view).size(), 0);
    // Blank again: nothing more.
    view.clearView();
    QCOMPARE(heapTrimRequests(), before + 1);
    // The kept transcript shown again, then cleared: once more, and it still comes back.
    view.appendOwnMessage(QStringLiteral("second"), QStringLiteral("09:00:01"));
    view.clearView();
    QCOMPARE(heapTrimRequests(), before + 2);
    view.appendOwnMessage(QStringLiteral("third"), QStringLiteral("09:00:02"));
    QCOMPARE(bubbles(view).size(), 2);
}

// A chat put aside (its transcript dropped) leaves the other transcripts on screen as they were:
// the engine keeps its fonts, so no other page is laid out and painted anew as a whole. Only what
// changes in the other transcript afterwards (a new bubble in its chunk) is painted.
void ChatMessageRecordsWidgetTest::droppingAConversationLeavesOtherTranscriptsAlone()
{
    // A release asked for by an earlier view done, and the next one allowed at once.
    waitUntilReleaseMayComeAtOnce();
    if (QTest::currentTestFailed())
        return;
    const int releasesBefore = webEngineReleases();
    QList<QRect> painted;
    ChatMessageRecordsWidget ended;
    ChatMessageRecordsWidget other;
    ended.resize(400, 300);
    other.resize(400, 300);
    ended.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    ended.appendOwnMessage(QStringLiteral("the visitor's chat"), QStringLiteral("09:00:00"));
    other.appendOwnMessage(QStringLiteral("first"), QStringLiteral("09:00:00"));
    connect(other.page(), &QWebPage::repaintRequested, this, [&painted](const QRect& rect) { painted << rect; });
    const auto bubbleRect = [&other](int index) {
        const QWebElementCollection shown = frameOf(other)->findAllElements(QStringLiteral("p.triangle-right"));
        return index < shown.count() ? shown.at(index).geometry() : QRect();
    };
    // The page settles first: a second bubble laid out and painted, what was painted until then
    // forgotten.
    other.appendOwnMessage(QStringLiteral("settled"), QStringLiteral("09:00:01"));
    QTRY_VERIFY(bubbleRect(1).isValid() &&
                std::any_of(painted.cbegin(), painted.cend(),
                            [&](const QRect& rect) { return rect.intersects(bubbleRect(1)); }));
    painted.clear();

    ended.showNothing();
    QVERIFY(!ended.isShowingDocument());
    QVERIFY(isWebEngineReleaseLookDue());
    QTRY_VERIFY(!isWebEngineReleaseLookDue()); // looked, and found a transcript on screen
    other.appendOwnMessage(QStringLiteral("third"), QStringLiteral("09:00:02"));
    QTRY_VERIFY(bubbleRect(2).isValid() &&
                std::any_of(painted.cbegin(), painted.cend(),
                            [&](const QRect& rect) { return rect.intersects(bubbleRect(2)); }));
    const QRect whole(QPoint(0, 0), other.page()->viewportSize());
    for (const QRect& rect : qAsConst(painted)) {
        const QString shown = QStringLiteral("painted whole: %1,%2 %3x%4")
                                  .arg(rect.x())
                                  .arg(rect.y())
                                  .arg(rect.width())
                                  .arg(rect.height());
        QVERIFY2(!rect.contains(whole), qPrintable(shown));
    }
    QCOMPARE(bubbles(other).size(), 3);
    // The engine's memory is given back once no transcript is on screen.
    QVERIFY(isWebEngineReleasePending());
    QCOMPARE(webEngineReleases(), releasesBefore);
    other.hide();
    QTRY_COMPARE(webEngineReleases(), releasesBefore + 1);
    QVERIFY(!isWebEngineReleasePending());
}

void ChatMessageRecordsWidgetTest::waitUntilReleaseMayComeAtOnce()
{
    const int timeout = static_cast<int>(2 * kWebEngineReleaseIntervalMs + 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!isWebEngineReleasePending() && webEngineReleaseWaitMs() == 0, timeout);
}

// With no transcript on screen, a dropped conversation has the engine give its memory back. A
// transcript not on screen does not hold the release back; it shows its transcript when shown.
void ChatMessageRecordsWidgetTest::droppingAConversationWithNoTranscriptOnScreenReleasesTheEngine()
{
    waitUntilReleaseMayComeAtOnce();
    if (QTest::currentTestFailed())
        return;
    const int releasesBefore = webEngineReleases();
    ChatMessageRecordsWidget ended;
    ChatMessageRecordsWidget behind;
    ended.resize(400, 300);
    behind.resize(400, 300);
    ended.show();
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));
    ended.appendOwnMessage(QStringLiteral("the visitor's chat"), QStringLiteral("09:00:00"));
    behind.appendOwnMessage(QStringLiteral("first"), QStringLiteral("09:00:00"));
    behind.hide();

    ended.showNothing();
    QVERIFY(isWebEngineReleasePending());
    QTRY_COMPARE(webEngineReleases(), releasesBefore + 1);
    QVERIFY(!isWebEngineReleasePending());
    // Shown again, the hidden transcript shows what it showed (the engine may have laid it out
    // anew while it was hidden: nothing of that was drawn).
    behind.show();
    QVERIFY(QTest::qWaitForWindowExposed(&behind));
    QCOMPARE(bubbles(behind).size(), 1);
    // A second one within the interval waits for it.
    behind.appendOwnMessage(QStringLiteral("second"), QStringLiteral("09:00:01"));
    behind.showNothing();
    QVERIFY(isWebEngineReleasePending());
    QVERIFY(webEngineReleaseWaitMs() > 0);
    QCOMPARE(webEngineReleases(), releasesBefore + 1);
}

void ChatMessageRecordsWidgetTest::earlierMessagesComeInAtTheTop()
{
    const int stored = 2 * ChatMessageRecordsWidget::shownAtOpen + 50;
    for (int i = 0; i < stored; ++i)
        QVERIFY(store().insertChatMessage("visitor9", QStringLiteral("stored %1").arg(i), "0") > 0);
    ChatMessageRecordsWidget view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadChatHistory(QStringLiteral("visitor9@xmpp.test/web"));
    // Only the rows the page shows were read: the latest messages, the newest in sight.
    QCOMPARE(view.messageCount(), ChatMessageRecordsWidget::shownAtOpen);
    QCOMPARE(view.shownMessageCount(), ChatMessageRecordsWidget::shownAtOpen);
    QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), ChatMessageRecordsWidget::shownAtOpen);
    QCOMPARE(shown.first().text, QStringLiteral("stored %1").arg(stored - ChatMessageRecordsWidget::shownAtOpen));
    QCOMPARE(shown.last().text, QStringLiteral("stored %1").arg(stored - 1));
    QWebFrame* frame = frameOf(view);
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));
    // Up to the top: the batch before comes in, and the message that was first stays in place.
    QSignalSpy batches(&view, &ChatMessageRecordsWidget::earlierMessagesShown);
    QWebElement wasFirst = frame->findFirstElement(QStringLiteral("p.triangle-left"));
    frame->setScrollPosition(QPoint(0, 0));
    const int onScreen = wasFirst.geometry().top() - frame->scrollPosition().y();
    QVERIFY(batches.wait(20000));
    QCOMPARE(view.shownMessageCount(), 2 * ChatMessageRecordsWidget::shownAtOpen);
    QVERIFY(wasFirst.geometry().top() > onScreen); // moved down the page by the batch
    QCOMPARE(wasFirst.geometry().top() - frame->scrollPosition().y(), onScreen);
    QCOMPARE(view.messageCount(), 2 * ChatMessageRecordsWidget::shownAtOpen);
    frame->setScrollPosition(QPoint(0, 0));
    QVERIFY(batches.wait(20000));
    QCOMPARE(batches.count(), 2);
    QCOMPARE(view.shownMessageCount(), stored);
    QCOMPARE(view.messageCount(), stored);
    shown = bubbles(view);
    QCOMPARE(shown.size(), stored);
    for (int i = 0; i < stored; ++i)
        QCOMPARE(shown.at(i).text, QStringLiteral("stored %1").arg(i));
    // A new message still goes at the end.
    view.appendOwnMessage(QStringLiteral("newest"), QStringLiteral("11:00:00"));
    QCOMPARE(bubbles(view).last().text, QStringLiteral("newest"));
}

void ChatMessageRecordsWidgetTest::livePageKeepsTheLatestAndGivesTheRestBackOnScrollingUp()
{
    QVERIFY(store().insertChatMessage("visitor12", "stored before", "0") > 0);
    const QString peer = QStringLiteral("visitor12@xmpp.test/web");
    const int live = 4 * ChatMessageRecordsWidget::keptInPage + 17;
    ChatMessageRecordsWidget view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadChatHistory(peer);
    const auto text = [](int i) { return QString::fromLatin1(i % 2 ? "reply %1" : "message %1").arg(i); };
    for (int i = 0; i < live; ++i) {
        if (i % 2 == 0)
            emit appInstance()->signalMessageReceived(peer, QStringLiteral("v12"), text(i),
                                                      velmora::MessageKind::Ordinary);
        else
            view.appendOwnMessage(text(i), QStringLiteral("10:00:00"));
        if (i % 100 == 0)
            QCoreApplication::processEvents(); // laid out and scrolled now and then, as live
    }
    // The page holds at most the bound: the latest messages, in order, the newest at the end.
    QCOMPARE(view.messageCount(), live + 1);
    QList<Bubble> shown = bubbles(view);
    QVERIFY2(shown.size() <= ChatMessageRecordsWidget::keptInPage, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.size() >= ChatMessageRecordsWidget::shownAtOpen);
    QCOMPARE(view.shownMessageCount(), shown.size());
    for (int j = 0; j < shown.size(); ++j) {
        const int i = live - shown.size() + j;
        QCOMPARE(shown.at(j).text, text(i));
        QCOMPARE(shown.at(j).right, i % 2 == 1);
    }
    QWebFrame* frame = frameOf(view);
    QCoreApplication::processEvents(); // the scroll to the newest message that the last ones asked for
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));

    // Scrolling up brings the ones the page let go back, batch after batch, in order.
    QSignalSpy batches(&view, &ChatMessageRecordsWidget::earlierMessagesShown);
    while (view.shownMessageCount() < view.messageCount()) {
        const int before = batches.count();
        frame->setScrollPosition(QPoint(0, 0));
        QTRY_VERIFY2_WITH_TIMEOUT(batches.count() > before,
                                  qPrintable(QStringLiteral("%1 of %2 shown, at %3")
                                                 .arg(view.shownMessageCount())
                                                 .arg(view.messageCount())
                                                 .arg(frame->scrollPosition().y())),
                                  20000);
    }
    shown = bubbles(view);
    QCOMPARE(shown.size(), live + 1);
    QCOMPARE(shown.first().text, QStringLiteral("stored before"));
    for (int i = 0; i < live; ++i)
        QCOMPARE(shown.at(1 + i).text, text(i));

    // The next live message brings the page back to its bound, the newest at the end.
    view.appendOwnMessage(QStringLiteral("newest"), QStringLiteral("11:00:00"));
    shown = bubbles(view);
    QVERIFY(shown.size() <= ChatMessageRecordsWidget::keptInPage);
    QCOMPARE(shown.last().text, QStringLiteral("newest"));
    QCOMPARE(shown.at(shown.size() - 2).text, text(live - 1));
}

// A live message that comes while a batch of earlier messages is on its way into the page (the
// agent scrolled to the top) takes nothing out of the page: the batch comes in whole, above
// everything the page showed, and the live message at the end.
void ChatMessageRecordsWidgetTest::liveMessageWhileEarlierOnesArePlacedTakesNothingOut()
{
    // The view as it is when the page at the top asks for the earlier messages: then a live
    // message comes.
    class View : public ChatMessageRecordsWidget {
    public:
        bool sent = false;

    protected:
        void paintEvent(QPaintEvent* event) override
        {
            ChatMessageRecordsWidget::paintEvent(event);
            if (!sent && isPlacingEarlierMessages()) {
                sent = true;
                appendOwnMessage(QStringLiteral("live while placing"), QStringLiteral("11:00:00"));
            }
        }
    };
    const int stored = 2 * ChatMessageRecordsWidget::shownAtOpen + ChatMessageRecordsWidget::messagesPerChunk;
    for (int i = 0; i < stored; ++i)
        QVERIFY(store().insertChatMessage("visitor21", QStringLiteral("stored %1").arg(i), "0") > 0);
    View view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadChatHistory(QStringLiteral("visitor21@xmpp.test/web"));
    const int live = ChatMessageRecordsWidget::keptInPage - ChatMessageRecordsWidget::shownAtOpen;
    for (int i = 0; i < live; ++i)
        view.appendOwnMessage(QStringLiteral("live %1").arg(i), QStringLiteral("10:00:00"));
    QCOMPARE(view.shownMessageCount(), ChatMessageRecordsWidget::keptInPage); // the page is full
    QWebFrame* frame = frameOf(view);
    QCoreApplication::processEvents(); // the scroll to the newest message that the last ones asked for
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));

    QSignalSpy batches(&view, &ChatMessageRecordsWidget::earlierMessagesShown);
    frame->setScrollPosition(QPoint(0, 0));
    QVERIFY2(batches.wait(20000), qPrintable(QStringLiteral("sent %1, shown %2 of %3, placing %4, at %5")
                                                 .arg(view.sent)
                                                 .arg(view.shownMessageCount())
                                                 .arg(view.messageCount())
                                                 .arg(view.isPlacingEarlierMessages())
                                                 .arg(frame->scrollPosition().y())));
    QVERIFY(view.sent);
    const int first = stored - 2 * ChatMessageRecordsWidget::shownAtOpen;
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), ChatMessageRecordsWidget::keptInPage + ChatMessageRecordsWidget::shownAtOpen + 1);
    QCOMPARE(view.shownMessageCount(), shown.size());
    for (int i = first; i < stored; ++i)
        QCOMPARE(shown.at(i - first).text, QStringLiteral("stored %1").arg(i));
    for (int i = 0; i < live; ++i)
        QCOMPARE(shown.at(stored - first + i).text, QStringLiteral("live %1").arg(i));
    QCOMPARE(shown.last().text, QStringLiteral("live while placing"));
}

// A batch of earlier messages that is not a whole chunk stands at the top of the page as a
// chunk of its own. Live messages take it out as it is, and scrolling up brings it back once:
// every message shows exactly once, in order.
void ChatMessageRecordsWidgetTest::partialTopChunkLeavesAndComesBackOnce()
{
    const int partial = 30; // the stored rows before the latest page: less than a chunk
    const int stored = ChatMessageRecordsWidget::shownAtOpen + partial;
    for (int i = 0; i < stored; ++i)
        QVERIFY(store().insertChatMessage("visitor22", QStringLiteral("stored %1").arg(i), "0") > 0);
    ChatMessageRecordsWidget view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadChatHistory(QStringLiteral("visitor22@xmpp.test/web"));
    QWebFrame* frame = frameOf(view);
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));
    QSignalSpy batches(&view, &ChatMessageRecordsWidget::earlierMessagesShown);
    frame->setScrollPosition(QPoint(0, 0));
    QVERIFY(batches.wait(20000));
    QCOMPARE(view.shownMessageCount(), stored); // the partial chunk at the top

    // Live messages past the bound: the partial chunk leaves first, then whole ones.
    const int live = ChatMessageRecordsWidget::keptInPage - stored + 2 * ChatMessageRecordsWidget::messagesPerChunk;
    for (int i = 0; i < live; ++i)
        view.appendOwnMessage(QStringLiteral("live %1").arg(i), QStringLiteral("10:00:00"));
    QVERIFY(view.shownMessageCount() <= ChatMessageRecordsWidget::keptInPage);
    QCOMPARE(view.shownMessageCount(), bubbles(view).size());
    QCOMPARE(bubbles(view).first().text,
             QStringLiteral("stored %1").arg(stored + live - view.shownMessageCount()));
    QCoreApplication::processEvents();
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));

    // Back up to the start: each message once, in order.
    while (view.shownMessageCount() < view.messageCount()) {
        const int before = batches.count();
        frame->setScrollPosition(QPoint(0, 0));
        QTRY_VERIFY_WITH_TIMEOUT(batches.count() > before, 20000);
    }
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), stored + live);
    for (int i = 0; i < stored; ++i)
        QCOMPARE(shown.at(i).text, QStringLiteral("stored %1").arg(i));
    for (int i = 0; i < live; ++i)
        QCOMPARE(shown.at(stored + i).text, QStringLiteral("live %1").arg(i));
}

void ChatMessageRecordsWidgetTest::liveHostileBodyShowsAsTextAndRunsNothing()
{
    QVERIFY(store().insertChatMessage("visitor4", "earlier", "0") > 0);
    ChatMessageRecordsWidget view;
    view.loadChatHistory(QStringLiteral("visitor4@xmpp.test/web"));
    // Even a page that would run script gets nothing to run from a message.
    view.page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    const QString broken = url("/missing.png"); // answered 404: an onerror handler would run
    const QStringList hostile = {
        QStringLiteral("<img src=\"%1\" onerror=\"document.title='ran'\">").arg(broken),
        QStringLiteral("<script>document.title='ran'</script>"),
        QStringLiteral("<img src='%1' onerror='document.title=1'/>").arg(broken),
        QStringLiteral("[微笑]<b onmouseover=\"document.title='ran'\">bold</b>"),
        url("/wx/w1.png' onerror='document.title=1"),
        url("/v/a.amr\" onmouseover=\"document.title='ran'\" x=\".amr"),
    };
    for (const QString& body : hostile)
        emit appInstance()->signalMessageReceived(QStringLiteral("visitor4@xmpp.test/web"), QStringLiteral("v4"), body, velmora::MessageKind::Ordinary);
    view.appendMessage(hostile.at(0), QStringLiteral("10:00:00"), false);
    // No event marks a picture that failed in the engine: the pause can only miss, never fail.
    QTest::qWait(500); // time for the broken pictures to fail
    QCOMPARE(frameOf(view)->title(), QString());
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), 1 + hostile.size() + 1);
    for (int i = 0; i < hostile.size(); ++i) {
        QVERIFY(!shown.at(1 + i).right);
        if (i == 3) // the face is a picture, the markup beside it text
            QCOMPARE(shown.at(1 + i).text, QStringLiteral("<b onmouseover=\"document.title='ran'\">bold</b>"));
        else
            QCOMPARE(shown.at(1 + i).text, hostile.at(i));
    }
    QCOMPARE(shown.last().text, hostile.at(0));
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("script, b, [onerror], [onmouseover]")).count(), 0);
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("img")).count(), 1); // the face
    // The marker does work: markup that does get into this page runs.
    frameOf(view)->findFirstElement(QStringLiteral("#bottom")).prependOutside(hostile.at(0));
    QTRY_COMPARE(frameOf(view)->title(), QStringLiteral("ran"));
}

void ChatMessageRecordsWidgetTest::longPageTakesMessagesIntoItsLastChunk()
{
    const int count = 3000;
    const QString peer = QStringLiteral("visitor11@xmpp.test/web");
    ChatMessageRecordsWidget view;
    view.resize(400, 300);
    view.loadChatHistory(peer);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy loads(view.page(), &QWebPage::loadStarted);
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            emit appInstance()->signalMessageReceived(peer, QStringLiteral("v11"), QStringLiteral("message %1").arg(i), velmora::MessageKind::Ordinary);
        else
            view.appendOwnMessage(QStringLiteral("reply %1").arg(i), QStringLiteral("10:00:00"));
        if (i % 500 == 0)
            QCoreApplication::processEvents(); // laid out and scrolled now and then, as live
    }
    // Late in the page, a hostile body from the visitor, where the page would run script.
    view.page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    const QString hostile =
        QStringLiteral("<img src=\"%1\" onerror=\"document.title='ran'\">").arg(url("/missing.png")) +
        QStringLiteral("<script>document.title='ran'</script>");
    emit appInstance()->signalMessageReceived(peer, QStringLiteral("v11"), hostile, velmora::MessageKind::Ordinary);
    QCOMPARE(loads.count(), 0); // every message went into the page as it stood
    // No event marks a picture that failed in the engine: the pause can only miss, never fail.
    QTest::qWait(300); // time for a broken picture to fail
    QCOMPARE(frameOf(view)->title(), QString());
    QCOMPARE(frameOf(view)->findAllElements(QStringLiteral("script, [onerror]")).count(), 0);

    // The page keeps the latest messages (the earlier ones come back on scrolling up).
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(view.messageCount(), count + 1);
    QVERIFY(shown.size() <= ChatMessageRecordsWidget::keptInPage);
    QCOMPARE(view.shownMessageCount(), shown.size());
    for (int j = 0; j < shown.size() - 1; ++j) {
        const int i = count - (shown.size() - 1) + j;
        QCOMPARE(shown.at(j).text, QString::fromLatin1(i % 2 ? "reply %1" : "message %1").arg(i));
        QCOMPARE(shown.at(j).right, i % 2 == 1);
    }
    QCOMPARE(shown.last().text, hostile);
    QVERIFY(!shown.last().right);

    // The body holds chunks of messages and the closing anchor, no message of its own.
    const QWebElement body = frameOf(view)->findFirstElement(QStringLiteral("body"));
    const int chunks = body.findAll(QStringLiteral("body > div.chunk")).count();
    QVERIFY(chunks >= shown.size() / ChatMessageRecordsWidget::messagesPerChunk);
    QCOMPARE(body.findAll(QStringLiteral("body > *")).count(), chunks + 1);
    QCOMPARE(body.lastChild().attribute(QStringLiteral("id")), QStringLiteral("bottom"));
    for (const QWebElement& chunk : body.findAll(QStringLiteral("body > div.chunk")).toList())
        QVERIFY(chunk.findAll(QStringLiteral("p.triangle-time")).count() <= ChatMessageRecordsWidget::messagesPerChunk);
    // No box of a message is positioned or clips: each such box would be a layer of its own,
    // and every append would go over all of them.
    const QWebElement last = frameOf(view)->findAllElements(QStringLiteral("p.triangle-right")).last();
    for (const QWebElement& element : {last, last.parent(), last.parent().parent(), last.parent().parent().parent(),
                                       last.findFirst(QStringLiteral("span.tail"))}) {
        QVERIFY(!element.isNull());
        QCOMPARE(element.styleProperty(QStringLiteral("position"), QWebElement::ComputedStyle),
                 QStringLiteral("static"));
        QCOMPARE(element.styleProperty(QStringLiteral("overflow"), QWebElement::ComputedStyle),
                 QStringLiteral("visible"));
    }
    const QWebFrame* frame = frameOf(view);
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical));
}

void ChatMessageRecordsWidgetTest::liveMessagesForThePeerOnly_data()
{
    QTest::addColumn<QString>("peer"); // the view's loaded peer
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("shown");
    // clang-format off
    QTest::newRow("the peer's full JID") << "visitor5@xmpp.test/web" << "visitor5@xmpp.test/web" << true;
    QTest::newRow("another resource of a bare peer") << "visitor5@xmpp.test" << "visitor5@xmpp.test/app" << true;
    QTest::newRow("another resource of a full peer") << "visitor5@xmpp.test/web" << "visitor5@xmpp.test/app" << false;
    QTest::newRow("another visitor") << "visitor5@xmpp.test/web" << "visitor6@xmpp.test/web" << false;
    QTest::newRow("letter case differs") << "visitor5@xmpp.test/web" << "Visitor5@xmpp.test/web" << false;
    QTest::newRow("no peer yet, empty sender") << "" << "" << false;
    // clang-format on
}

void ChatMessageRecordsWidgetTest::liveMessagesForThePeerOnly()
{
    QFETCH(QString, peer);
    QFETCH(QString, from);
    QFETCH(bool, shown);
    ChatMessageRecordsWidget view;
    if (!peer.isEmpty())
        view.loadChatHistory(peer);
    emit appInstance()->signalMessageReceived(from, QStringLiteral("nick"), QStringLiteral("live <i>text</i>"), velmora::MessageKind::Ordinary);
    // The message with an id is the chat area's; the transcript does nothing with it.
    emit appInstance()->signalMessageWithIdReceived(peer, QStringLiteral("S1"), QStringLiteral("nick"),
                                                    QStringLiteral("with id"), velmora::MessageKind::Ordinary);
    const QList<Bubble> found = bubbles(view);
    QCOMPARE(found.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(found.at(0).text, QStringLiteral("live <i>text</i>"));
        QVERIFY(!found.at(0).right);
        const QString time = timeLines(view).value(0);
        QVERIFY2(QRegularExpression(QStringLiteral("\\A\\d\\d:\\d\\d:\\d\\d\\z")).match(time).hasMatch(),
                 qPrintable(time));
    }
}

void ChatMessageRecordsWidgetTest::transferredHistory_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("sendername");
    QTest::addColumn<int>("bubbles");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("the visitor wrote it") << "visitor7" << "visitor7" << 1 << false << "my order <b>42</b>";
    QTest::newRow("the agent wrote it") << "visitor7" << "agent9" << 1 << true << "<i>Ann</i>:my order <b>42</b>";
    QTest::newRow("another visitor's history") << "visitor8" << "visitor8" << 0 << false << "";
    // clang-format on
}

void ChatMessageRecordsWidgetTest::transferredHistory()
{
    QFETCH(QString, username);
    QFETCH(QString, sendername);
    QFETCH(int, bubbles);
    QFETCH(bool, right);
    QFETCH(QString, text);
    ChatMessageRecordsWidget view;
    view.loadChatHistory(QStringLiteral("visitor7@xmpp.test/web"));
    emit appInstance()->signalTransferChatMessageReceived(
        username, QStringLiteral("<i>Ann</i>"), QStringLiteral("my order <b>42</b>"),
        QStringLiteral("2024-05-01 08:00:00"), sendername, QStringLiteral("web"));
    const QList<Bubble> found = transcripttest::bubbles(view);
    QCOMPARE(found.size(), bubbles);
    if (bubbles) {
        QCOMPARE(found.at(0).right, right);
        QCOMPARE(withoutIsolates(found.at(0).text), text); // the colleague's name as outside text is shown
        QCOMPARE(timeLines(view), QStringList{"2024-05-01 08:00:00"});
    }
}

void ChatMessageRecordsWidgetTest::bigMessagesAreBoundedOnThePage_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("stored"); // messages stored before the chat is opened (else one comes live)
    QTest::addColumn<int>("links");  // in each bubble
    QTest::addColumn<int>("faces");
    const int bound = MessageRenderer::shownElements;
    const QString links = QStringLiteral("http://a ").repeated(1024 * 1024 / 9);
    const QString faces = QStringLiteral("[微笑]").repeated(1024 * 1024 / 8);
    const QString text = QStringLiteral("Where is my order 订单在哪里 ").repeated(1024 * 1024 / 36);
    QTest::newRow("live: 1 MB of links") << links << 0 << bound << 0;
    QTest::newRow("live: 1 MB of faces") << faces << 0 << 0 << bound;
    QTest::newRow("live: 1 MB of text") << text << 0 << 0 << 0;
    QTest::newRow("opened again: five of 256 KB of links") << links.left(256 * 1024 / 9 * 9) << 5 << bound << 0;
}

// A visitor's body of a megabyte puts on the page what a short one does: a bounded number of links
// and faces, a bounded length of text and the cut mark; a chat opened again with such messages
// shows each the same way; the store keeps every one whole.
void ChatMessageRecordsWidgetTest::bigMessagesAreBoundedOnThePage()
{
    QFETCH(QString, body);
    QFETCH(int, stored);
    QFETCH(int, links);
    QFETCH(int, faces);
    static int round = 0;
    const QString user = QStringLiteral("big%1").arg(++round);
    const QString peer = user + QStringLiteral("@xmpp.test/web");
    for (int i = 0; i < stored; ++i)
        QVERIFY(store().insertChatMessage(user, body, QStringLiteral("0")) > 0);
    ChatMessageRecordsWidget view;
    view.resize(460, 820);
    view.show();
    view.loadChatHistory(peer);
    if (stored == 0)
        emit appInstance()->signalMessageReceived(peer, QStringLiteral("visitor"), body, velmora::MessageKind::Ordinary);
    const int messages = qMax(stored, 1);
    QCOMPARE(bubbles(view).size(), messages);
    const QWebElementCollection marks = frameOf(view)->findAllElements(QStringLiteral("p.triangle-left span.cut"));
    QCOMPARE(marks.count(), messages);
    for (const QWebElement& bubble : frameOf(view)->findAllElements(QStringLiteral("p.triangle-left")).toList()) {
        QCOMPARE(bubble.findAll(QStringLiteral("a")).count(), links);
        QCOMPARE(bubble.findAll(QStringLiteral("img")).count(), faces);
        const QString mark = bubble.findFirst(QStringLiteral("span.cut")).toPlainText();
        QVERIFY2(mark.contains(QString::number(body.size() - MessageRenderer::shownLength)), qPrintable(mark));
        // The text shown: at most the bound, the links' hints and the mark.
        QVERIFY(bubble.toPlainText().size() <= MessageRenderer::shownLength + links * 8 + mark.size() + 1);
    }
    // The page is bounded as a whole, so opening the chat again costs what a short chat costs.
    QVERIFY(view.document().size() < messages * (MessageRenderer::shownLength * 2 + 200 * 120) + 4096);
    if (stored > 0) {
        const QVector<MessageTableRow> rows = store().chatHistory(user);
        QCOMPARE(rows.size(), stored);
        for (const MessageTableRow& row : rows)
            QCOMPARE(row.content, body);
    }
}

void ChatMessageRecordsWidgetTest::cutMessageIsCopiedWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("copyWhole");
    QTest::newRow("en") << "en" << "copy whole message";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("复制整条消息");
}

// The bubble of a cut message offers "copy whole message" in its menu, which puts the whole body on
// the clipboard; a message shown whole does not offer it.
void ChatMessageRecordsWidgetTest::cutMessageIsCopiedWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, copyWhole);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh")) {
        chinese = std::make_unique<mediatest::ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    const QString user = QStringLiteral("cut-") + language;
    const QString whole = QStringLiteral("订单 order 42 ").repeated(2000) + QStringLiteral("the end");
    QVERIFY(store().insertChatMessageWithTimestamp(user, QStringLiteral("short one"), "2024-05-01 09:00:01", "0") > 0);
    QVERIFY(store().insertChatMessageWithTimestamp(user, whole, "2024-05-01 09:00:02", "0") > 0);
    ChatMessageRecordsWidget view;
    view.resize(460, 820);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.loadChatHistory(user + QStringLiteral("@xmpp.test/web"));
    const QWebElement mark = frameOf(view)->findFirstElement(QStringLiteral("span.cut"));
    QVERIFY(!mark.isNull());
    QVERIFY(mark.toPlainText().contains(QString::number(whole.size() - MessageRenderer::shownLength)));
    QTRY_VERIFY(mark.geometry().height() > 0);
    const QPoint scroll = frameOf(view)->scrollPosition();
    const QPoint onMark = mark.geometry().center() - scroll;
    QCOMPARE(view.wholeMessageAt(onMark), whole);
    QVERIFY(view.grab().save(mediatest::artifactFolder() + QStringLiteral("/transcript-cut-message-%1.png").arg(language)));

    // The menu of the cut bubble, as a right click opens it.
    QApplication::clipboard()->clear();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onMark, view.mapToGlobal(onMark));
    QApplication::sendEvent(&view, &click);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QAction* copy = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == copyWhole)
            copy = action;
    QVERIFY(copy);
    QVERIFY(menu->grab().save(mediatest::artifactFolder() + QStringLiteral("/transcript-cut-message-menu-%1.png").arg(language)));
    copy->trigger();
    menu->close();
    QCOMPARE(QApplication::clipboard()->text(), whole);

    // The short message's bubble offers no such thing.
    const QWebElement first = frameOf(view)->findFirstElement(QStringLiteral("p.triangle-left"));
    frameOf(view)->setScrollPosition(QPoint(0, 0));
    QTRY_COMPARE(frameOf(view)->scrollPosition(), QPoint(0, 0));
    QVERIFY(view.wholeMessageAt(first.geometry().center()).isNull());
}

void ChatMessageRecordsWidgetTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("voice");
    // clang-format off
    QTest::newRow("en") << "en" << "voice";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("语音");
    // clang-format on
}

void ChatMessageRecordsWidgetTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, voice);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh")) {
        chinese = std::make_unique<mediatest::ChineseTexts>();
        QVERIFY(chinese->isLoaded());
    }
    const QString user = QStringLiteral("shot-") + language;
    const bool zh = language == QLatin1String("zh");
    QVERIFY(store().insertChatMessageWithTimestamp(user,
                                                   zh ? QStringLiteral("你好，我想问一下订单的事情。")
                                                      : QStringLiteral("Hello, I have a question about my order."),
                                                   "2024-05-01 09:00:01", "0") > 0);
    QVERIFY(store().insertChatMessageWithTimestamp(user,
                                                   zh ? QStringLiteral("您好[微笑]请告诉我订单号。")
                                                      : QStringLiteral("Hello [微笑] what is the order number?"),
                                                   "2024-05-01 09:00:08", "1") > 0);
    ChatMessageRecordsWidget view;
    view.resize(460, 820);
    view.loadChatHistory(user + QStringLiteral("@xmpp.test/web"));
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.appendMessage(QStringLiteral("[撇嘴][微笑]"), QStringLiteral("09:01:02"), false);
    view.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/photo.png")), QStringLiteral("09:01:10"), false);
    view.appendOwnMessage(url("/v/hello.amr"), QStringLiteral("09:01:30"));
    view.appendMessage(QStringLiteral("<script>alert('x')</script><img src=x onerror=alert(1)> <b>not bold</b>"),
                       QStringLiteral("09:02:00"), false);
    view.appendOwnMessage((zh ? QStringLiteral("帮助页面 ") : QStringLiteral("Help page: ")) + url("/help.html"),
                          QStringLiteral("09:02:30"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Probes of the page as painted: bubbles, the picture and a face.
    const QPoint scroll = frameOf(view)->scrollPosition();
    auto centreOf = [&](const QString& selector) {
        return frameOf(view)->findFirstElement(selector).geometry().center() - scroll;
    };
    auto leftEdgeOf = [&](const QString& selector) {
        const QRect box = frameOf(view)->findFirstElement(selector).geometry().translated(-scroll);
        return QPoint(box.left() + 5, box.center().y());
    };
    const QRect face = frameOf(view)->findFirstElement(QStringLiteral("img[src$='velmora_f002.png']")).geometry();
    QCOMPARE(face.size(), QSize(25, 25));
    auto faceDrawnIn = [&](const QImage& image) {
        for (int x = face.left(); x <= face.right(); ++x)
            if (image.pixelColor(QPoint(x, face.center().y()) - scroll) != QColor(0xef, 0xef, 0xf0))
                return true;
        return false;
    };
    // The pictures come over HTTP: wait until both are painted.
    QImage shot;
    bool pictureDrawn = false;
    bool faceDrawn = false;
    auto bothDrawn = [&] {
        shot = view.grab().toImage();
        pictureDrawn =
            shot.pixelColor(centreOf(QStringLiteral("p.triangle-left img[src$='photo.png']"))) == QColor(22, 140, 204);
        faceDrawn = faceDrawnIn(shot);
        return pictureDrawn && faceDrawn;
    };
    if (!QTest::qWaitFor(bothDrawn, 15000))
        QVERIFY2(pictureDrawn, "the picture is painted");
    QCOMPARE(shot.pixelColor(leftEdgeOf(QStringLiteral("p.triangle-left"))), QColor(0xef, 0xef, 0xf0));
    QCOMPARE(shot.pixelColor(leftEdgeOf(QStringLiteral("p.triangle-right"))), QColor(0x8f, 0xda, 0x6b));
    // The tails: the grey one left of the visitor's bubble, filled with the bubble's colour, the
    // green one right of the agent's; the page is white beyond their tips.
    const QRect left =
        frameOf(view)->findFirstElement(QStringLiteral("p.triangle-left")).geometry().translated(-scroll);
    const QRect right =
        frameOf(view)->findFirstElement(QStringLiteral("p.triangle-right")).geometry().translated(-scroll);
    QCOMPARE(shot.pixelColor(left.left() - 6, left.top() + 17), QColor(0xef, 0xef, 0xf0));
    QCOMPARE(shot.pixelColor(left.left() - 24, left.top() + 17), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(right.left() + right.width() + 6, right.top() + 17), QColor(0x8f, 0xda, 0x6b));
    QCOMPARE(shot.pixelColor(right.left() + right.width() + 24, right.top() + 17), QColor(Qt::white));
    QVERIFY2(faceDrawn, "the face picture is painted");
    const QList<Bubble> shown = bubbles(view);
    QCOMPARE(shown.size(), 7);
    QCOMPARE(shown.at(4).text, voice);
    QCOMPARE(shown.at(5).text,
             QStringLiteral("<script>alert('x')</script><img src=x onerror=alert(1)> <b>not bold</b>"));
    QVERIFY(shot.save(mediatest::artifactFolder() + QStringLiteral("/transcript-%1.png").arg(language)));
}

VELMORA_MEDIA_TEST_MAIN(ChatMessageRecordsWidgetTest)
#include "ChatMessageRecordsWidgetTest.moc"
