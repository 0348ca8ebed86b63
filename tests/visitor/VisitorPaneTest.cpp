// The visitor pane's frame over the hub's fake connection: the tool bar's check rules, the
// records requests as literal XML, the pager, another chat leaving the records page alone, file
// offers, and count replies meant for another view ignored.
#include "FakeHub.h"
#include "LogIn.h"

#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"
#include "visitor/ChatToolbarWidget.h"

#include <QPushButton>

using namespace testkit;

namespace {

const QString kNs = QString::fromLatin1(kWorkgroupNs);

// The tool bar as text: each visible button's name, "*" when checked.
QString toolbarText(ChatToolbarWidget& toolbar)
{
    QStringList shown;
    const QList<QPair<QString, QPushButton*>> buttons = {{"cuw", toolbar.commonUsedWordsButton()},
                                                         {"knowledge", toolbar.knowledgeBaseButton()},
                                                         {"messages", toolbar.messageRecordsButton()},
                                                         {"transfer", toolbar.transferFileButton()}};
    // isVisibleTo() asks whether the button would show once the tool bar does, so it also works in
    // a pane that was not shown, where isVisible() is false throughout.
    for (const auto& [name, button] : buttons)
        if (button->isVisibleTo(&toolbar))
            shown << name + (button->isChecked() ? "*" : "");
    return shown.join(QLatin1Char(' '));
}

// The first button at any depth under parent with exactly this text, or nullptr. The callers use
// the result at once, so the text has to match the label in the language now set.
QPushButton* buttonNamed(QWidget& parent, const QString& text)
{
    for (QPushButton* button : parent.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// "count|first|pre|next" enabled flags as 0/1 and the pager text.
QString pagerState(ChatRightWidget& pane)
{
    QString flags;
    // The order gives each digit its place: "110" means first page and pre page are enabled and
    // next page is not. That is page 1 of several, as pre page leads to higher offsets and next
    // page back towards 0.
    for (const char* name : {"first page", "pre page", "next page"})
        flags += buttonNamed(pane, name)->isEnabled() ? "1" : "0";
    return flags + " " + pane.pagerText();
}

// Feeds in a count reply and waits for the application's signal, so the reply has gone through
// when this returns. The count is text because "abc" is sent too. A failing QVERIFY leaves only
// this helper; the calling test is marked failed but runs on.
void countReply(const QString& userjid, const QString& agentjid, const QString& count)
{
    QSignalSpy counts(&app(), &SingleApplication::signalMessageRecordsCount);
    const QString reply = QString("<message-record-agent-count xmlns='%1' userjid='%2' agentjid='%3' count='%4'/>")
                              .arg(kNs, userjid, agentjid, count);
    QVERIFY(deliver(workgroupResult(reply.toStdString()), counts));
}

} // namespace

// Each test builds its own pane, but the application, the login and the logs of requests and
// balloons are shared. So a test takes a mark() or a count first and looks only at what came after
// it.
class VisitorPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void toolbarChecks_data();
    void toolbarChecks();
    void openingRecordsAsks();
    void pager_data();
    void pager();
    void otherCountsIgnored();
    void anotherChatLeavesRecordsAlone();
    void fileOffer();
};

void VisitorPaneTest::initTestCase()
{
    // English is set before any pane is built, because buttons are looked up by their English
    // texts. If the login fails here, Qt Test runs none of the tests.
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

void VisitorPaneTest::toolbarChecks_data()
{
    // toolbarChecks() carries out the words in clicks in order; page is the page in front at the
    // end: 0 at the start, 1 for the message records, 3 for the knowledge base.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("page");
    // clang-format off
    QTest::newRow("start") << QStringList{} << "cuw* knowledge" << 0;
    QTest::newRow("knowledge") << QStringList{"knowledge"} << "cuw knowledge*" << 3;
    QTest::newRow("knowledge twice stays checked") << QStringList{"knowledge", "knowledge"} << "cuw knowledge*" << 3;
    // A second click takes the check off cuw without changing the page, whereas knowledge keeps
    // its check.
    QTest::newRow("cuw again unchecks it") << QStringList{"cuw"} << "cuw knowledge" << 0;
    // The messages button appears once the records are opened and stays, without its check, when
    // another page comes to the front.
    QTest::newRow("records then knowledge") << QStringList{"records", "knowledge"} << "cuw knowledge* messages" << 3;
    QTest::newRow("records then messages twice") << QStringList{"records", "knowledge", "messages", "messages"} << "cuw knowledge messages" << 1;
    // Closing takes the messages button away again and brings back page 0, but cuw is not checked
    // as it was at the start.
    QTest::newRow("records closed") << QStringList{"records", "close"} << "cuw knowledge" << 0;
    // clang-format on
}

void VisitorPaneTest::toolbarChecks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, toolbar);
    QFETCH(int, page);
    ChatRightWidget pane;
    pane.show();
    ChatToolbarWidget& bar = *pane.toolbar();
    // "records" calls the pane's slot, as the messages button is not there before the records are
    // opened. A word that matches no branch does nothing.
    for (const QString& click : clicks) {
        if (click == "cuw")
            QTest::mouseClick(bar.commonUsedWordsButton(), Qt::LeftButton);
        else if (click == "knowledge")
            QTest::mouseClick(bar.knowledgeBaseButton(), Qt::LeftButton);
        else if (click == "messages")
            QTest::mouseClick(bar.messageRecordsButton(), Qt::LeftButton);
        else if (click == "records")
            pane.slotShowMessageRecordsButtonClicked("t1@xmpp.test/web");
        else if (click == "close")
            QTest::mouseClick(buttonNamed(pane, "close msgrecords"), Qt::LeftButton);
    }
    QCOMPARE(toolbarText(bar), toolbar);
    QCOMPARE(pane.currentPage(), page);
}

void VisitorPaneTest::openingRecordsAsks()
{
    ChatRightWidget pane;
    const std::size_t from = mark();
    pane.slotShowMessageRecordsButtonClicked("h1@xmpp.test/web");
    QCOMPARE(pane.currentPage(), int(ChatRightWidget::MessageRecordsPage));
    // Two requests and no more, in this order: the records from index 0, then the count. The agent
    // goes in without a resource, the visitor with one.
    QCOMPARE(requestsSince(from),
             (QStringList{QString("<message-record-agent xmlns='%1' userjid='h1@xmpp.test/web' "
                                  "agentjid='agent1@xmpp.test' fromindex='0'><item/></message-record-agent>")
                              .arg(kNs),
                          QString("<message-record-agent-count xmlns='%1' userjid='h1@xmpp.test/web' "
                                  "agentjid='agent1@xmpp.test'/>")
                              .arg(kNs)}));
    QCOMPARE(pagerState(pane), QString("000 ")); // nothing before the count
}

void VisitorPaneTest::pager_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QString>("state");
    // clang-format off
    QTest::newRow("0") << "0" << QStringList{} << QStringList{} << "100 all 0 msg, curpage 1/1";
    QTest::newRow("abc") << "abc" << QStringList{} << QStringList{} << "100 all abc msg, curpage 1/1";
    // A page holds 10 records and there are count / 10 + 1 pages: 0 gives 1, 25 gives 3, and 10
    // gives 2, the second starting at offset 10 with nothing in it.
    QTest::newRow("10: pre reaches the empty page") << "10" << QStringList{"pre page"} << QStringList{"10"} << "101 all 10 msg, curpage 2/2";
    QTest::newRow("25: to the last page") << "25" << QStringList{"pre page", "pre page"} << QStringList{"10", "20"} << "101 all 25 msg, curpage 3/3";
    QTest::newRow("25: and back") << "25" << QStringList{"pre page", "pre page", "next page", "next page"} << QStringList{"10", "20", "10", "0"} << "110 all 25 msg, curpage 1/3";
    QTest::newRow("25: first page") << "25" << QStringList{"pre page", "pre page", "first page"} << QStringList{"10", "20", "0"} << "110 all 25 msg, curpage 1/3";
    // clang-format on
}

void VisitorPaneTest::pager()
{
    QFETCH(QString, count);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, offsets);
    QFETCH(QString, state);
    ChatRightWidget pane;
    pane.show();
    pane.slotShowMessageRecordsButtonClicked("g1@xmpp.test/web");
    // The count has to follow the opening, since the pane takes counts only for the visitor whose
    // records it shows.
    countReply("g1@xmpp.test/web", "agent1@xmpp.test", count);
    const std::size_t from = mark();
    for (const QString& click : clicks)
        QTest::mouseClick(buttonNamed(pane, click), Qt::LeftButton);
    QStringList asked;
    // Takes the text between fromindex=' and the next quote: fromindex='20'> gives 20. A request
    // without that attribute would add an empty string and fail the comparison.
    for (const QString& request : requestsSince(from))
        asked << request.section("fromindex='", 1).section('\'', 0, 0);
    QCOMPARE(asked, offsets);
    QCOMPARE(pagerState(pane), state);
}

void VisitorPaneTest::otherCountsIgnored()
{
    ChatRightWidget pane;
    pane.slotShowMessageRecordsButtonClicked("k1@xmpp.test/web");
    countReply("k1@xmpp.test/web", "agent1@xmpp.test", "25");
    countReply("k1@xmpp.test/web", "agent9@xmpp.test", "99"); // the records dialog asked about another agent
    // Right agent, wrong visitor. countReply() waits for the signal each time, so the pager is
    // checked after both replies went through, not before.
    countReply("else@xmpp.test/web", "agent1@xmpp.test", "7");
    QCOMPARE(pagerState(pane), QString("110 all 25 msg, curpage 1/3"));
}

void VisitorPaneTest::anotherChatLeavesRecordsAlone()
{
    ChatRightWidget pane;
    pane.slotShowMessageRecordsButtonClicked("l1@xmpp.test/web");
    countReply("l1@xmpp.test/web", "agent1@xmpp.test", "12");
    const QString before = pagerState(pane);
    // What is sent from here on is compared as a whole list, which also shows that no records
    // request goes out for the new visitor.
    const std::size_t from = mark();
    pane.slotCurrentChatTableViewRowClicked("l2@xmpp.test/android", "Leo", "S-l2", true);
    QCOMPARE(pane.currentPage(), int(ChatRightWidget::MessageRecordsPage));
    QCOMPARE(pagerState(pane), before);
    // The note tab asked about the new visitor: note card, remark; the device and user information
    // tabs, made when first shown, ask then: device, then remark and user tags.
    QCOMPARE(requestsSince(from),
             (QStringList{QString("<vcardnote-query xmlns='%1' username='l2'/>").arg(kNs),
                          QString("<remark-query xmlns='%1' jid='l2@xmpp.test/android'/>").arg(kNs)}));
    const std::size_t shown = mark();
    pane.tabs()->setCurrentIndex(ChatRightUtilTabWidget::DeviceTab);
    pane.tabs()->setCurrentIndex(ChatRightUtilTabWidget::InfoTab);
    QCOMPARE(requestsSince(shown),
             (QStringList{QString("<deviceinfoandroid-query xmlns='%1' username='l2'/>").arg(kNs),
                          QString("<remark-query xmlns='%1' jid='l2@xmpp.test/android'/>").arg(kNs),
                          QString("<query-user-tag2 xmlns='%1' username='l2'/>").arg(kTagNs)}));
}

void VisitorPaneTest::fileOffer()
{
    ChatRightWidget pane;
    pane.show();
    pane.slotSendFileRequest("f1@xmpp.test/web", "plan.pdf");
    QCOMPARE(pane.currentPage(), int(ChatRightWidget::TransferFilePage));
    QCOMPARE(toolbarText(*pane.toolbar()), QString("cuw knowledge"));
    QTest::mouseClick(pane.toolbar()->knowledgeBaseButton(), Qt::LeftButton);
    QCOMPARE(pane.currentPage(), int(ChatRightWidget::KnowledgeBasePage));

    // The balloon log is shared with the other tests, so only the entries after this count belong
    // to this one.
    const int before = testkit::parts().callsStartingWith("balloon").size();
    // The pane is on the knowledge base page by now; the visitor's answers still give a balloon
    // each.
    emit app().signalSendFileAccept("f1@xmpp.test/web", "agent1@xmpp.test/pc", "plan.pdf");
    emit app().signalSendFileReject("f1@xmpp.test/web", "agent1@xmpp.test/pc", "plan.pdf");
    const QStringList balloons = testkit::parts().callsStartingWith("balloon").mid(before);
    QCOMPARE(balloons,
             (QStringList{"balloon Information|file transfer|the visitor accepted the file|1000",
                          "balloon Information|file transfer|the visitor rejected the file|1000"}));
}

VELMORA_FAKE_HUB_TEST_MAIN(VisitorPaneTest)
#include "VisitorPaneTest.moc"
