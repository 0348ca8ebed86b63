// Pictures of the knowledge base page (both tabs with the server's entries and files loaded), the
// visitor pane's knowledge quick view, the robot knowledge view and the add dialog, in English
// and in Chinese, saved under the test artifacts (visitor/); the page and the canned responses
// with a busy workgroup's library of 3,000 answers; and the page's tabs.
#include "Screenshots.h"
#include "support/KnowledgeFixtures.h"

#include "AgentToolsLibrary.h"
#include "visitor/ChatCUWWidgets.h"

#include "visitor/ChatKnowledgeBaseAddItemDialog.h"
#include "visitor/ChatKnowledgeBaseHumanView.h"
#include "visitor/ChatKnowledgeBaseRobotView.h"
#include "visitor/ChatKnowledgeBaseTabBar.h"
#include "visitor/ChatKnowledgeBaseTabWidget.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/ChatKnowledgeBaseWidget.h"
#include "visitor/ChatKnowledgebaseFileView.h"
#include "visitor/ChatKnowledgebaseHumanViewSimple.h"
#include "visitor/KnowledgeTree.h"

#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>

using namespace knowledgetest;

namespace {

QString artifactFolder()
{
    return testsupport::artifactFolder(QStringLiteral("visitor"));
}

// A knowledge base in both languages, three levels deep.
void sendKnowledgeBase()
{
    // One spy for each kind, both made before the first send. The same number of entries goes to
    // each, so a single counter serves both.
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    QSignalSpy robot(&app(), &SingleApplication::signalKnowledgeRobotQueryResults);
    const QStringList categories{"Billing", QString::fromUtf8("退款与退货"), "Shipping", QString::fromUtf8("会员服务")};
    // Ends at 16 per kind: 4 categories and 3 answers for each of them. pictures() expects that
    // same number in the tree.
    int sent = 0;
    for (int c = 0; c < categories.size(); ++c) {
        // Ids are built from the position: category 1 is "k1" and its second answer "k1a1". The
        // robot's entries carry the same ids with an "r" in front, such as "rk0a1", so the two
        // kinds can't be mixed up.
        const QString category = QString("k%1").arg(c);
        server().send(humanEntry("0", category, categories[c], QString::fromUtf8("类别说明 / category note")));
        server().send(robotEntry("0", "r" + category, categories[c], "robot answers"));
        ++sent;
        for (int a = 0; a < 3; ++a) {
            const QString id = QString("%1a%2").arg(category).arg(a);
            // Odd answers are Chinese and even ones English, so a picture of either language shows
            // both scripts.
            const QString answer = a % 2 ? QString::fromUtf8("您好，请您提供订单号，我们会在24小时内为您处理。")
                                         : QString("Please give us your order number; we answer within a day.");
            // The answer is escaped before it is put between tags, so that a character such as "<"
            // in it would stay text.
            server().send(humanEntry(category, id, QString("%1 %2").arg(categories[c]).arg(a + 1), answer,
                                     "<p>" + answer.toHtmlEscaped() + "</p>"));
            server().send(robotEntry("r" + category, "r" + id, QString("%1 %2").arg(categories[c]).arg(a + 1), answer));
            ++sent;
        }
    }
    QVERIFY(arrived(results, sent));
    QVERIFY(arrived(robot, sent));
    letTreesGrow();
}

void sendFiles()
{
    QSignalSpy listed(&app(), &SingleApplication::signalKnowledgeFileQuery);
    const QStringList names{QString::fromUtf8("价格表.xls"), "terms-of-service.pdf",
                            QString::fromUtf8("退货流程.docx")};
    // The files get the ids 101 to 103 and sizes of 20480, 40960 and 61440 bytes, so the rows
    // differ in every column. The names pass through attr() because they stand inside a quoted
    // attribute.
    for (int i = 0; i < names.size(); ++i)
        server().send(workgroupResult("<knowledgefile-query xmlns='" + std::string(kWorkgroupNs) + "' id='" +
                                      std::to_string(101 + i) + "' filename='" + attr(names[i]) + "' filebytes='" +
                                      std::to_string(20480 * (i + 1)) + "' url='http://files.example.test/kb/" +
                                      std::to_string(101 + i) + "'/>"));
    QVERIFY(arrived(listed, names.size()));
}

// The library of the workgroup stand-in, as the server's answers: every human-knowledge entry and
// the public canned responses.
void sendLibrary()
{
    // Filled and used only here; the entries reach the widgets as server messages, just like the
    // small knowledge base.
    standin::AgentToolsState library;
    standin::addAnswerLibrary(library);
    QSignalSpy entries(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    for (const standin::KnowledgeEntry& e : library.humanAnswers)
        server().send(humanEntry(QString::fromStdString(e.parentid), QString::fromStdString(e.id),
                                 QString::fromStdString(e.title), QString::fromStdString(e.content),
                                 QString::fromStdString(e.html)));
    const std::string cuw = "http://jabber.org/protocol/cuw";
    // The categories go out before the items, which refer to them by categoryid.
    for (const standin::CannedCategory& c : library.categories)
        server().send(workgroupResult("<query-category xmlns='" + cuw + "'><item type='public' text='" +
                                      attr(QString::fromStdString(c.text)) + "' id='" + c.id + "'/></query-category>"));
    QSignalSpy items(&app(), &SingleApplication::signalCategoryItemReceived);
    for (const standin::CannedItem& i : library.cannedItems)
        server().send(workgroupResult("<query-category-items xmlns='" + cuw + "' categoryid='" + i.categoryid +
                                      "'><item id='" + i.id + "' text='" + attr(QString::fromStdString(i.text)) +
                                      "'/></query-category-items>"));
    // The signal counts must match the library's sizes before the trees are given time to grow, or
    // a picture could show a half-filled list.
    QVERIFY(arrived(entries, int(library.humanAnswers.size())));
    QVERIFY(arrived(items, int(library.cannedItems.size())));
    letTreesGrow();
}

// Names the picture after its subject and language, for example "knowledge-human-en.png", so a
// later run replaces the earlier picture.
void save(QWidget& widget, const QString& name, const QString& language)
{
    // Lets pending layout and paint events run first, so the picture shows the state after the
    // last click or resize.
    QCoreApplication::processEvents();
    const QString path = artifactFolder() + "/knowledge-" + name + "-" + language + ".png";
    // The path is the failure message, which helps when the folder can't be written.
    QVERIFY2(widget.grab().save(path), qPrintable(path));
}

// Serves both kinds of tree: with a filter in front, the item's index is mapped to it; without
// one, proxy() is null and the index is used directly. The entry must exist in the tree.
void clickEntry(KnowledgeTree& tree, const QString& id)
{
    const QModelIndex index =
        tree.proxy() ? tree.proxy()->mapFromSource(tree.item(id)->index()) : tree.item(id)->index();
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, tree.view()->visualRect(index).center());
}

} // namespace

// Without init() or cleanup(), the tests make their widgets as locals and set language and ledgers
// themselves.
class KnowledgeScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageTabs();
    void pictures_data();
    void pictures();
    void libraryPictures_data();
    void libraryPictures();
};

void KnowledgeScreenshotTest::initTestCase()
{
    // Loaded before the first widget is made, so the pictures have the application's look.
    QVERIFY(testsupport::useApplicationStyleSheet());
    QVERIFY(stayLoggedIn());
}

void KnowledgeScreenshotTest::pageTabs()
{
    useLanguage("en");
    ChatKnowledgeBaseWidget page;
    QCOMPARE(page.layout()->contentsMargins(), QMargins(0, 5, 0, 0));
    ChatKnowledgeBaseTabWidget* tabs = page.tabWidget();
    QVERIFY(qobject_cast<ChatKnowledgeBaseTabBar*>(tabs->tabBar()));
    QCOMPARE(tabs->count(), 2);
    // The order matters beyond this test: pictures() reaches the file tab by its index 1.
    QCOMPARE(tabs->tabText(0), QString("human knowledge"));
    QCOMPARE(tabs->tabText(1), QString("file knowledge"));
    QVERIFY(qobject_cast<ChatKnowledgeBaseHumanView*>(tabs->widget(0)));
    QVERIFY(qobject_cast<ChatKnowledgebaseFileView*>(tabs->widget(1)));
    QCOMPARE(tabs->currentIndex(), 0);
}

// The tab and search texts of a row prove that the language has taken effect before a picture is
// saved under its name.
void KnowledgeScreenshotTest::pictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("humanTab");
    QTest::addColumn<QString>("search");
    // clang-format off
    QTest::newRow("en") << "en" << "human knowledge" << "search knowledgebase";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("人工知识库") << QString::fromUtf8("搜索知识库");
    // clang-format on
}

void KnowledgeScreenshotTest::pictures()
{
    QFETCH(QString, language);
    QFETCH(QString, humanTab);
    QFETCH(QString, search);
    // Set before the widgets are constructed, so they start out with their texts in this language.
    useLanguage(language);
    // The row for the other language has already loaded both kinds. Restarting the ledgers lets
    // this row's new widgets begin with nothing noted as asked.
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).restart();
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Robot).restart();

    ChatKnowledgeBaseWidget page;
    page.resize(1100, 650);
    ChatKnowledgebaseHumanViewSimple quick;
    quick.resize(420, 520);
    ChatKnowledgeBaseRobotView robot;
    robot.resize(900, 520);
    // The three widgets are open together before the entries are sent, because one round of
    // messages has to fill them all.
    page.show();
    quick.show();
    robot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    sendKnowledgeBase();
    sendFiles();

    ChatKnowledgeBaseTabWidget* tabs = page.tabWidget();
    QCOMPARE(tabs->tabText(0), humanTab);
    KnowledgeTree& tree = tabs->humanView()->tree();
    QCOMPARE(tree.searchBox()->placeholderText(), search);
    // The 4 categories and 12 answers from sendKnowledgeBase(); with fewer, the entry clicked next
    // might be missing.
    QCOMPARE(tree.entryCount(), 16);
    clickEntry(tree, "k1a1");
    save(page, "human", language);
    tabs->setCurrentIndex(1);
    // The file list is pictured in a wider and lower window than the tree.
    page.resize(1450, 400);
    save(page, "files", language);

    clickEntry(quick.tree(), "k0a0");
    save(quick, "quickview", language);
    clickEntry(robot.tree(), "rk0a1");
    save(robot, "robot", language);

    ChatKnowledgeBaseAddItemDialog dialog;
    dialog.setHumanKind();
    dialog.showDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    save(dialog, "additem", language);
    dialog.close();
    // The language holds for the whole application, so it is set back for the tests that follow.
    useLanguage("en");
}

void KnowledgeScreenshotTest::libraryPictures_data()
{
    QTest::addColumn<QString>("language");
    // clang-format off
    QTest::newRow("en") << "en";
    QTest::newRow("zh") << "zh";
    // clang-format on
}

void KnowledgeScreenshotTest::libraryPictures()
{
    QFETCH(QString, language);
    useLanguage(language);
    // Only the human kind is restarted, since no robot view is opened here.
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).restart();
    ChatKnowledgeBaseWidget page;
    page.resize(1100, 650);
    ChatCUWWidgets canned;
    canned.resize(340, 600);
    page.show();
    canned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    sendLibrary();
    KnowledgeTree& tree = page.tabWidget()->humanView()->tree();
    // A lower bound, not an exact count: the picture needs a large library, and the library may
    // grow without this test changing.
    QVERIFY(tree.entryCount() >= 3000);
    clickEntry(tree, "1000004");
    save(page, "library", language);
    // Narrows the canned responses to those matching the term, so the second picture shows the
    // filter at work on the full library.
    canned.setFilterText(QString::fromUtf8("支付"));
    QCoreApplication::processEvents();
    save(canned, "canned-library", language);
    useLanguage("en");
}

VELMORA_FAKE_HUB_TEST_MAIN(KnowledgeScreenshotTest)
#include "KnowledgeScreenshotTest.moc"
