// The session subjects over the hub's fake connection: the admin page's walk of the tree (each
// subject's children asked for once, results in any order), the role gating, adding, renaming
// and deleting with the literal requests and the relayed changes, the search, a new agent's
// empty tree, and the rows' painting checked by pixel probes.
#include "support/ChatTestSupport.h"

#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeItem.h"
#include "basics/ChatsessionSubjectTreeView.h"
#include "chat/SettingsChatSessionSubjectAddDialog.h"
#include "chat/SettingsChatSessionSubjectAdminWidget.h"
#include "chat/SubjectTreeKeeper.h"
#include "storage/ConfigFile.h"

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>

using namespace testkit;
using chattest::button;
using chattest::openBox;

namespace {

// Converted once to a QString, because the request and reply texts below are put together with
// QString operators.
const QString kNs = QString::fromLatin1(kWorkgroupNs);

// Lets the test tables write xmlns='NS' for the long namespace. The replacement is case-sensitive,
// so the "ns" in "xmlns" stays, but a capital "NS" anywhere else in the text would be replaced
// too. It works on a copy because QString::replace changes the string in place.
QString q(const QString& text)
{
    return QString(text).replace(QLatin1String("NS"), kNs);
}

// The tree as text: "content(id)" per item, children in brackets.
QString treeText(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    // Walks the model through the QAbstractItemModel interface alone, so the same function reads
    // the subject model and the view's filtering proxy. An invalid parent index stands for the top
    // level.
    QStringList items;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString text =
            index.data().toString() + "(" + index.data(ChatsessionSubjectTreeItem::SubjectIdRole).toString() + ")";
        // A leaf gets no brackets: a subject 1 with the one child 3 reads
        // "Orders(1)[Delivery(3)]", and once the child is gone "Orders(1)".
        if (model.rowCount(index) > 0)
            text += "[" + treeText(model, index) + "]";
        items << text;
    }
    return items.join(QLatin1Char(' '));
}

// The subjects of one query reply, one IQ each: "id:parentid:content".
std::string subjectReplies(const QStringList& subjects)
{
    // Turns "3:1:Delivery" into an IQ with id='3', parentid='1' and content='Delivery'. The values
    // go into the XML unescaped and split at colons, so a test's subject text must hold no colon,
    // quote or markup character.
    std::string xml;
    for (const QString& subject : subjects) {
        const QStringList f = subject.split(QLatin1Char(':'));
        xml += "<iq type='result' id='{id}' from='workgroup.xmpp.test'><chatsessionsubject-query xmlns='" +
            kNs.toStdString() + "' parentid='" + f[1].toStdString() + "' id='" + f[0].toStdString() + "' content='" +
            f[2].toStdString() + "'/></iq>";
    }
    // A parent without children: an empty result.
    return xml.empty() ? "<iq type='result' id='{id}' from='workgroup.xmpp.test'/>" : xml;
}

// The server's tree: the replies to the query for each parent.
void serveTree(const QMap<QString, QStringList>& children)
{
    // Each map key is a parent id and becomes the full text of the query for that parent,
    // attribute order included. A parent with an empty list still needs its entry, so that its
    // query is answered with an empty result.
    for (auto it = children.begin(); it != children.end(); ++it)
        server().setAnswer(
            ("<chatsessionsubject-query xmlns='" + kNs + "' parentid='" + it.key() + "'/>").toStdString(),
            subjectReplies(it.value()));
}

// Gives the parent ids of the tree queries sent since the mark, in the order requestsSince lists
// them. Repeats are kept, so comparing the list with one entry per id also shows that no subject
// was asked for twice.
QStringList subjectQueries(std::size_t from)
{
    QStringList parents;
    for (const QString& request : requestsSince(from))
        if (request.startsWith(QLatin1String("<chatsessionsubject-query")))
            parents << request.section(QLatin1String("parentid='"), 1).section(QLatin1Char('\''), 0, 0);
    return parents;
}

// Waits until the page's tree reads as expected (replies travel through the connection thread).
bool treeBecomes(const SettingsChatSessionSubjectAdminWidget& page, const QString& tree)
{
    // The model is turned into text again on each call of the condition, as replies may still be
    // adding rows. Callers print the tree they got with QVERIFY2 when the wait fails.
    return waitUntil([&] { return treeText(*page.subjectModel()) == tree; });
}

// Selects a subject as a click in the tree would. The view shows a proxy, so the model's index has
// to be mapped first; the subject must exist and pass the current search, or the mapped index is
// invalid. setCurrentIndex does not emit clicked, hence the signal by hand.
void select(SettingsChatSessionSubjectAdminWidget& page, const QString& id)
{
    auto* proxy = static_cast<QSortFilterProxyModel*>(page.subjectTree()->model());
    const QModelIndex source = page.subjectModel()->indexFromItem(page.subjectModel()->subjectItem(id));
    const QModelIndex index = proxy->mapFromSource(source);
    page.subjectTree()->setCurrentIndex(index);
    emit page.subjectTree()->clicked(index);
}

// Keyed by parent id, with "0" for the top level; each entry reads id:parentid:content. Subject 3
// is reported twice, under "0" and under "1", so a walk of this tree also shows that a repeated
// subject is neither added nor asked for again.
const QMap<QString, QStringList> kTree = {
    {"0", {"3:1:Delivery", "1:0:Orders", "2:0:Accounts"}}, // a child before its parent
    {"1", {"3:1:Delivery"}},
    {"2", {}},
    {"3", {"4:3:Late parcel"}},
    {"4", {}},
};
// The tree that results from kTree: Delivery stands once, under Orders, although the reply for "0"
// names it first.
const QString kTreeText = "Orders(1)[Delivery(3)[Late parcel(4)]] Accounts(2)";

} // namespace

// The tests share one app object and one fake server, so what a test leaves there reaches the next
// one. Pages, keepers and spies are locals and end with their test. Most tests either serve a tree
// and let the page walk it, or emit the hub's signals directly to build a small tree.
class SessionSubjectsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function and again before each data row, so answers set
    // in one row do not reach the next.
    void init();
    void walkAsksForEachSubjectOnce();
    void aPageMadeWhenFirstOpenedShowsTheTreeKeptFromTheLogin();
    void roleGating_data();
    void roleGating();
    void addFlow_data();
    void addFlow();
    void addResultOfAnotherWindowIgnored();
    void refusedSaveCanBeRetried();
    void eachSaveHasItsOwnAnswer();
    void editFlow();
    void deleteFlow_data();
    void deleteFlow();
    void deletedParentGoesWithItsChildren();
    void searchKeepsTheWayToAMatch_data();
    void searchKeepsTheWayToAMatch();
    void rowsArePainted();
    // Qt Test runs the slots in the order of declaration. This one ends logged in as agent5, while
    // eachSaveHasItsOwnAnswer addresses its stanzas to agent1, so it has to stay behind it.
    void reloginAddsNothingAndAnotherAgentStartsAfresh();
};

void SessionSubjectsTest::initTestCase()
{
    // Buttons are found by their English captions and message boxes compared with English texts,
    // so the language is fixed before a page is made.
    useLanguage("en");
    QVERIFY(stayLoggedIn());
    // The login's own walk of the tree (its query for the top level, after the identity reply) is
    // answered before a test serves a tree of its own: else, on a busy machine, that walk reads the
    // test's tree and asks for its subjects before the test starts counting.
    QVERIFY(settle());
    QVERIFY(readAll());
}

// Only the identity and ping answers: a test serves its own tree.
void SessionSubjectsTest::init()
{
    server().resetAnswers();
}

void SessionSubjectsTest::walkAsksForEachSubjectOnce()
{
    serveTree(kTree);
    SettingsChatSessionSubjectAdminWidget page;
    // Marked before the query goes out, so that the query for "0" itself is counted.
    const std::size_t from = mark();
    app().sendWorkgroupChatSessionSubjectQuery("0"); // as after the identity reply
    QVERIFY2(treeBecomes(page, kTreeText), qPrintable(treeText(*page.subjectModel())));
    // The reply for "0" names 3 before 1 and 2, yet 3 is asked for after them, and once, although
    // the reply for "1" names it again. The leaves 2 and 4 are asked for too, since only an empty
    // result tells that they have no children.
    QCOMPARE(subjectQueries(from), (QStringList{"0", "1", "2", "3", "4"}));

    // Another view's query for the top level: nothing new, nothing more asked.
    const std::size_t again = mark();
    app().sendWorkgroupChatSessionSubjectQuery("0");
    // Waits for the query to leave before reading the answers; otherwise readAll could finish
    // before there is anything to read.
    QVERIFY(!server().waitForSent("<chatsessionsubject-query", 10000, again).empty());
    QVERIFY(readAll()); // the answer is in; anything it made the page ask goes out before settle's marker
    QCOMPARE(subjectQueries(again), QStringList{"0"});
    QCOMPARE(treeText(*page.subjectModel()), kTreeText);
}

// The keeper made at the login walks the server's tree without the page; a page made later
// shows it whole and open, with the right the role gave, and relays the server's deletions.
void SessionSubjectsTest::aPageMadeWhenFirstOpenedShowsTheTreeKeptFromTheLogin()
{
    serveTree(kTree);
    // Declared before the page that uses it, so it is destroyed after that page.
    SubjectTreeKeeper keeper;
    const std::size_t from = mark();
    app().sendWorkgroupChatSessionSubjectQuery("0"); // as after the identity reply
    QVERIFY2(waitUntil([&] { return treeText(*keeper.model()) == kTreeText; }), qPrintable(treeText(*keeper.model())));
    QCOMPARE(subjectQueries(from), (QStringList{"0", "1", "2", "3", "4"}));
    // Emitted while there is no page yet: the page made below can learn of the right to edit only
    // through the keeper.
    emit app().signalRoleType("1");

    SettingsChatSessionSubjectAdminWidget page(nullptr, &keeper);
    QCOMPARE(treeText(*page.subjectModel()), kTreeText);
    // Checked on the view's proxy as well as on the source model, since the rows were all there
    // before the view was connected to them.
    QCOMPARE(treeText(*page.subjectTree()->model()), kTreeText);
    QVERIFY(page.subjectTree()->isExpanded(page.subjectTree()->model()->index(0, 0)));
    QVERIFY(page.mayEdit());
    QVERIFY(button(page, "add category")->isEnabled());

    // Listens to the page, not to the keeper. The deletion is emitted directly, without the
    // server, so the count can be read right after it.
    QSignalSpy relayed(&page, &SettingsChatSessionSubjectAdminWidget::signalDeleteSubject);
    emit app().signalChatSessionSubjectDeleted("4");
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first(), QList<QVariant>{"4"});
    QVERIFY(!keeper.model()->subjectItem("4"));
}

void SessionSubjectsTest::roleGating_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("debug");
    QTest::addColumn<bool>("enabled");
    // clang-format off
    QTest::newRow("agent") << "0" << "false" << false;
    // The roles that may edit are exactly "1", "3" and "5".
    QTest::newRow("workgroup administrator") << "1" << "false" << true;
    QTest::newRow("checker") << "2" << "false" << false;
    QTest::newRow("checker administrator") << "3" << "false" << true;
    QTest::newRow("cooperator") << "4" << "false" << false;
    QTest::newRow("system administrator") << "5" << "false" << true;
    // "15" holds the digits of two roles that may edit, so a check that looked for a digit inside
    // the code, instead of comparing the whole code, would fail here.
    QTest::newRow("longer code") << "15" << "false" << false;
    QTest::newRow("empty") << "" << "false" << false;
    QTest::newRow("agent in debug mode") << "0" << "true" << false;
    QTest::newRow("administrator in debug mode") << "1" << "true" << true;
    // clang-format on
}

void SessionSubjectsTest::roleGating()
{
    QFETCH(QString, role);
    QFETCH(QString, debug);
    QFETCH(bool, enabled);
    // Written before the page is made, so the page finds the value whether it reads it on
    // construction or when the role arrives.
    QVERIFY(writeConfigValue("./user.ini", "isdebug", debug));
    SettingsChatSessionSubjectAdminWidget page;
    // Before any role: the add buttons only.
    QVERIFY(button(page, "add category")->isEnabled());
    QVERIFY(!button(page, "edit subject")->isEnabled());
    // The administrator's role comes first so that the role under test has to take the right away
    // again. Without it the edit button, disabled from the start, would pass for "0" even if the
    // page ignored the role.
    emit app().signalRoleType("1");
    emit app().signalRoleType(role);
    QCoreApplication::processEvents();
    for (const char* name : {"add category", "add subcategory", "add subject", "edit subject", "delete subject"})
        QVERIFY2(button(page, name)->isEnabled() == enabled, name);
    QCOMPARE(page.mayEdit(), enabled);
    // The file outlasts the page, so the value is put back for the rows and tests that follow.
    QVERIFY(writeConfigValue("./user.ini", "isdebug", "false"));
}

void SessionSubjectsTest::addFlow_data()
{
    // The request and result columns are written with NS and expanded by q() in the test. The name
    // "Returns " ends in a blank on purpose: it has to reach the request, the tree and the relayed
    // signal untrimmed.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("tree");
    // clang-format off
    QTest::newRow("category") << "add category" << "<chatsessionsubject-add xmlns='NS' parentid='0' content='Returns '/>" << "parentid='0' id='9'" << "Orders(1) Returns (9)";
    // The result names id before parentid here and the other way round in the category row, so the
    // order of the attributes must not matter.
    QTest::newRow("subcategory") << "add subcategory" << "<chatsessionsubject-add xmlns='NS' parentid='1' content='Returns '/>" << "id='9' parentid='1'" << "Orders(1)[Returns (9)]";
    QTest::newRow("subject") << "add subject" << "<chatsessionsubject-add xmlns='NS' parentid='1' content='Returns '/>" << "id='9' parentid='1'" << "Orders(1)[Returns (9)]";
    // The result gives the new id alone, so parent 1 has to come from what the dialog saved.
    QTest::newRow("result without parent") << "add subject" << "<chatsessionsubject-add xmlns='NS' parentid='1' content='Returns '/>" << "id='9'" << "Orders(1)[Returns (9)]";
    // clang-format on
}

void SessionSubjectsTest::addFlow()
{
    QFETCH(QString, how);
    QFETCH(QString, request);
    QFETCH(QString, result);
    QFETCH(QString, tree);
    SettingsChatSessionSubjectAdminWidget page;
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    QCoreApplication::processEvents();
    // Subject 1 is selected in every row. The subcategory and subject rows save under it, while
    // the category row still has to save under "0".
    select(page, "1");
    QSignalSpy relayed(&page, &SettingsChatSessionSubjectAdminWidget::signalAddSubject);
    QTest::mouseClick(button(page, how), Qt::LeftButton);
    SettingsChatSessionSubjectAddDialog* dialog = page.addDialog();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit*>()->setText("Returns ");
    // Marked right before the click, so the exact comparison covers the save and not what the page
    // sent while its tree was being built.
    const std::size_t from = mark();
    QTest::mouseClick(button(*dialog, "save"), Qt::LeftButton);
    QCOMPARE(requestsSince(from), QStringList{q(request)});
    // Save stays disabled until the answer, so a second click cannot add the subject twice.
    QVERIFY(!button(*dialog, "save")->isEnabled());

    QSignalSpy added(&app(), &SingleApplication::signalChatSessionSubjectAdded);
    QVERIFY(deliver(workgroupAnswer(q("<chatsessionsubject-add xmlns='NS' " + result + "/>").toStdString()), added));
    QCOMPARE(treeText(*page.subjectModel()), tree);
    QTRY_COMPARE(relayed.count(), 1); // the answer that names the request follows the result
    // The arguments are parent id, new id and text. The result carries no text, so "Returns " can
    // only come from the dialog.
    QCOMPARE(relayed.first().at(1).toString(), QString("9"));
    QCOMPARE(relayed.first().at(2).toString(), QString("Returns "));
    QVERIFY(!dialog->isVisible());
}

// Results of adds made elsewhere reach this page too. Taking one for its own answer would put the
// typed text under a wrong id and close the dialog while its save is still open.
void SessionSubjectsTest::addResultOfAnotherWindowIgnored()
{
    SettingsChatSessionSubjectAdminWidget page;
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    QCoreApplication::processEvents();
    QSignalSpy relayed(&page, &SettingsChatSessionSubjectAdminWidget::signalAddSubject);
    QSignalSpy added(&app(), &SingleApplication::signalChatSessionSubjectAdded);
    // Nothing saved here yet.
    QVERIFY(
        deliver(workgroupResult(q("<chatsessionsubject-add xmlns='NS' id='7' parentid='0'/>").toStdString()), added));
    // Saved under "1", but the result names another parent.
    select(page, "1");
    QTest::mouseClick(button(page, "add subject"), Qt::LeftButton);
    page.addDialog()->findChild<QLineEdit*>()->setText("Refunds");
    QTest::mouseClick(button(*page.addDialog(), "save"), Qt::LeftButton);
    QVERIFY(
        deliver(workgroupResult(q("<chatsessionsubject-add xmlns='NS' id='8' parentid='0'/>").toStdString()), added));
    // Neither 7 nor 8 is in the tree: without a matching save the page has no text for them. The
    // dialog keeps waiting for its own answer.
    QCOMPARE(relayed.count(), 0);
    QCOMPARE(treeText(*page.subjectModel()), QString("Orders(1)"));
    QVERIFY(page.addDialog()->isVisible());
    QVERIFY(page.addDialog()->isWaiting());
    page.addDialog()->close();
}

void SessionSubjectsTest::refusedSaveCanBeRetried()
{
    SettingsChatSessionSubjectAdminWidget page;
    QTest::mouseClick(button(page, "add category"), Qt::LeftButton);
    SettingsChatSessionSubjectAddDialog* dialog = page.addDialog();
    dialog->findChild<QLineEdit*>()->setText("Returns");
    // Set before the click, as the fake server replies to the request by itself. The key is just
    // the start of the element, so it fits an add with any parent and text.
    server().setAnswer("<chatsessionsubject-add",
                       "<iq type='error' id='{id}' from='wg1@workgroup.xmpp.test'>"
                       "<error type='cancel'><not-allowed "
                       "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    QTest::mouseClick(button(*dialog, "save"), Qt::LeftButton);
    QVERIFY(arrived(errors, 1));
    server().setAnswer("<chatsessionsubject-add", "");
    QTRY_VERIFY(button(*dialog, "save")->isEnabled()); // the refusal that names the request follows
    QVERIFY(!dialog->isWaiting());
    // The dialog stays open after a refusal, so the save can be tried again from it.
    QVERIFY(dialog->isVisible());
    dialog->close();
}

// Two pages' dialogs save at once; the second save is refused first: only the second dialog
// gets its save back; the first one's answer, later, is the first's alone.
void SessionSubjectsTest::eachSaveHasItsOwnAnswer()
{
    // Finds the IQ id of the latest add by going backwards through the raw stanzas; it is empty if
    // there was none. requestsSince gives the inner element, which for an add has no id, so the id
    // has to be read here.
    const auto lastAddId = [] {
        const std::vector<std::string> sent = server().sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->find("<chatsessionsubject-add") != std::string::npos)
                return hubtesting::FakeServer::attribute(*it, "id");
        return std::string();
    };
    SettingsChatSessionSubjectAdminWidget first;
    SettingsChatSessionSubjectAdminWidget second;
    QSignalSpy firstRelayed(&first, &SettingsChatSessionSubjectAdminWidget::signalAddSubject);
    QSignalSpy secondRelayed(&second, &SettingsChatSessionSubjectAdminWidget::signalAddSubject);
    std::string ids[2];
    int n = 0;
    for (SettingsChatSessionSubjectAdminWidget* page : {&first, &second}) {
        QTest::mouseClick(button(*page, "add category"), Qt::LeftButton);
        page->addDialog()->findChild<QLineEdit*>()->setText(n == 0 ? "Returns" : "Refunds");
        const std::size_t from = mark();
        QTest::mouseClick(button(*page->addDialog(), "save"), Qt::LeftButton);
        // Exactly one request since the mark, so the id taken next belongs to this page's save.
        QCOMPARE(requestsSince(from).size(), 1);
        ids[n++] = lastAddId();
    }
    // With empty or equal ids the replies below could not be told apart, and the checks on the two
    // dialogs would prove nothing.
    QVERIFY(!ids[0].empty() && ids[0] != ids[1]);

    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    // Answers the second save first, so matching answers to saves by their order would release the
    // wrong dialog.
    server().send("<iq type='error' id='" + ids[1] +
                  "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'><error type='cancel'><not-allowed "
                  "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
    QVERIFY(arrived(errors, 1));
    QTRY_VERIFY(button(*second.addDialog(), "save")->isEnabled());
    QVERIFY(!second.addDialog()->isWaiting());
    QVERIFY(first.addDialog()->isWaiting());
    QVERIFY(!button(*first.addDialog(), "save")->isEnabled());

    QSignalSpy added(&app(), &SingleApplication::signalChatSessionSubjectAdded);
    QVERIFY(deliver("<iq type='result' id='" + ids[0] + "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'>" +
                        q("<chatsessionsubject-add xmlns='NS' parentid='0' id='9'/>").toStdString() + "</iq>",
                    added));
    QTRY_COMPARE(firstRelayed.count(), 1);
    // The text is the first dialog's "Returns", not "Refunds" from the later save.
    QCOMPARE(firstRelayed.first(), (QList<QVariant>{"0", "9", "Returns"}));
    QVERIFY(!first.addDialog()->isVisible());
    // Both saves went under "0", so the parent in the result fits the second dialog as well. That
    // it relays nothing and stays open shows that the request's id decides.
    QCOMPARE(secondRelayed.count(), 0);
    QVERIFY(second.addDialog()->isVisible());
    second.addDialog()->close();
}

void SessionSubjectsTest::editFlow()
{
    SettingsChatSessionSubjectAdminWidget page;
    // The edit button is disabled until a role that may edit arrives, so the role has to come
    // before the click.
    emit app().signalRoleType("1");
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    emit app().signalChatSessionSubjectQueryResults("3", "1", "Delivery");
    QCoreApplication::processEvents();
    select(page, "3");
    QVERIFY(button(page, "edit subject")->isEnabled());
    QSignalSpy relayed(&page, &SettingsChatSessionSubjectAdminWidget::signalUpdateSubject);
    QTest::mouseClick(button(page, "edit subject"), Qt::LeftButton);
    SettingsChatSessionSubjectAddDialog* dialog = page.addDialog();
    QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QString("Delivery"));
    dialog->findChild<QLineEdit*>()->setText("Shipping");
    const std::size_t from = mark();
    QTest::mouseClick(button(*dialog, "save"), Qt::LeftButton);
    // An update names the subject and its new text but no parent: editing does not move a subject.
    QCOMPARE(requestsSince(from), QStringList{q("<chatsessionsubject-update xmlns='NS' content='Shipping' id='3'/>")});

    QSignalSpy updated(&app(), &SingleApplication::signalChatSessionSubjectUpdated);
    // Another subject's update is not this dialog's answer.
    QVERIFY(deliver(workgroupResult(q("<chatsessionsubject-update xmlns='NS' id='1'/>").toStdString()), updated));
    QCOMPARE(relayed.count(), 0);
    QVERIFY(deliver(workgroupAnswer(q("<chatsessionsubject-update xmlns='NS' id='3'/>").toStdString()), updated));
    // The result holds just the id, so the new text in the tree comes from what was saved.
    QCOMPARE(treeText(*page.subjectModel()), QString("Orders(1)[Shipping(3)]"));
    QTRY_COMPARE(relayed.count(), 1); // the answer that names the request follows the result
    QCOMPARE(relayed.first(), (QList<QVariant>{"3", "Shipping"}));
    QVERIFY(!dialog->isVisible());
}

void SessionSubjectsTest::deleteFlow_data()
{
    // An empty id means that nothing gets selected. The ok column picks the button to press: true
    // for OK, false for Cancel.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("requests");
    // clang-format off
    QTest::newRow("nothing selected") << "" << "please select one item first" << true << QStringList{};
    QTest::newRow("with children") << "1" << "please delete children items first" << true << QStringList{};
    // The request list is empty here although the subject could be deleted: the request waits for
    // the confirmation.
    QTest::newRow("leaf, cancelled") << "3" << "are you sure to delete this subject ?" << false << QStringList{};
    QTest::newRow("leaf, confirmed") << "3" << "are you sure to delete this subject ?" << true << QStringList{q("<chatsessionsubject-delete xmlns='NS' id='3'/>")};
    // clang-format on
}

void SessionSubjectsTest::deleteFlow()
{
    QFETCH(QString, selected);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QStringList, requests);
    SettingsChatSessionSubjectAdminWidget page;
    emit app().signalRoleType("1");
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    emit app().signalChatSessionSubjectQueryResults("3", "1", "Delivery");
    QCoreApplication::processEvents();
    if (!selected.isEmpty())
        select(page, selected);
    const std::size_t from = mark();
    QTest::mouseClick(button(page, "delete subject"), Qt::LeftButton);
    // The click has already returned while the box is open, so the page shows it without blocking
    // and the test can look it up and answer it.
    QMessageBox* box = openBox(page);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("promotion"));
    QCOMPARE(box->text(), text);
    // Only a box that asks a question has a Cancel button. There it must be the default, so that
    // pressing Enter by habit deletes nothing.
    if (box->button(QMessageBox::Cancel))
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    QCOMPARE(requestsSince(from), requests);
    // The row stays until the server's result.
    QCOMPARE(treeText(*page.subjectModel()), QString("Orders(1)[Delivery(3)]"));
    // Rows that sent no request end here; the rest is about the server's result.
    if (requests.isEmpty())
        return;
    QSignalSpy relayed(&page, &SettingsChatSessionSubjectAdminWidget::signalDeleteSubject);
    QSignalSpy deleted(&app(), &SingleApplication::signalChatSessionSubjectDeleted);
    QVERIFY(deliver(workgroupResult(q("<chatsessionsubject-delete xmlns='NS' id='3'/>").toStdString()), deleted));
    QCOMPARE(treeText(*page.subjectModel()), QString("Orders(1)"));
    QCOMPARE(relayed.count(), 1);
}

void SessionSubjectsTest::deletedParentGoesWithItsChildren()
{
    SettingsChatSessionSubjectAdminWidget page;
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Orders");
    emit app().signalChatSessionSubjectQueryResults("3", "1", "Delivery");
    emit app().signalChatSessionSubjectQueryResults("2", "0", "Accounts");
    QCoreApplication::processEvents();
    QSignalSpy relayed(&page, &SettingsChatSessionSubjectAdminWidget::signalDeleteSubject);
    QSignalSpy deleted(&app(), &SingleApplication::signalChatSessionSubjectDeleted);
    QVERIFY(deliver(workgroupResult(q("<chatsessionsubject-delete xmlns='NS' id='1'/>").toStdString()), deleted));
    QCOMPARE(treeText(*page.subjectModel()), QString("Accounts(2)"));
    // One signal for the parent; the child that went with it is not relayed on its own.
    QCOMPARE(relayed.count(), 1);
    // The child must be gone from the lookup by id too, not just from the rows.
    QVERIFY(!page.subjectModel()->subjectItem("3"));
    // An unknown subject's deletion is not relayed.
    QVERIFY(deliver(workgroupResult(q("<chatsessionsubject-delete xmlns='NS' id='77'/>").toStdString()), deleted));
    QCOMPARE(relayed.count(), 1);
}

void SessionSubjectsTest::searchKeepsTheWayToAMatch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("nothing") << "" << kTreeText;
    // Only "Late parcel" matches, in another letter case. Delivery and Orders do not match but
    // stay, as the row could not be reached without them; Accounts has no match below it and goes.
    QTest::newRow("a leaf keeps its parents") << "late" << "Orders(1)[Delivery(3)[Late parcel(4)]]";
    QTest::newRow("a top level") << "ACC" << "Accounts(2)";
    // No subject holds a parenthesis; those in the expected texts come from treeText. Read as a
    // regular expression, "(" would be invalid.
    QTest::newRow("text, not a pattern") << "(" << "";
    // As a pattern the dot would match every subject; as text it matches none.
    QTest::newRow("dot is a dot") << "." << "";
    // clang-format on
}

void SessionSubjectsTest::searchKeepsTheWayToAMatch()
{
    QFETCH(QString, search);
    QFETCH(QString, shown);
    SettingsChatSessionSubjectAdminWidget page;
    for (const QString subject : {"1:0:Orders", "3:1:Delivery", "4:3:Late parcel", "2:0:Accounts"}) {
        const QStringList f = subject.split(QLatin1Char(':'));
        emit app().signalChatSessionSubjectQueryResults(f[0], f[1], f[2]);
    }
    QCoreApplication::processEvents();
    page.findChild<QLineEdit*>()->setText(search);
    // Read from the view's proxy, since the search hides rows there and is not meant to remove
    // them from the subject model.
    QCOMPARE(treeText(*page.subjectTree()->model()), shown);
}

void SessionSubjectsTest::rowsArePainted()
{
    ChatsessionSubjectModel model;
    model.addReported("1", "0", "Orders");
    model.addReported("2", "0", "Accounts");
    model.addReported("5", "0", "A very long subject name that cannot fit into the narrow tree at all");
    ChatsessionSubjectTreeView view;
    view.setModel(&model);
    view.resize(200, 120);
    // Without decoration and indentation the top-level rows begin at the left edge, so the offsets
    // from left() below point into the row's own painting.
    view.setRootIsDecorated(false);
    view.setIndentation(0);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.sizeHintForRow(0), 33);
    // The current row and the selected row are separate states in Qt, so both are set;
    // ClearAndSelect leaves no other row selected.
    view.setCurrentIndex(model.index(2, 0));
    view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::ClearAndSelect);
    // The viewport is grabbed, not the whole view, because visualRect gives viewport coordinates:
    // a row's rectangle can then address the image's pixels directly.
    const QImage image = view.viewport()->grab().toImage();
    const QRect even = view.visualRect(model.index(0, 0));
    const QRect odd = view.visualRect(model.index(1, 0));
    const QRect selected = view.visualRect(model.index(2, 0));
    const int blankX = even.right() - 10; // right of the text
    QCOMPARE(image.pixelColor(blankX, even.center().y()), QColor(Qt::white));
    // Rows alternate: row 0 is white and row 1 pale blue. Both are probed at the same x, so only
    // the row makes the difference.
    QCOMPARE(image.pixelColor(blankX, odd.center().y()), QColor(239, 245, 254));
    // Probed 2 pixels below the top edge and not at the centre, to stay clear of the long text.
    QCOMPARE(image.pixelColor(blankX, selected.top() + 2), QColor(60, 140, 222));
    // The line under a row, inset by 4 pixels on either side.
    QCOMPARE(image.pixelColor(even.left() + 10, even.bottom()), QColor(244, 244, 244));
    QCOMPARE(image.pixelColor(even.left() + 2, even.bottom()), QColor(Qt::white));
    // The long text is cut 33 pixels before the right edge: nothing is drawn there.
    bool drawnNearEdge = false;
    // Scans the 30 columns before the right edge, inside the 33 kept free. The top 3 pixel rows
    // and the bottom 2 are left out, so that the line under the row does not count as text.
    for (int x = selected.right() - 30; x < selected.right(); ++x)
        for (int y = selected.top() + 3; y < selected.bottom() - 1; ++y)
            drawnNearEdge |= image.pixelColor(x, y) != QColor(60, 140, 222);
    QVERIFY(!drawnNearEdge);
    // The counterpart of the scan above, which would also pass if no text were painted at all. One
    // pixel row through the middle, from 8 to 59 pixels in, must meet the white of the selected
    // text.
    bool textDrawn = false;
    for (int x = selected.left() + 8; x < selected.left() + 60; ++x)
        textDrawn |= image.pixelColor(x, selected.center().y()) == QColor(Qt::white);
    QVERIFY(textDrawn);
}

void SessionSubjectsTest::reloginAddsNothingAndAnotherAgentStartsAfresh()
{
    serveTree(kTree);
    SettingsChatSessionSubjectAdminWidget page;
    app().sendWorkgroupChatSessionSubjectQuery("0");
    QVERIFY(treeBecomes(page, kTreeText));

    // The same agent again: the hub asks for the top level; nothing is added or asked besides.
    std::size_t from = mark();
    QVERIFY(testkit::logInAgain("agent1", "secret"));
    QVERIFY(!server().waitForSent("<chatsessionsubject-query", 10000, from).empty());
    QVERIFY(readAll()); // the answers are in; anything they made the page ask goes out before settle's marker
    // The top level is reported again, but its subjects are already known, so no query for 1, 2 or
    // 3 follows.
    QCOMPARE(subjectQueries(from), QStringList{"0"});
    QCOMPARE(treeText(*page.subjectModel()), kTreeText);

    // Another agent with another tree: the first agent's tree goes.
    serveTree({{"0", {"7:0:Billing"}}, {"7", {}}});
    from = mark();
    QVERIFY(testkit::logInAgain("agent5", "secret5"));
    QVERIFY2(treeBecomes(page, "Billing(7)"), qPrintable(treeText(*page.subjectModel())));
    // The ids 1 to 4 are not asked for again, so nothing of the first agent's tree is carried into
    // the new walk.
    QCOMPARE(subjectQueries(from), (QStringList{"0", "7"}));
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the definition.
VELMORA_FAKE_HUB_TEST_MAIN(SessionSubjectsTest)
#include "SessionSubjectsTest.moc"
