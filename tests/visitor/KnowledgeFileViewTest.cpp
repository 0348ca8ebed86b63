// The "file knowledge" tab over the hub's fake connection, with uploads posted to the
// back-office stand-in: rows once per id, each row's buttons acting on its own file after
// sorting, the refused suffixes in any letter case, every added file with the name and size of
// its own upload, a failed upload or a refused registration adding nothing, one upload at a
// time, deleting after the question and only on the server's confirmation, the role gating.
#include "support/KnowledgeFixtures.h"

#include "BackOfficeStandIn.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"
#include "visitor/ChatKnowledgebaseFileView.h"
#include "visitor/KnowledgeRequests.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace knowledgetest;

namespace {

// Sends one query result per file without a request having been made. Each list holds id, name,
// size and url in that order. The result is true once as many application signals as files were
// seen, repeated ids included.
bool deliverFiles(const QList<QStringList>& files)
{
    QSignalSpy listed(&app(), &SingleApplication::signalKnowledgeFileQuery);
    for (const QStringList& f : files)
        server().send(workgroupResult("<knowledgefile-query xmlns='" + std::string(kWorkgroupNs) + "' id='" +
                                      attr(f.at(0)) + "' filename='" + attr(f.at(1)) + "' filebytes='" + attr(f.at(2)) +
                                      "' url='" + attr(f.at(3)) + "'/>"));
    return arrived(listed, files.size());
}

// The cells' texts as they read (a file name shows inside isolates).
QStringList column(const QTableWidget& table, int column)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << withoutIsolates(table.item(row, column)->text());
    return texts;
}

// The buttons sit together in one widget in column 4: 0 copies the url, 1 downloads, 2 deletes.
// value() gives a null pointer for an index out of range.
QPushButton* rowButton(const QTableWidget& table, int row, int which)
{
    const QList<QPushButton*> buttons = table.cellWidget(row, 4)->findChildren<QPushButton*>();
    return buttons.value(which);
}

} // namespace

class KnowledgeFileViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsOncePerId();
    void rowButtonsFollowSorting();
    void uploadDialog();
    void suffixes_data();
    void suffixes();
    void eachAddCarriesItsOwnUpload();
    void oneUploadAtATime();
    void failedUploadAddsNothing();
    void refusedRegistrationAddsNothing();
    void deleteAsksAndWaitsForTheServer();
    void refreshAsksAgain();
    void roles_data();
    void roles();

private:
    QString makeFile(const QString& name, const QByteArray& content);

    // Its list of received requests keeps growing over the tests, so they compare against a count
    // taken beforehand instead of a fixed number.
    backoffice::BackOfficeStandIn m_office;
    // Holds the files to upload and is removed with them when the test object is destroyed.
    QTemporaryDir m_files;
    ChatKnowledgebaseFileView* m_view = nullptr;
    // Belongs to m_view and is valid only as long as that view exists.
    QTableWidget* m_table = nullptr;
};

void KnowledgeFileViewTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(stayLoggedIn());
    QVERIFY(m_office.start());
    m_office.setUploadEndpoint("/upload");
    QVERIFY(writeConfigValue("./user.ini", "uploadfileurl", QString::fromStdString(m_office.baseUrl()) + "/upload"));
}

// Runs before every test and every data row, so each starts with an empty table.
void KnowledgeFileViewTest::init()
{
    m_view = new ChatKnowledgebaseFileView;
    m_table = m_view->findChild<QTableWidget*>();
    QVERIFY(m_table);
}

void KnowledgeFileViewTest::cleanup()
{
    // Every change a test asked for has had its answer: the next answer belongs to the next test.
    QCOMPARE(KnowledgeRequests::instance().waitingCount(), 0);
    takeMessageBoxes();
    // Deleting the view takes its table and row buttons along, and no old view is left to react to
    // the next test's answers.
    delete m_view;
    m_view = nullptr;
    server().resetAnswers();
}

// The QFile closes at the end of the function, so the content is completely written before the
// caller can upload it. An existing file of the same name is overwritten.
QString KnowledgeFileViewTest::makeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

void KnowledgeFileViewTest::rowsOncePerId()
{
    // The third entry repeats id 3 with another name, size and url. The first one received stays:
    // the row still reads terms.pdf and 20480.
    QVERIFY(deliverFiles({{"3", "terms.pdf", "20480", "http://files.test/terms.pdf"},
                          {"7", QString::fromUtf8("价格表.xls"), "512", "http://files.test/p.xls"},
                          {"3", "other.pdf", "1", "http://files.test/other.pdf"}}));
    QCOMPARE(m_table->rowCount(), 2);
    // Sorted by the ID column, descending.
    QCOMPARE(column(*m_table, 0), (QStringList{"7", "3"}));
    QCOMPARE(column(*m_table, 1), (QStringList{QString::fromUtf8("价格表.xls"), "terms.pdf"}));
    QCOMPARE(column(*m_table, 2), (QStringList{"512", "20480"}));
    QCOMPARE(column(*m_table, 3), (QStringList{"http://files.test/p.xls", "http://files.test/terms.pdf"}));
    QCOMPARE(m_table->rowHeight(0), 40);
    QCOMPARE(rowButton(*m_table, 0, 0)->text(), QString("copy url"));
    QCOMPARE(rowButton(*m_table, 0, 1)->text(), QString("download"));
    QCOMPARE(rowButton(*m_table, 0, 2)->text(), QString("delete"));
    QCOMPARE(m_table->horizontalHeaderItem(3)->text(), QString("url"));
}

// A button tied to the row number it was created with would act on the wrong file once the table
// is sorted.
void KnowledgeFileViewTest::rowButtonsFollowSorting()
{
    QVERIFY(deliverFiles({{"1", "c.pdf", "10", "http://files.test/c"},
                          {"2", "a.pdf", "30", "http://files.test/a"},
                          {"3", "b.pdf", "20", "http://files.test/b"}}));
    // The files arrive with ids 1, 2, 3; by name the rows then hold ids 2, 3, 1, so no button is
    // left at its old place by accident.
    m_table->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(column(*m_table, 1), (QStringList{"a.pdf", "b.pdf", "c.pdf"}));
    for (int row = 0; row < 3; ++row) {
        rowButton(*m_table, row, 0)->click();
        QCOMPARE(QApplication::clipboard()->text(), m_table->item(row, 3)->text());
        // Taken in every round, so that the list holds just the box of this click.
        QCOMPARE(takeMessageBoxes(), QStringList{QString::fromUtf8("提示|复制成功")});
    }
    // The delete button of the row shown first asks about that row's file.
    const std::size_t from = mark();
    // The first row now shows a.pdf, whose id is 2, and that is the id the request must name.
    rowButton(*m_table, 0, 2)->click();
    QVERIFY(answerBox(QMessageBox::Ok));
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgefile-delete xmlns='NS' id='2'/>")});
    QSignalSpy deleted(&app(), &SingleApplication::signalKnowledgeFileDelete);
    QVERIFY(confirm("knowledgefile-delete", "id='2'", "id='2'"));
    QCOMPARE(column(*m_table, 1), (QStringList{"b.pdf", "c.pdf"}));
}

void KnowledgeFileViewTest::uploadDialog()
{
    // The view's first button opens the upload dialog and the second one refreshes; other tests
    // rely on the same order.
    m_view->findChildren<QPushButton*>().at(0)->click();
    QFileDialog* dialog = m_view->findChild<QFileDialog*>();
    QVERIFY(dialog);
    // The dialog must be open once click() has returned, so it cannot be one that blocks until it
    // is closed.
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Please Select File file"));
    QCOMPARE(dialog->nameFilters(), QStringList{"File Format (*.*)"});
    dialog->reject();
}

// Only the part after the last dot counts, compared as a whole and without regard to case:
// lib.tar.h gives h and is refused, main.cpp.txt gives txt and passes, and phpx is not php.
void KnowledgeFileViewTest::suffixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // clang-format off
    QTest::newRow("php") << "page.php" << false;
    QTest::newRow("PHP in capitals") << "page.PHP" << false;
    QTest::newRow("Exe mixed case") << "setup.Exe" << false;
    QTest::newRow("h after several dots") << "lib.tar.h" << false;
    QTest::newRow("cpp") << "main.cpp" << false;
    QTest::newRow("cpp before the last dot") << "main.cpp.txt" << true;
    QTest::newRow("a longer suffix") << "page.phpx" << true;
    QTest::newRow("no dot") << "README" << true;
    QTest::newRow("Chinese name") << QString::fromUtf8("说明.txt") << true;
    // clang-format on
}

void KnowledgeFileViewTest::suffixes()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    const std::size_t posts = m_office.requests().size();
    m_view->uploadFile(makeFile(name, "abc"));
    if (!accepted) {
        QCOMPARE(takeMessageBoxes(), QStringList{"promotion|the type of file not allowed"});
        QVERIFY(!m_view->isUploading());
        // No reply marks an upload that is not made: the pause can only miss a late one, never fail.
        QTest::qWait(50);
        QCOMPARE(m_office.requests().size(), posts);
        return;
    }
    // The registration goes out only after the upload, so waiting for it also shows that the
    // upload succeeded.
    QVERIFY(!server().waitForSent("filename='" + attr(name) + "'").empty());
    QTRY_VERIFY(!m_view->isUploading());
    const std::vector<backoffice::HttpRequest> requests = m_office.requests();
    // One accepted file makes exactly one post.
    QCOMPARE(requests.size(), posts + 1);
    QCOMPARE(requests.back().method, std::string("POST"));
    QCOMPARE(requests.back().uploads.size(), std::size_t(1));
    QCOMPARE(requests.back().uploads.front().field, std::string("uploadedfile"));
    QCOMPARE(requests.back().uploads.front().fileName, name.toStdString());
    QCOMPARE(requests.back().uploads.front().content, std::string("abc"));
    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeFileAdd);
    // Answering the registration makes the row appear and also leaves no request waiting for
    // cleanup to complain about.
    QVERIFY(confirm("knowledgefile-add", "filename='" + attr(name) + "'", "id='s1'"));
    QCOMPARE(column(*m_table, 1), QStringList{name});
}

// Both registrations are left unanswered until both uploads are done, so name, size and url have
// to be kept per request.
void KnowledgeFileViewTest::eachAddCarriesItsOwnUpload()
{
    const std::size_t from = mark();
    m_view->uploadFile(makeFile("first.txt", "12345"));
    // The starting mark keeps an earlier request that names the same file from being found
    // instead.
    const std::string firstAdd = server().waitForSent("filename='first.txt'", 5000, from);
    QVERIFY(!firstAdd.empty());
    QTRY_VERIFY(!m_view->isUploading());
    m_view->uploadFile(makeFile(QString::fromUtf8("第二.txt"), "1234567"));
    // The second file is recognised by its size, the 7 bytes of "1234567".
    QVERIFY(!server().waitForSent("filebytes='7'", 5000, from).empty());
    QTRY_VERIFY(!m_view->isUploading());

    const QStringList adds = requestsSince(from);
    QCOMPARE(adds.size(), 2);
    const QString firstUrl = QString::fromStdString(hubtesting::FakeServer::attribute(adds.at(0).toStdString(), "url"));
    const QString secondUrl =
        QString::fromStdString(hubtesting::FakeServer::attribute(adds.at(1).toStdString(), "url"));
    QVERIFY(firstUrl.startsWith(QString::fromStdString(m_office.baseUrl())));
    QVERIFY(firstUrl != secondUrl);
    QCOMPARE(adds.at(0),
             ns("<knowledgefile-add xmlns='NS' filename='first.txt' filebytes='5' url='%1'/>").arg(firstUrl));
    QCOMPARE(adds.at(1),
             ns(QString::fromUtf8("<knowledgefile-add xmlns='NS' filename='第二.txt' filebytes='7' url='%1'/>"))
                 .arg(secondUrl));

    // The confirmations come in order, each for its own upload.
    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeFileAdd);
    // The confirmation brings nothing but the id; name, size and url of the new row come from the
    // upload it belongs to.
    QVERIFY(confirm("knowledgefile-add", "filename='first.txt'", "id='41'"));
    QVERIFY(confirm("knowledgefile-add", "filebytes='7'", "id='42'"));
    QCOMPARE(column(*m_table, 0), (QStringList{"42", "41"}));
    QCOMPARE(column(*m_table, 1), (QStringList{QString::fromUtf8("第二.txt"), "first.txt"}));
    QCOMPARE(column(*m_table, 2), (QStringList{"7", "5"}));
    QCOMPARE(column(*m_table, 3), (QStringList{secondUrl, firstUrl}));
    // A confirmation nobody waits for adds nothing.
    QVERIFY(deliver(confirmation("knowledgefile-add", "id='43'"), added));
    QCOMPARE(m_table->rowCount(), 2);
}

void KnowledgeFileViewTest::oneUploadAtATime()
{
    m_office.setUploadEndpoint("/slow");
    // The view already exists here, so the new address takes effect only because it is read when
    // an upload starts.
    QVERIFY(writeConfigValue("./user.ini", "uploadfileurl", QString::fromStdString(m_office.baseUrl()) + "/slow"));
    QPushButton* upload = m_view->findChildren<QPushButton*>().at(0);
    const std::size_t posts = m_office.requests().size();
    // 4 MiB, so that the upload is still running when the second one is tried.
    m_view->uploadFile(makeFile("big.bin", QByteArray(4 * 1024 * 1024, 'x')));
    QVERIFY(m_view->isUploading());
    QVERIFY(!upload->isEnabled());
    m_view->uploadFile(makeFile("second.bin", "x")); // while the first runs: not started
    // Given more than the usual five seconds of QTRY_VERIFY because of the size of the file.
    QTRY_VERIFY_WITH_TIMEOUT(!m_view->isUploading(), 10000);
    QVERIFY(upload->isEnabled());
    // One post in all: the second file was dropped, not queued for later.
    QCOMPARE(m_office.requests().size(), posts + 1);
    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeFileAdd);
    QVERIFY(confirm("knowledgefile-add", "filename='big.bin'", "id='b1'"));
    QCOMPARE(column(*m_table, 1), QStringList{"big.bin"});
    QVERIFY(writeConfigValue("./user.ini", "uploadfileurl", QString::fromStdString(m_office.baseUrl()) + "/upload"));
}

void KnowledgeFileViewTest::failedUploadAddsNothing()
{
    m_office.setUploadFailure("/failing", 500, "server error");
    QVERIFY(writeConfigValue("./user.ini", "uploadfileurl", QString::fromStdString(m_office.baseUrl()) + "/failing"));
    const std::size_t from = mark();
    m_view->uploadFile(makeFile("lost.txt", "abc"));
    QTRY_VERIFY(!m_view->isUploading());
    const QStringList boxes = takeMessageBoxes();
    QCOMPARE(boxes.size(), 1);
    // Only the box title is compared, as the text after the bar describes the failed transfer.
    QVERIFY(boxes.first().startsWith("send File error|"));
    // A file that did not arrive must not be registered with the workgroup server.
    QCOMPARE(requestsSince(from), QStringList());
    QCOMPARE(m_table->rowCount(), 0);
    QVERIFY(writeConfigValue("./user.ini", "uploadfileurl", QString::fromStdString(m_office.baseUrl()) + "/upload"));
}

// Here the upload itself succeeds and only the second step fails, so the message names the file
// and says that it was uploaded.
void KnowledgeFileViewTest::refusedRegistrationAddsNothing()
{
    // The registration is sent on its own as soon as the upload ends, so the refusal has to be
    // arranged before the upload starts.
    refuseNext("knowledgefile-add", "not-allowed");
    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    m_view->uploadFile(makeFile("refused.txt", "abc"));
    QVERIFY(arrived(errors, 1));
    QCOMPARE(takeMessageBoxes(),
             QStringList{"send File error|refused.txt was uploaded but not added to the knowledge base: the server "
                         "refused it (StanzaErrorNotAllowed)"});
    QCOMPARE(m_table->rowCount(), 0);
}

// Goes through the three outcomes of a deletion: cancelled, confirmed and refused.
void KnowledgeFileViewTest::deleteAsksAndWaitsForTheServer()
{
    QVERIFY(deliverFiles({{"5", "keep.pdf", "1", "http://files.test/keep"}}));
    std::size_t from = mark();
    rowButton(*m_table, 0, 2)->click();
    QVERIFY(messageBox("are you sure to delete this item ?"));
    QVERIFY(answerBox(QMessageBox::Cancel));
    // Cancelling the question sends nothing, so no answer is outstanding afterwards.
    QCOMPARE(requestsSince(from), QStringList());

    from = mark();
    rowButton(*m_table, 0, 2)->click();
    QVERIFY(answerBox(QMessageBox::Ok));
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgefile-delete xmlns='NS' id='5'/>")});
    QCOMPARE(m_table->rowCount(), 1); // until the server confirms
    QSignalSpy deleted(&app(), &SingleApplication::signalKnowledgeFileDelete);
    QVERIFY(confirm("knowledgefile-delete", "id='5'", "id='5'"));
    QCOMPARE(m_table->rowCount(), 0);

    // A refused deletion keeps the row and says so.
    QVERIFY(deliverFiles({{"6", "stays.pdf", "1", "http://files.test/stays"}}));
    refuseNext("knowledgefile-delete", "item-not-found");
    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    rowButton(*m_table, 0, 2)->click();
    QVERIFY(answerBox(QMessageBox::Ok));
    QVERIFY(arrived(errors, 1));
    QCOMPARE(takeMessageBoxes(),
             QStringList{"promotion|the file was not deleted: the server refused it (StanzaErrorItemNotFound)"});
    // The row was never taken away in advance, so a refusal has nothing to restore.
    QCOMPARE(m_table->rowCount(), 1);
}

void KnowledgeFileViewTest::refreshAsksAgain()
{
    QVERIFY(deliverFiles({{"8", "x.pdf", "1", "http://files.test/x"}}));
    const std::size_t from = mark();
    m_view->findChildren<QPushButton*>().at(1)->click();
    // The rows go at once with the click, before any answer has come.
    QCOMPARE(m_table->rowCount(), 0);
    QCOMPARE(requestsSince(from), QStringList{ns("<knowledgefile-query xmlns='NS'/>")});
    // The same id must be accepted again: clearing the table also has to forget which ids were
    // already shown, or the row would be dropped as a repeat.
    QVERIFY(deliverFiles({{"8", "x.pdf", "1", "http://files.test/x"}}));
    QCOMPARE(m_table->rowCount(), 1);
}

void KnowledgeFileViewTest::roles_data()
{
    // The name has to match the column fetched in roles.
    addRoleRows("upload");
}

void KnowledgeFileViewTest::roles()
{
    QFETCH(QString, role);
    QFETCH(bool, upload);
    emit app().signalRoleType(role);
    const QList<QPushButton*> buttons = m_view->findChildren<QPushButton*>();
    QCOMPARE(buttons.at(0)->isEnabled(), upload);
    QVERIFY(buttons.at(1)->isEnabled()); // refresh
    // In debug mode an announcement changes nothing.
    QVERIFY(writeConfigValue("./user.ini", "isdebug", "true"));
    // Announces the role opposite to the row's expectation: "0" where uploading is allowed, "1"
    // where it is not. If debug mode did not hold it back, the button would flip.
    emit app().signalRoleType(upload ? "0" : "1");
    QCOMPARE(buttons.at(0)->isEnabled(), upload);
    // Switched off before the last announcement, which would otherwise be ignored as well.
    QVERIFY(writeConfigValue("./user.ini", "isdebug", "false"));
    emit app().signalRoleType("1");
}

VELMORA_FAKE_HUB_TEST_MAIN(KnowledgeFileViewTest)
#include "KnowledgeFileViewTest.moc"
