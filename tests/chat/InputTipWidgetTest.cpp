// The chat area's suggestion list: canned responses and knowledge answers from the hub,
// filtered by the typed text as text (any letter case), picked with one click into the input.
#include "support/ChatFakeHub.h"

#include "chat/ChatMiddleWidget.h"
#include "chat/InputTipWidget.h"

#include <QTableView>
#include <QTextEdit>

using namespace chattest;

class InputTipWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filter_data();
    void filter();
    void eachIdOnce();
    void picking_data();
    void picking();
    void anotherAgentsTipsGo();
};

void InputTipWidgetTest::initTestCase()
{
    QVERIFY(logInAllowing(2));
}

namespace {

// Fills a suggestion list as the hub's replies do.
void fill()
{
    emit app().signalCategoryItemReceived("c1", "i1", "ABCD is our plan");
    emit app().signalCategoryItemReceived("c1", "i2", "abc");
    emit app().signalCategoryItemReceived("c1", "i3", "price (monthly)");
    emit app().signalCategoryItemAdded("see a___b for details", "c2", "i4");
    emit app().signalKnowledgeHumanQueryResults("0", "k1", "Refunds", "Refunds take 3 days", "<p>html</p>");
}

} // namespace

void InputTipWidgetTest::filter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    using L = QStringList;
    // clang-format off
    QTest::newRow("any letter case") << "abc" << L{"ABCD is our plan", "abc"};
    QTest::newRow("a dot is a dot") << "a.c" << L{};
    QTest::newRow("an open parenthesis is text") << "(" << L{"price (monthly)"};
    QTest::newRow("knowledge by title and content") << "refunds" << L{"Refunds___Refunds take 3 days"};
    QTest::newRow("untrimmed text") << " plan" << L{"ABCD is our plan"};
    QTest::newRow("nothing matches") << "zzz" << L{};
    // clang-format on
}

void InputTipWidgetTest::filter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    InputTipWidget tips;
    fill();
    tips.filterByText(typed);
    QCOMPARE(tips.shownTexts(), shown);
    QCOMPARE(tips.isHidden(), shown.isEmpty());
}

void InputTipWidgetTest::eachIdOnce()
{
    InputTipWidget tips;
    fill();
    fill();
    emit app().signalCategoryItemReceived("c9", "i1", "same id, other text");
    tips.filterByText(" ");
    QCOMPARE(tips.shownTexts().size(), 4); // every text but "abc" holds a blank
    tips.filterByText("same id");
    QVERIFY(tips.shownTexts().isEmpty());
}

void InputTipWidgetTest::picking_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inserted");
    // clang-format off
    QTest::newRow("knowledge answer: its content") << "Refunds" << "Refunds take 3 days";
    QTest::newRow("canned response: whole") << "ABCD" << "ABCD is our plan";
    QTest::newRow("canned response with the separator: whole") << "details" << "see a___b for details";
    // clang-format on
}

void InputTipWidgetTest::picking()
{
    QFETCH(QString, typed);
    QFETCH(QString, inserted);
    ChatMiddleWidget area;
    area.resize(600, 700);
    area.show();
    fill();
    area.slotCurrentChatTableViewRowClicked("tips@xmpp.test/web", "Nick", "S-tips", false);
    QTest::keyClicks(area.input(), typed);
    InputTipWidget* tips = area.inputTips();
    QVERIFY(tips->isVisible());
    QTableView* view = tips->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(area.input()->toPlainText(), inserted);
    QVERIFY(!tips->isVisible());
    // Blanks hide the list.
    area.input()->setPlainText("   ");
    QVERIFY(!tips->isVisible());
}

// The previous agent's canned responses and knowledge answers are not offered to another agent
// logging in after it; a re-login of the same agent keeps them.
void InputTipWidgetTest::anotherAgentsTipsGo()
{
    InputTipWidget tips;
    fill();
    QVERIFY(logInAgain(kAgent, kPassword));
    tips.filterByText("Refunds");
    QCOMPARE(tips.shownTexts(), QStringList{"Refunds___Refunds take 3 days"});

    QVERIFY(logInAgain("agent9", "secret"));
    QVERIFY(tips.isHidden());
    tips.filterByText(" ");
    QVERIFY(tips.shownTexts().isEmpty());
    QVERIFY(tips.isHidden());
    tips.filterByText("");
    QVERIFY(tips.shownTexts().isEmpty());

    // The new agent's own rows, also one with an id the previous agent had.
    emit app().signalCategoryItemReceived("c1", "i1", "agent nine's plan");
    emit app().signalKnowledgeHumanQueryResults("0", "k2", "Returns", "Returns take a week", "<p>html</p>");
    tips.filterByText("");
    QCOMPARE(tips.shownTexts(), (QStringList{"agent nine's plan", "Returns___Returns take a week"}));
    QVERIFY(!tips.isHidden());
}

VELMORA_FAKE_HUB_TEST_MAIN(InputTipWidgetTest)
#include "InputTipWidgetTest.moc"
