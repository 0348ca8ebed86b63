// The robot knowledge view over the hub's fake connection: it loads when first shown, children
// are placed by their parent id (and expand it), a confirmation for a parent it does not show
// asks for a selection, saving and deleting send the robot requests and change the tree when
// the server confirms.
#include "support/KnowledgeFixtures.h"

#include "visitor/ChatKnowledgeBaseAddItemDialog.h"
#include "visitor/ChatKnowledgeBaseRobotView.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/KnowledgeTree.h"
#include "visitor/RichTextEdit.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTextEdit>

using namespace knowledgetest;

namespace {

// Goes by the exact visible text, first match or null. The callers don't check for null, so the
// language has to be set before a button is looked up.
QPushButton* button(QWidget& widget, const QString& text)
{
    for (QPushButton* b : widget.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// This tree's view shows the item model itself, without a filter in between, so the item's index
// can be used as it is to find the row's rectangle.
void click(ChatKnowledgeBaseRobotView& view, const QString& id)
{
    KnowledgeTree& tree = view.tree();
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {},
                      tree.view()->visualRect(tree.item(id)->index()).center());
}

} // namespace

class KnowledgeRobotViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void growsAndEdits();
};

void KnowledgeRobotViewTest::initTestCase()
{
    // The buttons are looked up by their English texts below, so the language is fixed before a
    // view is made.
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

void KnowledgeRobotViewTest::cleanup()
{
    // The view was a local of the test and is gone by now; a request still waiting here was never
    // answered.
    QCOMPARE(KnowledgeRequests::instance().waitingCount(), 0);
    takeMessageBoxes();
    server().resetAnswers();
}

// One continuous scenario in which a step relies on the tree the step before left: "1(2)" once
// loaded, "1(2,3)" after adding, and "1(2)" again after deleting. Steps can't be reordered without
// changing the expected shapes.
void KnowledgeRobotViewTest::growsAndEdits()
{
    ChatKnowledgeBaseRobotView view;
    view.resize(800, 500);
    // Set before show(), because showing the view is what triggers the first query.
    std::size_t from = mark();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgerobot-query xmlns='NS' parentid='0'/>")});

    from = mark();
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeRobotQueryResults);
    server().send(robotEntry("0", "1", "Greetings", "hello"));
    server().send(robotEntry("1", "2", "Morning", "good morning"));
    QVERIFY(arrived(results, 2));
    letTreesGrow();
    QCOMPARE(shape(*view.tree().model()), QString("1(2)"));
    QVERIFY(view.tree().view()->isExpanded(view.tree().item("1")->index()));
    // An entry that arrives makes the view ask for that entry's own children, so two entries lead
    // to two queries, in the order they came.
    QCOMPARE(requestsSince(from),
             (QStringList{ns("<knowledgerobot-query xmlns='NS' parentid='1'/>"),
                          ns("<knowledgerobot-query xmlns='NS' parentid='2'/>")}));

    // An answer added below the entry clicked.
    click(view, "1");
    // The text boxes are told apart by position: the first shows the title, the second the
    // content.
    QCOMPARE(view.findChildren<QTextEdit*>().at(0)->toPlainText(), QString("Greetings"));
    button(view, "add knowledge item")->click();
    auto* dialog = view.findChild<ChatKnowledgeBaseAddItemDialog*>();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit*>()->setText("Evening");
    dialog->findChild<RichTextEdit*>()->setText("good evening");
    from = mark();
    button(*dialog, "save")->click();
    // Unlike the human kind, this request has no html attribute, so it can be compared as a whole.
    QCOMPARE(requestsSince(from),
             QStringList{ns("<knowledgerobot-add xmlns='NS' parentid='1' title='Evening' content='good evening'/>")});
    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeRobotAdded);
    // The id 3 comes from the server's confirmation, and the row appears under 1, the entry that
    // was selected when the dialog opened.
    QVERIFY(confirm("knowledgerobot-add", "title='Evening'", "id='3'"));
    QCOMPARE(shape(*view.tree().model()), QString("1(2,3)"));

    // Saved texts reach the tree when the server confirms.
    click(view, "3");
    view.findChildren<QTextEdit*>().at(1)->setPlainText("good night");
    from = mark();
    button(view, "save")->click();
    QCOMPARE(requestsSince(from),
             QStringList{ns("<knowledgerobot-update xmlns='NS' id='3' title='Evening' content='good night'/>")});
    // The tree still has the old content here: the typed text counts only once the server has
    // accepted it.
    QCOMPARE(view.tree().item("3")->content(), QString("good evening"));
    QSignalSpy updated(&app(), &SingleApplication::signalKnowledgeRobotUpdated);
    QVERIFY(confirm("knowledgerobot-update", "id='3'", "id='3'"));
    QCOMPARE(view.tree().item("3")->content(), QString("good night"));

    // Delete: children first.
    click(view, "1");
    button(view, "delete")->click();
    QCOMPARE(takeMessageBoxes(), QStringList{"promotion|please remove child items first"});
    // Entry 3 has no children, so the rule that stopped the deletion of entry 1 does not apply and
    // the request goes out.
    click(view, "3");
    from = mark();
    button(view, "delete")->click();
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgerobot-delete xmlns='NS' id='3'/>")});
    QSignalSpy deleted(&app(), &SingleApplication::signalKnowledgeRobotDeleted);
    QVERIFY(confirm("knowledgerobot-delete", "id='3'", "id='3'"));
    QCOMPARE(shape(*view.tree().model()), QString("1(2)"));

    // A child confirmed for a parent the tree does not show.
    testkit::parts().calls.clear();
    // The slot is called directly with parent 77, which is not in the tree. The entry is dropped
    // with a balloon instead of being put at the top level.
    view.slotAddRobotChildCategory("77", "8", "Orphan", "x");
    QCOMPARE(testkit::parts().callsStartingWith("balloon"),
             QStringList{"balloon Information|promotion|please select at least one category|1000"});
    QCOMPARE(shape(*view.tree().model()), QString("1(2)"));
}

VELMORA_FAKE_HUB_TEST_MAIN(KnowledgeRobotViewTest)
#include "KnowledgeRobotViewTest.moc"
