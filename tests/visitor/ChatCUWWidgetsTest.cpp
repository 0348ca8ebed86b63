// The canned responses tree over the hub's fake connection: the local group grouped and ordered
// from the local store (the agent's own rows and nobody's), the server's rows de-duplicated and
// placed by type, the search, the menus by row kind, double clicks, the add, edit and delete
// flows with their requests as literal XML, a local edit written to the store, a refusal by
// the server or the store reported, the rows of another account, pixel probes of the painted
// rows, and screenshots in English and Chinese.
#include "FakeHub.h"
#include "LogIn.h"

#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"
#include "visitor/CUWSortFilterProxyModel.h"
#include "visitor/ChatCUWAddCategory.h"
#include "visitor/ChatCUWAddCategoryItem.h"
#include "visitor/ChatCUWItem.h"
#include "visitor/ChatCUWWidgets.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTextEdit>

using namespace testkit;

namespace {

// Used to build the stanzas the hub sends, to fill the expected requests and to pick those
// requests out of the traffic.
const std::string kCuw = "http://jabber.org/protocol/cuw";

// Each upper-case CUW in the payload becomes the namespace, so the texts compared through it must
// not contain those capitals.
QString cuw(const char* payload)
{
    return QString::fromUtf8(payload).replace(QLatin1String("CUW"), QString::fromStdString(kCuw));
}

// The server's answer with a single category. The type decides under which root the category goes.
// The text is put into the attribute unescaped, so it must not hold quotes, ampersands or angle
// brackets.
std::string categoryReply(const std::string& type, const std::string& text, const std::string& id)
{
    return workgroupResult("<query-category xmlns='" + kCuw + "'><item type='" + type + "' text='" + text + "' id='" +
                           id + "'/></query-category>");
}

// The category id stands on the outer element and the text's own id on the item inside. As above,
// nothing is escaped.
std::string itemReply(const std::string& categoryid, const std::string& id, const std::string& text)
{
    return workgroupResult("<query-category-items xmlns='" + kCuw + "' categoryid='" + categoryid + "'><item id='" +
                           id + "' text='" + text + "'/></query-category-items>");
}

// Runs a statement on the store's file through a connection of the test's own.
bool runOnStore(const QString& statement, const QVariantList& values = {})
{
    // Stays false when the file cannot be opened or the statement fails, so callers can wrap the
    // call in QVERIFY.
    bool ran = false;
    {
        // The inner block makes the query and the connection object go away before removeDatabase,
        // which Qt requires. The name "test" keeps this connection apart from the default one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test"));
        db.setDatabaseName(DatabaseManager::defaultFileName());
        if (db.open()) {
            QSqlQuery query(db);
            // The values are bound by position, one for each question mark in the statement, in
            // the order of the list.
            query.prepare(statement);
            for (const QVariant& value : values)
                query.addBindValue(value);
            ran = query.exec();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test"));
    return ran;
}

// "text" of each child of the row, or "text[child, child]" with its own children.
QStringList shape(const QStandardItem* parent)
{
    // Goes down through the children by recursion. Commas inside a text are not marked in any way,
    // so the bracketed form is meant for comparing and not for splitting again.
    QStringList rows;
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem* child = parent->child(row);
        QString text = child->data(CUWItemTextRole).toString();
        if (child->rowCount() > 0)
            text += "[" + shape(child).join(", ") + "]";
        rows << text;
    }
    return rows;
}

// The roots have fixed places: 0 is the agent's own group, 1 the public one and 2 the local one.
QStandardItem* root(const ChatCUWWidgets& view, int row)
{
    return view.sourceModel()->item(row);
}

// The row with this text anywhere in the tree.
QStandardItem* rowOf(const ChatCUWWidgets& view, const QString& text)
{
    // Searches the source model, so rows hidden by the filter are found too. The whole text must
    // match: "Parcels leave within 2 days" does not find the public text that goes on with
    // "(a.k.a. [fast])". The search stops at the first hit.
    const QModelIndexList found = view.sourceModel()->match(view.sourceModel()->index(0, 0), CUWItemTextRole, text, 1,
                                                            Qt::MatchExactly | Qt::MatchRecursive);
    // Null means that no row has the text; many checks below rely on this to show that a row is
    // gone or was never added.
    return found.isEmpty() ? nullptr : view.sourceModel()->itemFromIndex(found.first());
}

// The view works on the filter model, so a source row has to be mapped before the view can use it.
// The result is invalid when the row does not exist or is filtered out.
QModelIndex shown(const ChatCUWWidgets& view, const QString& text)
{
    const QStandardItem* row = rowOf(view, text);
    return row ? view.filterModel()->mapFromSource(row->index()) : QModelIndex();
}

// The add, edit and delete slots take no argument and work on the current row, so tests call this
// first. An unknown text leaves the view without a current row.
void makeCurrent(ChatCUWWidgets& view, const QString& text)
{
    view.setCurrentIndex(shown(view, text));
}

// Only a visible box counts, because a box that has been answered may still be a child of the view
// for a while.
QMessageBox* openBox(const ChatCUWWidgets& view, const QString& name)
{
    for (QMessageBox* box : view.findChildren<QMessageBox*>(name))
        if (box->isVisible())
            return box;
    return nullptr;
}

// Answers the open question or message with the button.
bool answer(const ChatCUWWidgets& view, const QString& name, QMessageBox::StandardButton choice)
{
    // The questions do not block: the slot that opens one returns at once, and the test answers it
    // afterwards through this function. False means that no such box was open.
    QMessageBox* box = openBox(view, name);
    if (!box)
        return false;
    box->button(choice)->click();
    // Lets whatever the click has queued run, so that the caller can check the outcome directly.
    QCoreApplication::processEvents();
    return true;
}

// Leaves out the lookups: "query-category" is also the beginning of "query-category-items", so one
// test drops both kinds. What stays are the requests that add, update or delete.
QStringList cannedRequestsSince(std::size_t from)
{
    QStringList found;
    for (const QString& request : requestsSince(from))
        if (request.contains(QString::fromStdString(kCuw)) && !request.contains("query-category"))
            found << request;
    return found;
}

// The first button whose shown text matches, or null. The texts are the English ones, so this
// works only while English is set.
QPushButton* button(QWidget& dialog, const QString& text)
{
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// The folder for the screenshots: the one named by the environment variable, or the system's
// temporary folder, each with "/visitor" added. mkpath also creates missing parent folders.
QString artifactsFolder()
{
    QString folder = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
    if (folder.isEmpty())
        folder = QDir::tempPath();
    folder += "/visitor";
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The slots share one view and one store and run in the order declared, each building on what the
// earlier ones left. Category 9, for example, arrives as "Greetings", is renamed to "Welcome" and
// is later deleted. Moving or removing a slot can therefore break the ones after it.
class ChatCUWWidgetsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatCUWWidgets> m_view;
    int m_localId = 0; // a local text of nobody in particular, in category "Shipping"

    // Sends a stanza from the hub and waits until the application has announced a category or a
    // text. True only says that a signal came; what the tree made of it is for the caller to
    // check.
    bool deliver(const std::string& stanza)
    {
        // All four spies are in place before the stanza is sent, so a quick answer cannot be
        // missed.
        QSignalSpy categories(&app(), &SingleApplication::signalCategoryReceived);
        QSignalSpy items(&app(), &SingleApplication::signalCategoryItemReceived);
        QSignalSpy added(&app(), &SingleApplication::signalCategoryAdded);
        QSignalSpy itemAdded(&app(), &SingleApplication::signalCategoryItemAdded);
        server().send(stanza);
        QDeadlineTimer deadline(30000);
        // Whichever of the four signals comes first ends the wait. A stanza that causes none of
        // them takes the full 30 seconds and then gives false.
        while (categories.count() + items.count() + added.count() + itemAdded.count() == 0 && !deadline.hasExpired())
            QTest::qWait(20);
        // Runs the work still queued after the signal, so that the tree is up to date when the
        // caller looks at it.
        runPostedEvents();
        return categories.count() + items.count() + added.count() + itemAdded.count() > 0;
    }

private slots:
    // Before login: the store holds the seeds (nobody's), a text of nobody, one of agent1 and
    // one of agent2.
    void initTestCase()
    {
        useLanguage("en");
        QVERIFY(app().databaseManager()->isOpen());
        m_localId = app().databaseManager()->insertCuw("Shipping", "Parcels leave within 2 days");
        QVERIFY(m_localId > 0);
        // Written by SQL because the row needs an owner, while insertCuw is given only a category
        // and a text. The NULL leaves the choice of the id to the store.
        QVERIFY(runOnStore("insert into cuw values (NULL, ?, ?, ?)", {"agent2", "Shipping", "agent2's own text"}));
        QVERIFY(runOnStore("insert into cuw values (NULL, ?, ?, ?)", {"agent1", "Shipping", "agent1's own text"}));
        // This category is already among the seeds, so the text has to join the existing group
        // rather than open a second one.
        QVERIFY(app().databaseManager()->insertCuw(QString::fromUtf8("问候"), "Hello there") > 0);
        // Built once the rows are in the store, so they are there however early the view reads
        // them.
        m_view = std::make_unique<ChatCUWWidgets>();
        m_view->resize(320, 600);
    }

    void theLocalGroupIsGroupedInTableOrder()
    {
        QCOMPARE(root(*m_view, 0)->text(), QString("mine"));
        QCOMPARE(root(*m_view, 1)->text(), QString("public(edit in webadmin)"));
        QCOMPARE(root(*m_view, 2)->text(), QString("local machine"));
        QStringList categories;
        for (int row = 0; row < root(*m_view, 2)->rowCount(); ++row)
            categories << root(*m_view, 2)->child(row)->text();
        // Categories stand in the order of their first row in the table. "Shipping" was added
        // after the seeds and comes last, while the late "Hello there" does not move its own
        // category from the first place.
        QCOMPARE(categories, QString::fromUtf8("问候 询问联系方式 感谢 寒暄 公司介绍 告别 Shipping").split(' '));
        const QStandardItem* greetings = root(*m_view, 2)->child(0);
        // Six seeded texts and "Hello there", which was inserted last and so stands at index 6.
        QCOMPARE(greetings->rowCount(), 7);
        QCOMPARE(greetings->child(6)->text(), QString("Hello there"));
        QCOMPARE(greetings->child(6)->data(CUWItemTagRole).toString(), QString("local_category_item"));
        QCOMPARE(greetings->data(CUWItemTagRole).toString(), QString("local_category"));
        // A local category is just the name its rows share in the table, so it has no id of its
        // own.
        QVERIFY(!greetings->data(CUWItemIdRole).isValid());
        // Before login only the rows of nobody in particular.
        QCOMPARE(shape(root(*m_view, 2)->child(6)), QStringList{"Parcels leave within 2 days"});
        QCOMPARE(root(*m_view, 2)->child(6)->child(0)->data(CUWItemIdRole).toInt(), m_localId);
    }

    void afterLoginTheAgentsOwnLocalRowsJoin()
    {
        QVERIFY(stayLoggedIn());
        // The agent's rows join some time after the login, hence the retry. The extra parentheses
        // keep the commas in the braces from being read as further macro arguments.
        QTRY_COMPARE(shape(rowOf(*m_view, "Shipping")),
                     (QStringList{"Parcels leave within 2 days", "agent1's own text"}));
        QVERIFY(!rowOf(*m_view, "agent2's own text"));
    }

    void serverRowsAreDeduplicatedAndPlacedByType()
    {
        // The type is compared without regard to case: "mine", "PUBLIC" and "Mine" are all
        // recognised, while "other" belongs to neither group and its category is not shown.
        QVERIFY(deliver(categoryReply("mine", "Greetings", "9")));
        QVERIFY(deliver(categoryReply("PUBLIC", "Shipping FAQ", "10")));
        QVERIFY(deliver(categoryReply("other", "Hidden", "11")));
        // Id 9 is already in the tree, so this delivery is ignored and the first name stays. The
        // second delivery of text 100 below is treated in the same way.
        QVERIFY(deliver(categoryReply("Mine", "Changed name", "9")));
        QVERIFY(deliver(itemReply("9", "100", "Hello, how can I help?")));
        QVERIFY(deliver(itemReply("9", "100", "A second delivery")));
        QVERIFY(deliver(itemReply("9", "101", "One moment please")));
        QVERIFY(deliver(itemReply("10", "200", "Parcels leave within 2 days (a.k.a. [fast])")));
        // Category 11 was left out because of its type and 99 was never announced. Both texts have
        // no row to go under and are dropped.
        QVERIFY(deliver(itemReply("11", "300", "Not shown")));
        QVERIFY(deliver(itemReply("99", "400", "Of no known category")));
        // A category without texts: the server's empty answer.
        QVERIFY(deliver(workgroupResult("<query-category-items xmlns='" + kCuw + "' categoryid='9'/>")));
        // Five categories and texts were refused or ignored in all, so each root holds one
        // category, with the texts in the order they arrived.
        QCOMPARE(shape(root(*m_view, 0)), (QStringList{"Greetings[Hello, how can I help?, One moment please]"}));
        QCOMPARE(shape(root(*m_view, 1)), (QStringList{"Shipping FAQ[Parcels leave within 2 days (a.k.a. [fast])]"}));
        const QStandardItem* greetings = rowOf(*m_view, "Greetings");
        QCOMPARE(greetings->data(CUWItemTagRole).toString(), QString("mine_category"));
        QCOMPARE(greetings->data(CUWItemIdRole).toInt(), 9);
        QCOMPARE(greetings->toolTip(), plainToolTip("Greetings"));
        QCOMPARE(greetings->child(0)->data(CUWItemTagRole).toString(), QString("mine_category_item"));
        QCOMPARE(greetings->child(0)->data(CUWItemIdRole).toInt(), 100);
        QCOMPARE(rowOf(*m_view, "Shipping FAQ")->child(0)->data(CUWItemTagRole).toString(),
                 QString("public_category_item"));
        // The category opens by itself when it gets texts. This may happen a little after the rows
        // are in, so the check is repeated.
        QTRY_VERIFY(m_view->isExpanded(shown(*m_view, "Greetings")));
    }

    void searchKeepsAncestorsAsPlainText_data()
    {
        // "visible" lists the rows left by the filter from top to bottom, each parent before its
        // children.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("visible");
        // clang-format off
        QTest::newRow("a text") << "moment" << QStringList{"mine", "Greetings", "One moment please"};
        // A hit on a category keeps its ancestors but not its texts: neither text below it
        // contains "greetings". The lower-case search also shows that case does not matter.
        QTest::newRow("a category") << "greetings" << QStringList{"mine", "Greetings"};
        // Read as a regular expression, "[fast]" would match any single one of those letters and
        // so nearly every row. Only plain text search leaves this one hit.
        QTest::newRow("pattern characters") << "[fast]" << QStringList{"public(edit in webadmin)", "Shipping FAQ", "Parcels leave within 2 days (a.k.a. [fast])"};
        // The open bracket has no partner, so as a regular expression this would be invalid. As
        // plain text it is simply part of "(a.k.a.".
        QTest::newRow("an invalid pattern") << "(a.k" << QStringList{"public(edit in webadmin)", "Shipping FAQ", "Parcels leave within 2 days (a.k.a. [fast])"};
        QTest::newRow("local and chinese") << QString::fromUtf8("晚上") << QStringList{"local machine", QString::fromUtf8("问候"), QString::fromUtf8("晚上好!")};
        // clang-format on
    }

    void searchKeepsAncestorsAsPlainText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, visible);
        m_view->setFilterText(text);
        QStringList seen;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < m_view->filterModel()->rowCount(parent); ++row) {
                const QModelIndex index = m_view->filterModel()->index(row, 0, parent);
                seen << index.data().toString();
                // A hit inside a folded parent would not be seen, so each row that still has
                // children must be open during a search.
                QVERIFY(m_view->filterModel()->rowCount(index) == 0 || m_view->isExpanded(index));
                walk(index);
            }
        };
        walk({});
        QCOMPARE(seen, visible);
        // The view is shared, so the filter is cleared again: the next tests need to reach all
        // rows, and the three roots must be back.
        m_view->setFilterText(QString());
        QCOMPARE(m_view->filterModel()->rowCount(), 3);
    }

    void theMenuDependsOnTheRow_data()
    {
        // An empty list of entries means that no menu may open at all. A local text can be edited
        // and deleted, but a local category has no menu, unlike the agent's own category.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("entries");
        // clang-format off
        QTest::newRow("own text") << "Hello, how can I help?" << QStringList{"add to edit box", "edit", "delete"};
        QTest::newRow("own category") << "Greetings" << QStringList{"add", "edit", "delete"};
        QTest::newRow("local text") << "Parcels leave within 2 days" << QStringList{"add to edit box", "edit", "delete"};
        QTest::newRow("public text") << "Parcels leave within 2 days (a.k.a. [fast])" << QStringList{};
        QTest::newRow("public category") << "Shipping FAQ" << QStringList{};
        QTest::newRow("local category") << "Shipping" << QStringList{};
        QTest::newRow("a root") << "mine" << QStringList{};
        // clang-format on
    }

    void theMenuDependsOnTheRow()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, entries);
        // The row's rectangle and the mouse events need a view that is laid out and on the screen.
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Scrolling to a row also opens its folded parents; otherwise visualRect could be empty.
        m_view->scrollTo(shown(*m_view, row));
        const QRect rect = m_view->visualRect(shown(*m_view, row));
        QVERIFY(rect.isValid());
        // The press alone opens the menu, without waiting for the release, and it also makes the
        // row current, so that the menu's actions apply to the row under the pointer.
        QTest::mousePress(m_view->viewport(), Qt::RightButton, {}, rect.center());
        QCOMPARE(m_view->currentIndex(), shown(*m_view, row));
        QMenu* menu = m_view->findChild<QMenu*>("cuwMenu");
        QStringList seen;
        if (menu) {
            for (QAction* action : menu->actions())
                seen << action->text();
            // Only texts have "add to edit box" as the first entry, and there it is the default
            // action as well.
            if (!entries.isEmpty() && entries.first() == "add to edit box")
                QCOMPARE(menu->defaultAction()->text(), QString("add to edit box"));
            menu->close();
            QCoreApplication::processEvents();
        }
        QCOMPARE(seen, entries);
        QTest::mouseRelease(m_view->viewport(), Qt::RightButton, {}, rect.center());
        // The menu must be gone before the next data row, or that row would find the old one by
        // its name.
        QTRY_VERIFY(!m_view->findChild<QMenu*>("cuwMenu"));
    }

    void aDoubleClickOnATextHandsItOn_data()
    {
        // All texts are handed on, public and local ones included, though a public text has no
        // menu. Categories and roots hand on nothing.
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("handed");
        // clang-format off
        QTest::newRow("own text") << "One moment please" << true;
        QTest::newRow("public text") << "Parcels leave within 2 days (a.k.a. [fast])" << true;
        QTest::newRow("local text") << QString::fromUtf8("晚上好!") << true;
        QTest::newRow("category") << "Greetings" << false;
        QTest::newRow("root") << "public(edit in webadmin)" << false;
        // clang-format on
    }

    void aDoubleClickOnATextHandsItOn()
    {
        QFETCH(QString, row);
        QFETCH(bool, handed);
        m_view->show();
        m_view->expandAll();
        QSignalSpy spy(m_view.get(), &ChatCUWWidgets::signalCUWItemDoubleClicked);
        m_view->scrollTo(shown(*m_view, row));
        const QRect rect = m_view->visualRect(shown(*m_view, row));
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(spy.count(), handed ? 1 : 0);
        if (handed)
            QCOMPARE(spy.at(0).at(0).toString(), row);
        // A double click can also fold a category or a root, which is what a tree view does by
        // default, so everything is opened again for the next row.
        m_view->expandAll();
    }

    void addOpensTheEditorForTheRow_data()
    {
        // "opened" names the editor that must appear: the one for a category, the one for a text,
        // or none when empty.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("opened");
        // clang-format off
        QTest::newRow("own root") << "mine" << "category";
        // Adding always concerns the agent's own group. From a public or a local row there is no
        // own category to add a text to, so the category editor opens.
        QTest::newRow("public text") << "Parcels leave within 2 days (a.k.a. [fast])" << "category";
        QTest::newRow("local category") << "Shipping" << "category";
        QTest::newRow("own category") << "Greetings" << "text";
        QTest::newRow("own text") << "One moment please" << "";
        // clang-format on
    }

    void addOpensTheEditorForTheRow()
    {
        QFETCH(QString, row);
        QFETCH(QString, opened);
        // Both editors belong to the shared view and may be open from before. Hiding them first
        // makes their visibility say something about this call only.
        m_view->categoryEditor()->hide();
        m_view->itemEditor()->hide();
        makeCurrent(*m_view, row);
        m_view->slotAddMessageActionTriggered();
        QCOMPARE(m_view->categoryEditor()->isVisible(), opened == "category");
        QCOMPARE(m_view->itemEditor()->isVisible(), opened == "text");
        if (opened == "category")
            QVERIFY(m_view->categoryEditor()->isAddMode());
        m_view->categoryEditor()->hide();
        m_view->itemEditor()->hide();
    }

    void anAddedTextAppearsWhenTheServerConfirmsIt()
    {
        // "Greetings" has id 9, which the editor gets from the current row and sends as
        // categoryid='9'.
        makeCurrent(*m_view, "Greetings");
        m_view->slotAddMessageActionTriggered();
        ChatCUWAddCategoryItem* editor = m_view->itemEditor();
        editor->findChild<QTextEdit*>()->setPlainText("We open at 9");
        const std::size_t from = mark();
        QTest::mouseClick(button(*editor, "add"), Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(from),
                 QStringList{cuw("<add-category-item xmlns='CUW' content='We open at 9' categoryid='9'/>")});
        // Nothing is shown ahead of the server: the id of the new text is known only from its
        // confirmation, here 102.
        QVERIFY(!rowOf(*m_view, "We open at 9"));
        QVERIFY(deliver(workgroupResult("<add-category-item xmlns='" + kCuw +
                                        "' categoryid='9' content='We open at 9' categoryitemid='102'/>")));
        QCOMPARE(rowOf(*m_view, "We open at 9")->data(CUWItemIdRole).toInt(), 102);
        QCOMPARE(rowOf(*m_view, "We open at 9")->parent(), rowOf(*m_view, "Greetings"));

        // From the root the same slot opens the category editor. The new category gets id 12 from
        // the confirmation; later tests put texts into it after category 9 is gone.
        makeCurrent(*m_view, "mine");
        m_view->slotAddMessageActionTriggered();
        m_view->categoryEditor()->findChild<QLineEdit*>()->setText("Refunds");
        const std::size_t again = mark();
        QTest::mouseClick(button(*m_view->categoryEditor(), "add"), Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(again), QStringList{cuw("<add-category xmlns='CUW' content='Refunds'/>")});
        QVERIFY(deliver(workgroupResult("<add-category xmlns='" + kCuw + "' content='Refunds' categoryid='12'/>")));
        QCOMPARE(rowOf(*m_view, "Refunds")->parent(), root(*m_view, 0));
        QCOMPARE(rowOf(*m_view, "Refunds")->data(CUWItemTagRole).toString(), QString("mine_category"));
    }

    void editingChangesTheRowAndTheServer()
    {
        // The current row has id 101, which has to appear in the request. The editor is filled
        // with the row's text and then trims what was typed around it.
        makeCurrent(*m_view, "One moment please");
        m_view->slotEditMessageActionTriggered();
        ChatCUWAddCategoryItem* editor = m_view->itemEditor();
        QVERIFY(editor->isVisible());
        QVERIFY(!editor->isAddMode());
        QCOMPARE(editor->findChild<QTextEdit*>()->toPlainText(), QString("One moment please"));
        editor->findChild<QTextEdit*>()->setPlainText(" Just a moment, please ");
        std::size_t from = mark();
        QTest::mouseClick(button(*editor, "edit"), Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(from),
                 QStringList{cuw("<update-category-item xmlns='CUW' id='101' text='Just a "
                                 "moment, please'/>")});
        // Unlike an addition, an edit changes the row at once, since its id is already known. No
        // confirmation is delivered in this test.
        QVERIFY(rowOf(*m_view, "Just a moment, please"));
        QCOMPARE(rowOf(*m_view, "Just a moment, please")->toolTip(), plainToolTip("Just a moment, please"));

        makeCurrent(*m_view, "Greetings");
        m_view->slotEditMessageActionTriggered();
        QVERIFY(m_view->categoryEditor()->isVisible());
        QCOMPARE(m_view->categoryEditor()->findChild<QLineEdit*>()->text(), QString("Greetings"));
        m_view->categoryEditor()->findChild<QLineEdit*>()->setText("Welcome");
        from = mark();
        QTest::mouseClick(button(*m_view->categoryEditor(), "edit"), Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(from), QStringList{cuw("<update-category xmlns='CUW' id='9' text='Welcome'/>")});
        // Only the name changes. The id stays 9, so the category's texts and later requests still
        // belong to it.
        QCOMPARE(rowOf(*m_view, "Welcome")->data(CUWItemIdRole).toInt(), 9);
    }

    void aLocalEditIsWrittenToTheStore()
    {
        makeCurrent(*m_view, "Parcels leave within 2 days");
        m_view->slotEditMessageActionTriggered();
        ChatCUWAddCategoryItem* editor = m_view->itemEditor();
        // The row's kind makes the view set the local flag, which sends the change to the store
        // instead of the server.
        QVERIFY(editor->isLocal());
        editor->findChild<QTextEdit*>()->setPlainText("Parcels leave\nwithin 1 day");
        const std::size_t from = mark();
        QTest::mouseClick(button(*editor, "edit"), Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(from), QStringList{});
        QVERIFY(rowOf(*m_view, "Parcels leave\nwithin 1 day"));
        // Reads the entries back from the store, as the tree's own row would look right even if
        // nothing had been written. The id and the category must be the old ones, with only the
        // content changed.
        bool stored = false;
        for (const CuwTableRow& entry : app().databaseManager()->cuwEntries())
            stored = stored ||
                (entry.id == m_localId && entry.category == "Shipping" &&
                 entry.content == "Parcels leave\nwithin 1 day");
        QVERIFY(stored);
    }

    void deleteFollowsTheRules()
    {
        // An own category with texts: refused after the question.
        makeCurrent(*m_view, "Welcome");
        std::size_t from = mark();
        m_view->slotDeleteMessageActionTriggered();
        // The question always comes first; only after Ok does the check for child rows refuse, in
        // a second box with another name.
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
        QCOMPARE(openBox(*m_view, "cuwMessage")->text(), QString("please remove child items first"));
        QVERIFY(answer(*m_view, "cuwMessage", QMessageBox::Ok));
        QCOMPARE(cannedRequestsSince(from), QStringList{});

        // Cancel deletes nothing.
        makeCurrent(*m_view, "Hello, how can I help?");
        m_view->slotDeleteMessageActionTriggered();
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Cancel));
        QVERIFY(rowOf(*m_view, "Hello, how can I help?"));

        // Own texts, then their empty category.
        from = mark();
        // The order matters: a category that still has texts is refused, so "Welcome" can go only
        // after its three texts.
        for (const char* text : {"Hello, how can I help?", "Just a moment, please", "We open at 9", "Welcome"}) {
            makeCurrent(*m_view, text);
            m_view->slotDeleteMessageActionTriggered();
            QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
            // The row leaves the tree right after the Ok, without waiting for an answer from the
            // server. The text is given as the message, so a failure names the row concerned.
            QVERIFY2(!rowOf(*m_view, text), text);
        }
        QCOMPARE(cannedRequestsSince(from),
                 (QStringList{cuw("<delete-category-item xmlns='CUW' id='100'/>"),
                              cuw("<delete-category-item xmlns='CUW' id='101'/>"),
                              cuw("<delete-category-item xmlns='CUW' id='102'/>"),
                              cuw("<delete-category xmlns='CUW' id='9'/>")}));
        // A deleted id may come again (after a new login, say).
        QVERIFY(deliver(itemReply("12", "100", "Hello again")));
        // Text 100 was deleted a moment ago. Ids already seen are ignored on delivery, so a
        // deletion must also forget its id, or this text would never appear again.
        QVERIFY(rowOf(*m_view, "Hello again"));

        // A public row is asked about and stays.
        makeCurrent(*m_view, "Shipping FAQ");
        m_view->slotDeleteMessageActionTriggered();
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
        // Ok changes nothing here: the public group is not the agent's to edit. That no request
        // went out either is checked at the end of this test.
        QVERIFY(rowOf(*m_view, "Shipping FAQ"));

        // A local text leaves the store; its category stays.
        makeCurrent(*m_view, "Parcels leave\nwithin 1 day");
        m_view->slotDeleteMessageActionTriggered();
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
        QVERIFY(!rowOf(*m_view, "Parcels leave\nwithin 1 day"));
        // Only the chosen row goes; the other text keeps the category alive.
        QCOMPARE(shape(rowOf(*m_view, "Shipping")), QStringList{"agent1's own text"});
        for (const CuwTableRow& entry : app().databaseManager()->cuwEntries())
            QVERIFY(entry.id != m_localId);
        // The mark is still the one made before the loop. Four requests in total mean that neither
        // the public row nor the local text sent one.
        QCOMPARE(cannedRequestsSince(from).size(), 4);
    }

    void aRowGoneBeforeTheAnswerIsLeftAlone()
    {
        QVERIFY(deliver(itemReply("12", "103", "Soon gone")));
        makeCurrent(*m_view, "Soon gone");
        m_view->slotDeleteMessageActionTriggered();
        // While the question is open, another row becomes current and its editor is opened. The
        // answer must still concern the row that was asked about and not the current one.
        makeCurrent(*m_view, "Hello again");
        m_view->slotEditMessageActionTriggered();
        m_view->itemEditor()->hide();
        QVERIFY(openBox(*m_view, "cuwQuestion"));
        // The row goes while the question is open.
        rowOf(*m_view, "Soon gone")->parent()->removeRow(rowOf(*m_view, "Soon gone")->row());
        const std::size_t from = mark();
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
        // The row asked about no longer exists, so Ok sends nothing, and the current row is not
        // deleted in its place.
        QCOMPARE(cannedRequestsSince(from), QStringList{});
        QVERIFY(rowOf(*m_view, "Hello again"));
    }

    void aRefusedChangeIsReported()
    {
        // From now on the hub answers such an update with an error. The {id} in the template
        // stands for the id of the request, by which the refusal is matched to it.
        server().setAnswer("<update-category-item",
                           "<iq type='error' id='{id}' from='workgroup.xmpp.test'><update-category-item xmlns='" +
                               kCuw +
                               "'/><error type='cancel'><forbidden "
                               "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        makeCurrent(*m_view, "Hello again");
        m_view->slotEditMessageActionTriggered();
        m_view->itemEditor()->findChild<QTextEdit*>()->setPlainText("Hello once more");
        QTest::mouseClick(button(*m_view->itemEditor(), "edit"), Qt::LeftButton);
        // The refusal travels back over the connection, so the box appears some time after the
        // click.
        QTRY_VERIFY(openBox(*m_view, "cuwMessage"));
        QVERIFY(openBox(*m_view, "cuwMessage")->text().startsWith("the server did not take the change"));
        QVERIFY(answer(*m_view, "cuwMessage", QMessageBox::Ok));
        // Takes the prepared refusal away again, so that it does not reach into later tests.
        server().setAnswer("<update-category-item", "");
    }

    // A refusal answers the request that was sent: a change this tree did not send (another
    // tree's, here one sent past every tree) is not reported here.
    void aRefusalOfAnotherTreesChangeIsNotReported()
    {
        server().setAnswer("<delete-category-item",
                           "<iq type='error' id='{id}' from='workgroup.xmpp.test'><delete-category-item xmlns='" +
                               kCuw +
                               "'/><error type='cancel'><forbidden "
                               "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        // Shows that the refusal really reached the application. Without it, a missing message box
        // would prove nothing.
        QSignalSpy refusals(&app(), &SingleApplication::signalWorkgroupRequestRefused);
        // Sent directly by the application under a key that is not this tree's, so the tree has no
        // part in the request.
        app().sendKeyed(QStringLiteral("elsewhere"), &SingleApplication::sendWorkgroupCUWItemDelete,
                        QStringLiteral("77"));
        QVERIFY(arrived(refusals, 1));
        // Gives the tree the chance to react before the test looks for a box that must not be
        // there.
        testkit::runPostedEvents();
        QVERIFY(!openBox(*m_view, "cuwMessage"));
        server().setAnswer("<delete-category-item", "");
    }

    void aLocalChangeTheStoreRefusesIsReported()
    {
        // With the table under another name, the store's statements on it fail, while the database
        // itself stays open.
        QVERIFY(runOnStore("alter table cuw rename to cuw_aside"));
        makeCurrent(*m_view, "agent1's own text");
        m_view->slotEditMessageActionTriggered();
        m_view->itemEditor()->findChild<QTextEdit*>()->setPlainText("changed");
        QTest::mouseClick(button(*m_view->itemEditor(), "edit"), Qt::LeftButton);
        QCOMPARE(openBox(*m_view, "cuwMessage")->text(),
                 QString("the canned response could not be saved on this computer"));
        QVERIFY(answer(*m_view, "cuwMessage", QMessageBox::Ok));
        // The store comes first: as it refused the change, the row keeps its old text and does not
        // show something that would be lost.
        QVERIFY(rowOf(*m_view, "agent1's own text"));

        // The same row is still current, so the delete slot applies to it without another
        // makeCurrent.
        m_view->slotDeleteMessageActionTriggered();
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
        QCOMPARE(openBox(*m_view, "cuwMessage")->text(),
                 QString("the canned response could not be deleted from this computer"));
        QVERIFY(answer(*m_view, "cuwMessage", QMessageBox::Ok));
        QVERIFY(rowOf(*m_view, "agent1's own text"));
        // The name has to be put back, because later tests read the local rows again.
        QVERIFY(runOnStore("alter table cuw_aside rename to cuw"));
    }

    void paintedRows()
    {
        m_view->setFilterText(QString());
        m_view->show();
        m_view->expandAll();
        m_view->setCurrentIndex(shown(*m_view, "Shipping FAQ"));
        m_view->scrollToTop();
        QCoreApplication::processEvents();
        // Grabs the viewport and not the whole view, so that the rectangles from visualRect can be
        // used as pixel positions directly.
        const QImage image = m_view->viewport()->grab().toImage();
        // Row 1 of the roots (the public group) is shaded, the selected row blue, 33 px each.
        const QRect publicRoot = m_view->visualRect(shown(*m_view, "public(edit in webadmin)"));
        const QRect selected = m_view->visualRect(shown(*m_view, "Shipping FAQ"));
        const QRect ownRoot = m_view->visualRect(shown(*m_view, "mine"));
        QCOMPARE(publicRoot.height(), 33);
        // The probes lie 10 pixels from the right edge and 20 below the top of the row, away from
        // the text at the left. "mine" is root 0 and white, the public root is 1 and shaded.
        QCOMPARE(image.pixelColor(publicRoot.right() - 10, publicRoot.top() + 20), QColor(239, 245, 254));
        QCOMPARE(image.pixelColor(selected.right() - 10, selected.top() + 20), QColor(60, 140, 222));
        QCOMPARE(image.pixelColor(ownRoot.right() - 10, ownRoot.top() + 20), QColor(Qt::white));
        // bottom() is the last pixel line inside the row, at top + 32 for a height of 33. A thin
        // grey line is drawn there.
        QCOMPARE(image.pixelColor(ownRoot.right() - 10, ownRoot.bottom()), QColor(244, 244, 244));
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mine");
        // clang-format off
        QTest::newRow("en") << "en" << "mine";
        QTest::newRow("zh") << "zh" << QString::fromUtf8("我的(支持消息漫游)");
        // clang-format on
    }

    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, mine);
        useLanguage(language);
        {
            // A view of its own, built after the language is set so that its texts are in that
            // language. The block ends its life before English is set again.
            ChatCUWWidgets view;
            view.resize(320, 560);
            QCOMPARE(root(view, 0)->text(), mine);
            const bool zh = language == "zh";
            // The slots are called directly, without the hub, so the pictures show the same rows
            // on each run.
            view.slotCUWCategoryReceived("mine", "1", zh ? QString::fromUtf8("常用回复") : "Quick answers");
            view.slotCUWCategoryItemReceived(
                "1", "11", zh ? QString::fromUtf8("您好，请问有什么可以帮您？") : "Hello, how can I help you today?");
            view.slotCUWCategoryItemReceived("1", "12",
                                             zh ? QString::fromUtf8("请稍等，我帮您查询一下。")
                                                : "One moment please, I am checking that for you.");
            view.slotCUWCategoryReceived("public", "2", zh ? QString::fromUtf8("配送") : "Shipping");
            view.slotCUWCategoryItemReceived("2", "21",
                                             zh ? QString::fromUtf8("订单一般在两天内发货。")
                                                : "Orders usually leave our warehouse within two days.");
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QCoreApplication::processEvents();
            // Row 1 is the second text of the category, so the picture shows a selected row that
            // is not the first.
            view.setCurrentIndex(
                view.filterModel()->index(1, 0, shown(view, zh ? QString::fromUtf8("常用回复") : "Quick answers")));
            QVERIFY(view.grab().save(QString("%1/canned-responses-%2.png").arg(artifactsFolder(), language)));

            // Row 0 is the first text; the edit slot works on the current row and opens its editor
            // filled with that text.
            view.setCurrentIndex(
                view.filterModel()->index(0, 0, shown(view, zh ? QString::fromUtf8("常用回复") : "Quick answers")));
            view.slotEditMessageActionTriggered();
            ChatCUWAddCategoryItem* editor = view.itemEditor();
            QVERIFY(QTest::qWaitForWindowExposed(editor));
            QVERIFY(editor->grab().save(QString("%1/canned-response-editor-%2.png").arg(artifactsFolder(), language)));
            editor->hide();
            view.setCurrentIndex(shown(view, mine));
            view.slotAddMessageActionTriggered();
            QVERIFY(QTest::qWaitForWindowExposed(view.categoryEditor()));
            QVERIFY(view.categoryEditor()->grab().save(
                QString("%1/canned-category-editor-%2.png").arg(artifactsFolder(), language)));
        }
        // The tests after this one look for English row texts and messages.
        useLanguage("en");
    }

    // Runs last but one: another account logs in.
    void anotherAccountsRowsReplaceThese()
    {
        // Makes sure there are server rows to lose; otherwise the empty groups below would prove
        // nothing.
        QVERIFY(rowOf(*m_view, "Shipping FAQ"));
        QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        app().slotLogout();
        QTRY_VERIFY(disconnected.count() > 0);
        QSignalSpy connected(&app(), &SingleApplication::signalConnected);
        startLogIn(QStringLiteral("agent2"));
        QVERIFY(connected.wait(10000));
        QCoreApplication::processEvents();
        // The rows from the server belonged to agent1, so both server groups must be empty after
        // the change of account.
        QCOMPARE(root(*m_view, 0)->rowCount(), 0);
        QCOMPARE(root(*m_view, 1)->rowCount(), 0);
        // The local group is read anew for the account: agent2's text appears, agent1's goes, and
        // the text that belongs to nobody stays for both.
        QVERIFY(rowOf(*m_view, "agent2's own text"));
        QVERIFY(!rowOf(*m_view, "agent1's own text"));
        QVERIFY(rowOf(*m_view, "Hello there"));
    }

    // Runs last: the connection goes away.
    void nothingIsDeletedWhileNotConnected()
    {
        // The change of account emptied the server groups, so the test brings its own category and
        // text to delete.
        QVERIFY(deliver(categoryReply("mine", "Kept", "30")));
        QVERIFY(deliver(itemReply("30", "31", "Kept text")));
        QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        server().dropConnection();
        QTRY_VERIFY(!app().isConnected());
        makeCurrent(*m_view, "Kept text");
        m_view->slotDeleteMessageActionTriggered();
        QVERIFY(answer(*m_view, "cuwQuestion", QMessageBox::Ok));
        // The question is still asked; only after Ok does the missing connection stop the
        // deletion. The row stays, because the server would still have it.
        QCOMPARE(openBox(*m_view, "cuwMessage")->text(), QString("not connected to the server: nothing was deleted"));
        QVERIFY(answer(*m_view, "cuwMessage", QMessageBox::Ok));
        QVERIFY(rowOf(*m_view, "Kept text"));
        // The view goes here, while the application it is connected to is still running, and not
        // later with the test object.
        m_view.reset();
    }
};

// The moc output is included after the class, as the class with Q_OBJECT is declared in this
// source file.
VELMORA_FAKE_HUB_TEST_MAIN(ChatCUWWidgetsTest)
#include "ChatCUWWidgetsTest.moc"
