// The knowledge tree in the visitor pane's quick view, over the hub's fake connection: how the
// tree grows from the server's flat answers (top level, unknown and late parents, duplicates,
// one children query per id for all trees), the search as typed text keeping the ancestors of
// matches, the painted rows, the preview and the double click, the refresh that rests, another
// agent's login that empties the view.
#include "support/KnowledgeFixtures.h"

#include "visitor/ChatKnowledgeBaseTreeItemDelegate.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/ChatKnowledgebaseHumanViewSimple.h"
#include "visitor/KnowledgeTree.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextEdit>

using namespace knowledgetest;

namespace {

// Delivers the entries of a row ("parent:id" separated by blanks) to the views.
bool deliverEntries(const QString& entries)
{
    // The spy is set up before the first send, so a result that arrives early is counted too.
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    int count = 0;
    // Blanks split the entries and the colon splits each one; ":42" therefore stays an entry, with
    // an empty parent and the id 42.
    for (const QString& entry : entries.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString parent = entry.section(QLatin1Char(':'), 0, 0);
        const QString id = entry.section(QLatin1Char(':'), 1, 1);
        // Title, content and html are all derived from the id, so growth() can rebuild the texts
        // it expects from the id alone.
        server().send(humanEntry(parent, id, "title " + id, "content " + id, "<b>content " + id + "</b>"));
        ++count;
    }
    // Duplicates count as well: "0:31 0:31 31:32 31:32" waits for four results, though two rows
    // come of it.
    const bool all = arrived(results, count);
    // The trees get their turn after the results are in, because callers compare the shape as soon
    // as this returns.
    letTreesGrow();
    return all;
}

// The parent ids of the knowledge queries sent since `from`.
QStringList queriedParents(std::size_t from)
{
    QStringList parents;
    // Requests of another kind are passed over, so the list holds the parent ids of knowledge
    // queries in the order sent.
    for (const QString& request : requestsSince(from)) {
        if (!request.startsWith(QLatin1String("<knowledgehuman-query")))
            continue;
        // The whole request is compared with one rebuilt from its own parent id, so an extra
        // attribute or element shows up. The list returned then holds the odd request itself,
        // which makes the caller's comparison fail and print it.
        if (request !=
            ns("<knowledgehuman-query xmlns='NS' parentid='%1'/>")
                .arg(hubtesting::FakeServer::attribute(request.toStdString(), "parentid").c_str()))
            return {QStringLiteral("unexpected: ") + request};
        parents << QString::fromStdString(hubtesting::FakeServer::attribute(request.toStdString(), "parentid"));
    }
    return parents;
}

// The point is in viewport coordinates, as mouse events sent to the viewport need. A row inside a
// collapsed branch has no rectangle, so callers expand the tree first.
QPoint rowCentre(const ChatKnowledgeBaseTreeView& view, const QModelIndex& index)
{
    return view.visualRect(index).center();
}

} // namespace

class KnowledgeTreeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void growth_data();
    void growth();
    void secondTreeAsksNothingMore();
    void expandsOncePerTurn();
    void search_data();
    void search();
    void removeTakesTheSubtreeAndItsIds();
    void paintedRows();
    void previewAndDoubleClick();
    void pressBelowTheRows();
    void refreshRests();
    void anotherAgentStartsEmpty();
};

void KnowledgeTreeTest::initTestCase()
{
    useLanguage("en");
    // This login serves the whole run; a test that signs in as someone else has to sign this agent
    // in again at its end.
    QVERIFY(stayLoggedIn());
}

void KnowledgeTreeTest::init()
{
    // The ledger is reached by kind and not through a view, so it outlasts the views of one test.
    // Restarting it before each test and each data row lets every id be asked for afresh, whatever
    // ran before.
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).restart();
}

void KnowledgeTreeTest::growth_data()
{
    QTest::addColumn<QString>("entries");
    // Commas separate siblings and brackets enclose children: "21(22(24),23)" is 21 at the top
    // with 22 and 23 below it, and 24 below 22.
    QTest::addColumn<QString>("tree");
    // The ids whose children must be asked for, in order. An entry that is not shown is in the
    // list too.
    QTest::addColumn<QStringList>("queries");
    // clang-format off
    QTest::newRow("top level in arrival order") << "0:11 0:12" << "11,12" << QStringList{"11", "12"};
    // The queries follow the arrival of the entries and not their depth: 23 is asked for before
    // 24, although 24 lies deeper in an earlier branch.
    QTest::newRow("children below their parents") << "0:21 21:22 21:23 22:24" << "21(22(24),23)" << QStringList{"21", "22", "23", "24"};
    QTest::newRow("a duplicate id: one row, one query") << "0:31 0:31 31:32 31:32" << "31(32)" << QStringList{"31", "32"};
    // The parent must be exactly "0". 41 and 42 stay out of the tree but are still stored and
    // asked for.
    QTest::newRow("'00' and an empty parent are not the top level") << "00:41 :42 0:43" << "43" << QStringList{"41", "42", "43"};
    QTest::newRow("an unknown parent stays hidden") << "99:51 0:52" << "52" << QStringList{"51", "52"};
    // 66 and 68 wait for 65, and 67 already hangs below 66. When 65 arrives last it brings all
    // three into view, 66 ahead of 68 as they came.
    QTest::newRow("a late parent takes what waited for it") << "65:66 66:67 65:68 0:65" << "65(66(67),68)" << QStringList{"66", "67", "68", "65"};
    // "72:71" is the id 71 below 72, and the next entry is 72 below 71. Neither chain reaches "0",
    // so the model stays empty while both ids are known.
    QTest::newRow("a loop of parent ids stays hidden") << "72:71 71:72" << "" << QStringList{"71", "72"};
    // clang-format on
}

void KnowledgeTreeTest::growth()
{
    QFETCH(QString, entries);
    QFETCH(QString, tree);
    QFETCH(QStringList, queries);
    ChatKnowledgebaseHumanViewSimple view;
    // Taken after the view is built, so a request sent during its construction would not be mixed
    // with the queries for the delivered ids.
    const std::size_t from = mark();
    QVERIFY(deliverEntries(entries));
    QCOMPARE(shape(*view.tree().model()), tree);
    QCOMPARE(queriedParents(from), queries);
    const QSet<QString> ids = QSet<QString>(queries.begin(), queries.end());
    // The count includes entries that wait for a parent: "99:51 0:52" gives 2, while the model
    // shows one row.
    QCOMPARE(view.tree().entryCount(), ids.size());
    // The lookup by id must find hidden entries as well; in the row with the unknown parent the
    // first id is 51, which is not in the model.
    const ChatKnowledgeBaseTreeItem* item = view.tree().item(queries.first());
    QVERIFY(item);
    QCOMPARE(item->title(), "title " + queries.first());
    QCOMPARE(item->content(), "content " + queries.first());
    QCOMPARE(item->html(), "<b>content " + queries.first() + "</b>");
    // Title and content are joined with nothing between them, as in "title 11content 11". The
    // search for "qz" depends on this join.
    QCOMPARE(item->text(), "title " + queries.first() + "content " + queries.first());
}

void KnowledgeTreeTest::secondTreeAsksNothingMore()
{
    ChatKnowledgebaseHumanViewSimple first;
    // Both views exist before anything is sent, so each one receives every entry.
    ChatKnowledgebaseHumanViewSimple second;
    const std::size_t from = mark();
    QVERIFY(deliverEntries("0:81 81:82 82:83"));
    QCOMPARE(shape(*first.tree().model()), QString("81(82(83))"));
    QCOMPARE(shape(*second.tree().model()), QString("81(82(83))"));
    // Three queries and not six: whichever tree sees an id first asks for its children, and the
    // other adds nothing.
    QCOMPARE(queriedParents(from), (QStringList{"81", "82", "83"}));

    // A refresh of one asks again; the other holds every entry already and asks nothing.
    const std::size_t again = mark();
    first.slotRefreshButtonClicked();
    // The tree is empty at once, before the server has answered.
    QCOMPARE(first.tree().entryCount(), 0);
    QVERIFY(deliverEntries("0:81 81:82 82:83"));
    // "0" comes first because the refresh asks for the top level; the children queries follow as
    // the entries come back.
    QCOMPARE(queriedParents(again), (QStringList{"0", "81", "82", "83"}));
    QCOMPARE(shape(*first.tree().model()), QString("81(82(83))"));
    // The second view received the same entries again, and as duplicates they leave its rows
    // alone.
    QCOMPARE(shape(*second.tree().model()), QString("81(82(83))"));
}

void KnowledgeTreeTest::expandsOncePerTurn()
{
    ChatKnowledgebaseHumanViewSimple view;
    // Three levels give two rows that can be expanded, 91 and 92, so expansion below the top level
    // is covered as well.
    QVERIFY(deliverEntries("0:91 91:92 92:93"));
    // Expansion is left to a later turn of the event loop, so that turn has to run before the
    // state is read. Tests that need the rows open straight away call expandNow() instead.
    QCoreApplication::processEvents();
    const QSortFilterProxyModel& proxy = *view.tree().proxy();
    const QModelIndex top = proxy.index(0, 0);
    QVERIFY(view.tree().view()->isExpanded(top));
    QVERIFY(view.tree().view()->isExpanded(proxy.index(0, 0, top)));
}

void KnowledgeTreeTest::search_data()
{
    QTest::addColumn<QString>("text");
    // Uses the notation of the growth rows, read from the proxy and so after filtering.
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("empty: everything") << "" << "c1(a1,a2(a3)),c2(a4)";
    // a1 has the title "abcdq" and the content "zgh". Neither holds "qz", but the joined text
    // "abcdqzgh" does.
    QTest::newRow("across the end of the title and the start of the content") << "qz" << "c1(a1)";
    QTest::newRow("letter case ignored") << "REFUND" << "c1(a2(a3))";
    // The word is in a3 alone. a2 and c1 remain as the path to it; a1 and the whole of c2 go.
    QTest::newRow("a match keeps its ancestors only") << "voucher" << "c1(a2(a3))";
    // A match does not pull in what lies below it: c1 matches by its title, and a1, a2 and a3 do
    // not contain the word.
    QTest::newRow("a matching category without its other children") << "billing" << "c1";
    // Read as a pattern, "a.c" would also match the "abc" in a1 and bring c1 back. Taken literally
    // it is found in a4 alone.
    QTest::newRow("pattern characters are typed text") << "a.c" << "c2(a4)";
    // As a regular expression this would be invalid. As plain text it is valid input that occurs
    // nowhere, so no row is left.
    QTest::newRow("an unbalanced bracket is typed text") << "(x" << "";
    QTest::newRow("Chinese text") << QString::fromUtf8("退款") << "c1(a2)";
    // clang-format on
}

void KnowledgeTreeTest::search()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ChatKnowledgebaseHumanViewSimple view;
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    server().send(humanEntry("0", "c1", "Billing", "bills"));
    server().send(humanEntry("c1", "a1", "abcdq", "zgh"));
    server().send(humanEntry("c1", "a2", QString::fromUtf8("Refund 退款"), "how to"));
    server().send(humanEntry("a2", "a3", "Refund by voucher", "yes"));
    server().send(humanEntry("0", "c2", "Shipping", ""));
    server().send(humanEntry("c2", "a4", "a.c", "literal"));
    // All six entries have to be in before the text is set, so that the filter works on the full
    // tree.
    QVERIFY(arrived(results, 6));
    letTreesGrow();
    view.tree().searchBox()->setText(text);
    // No event loop turn lies between the text and this check: the filter has to take effect
    // within setText().
    QCOMPARE(shape(*view.tree().proxy()), shown);
    // Every row shown is expanded.
    const QSortFilterProxyModel& proxy = *view.tree().proxy();
    // A row without shown children has nothing to expand and is passed over, as c1 is for
    // "billing".
    for (int row = 0; row < proxy.rowCount(); ++row)
        if (proxy.rowCount(proxy.index(row, 0)) > 0)
            QVERIFY(view.tree().view()->isExpanded(proxy.index(row, 0)));
}

void KnowledgeTreeTest::removeTakesTheSubtreeAndItsIds()
{
    ChatKnowledgebaseHumanViewSimple view;
    // Three entries form one branch, 104 stands alone at the top, and 105 is hidden because 999
    // never arrives.
    QVERIFY(deliverEntries("0:101 101:102 102:103 0:104 999:105"));
    view.tree().remove("101");
    QCOMPARE(shape(*view.tree().model()), QString("104"));
    // The model's rows and the lookup by id are separate, so the ids below the removed entry are
    // checked on their own.
    QVERIFY(!view.tree().item("102"));
    QVERIFY(!view.tree().item("103"));
    view.tree().remove("105"); // hidden, waiting for its parent
    // Five entries, less the branch of three and the hidden one, leave 104.
    QCOMPARE(view.tree().entryCount(), 1);
    view.tree().clear();
    QCOMPARE(view.tree().entryCount(), 0);
    QCOMPARE(view.tree().model()->rowCount(), 0);
}

void KnowledgeTreeTest::paintedRows()
{
    ChatKnowledgebaseHumanViewSimple view;
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    server().send(humanEntry("0", "p1", "Category", "note"));
    // 200 wide letters need far more room than the 700 pixels of the window, so this title has to
    // be cut.
    server().send(humanEntry("p1", "p2", QString(200, QLatin1Char('W')), "first"));
    server().send(humanEntry("p1", "p3", "second", "content"));
    server().send(humanEntry("0", "p4", "Other", "note"));
    QVERIFY(arrived(results, 4));
    view.resize(700, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Opens the rows now, because visualRect() gives no usable rectangle for children of a
    // collapsed row.
    view.tree().expandNow();
    ChatKnowledgeBaseTreeView& tree = *view.tree().view();
    const QSortFilterProxyModel& proxy = *view.tree().proxy();
    const QModelIndex category = proxy.index(0, 0);
    const QModelIndex longTitle = proxy.index(0, 0, category);
    const QModelIndex second = proxy.index(1, 0, category);
    const QModelIndex other = proxy.index(1, 0);
    // The later samples are offsets within a row, so they rest on this height being the one the
    // view lays out.
    QCOMPARE(tree.visualRect(category).height(), ChatKnowledgeBaseTreeItemDelegate::rowHeight);

    // Grabs the viewport anew on each call, so a change of selection is seen by the next sample;
    // dx and dy count from the row's top left corner.
    auto pixel = [&](const QModelIndex& index, int dx, int dy) {
        const QImage image = tree.viewport()->grab().toImage();
        const QRect rect = tree.visualRect(index);
        return QColor(image.pixel(rect.left() + dx, rect.top() + dy));
    };
    const QColor shaded(239, 245, 254);
    // Shading alternates within each parent: the first child of every category is unshaded.
    QVERIFY(pixel(category, 2, 20) != shaded);
    // Counted down the whole view, this row would be number 1 and "second" number 2, with the
    // shading the other way round. Counted within the parent they are 0 and 1.
    QVERIFY(pixel(longTitle, 2, 20) != shaded);
    QCOMPARE(pixel(second, 2, 20), shaded);
    QCOMPARE(pixel(other, 2, 20), shaded);
    // The separator along the bottom edge.
    QCOMPARE(pixel(category, 10, ChatKnowledgeBaseTreeItemDelegate::rowHeight - 1), QColor(244, 244, 244));

    // A long title ends in an ellipsis: nothing is drawn in the last 30 pixels of its line.
    const QImage image = tree.viewport()->grab().toImage();
    const QRect rect = tree.visualRect(longTitle);
    // Checks 30 columns by 14 lines within the title's line. The limit of 200 leaves room for a
    // light background, even the row shading with its lightness of 246, and catches dark letters.
    for (int x = rect.right() - 30; x < rect.right(); ++x)
        for (int y = rect.top() + 3; y < rect.top() + 17; ++y)
            QVERIFY2(QColor(image.pixel(x, y)).lightness() > 200, qPrintable(QString("dark at %1,%2").arg(x).arg(y)));

    // A selected row is blue, its separator too.
    tree.setCurrentIndex(second);
    QCoreApplication::processEvents();
    QCOMPARE(pixel(second, 2, 20), QColor(60, 140, 222));
    QCOMPARE(pixel(second, 10, ChatKnowledgeBaseTreeItemDelegate::rowHeight - 1), QColor(60, 140, 222));
}

void KnowledgeTreeTest::previewAndDoubleClick()
{
    ChatKnowledgebaseHumanViewSimple view;
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    server().send(humanEntry("0", "d1", "Opening hours", "category note"));
    // The "9" is bold in the html and plain in the content, which lets the checks below tell which
    // of the two is used where.
    server().send(humanEntry("d1", "d2", "Weekdays", "From 9 to 5", "<p>From <b>9</b> to 5</p>"));
    QVERIFY(arrived(results, 2));
    view.resize(700, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.tree().expandNow();
    ChatKnowledgeBaseTreeView& tree = *view.tree().view();
    const QModelIndex answer = view.tree().proxy()->index(0, 0, view.tree().proxy()->index(0, 0));
    QSignalSpy handed(&view, &ChatKnowledgebaseHumanViewSimple::signalKnowledgeDoubleClicked);

    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rowCentre(tree, answer));
    QVERIFY(handed.count() >= 1);
    // The signal carries the title and the plain content; the html stays in the preview.
    QCOMPARE(handed.last(), (QList<QVariant>{"Weekdays", "From 9 to 5"}));
    const QList<QTextEdit*> boxes = view.findChildren<QTextEdit*>();
    // The two boxes are told apart by their order: title first, content second.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0)->toPlainText(), QString("Weekdays"));
    QCOMPARE(boxes.at(1)->toPlainText(), QString("From 9 to 5"));
    QVERIFY(boxes.at(1)->toHtml().contains("font-weight:600")); // the rich text, not the plain text

    // A category goes to the chat too, with its note.
    handed.clear();
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rowCentre(tree, view.tree().proxy()->index(0, 0)));
    QVERIFY(handed.count() >= 1);
    QCOMPARE(handed.last(), (QList<QVariant>{"Opening hours", "category note"}));
}

void KnowledgeTreeTest::pressBelowTheRows()
{
    ChatKnowledgebaseHumanViewSimple view;
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    server().send(humanEntry("0", "e1", "Only row", "text", "text"));
    QVERIFY(arrived(results, 1));
    view.resize(700, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ChatKnowledgeBaseTreeView& tree = *view.tree().view();
    QSignalSpy clicked(&tree, &ChatKnowledgeBaseTreeView::signalClicked);
    // Five pixels above the bottom edge, well below the single row of a 500 pixel high view.
    const QPoint below(20, tree.viewport()->height() - 5);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(clicked.count(), 1);
    // A click on empty space is still signalled, with an invalid index, and the preview has to
    // cope with that by staying empty.
    QVERIFY(!clicked.last().at(0).toModelIndex().isValid());
    QCOMPARE(view.findChildren<QTextEdit*>().at(0)->toPlainText(), QString());

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rowCentre(tree, view.tree().proxy()->index(0, 0)));
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, below);
    QCOMPARE(clicked.count(), 3);
    // The right click hit the empty space too, yet it comes with the index of the row chosen just
    // before, where the left click there gave an invalid one. The preview therefore keeps its
    // text.
    QCOMPARE(clicked.last().at(0).toModelIndex(), view.tree().proxy()->index(0, 0));
    QCOMPARE(view.findChildren<QTextEdit*>().at(0)->toPlainText(), QString("Only row"));
}

void KnowledgeTreeTest::refreshRests()
{
    ChatKnowledgebaseHumanViewSimple view;
    QVERIFY(deliverEntries("0:111 111:112"));
    QPushButton* refresh = view.findChild<QPushButton*>();
    QTimer* rest = view.findChild<QTimer*>("refreshTimer");
    QVERIFY(refresh && rest);
    QVERIFY(refresh->isEnabled());
    QVERIFY(!rest->isActive());
    const std::size_t from = mark();
    refresh->click();
    QCOMPARE(view.tree().entryCount(), 0);
    // Exactly one request, for the top level: children are asked for as their parents come back,
    // not by the refresh itself.
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgehuman-query xmlns='NS' parentid='0'/>")});
    QVERIFY(!refresh->isEnabled());
    QVERIFY(rest->isActive());
    // Five minutes, in milliseconds.
    QCOMPARE(rest->interval(), 300000);
    QVERIFY(deliverEntries("0:111 111:112"));
    QCOMPARE(shape(*view.tree().model()), QString("111(112)"));
    // Called directly to avoid the wait. The timer has not run out, so finding it inactive
    // afterwards shows that the slot stops it.
    view.slotRefreshTimeout();
    QVERIFY(refresh->isEnabled());
    QVERIFY(!rest->isActive());
}

// The knowledge base is the workgroup's of the agent signed in: a re-login of the same agent
// keeps the tree; another agent's empties the tree, the preview and the search, and the new
// agent's entries then fill it, their children asked for afresh.
void KnowledgeTreeTest::anotherAgentStartsEmpty()
{
    ChatKnowledgebaseHumanViewSimple view;
    QVERIFY(deliverEntries("0:131 131:132"));
    QVERIFY(testkit::logInAgain(kAgent, kPassword));
    QCOMPARE(shape(*view.tree().model()), QString("131(132)"));

    // Search and preview are filled first, so that their emptying can be seen. The text matches
    // 132, and 131 stays as its ancestor, which makes it row 0 of the proxy.
    view.tree().searchBox()->setText("title 132");
    view.slotTreeViewClicked(view.tree().proxy()->index(0, 0));
    // The boxes are fetched before the next login and used after it: they must be emptied in
    // place, not replaced.
    const QList<QTextEdit*> boxes = view.findChildren<QTextEdit*>();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0)->toPlainText(), QString("title 131"));
    QVERIFY(testkit::logInAgain("agent9", "secret"));
    QCOMPARE(view.tree().entryCount(), 0);
    QCOMPARE(shape(*view.tree().model()), QString());
    QCOMPARE(view.tree().searchBox()->text(), QString());
    QCOMPARE(boxes.at(0)->toPlainText(), QString());
    QCOMPARE(boxes.at(1)->toPlainText(), QString());

    const std::size_t from = mark();
    QVERIFY(deliverEntries("0:131 0:141"));
    QCOMPARE(shape(*view.tree().model()), QString("131,141"));
    // 131 was asked for under the first agent and is asked for again here, so the record of ids
    // already queried does not carry over to the new agent.
    QCOMPARE(queriedParents(from), (QStringList{"131", "141"}));
    // Puts the shared login back as initTestCase() left it.
    QVERIFY(testkit::logInAgain(kAgent, kPassword));
}

VELMORA_FAKE_HUB_TEST_MAIN(KnowledgeTreeTest)
#include "KnowledgeTreeTest.moc"
