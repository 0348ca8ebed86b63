// The "human knowledge" tab over the hub's fake connection: the role table, adding below the
// selected entry (asking for a selection first), the delete rules with the server's
// confirmation, the edit tabs (text and tool tip a title's plain one-line form), a saved edit
// changing its row, the template download and the template upload to the back-office stand-in
// (suffixes, the encoded query, a failed upload showing only its error, a finished one reloading
// the tree), progress balloons at most once a second.
#include "support/KnowledgeFixtures.h"

#include "BackOfficeStandIn.h"
#include "MediaTestParts.h"
#include "composer/Downloader.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"
#include "visitor/ChatKnowledgeBaseAddChildCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseHumanView.h"
#include "visitor/ChatKnowledgeBaseTreeView.h"
#include "visitor/ChatKnowledgebaseEditView.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/KnowledgeTree.h"
#include "visitor/UploadProgressThrottle.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace knowledgetest;

namespace {

// Borrowed, not owned: main() fills it before handing the parts over to the test run, so nothing
// in this file may delete it.
MediaTestParts* g_parts = nullptr;

// Compares the visible text exactly and returns the first match, or null when no button carries
// it. Callers use the result without checking, so the text has to be the one shown in the language
// in use.
QPushButton* button(QWidget& widget, const QString& text)
{
    for (QPushButton* b : widget.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Returns the balloon calls recorded since the list was last cleared. init() clears it for a test,
// so a comparison with a one-element list also proves that no second balloon came.
QStringList balloons()
{
    return g_parts->callsStartingWith("balloon");
}

} // namespace

class KnowledgeHumanViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roles_data();
    void roles();
    void addChildAsksForASelection();
    void addedChildGoesBelowItsParent();
    void deleteRules();
    void editTabs();
    void savedEditChangesTheRow();
    void templateDownload();
    void templateSuffixes_data();
    void templateSuffixes();
    void templateUploadReloads();
    void failedTemplateUploadShowsOnlyItsError();
    void progressThrottled();

private:
    void growSample();
    void click(const QString& id);
    QString makeFile(const QString& name);

    // Started once and shared by the tests, so its list of requests keeps growing. A test that
    // counts requests takes the size first and compares with that.
    backoffice::BackOfficeStandIn m_office;
    QTemporaryDir m_files;
    // Made anew in init() and deleted in cleanup(), also between the rows of a data-driven test,
    // so selection, tabs and tree rows do not carry over.
    ChatKnowledgeBaseHumanView* m_view = nullptr;
};

void KnowledgeHumanViewTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(stayLoggedIn());
    QVERIFY(m_office.start());
    m_office.setUploadEndpoint("/knowledge/upload", [](const backoffice::Upload&) { return std::string("ok"); });
    // The address already has a query of its own. That lets templateSuffixes() check that the
    // workgroup and agent names are joined to it with "&" instead of starting a second "?".
    QVERIFY(writeConfigValue("./user.ini", "uploadknowledgefileurl",
                             QString::fromStdString(m_office.baseUrl()) + "/knowledge/upload?kind=tpl"));
}

void KnowledgeHumanViewTest::init()
{
    // The ledger is reached through a static call and outlives the view. It is restarted before
    // the new view exists, so queries noted for an earlier view do not count for this one.
    KnowledgeQueryLedger::of(KnowledgeQueryLedger::Kind::Human).restart();
    g_parts->calls.clear();
    m_view = new ChatKnowledgeBaseHumanView;
    m_view->resize(1000, 600);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void KnowledgeHumanViewTest::cleanup()
{
    // Checked before anything is reset: a test has to see its requests answered or refused, or the
    // one still waiting shows up here.
    QCOMPARE(KnowledgeRequests::instance().waitingCount(), 0);
    // Empties the recorded message boxes, so a box that a test did not look at is not taken for
    // one of the next test's.
    takeMessageBoxes();
    delete m_view;
    server().resetAnswers();
    // roles() ends with role "0", which disables the changing buttons. Role "1" is announced again
    // so that the tests that click those buttons do not depend on running before it.
    emit app().signalRoleType("1");
}

// Builds the tree most tests start from: 1 (Billing) with child 2 (Refunds), and 3 (Shipping)
// without children, written "1(2),3" by shape(). Entry 1 is the one that can't be deleted; 2 and 3
// can.
void KnowledgeHumanViewTest::growSample()
{
    // The spy has to exist before the first send, since it counts only signals emitted after it
    // was made.
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    server().send(humanEntry("0", "1", "Billing", "bills"));
    server().send(humanEntry("1", "2", "Refunds", "how to refund", "<p>how to refund</p>"));
    server().send(humanEntry("0", "3", "Shipping", "parcels", "<p>parcels</p>"));
    QVERIFY(arrived(results, 3));
    // The query results have arrived by now, but the rows are read only after the trees have had
    // time to take them in.
    letTreesGrow();
}

// Selects an entry with a real mouse click, so whatever the view hangs on a selection, such as
// opening an edit tab, happens too. The entry must be in the tree, because the found item is used
// unchecked.
void KnowledgeHumanViewTest::click(const QString& id)
{
    KnowledgeTree& tree = m_view->tree();
    // The view shows the filtering proxy while the tree hands out items of the source model.
    // Without the mapping, visualRect() would get an index of a foreign model and the click would
    // miss the row.
    const QModelIndex index = tree.proxy()->mapFromSource(tree.item(id)->index());
    QTest::mouseClick(tree.view()->viewport(), Qt::LeftButton, {}, tree.view()->visualRect(index).center());
}

// Writes a small file under the wanted name and returns its full path. The content is the same
// whatever the suffix, so the upload tests differ by name alone. The local QFile closes on return,
// which flushes the bytes before the view reads them.
QString KnowledgeHumanViewTest::makeFile(const QString& name)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("sheet");
    return path;
}

void KnowledgeHumanViewTest::roles_data()
{
    addRoleRows("changes");
}

// Ties the five changing buttons to the role, while refresh and the template download stay enabled
// for every row.
void KnowledgeHumanViewTest::roles()
{
    QFETCH(QString, role);
    QFETCH(bool, changes);
    emit app().signalRoleType(role);
    // The button text doubles as the failure message, so a failing row tells which button was
    // wrong.
    for (const char* text : {"add category", "add childcategory", "add knowledge item", "delete", "上传模板"})
        QVERIFY2(button(*m_view, text)->isEnabled() == changes, text);
    QVERIFY(button(*m_view, "refresh")->isEnabled());
    QVERIFY(button(*m_view, "下载模板")->isEnabled());
    // A role without rights takes the rights back.
    emit app().signalRoleType("0");
    QVERIFY(!button(*m_view, "add category")->isEnabled());
}

void KnowledgeHumanViewTest::addChildAsksForASelection()
{
    growSample();
    button(*m_view, "add childcategory")->click();
    QCOMPARE(balloons(), QStringList{"balloon Information|promotion|please select at least one category|1000"});
    // Found although it was never shown: the view keeps the dialog as a hidden child, so its
    // visibility is what has to be checked, not its existence.
    auto* dialog = m_view->findChild<ChatKnowledgeBaseAddChildCategoryDialog*>();
    QVERIFY(!dialog->isVisible());
    click("1");
    button(*m_view, "add childcategory")->click();
    QVERIFY(dialog->isVisible());
    // The dialog takes its parent id from the selection at the moment it opens.
    QCOMPARE(dialog->parentId(), QString("1"));
    dialog->close();
    // After a refresh nothing is selected any more.
    button(*m_view, "refresh")->click();
    // Drops the earlier balloon, so the comparison below sees only the one caused by the next
    // click.
    g_parts->calls.clear();
    button(*m_view, "add knowledge item")->click();
    QCOMPARE(balloons(), QStringList{"balloon Information|promotion|please select at least one category|1000"});
}

// Covers the time between saving and the server's confirmation: the parent is the one chosen when
// the dialog opened, whatever is selected later.
void KnowledgeHumanViewTest::addedChildGoesBelowItsParent()
{
    growSample();
    click("3");
    button(*m_view, "add childcategory")->click();
    auto* dialog = m_view->findChild<ChatKnowledgeBaseAddChildCategoryDialog*>();
    dialog->findChild<QLineEdit*>()->setText("Abroad");
    dialog->findChild<QTextEdit*>()->setPlainText("outside the country");
    // Taken right before the click, so the requests counted afterwards are those of this save
    // alone.
    const std::size_t from = mark();
    button(*dialog, "save")->click();
    const QStringList sent = requestsSince(from);
    QCOMPARE(sent.size(), 1);
    // Only the start is compared, because the html attribute holds the markup the rich text box
    // generates around the typed text.
    QVERIFY(sent.first().startsWith(
        ns("<knowledgehuman-add xmlns='NS' parentid='3' title='Abroad' content='outside the country' html='")));
    // Another entry is selected meanwhile: the new one still goes below the one it was added to.
    click("1");
    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeHumanAdded);
    // The request carried no id for the new entry. The confirmation brings it, here 30, and the
    // row is created with it.
    QVERIFY(confirm("knowledgehuman-add", "title='Abroad'", "id='30'"));
    // In this notation children stand in parentheses after their parent: 30 is below 3 and not
    // below 1, though 1 is selected now.
    QCOMPARE(shape(*m_view->tree().model()), QString("1(2),3(30)"));
    QVERIFY(
        m_view->tree().view()->isExpanded(m_view->tree().proxy()->mapFromSource(m_view->tree().item("3")->index())));
    // It is indexed at once: a query answer for it adds nothing, and it can be selected.
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    QVERIFY(deliver(humanEntry("3", "30", "Abroad", "outside the country"), results));
    letTreesGrow();
    QCOMPARE(shape(*m_view->tree().model()), QString("1(2),3(30)"));
    // Clicking works only if the row is visible, which it is because its parent was expanded.
    click("30");
    QCOMPARE(m_view->currentItem()->id(), QString("30"));
}

// Walks through the three outcomes in turn: stopped in the view, confirmed by the server, refused
// by the server. Each part works on the tree the one before it left behind.
void KnowledgeHumanViewTest::deleteRules()
{
    growSample();
    click("1");
    std::size_t from = mark();
    button(*m_view, "delete")->click();
    QCOMPARE(takeMessageBoxes(), QStringList{"promotion|please remove child items first"});
    // The child rule is applied before anything is sent, so the server never hears of this
    // attempt.
    QCOMPARE(requestsSince(from), QStringList());

    click("2");
    from = mark();
    button(*m_view, "delete")->click();
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgehuman-delete xmlns='NS' id='2'/>")});
    QCOMPARE(shape(*m_view->tree().model()), QString("1(2),3")); // until the server confirms
    QSignalSpy deleted(&app(), &SingleApplication::signalKnowledgeHumanDeleted);
    QVERIFY(confirm("knowledgehuman-delete", "id='2'", "id='2'"));
    QCOMPARE(shape(*m_view->tree().model()), QString("1,3"));
    // The deleted entry was the selected one. The view must not go on pointing at an item that is
    // gone.
    QVERIFY(!m_view->currentItem());

    // Refused: the row stays and the agent is told.
    click("3");
    // Set up before the click, because the refusal has to be ready when the delete request
    // arrives.
    refuseNext("knowledgehuman-delete", "not-allowed");
    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    button(*m_view, "delete")->click();
    QVERIFY(arrived(errors, 1));
    QCOMPARE(takeMessageBoxes(),
             QStringList{"promotion|the entry was not deleted: the server refused it (StanzaErrorNotAllowed)"});
    QCOMPARE(shape(*m_view->tree().model()), QString("1,3"));
}

// The first entry clicked takes over the tab that is there from the start; another entry gets a
// tab of its own. Clicking an entry that already has one only switches to it. So 2, 3 and 4 end up
// at indexes 0, 1 and 2.
void KnowledgeHumanViewTest::editTabs()
{
    growSample();
    // A title as the server may send it: markup and a paragraph break.
    const QString marked = QStringLiteral("<b>Customs</b>\u2029<i>abroad</i>");
    QSignalSpy results(&app(), &SingleApplication::signalKnowledgeHumanQueryResults);
    server().send(humanEntry("0", "4", marked, "duties"));
    QVERIFY(arrived(results, 1));
    letTreesGrow();
    QTabWidget* tabs = m_view->editTabs();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QString("edit/view knowledgebase"));
    click("2");
    QCOMPARE(tabs->count(), 1);
    // The expected text goes through the same helper as the tab's, so this checks that the title
    // is passed through it, not what the helper makes of it.
    QCOMPARE(tabs->tabText(0), outsideText("Refunds"));
    QCOMPARE(tabs->tabToolTip(0), plainToolTip("Refunds"));
    QCOMPARE(qobject_cast<ChatKnowledgebaseEditView*>(tabs->widget(0))->knowledgeId(), QString("2"));
    click("3");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), outsideText("Shipping"));
    QCOMPARE(tabs->tabToolTip(1), plainToolTip("Shipping"));
    QCOMPARE(tabs->currentIndex(), 1);
    // A tab's text and tool tip show a title as plain text on one line: its markup as it is.
    click("4");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), outsideText(marked));
    QCOMPARE(tabs->tabToolTip(2), plainToolTip(marked));
    QVERIFY(!tabs->tabToolTip(2).contains(QLatin1String("<b>")));
    QVERIFY(!tabs->tabToolTip(2).contains(QChar(0x2029)));
    // The signal is emitted directly, which spares looking for the close button's position on the
    // tab bar.
    emit tabs->tabCloseRequested(2);
    QCOMPARE(tabs->count(), 2);
    // Entry 2 still has its tab, so this click changes the current index and leaves the count at
    // two.
    click("2");
    QCOMPARE(tabs->currentIndex(), 0);
    emit tabs->tabCloseRequested(0); // the first tab stays
    QCOMPARE(tabs->count(), 2);
    emit tabs->tabCloseRequested(1);
    QCOMPARE(tabs->count(), 1);
    // Closing forgot entry 3, so clicking it again opens a new tab instead of looking for the old
    // one.
    click("3");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
}

// Follows an edited title from the form to the row: nothing changes in the tree on saving, only on
// the server's confirmation.
void KnowledgeHumanViewTest::savedEditChangesTheRow()
{
    growSample();
    click("3");
    auto* edit = qobject_cast<ChatKnowledgebaseEditView*>(m_view->editTabs()->widget(0));
    // The first text box of the edit form holds the title. The content box is left alone, which is
    // why the row's content stays "parcels".
    edit->findChild<QTextEdit*>()->setPlainText("Delivery");
    button(*edit, "保存")->click();
    QCOMPARE(m_view->tree().item("3")->title(), QString("Shipping"));
    QSignalSpy updated(&app(), &SingleApplication::signalKnowledgeHumanUpdated);
    QVERIFY(confirm("knowledgehuman-update", "id='3'", "id='3'"));
    QCOMPARE(m_view->tree().item("3")->title(), QString("Delivery"));
    // text() is the title directly followed by the content: "Delivery" and "parcels" give
    // "Deliveryparcels".
    QCOMPARE(m_view->tree().item("3")->text(), QString("Deliveryparcels"));
    // The open tab keeps the title it was opened with.
    QCOMPARE(m_view->editTabs()->tabText(0), outsideText("Shipping"));
}

void KnowledgeHumanViewTest::templateDownload()
{
    m_office.setPage("/knowledge/template.xls", "template");
    // Written after init() has made the view, so the test also shows that the address is read when
    // the button is clicked.
    QVERIFY(writeConfigValue("./user.ini", "downloadknowledgeurl",
                             QString::fromStdString(m_office.baseUrl()) + "/knowledge/template.xls"));
    button(*m_view, "下载模板")->click();
    // The hub's downloader asks where to save the file it was given.
    QFileDialog* save = nullptr;
    // The dialog comes up only once the event loop has run, so the check polls until it exists.
    QTRY_VERIFY((save = g_parts->downloader()->findChild<QFileDialog*>()) != nullptr);
    QCOMPARE(save->windowTitle(), QString("Save File"));
    // Rejected so that no dialog stays open when the test ends.
    save->reject();
}

// The suffix check is case-sensitive: "sheet.xls" passes and "data.XLS" does not.
void KnowledgeHumanViewTest::templateSuffixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // clang-format off
    QTest::newRow("xls") << "sheet.xls" << true;
    QTest::newRow("xlsx") << "sheet.xlsx" << true;
    QTest::newRow("XLS in capitals") << "data.XLS" << false;
    QTest::newRow("csv") << "data.csv" << false;
    // clang-format on
}

void KnowledgeHumanViewTest::templateSuffixes()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // Earlier rows and tests have left requests in the shared list, so one upload is recognised by
    // the count going up by one.
    const std::size_t posts = m_office.requests().size();
    m_view->uploadTemplate(makeFile(name));
    if (!accepted) {
        QCOMPARE(takeMessageBoxes(), QStringList{QString::fromUtf8("promotion|只允许xls文件类型")});
        QVERIFY(!m_view->isUploading());
        return;
    }
    // The upload goes on after the call returns, and the button stays disabled meanwhile, so a
    // second upload can't be started from it.
    QVERIFY(m_view->isUploading());
    QVERIFY(!button(*m_view, "上传模板")->isEnabled());
    QTRY_VERIFY(!m_view->isUploading());
    QCOMPARE(m_office.requests().size(), posts + 1);
    const backoffice::HttpRequest post = m_office.requests().back();
    QCOMPARE(post.path, std::string("/knowledge/upload"));
    // The part before the first "&" comes from the configured address; the workgroup and agent
    // names are appended to it.
    QCOMPARE(post.query, std::string("kind=tpl&wgname=wg1&agentname=agent1"));
    QCOMPARE(post.uploads.front().fileName, name.toStdString());
    QCOMPARE(takeMessageBoxes(), QStringList{QString::fromUtf8("提示|上传完毕")});
}

// After a finished upload the view drops its entries and asks for the root again. The test never
// answers that query, so the tree stays empty and the count of 0 shows the clearing itself.
void KnowledgeHumanViewTest::templateUploadReloads()
{
    growSample();
    click("1");
    const std::size_t from = mark();
    m_view->uploadTemplate(makeFile("sheet.xls"));
    QTRY_VERIFY(!m_view->isUploading());
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgehuman-query xmlns='NS' parentid='0'/>")});
    QCOMPARE(m_view->tree().entryCount(), 0);
    QVERIFY(!m_view->currentItem());
    QCOMPARE(takeMessageBoxes(), QStringList{QString::fromUtf8("提示|上传完毕")});
}

void KnowledgeHumanViewTest::failedTemplateUploadShowsOnlyItsError()
{
    m_office.setUploadFailure("/knowledge/failing", 500, "no");
    // Replaces the address for this test alone. The file outlives the test, so the usual address
    // is written back at the end.
    QVERIFY(writeConfigValue("./user.ini", "uploadknowledgefileurl",
                             QString::fromStdString(m_office.baseUrl()) + "/knowledge/failing"));
    growSample();
    const std::size_t from = mark();
    m_view->uploadTemplate(makeFile("sheet.xls"));
    QTRY_VERIFY(!m_view->isUploading());
    const QStringList boxes = takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    // Only the heading is compared, as the rest is the network error's own wording.
    QVERIFY(boxes.first().startsWith("send File error|"));
    QCOMPARE(requestsSince(from), QStringList()); // no reload
    // The three sample entries are still there: a failure neither clears the tree nor queries
    // again.
    QCOMPARE(m_view->tree().entryCount(), 3);
    QVERIFY(writeConfigValue("./user.ini", "uploadknowledgefileurl",
                             QString::fromStdString(m_office.baseUrl()) + "/knowledge/upload?kind=tpl"));
}

void KnowledgeHumanViewTest::progressThrottled()
{
    // A hundred reports in a moment: the first and the last are shown.
    for (int i = 1; i <= 100; ++i)
        m_view->slotNetworkUploadProgress(i * 10, 1000);
    QCOMPARE(g_parts->callsStartingWith("balloon Information|" + QString::fromUtf8("上传中")),
             (QStringList{QString::fromUtf8("balloon Information|上传中|1%|1000"),
                          QString::fromUtf8("balloon Information|上传中|100%|1000")}));
    // Reports without a total show nothing.
    UploadProgressThrottle throttle;
    // A report without a total must not use up the first turn either: the report of 1 of 3 right
    // after it is still shown.
    QVERIFY(!throttle.shouldShow(0, 0));
    QVERIFY(throttle.shouldShow(1, 3));
    QVERIFY(!throttle.shouldShow(2, 3));
    // A complete upload is shown however soon it follows, whereas 2 of 3 just before was held
    // back.
    QVERIFY(throttle.shouldShow(3, 3));
    // 1 * 100 / 3 is written with six significant digits, so whole percentages carry no decimals
    // and this one has four.
    QCOMPARE(UploadProgressThrottle::percentText(1, 3), QString("33.3333%"));
}

// Written out by hand because the tests need their own pointer to the parts. It is taken before
// the move, after which the local unique_ptr is empty.
int main(int argc, char** argv)
{
    auto parts = std::make_unique<MediaTestParts>();
    g_parts = parts.get();
    return testkit::runFakeHubTest<KnowledgeHumanViewTest>(argc, argv, std::move(parts));
}

#include "KnowledgeHumanViewTest.moc"
