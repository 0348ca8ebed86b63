// The notice composer over the hub's fake connection, with attachments uploaded to the
// back-office stand-in: what save and send refuse, the literal requests they send, what each
// reply announces, uploads (a file holding the multipart boundary stays whole, a failed
// upload adds no row), rows that share a name, and the modes.
#include "support/NoticeTestKit.h"

#include "collab/ChatNotificationChooseAgentnameDialog.h"
#include "collab/ChatNotificationChooseWorkgroupnameDialog.h"
#include "collab/ChatNotificationDialog.h"
#include "collab/ChatNotificationSendDialog.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace backofficetest;
using namespace qualitytest;
using namespace noticetest;

namespace {

// Every request a test compares in full carries this moment as text, invalidatetime='2030-01-02
// 03:04:05'. The single-digit month, day, hour, minute and second make a missing leading zero show
// up in the comparison.
const QDateTime kExpiry(QDate(2030, 1, 2), QTime(3, 4, 5));

// Builds the literal text of one expected request, with kWg right after the element's name, then a
// blank and the attributes. The attributes are pasted unescaped, so a caller writes &lt; or &amp;
// itself. The three-argument arg() fills all places in one pass, so a percent sign inside an
// attribute is not taken for a place to fill.
QString element(const QString& name, const QString& attributes)
{
    return QStringLiteral("<%1%2 %3/>").arg(name, kWg, attributes);
}

// Sets the three fields that every notice needs and leaves type and receivers as they are, so a
// test chooses those itself. Without the fixed expiry, the literal requests could not be compared.
void fill(ChatNotificationSendDialog& composer, const QString& title, const QString& content)
{
    composer.titleEdit()->setText(title);
    composer.contentEdit()->setPlainText(content);
    composer.invalidTimeEdit()->setDateTime(kExpiry);
}

QStringList rowsOf(const ChatNotificationSendDialog& composer)
{
    QStringList rows;
    for (const NoticeAttachment& a : composer.attachmentTable()->attachments())
        rows << QStringList{a.id, a.filename, a.filebytes, a.url}.join(QLatin1Char('|'));
    return rows;
}

} // namespace

class ChatNotificationSendDialogTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;
    // Removed with its files when the test object is destroyed, so a file handed to uploadFile()
    // stays readable for as long as an upload can run.
    QTemporaryDir m_dir;

    // Creates the parent folders, writes the bytes and returns the full path, or an empty string
    // if opening fails or fewer bytes are taken than given. The QFile goes out of scope on return,
    // which flushes and closes it before the caller starts to upload.
    QString writeFile(const QString& relative, const QByteArray& content)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return path;
    }
    // Waits until no upload runs and then asks for exactly one new row. The idle state alone would
    // not do, since a failed upload also ends there. Calling this for one file after another
    // finishes each upload before the next starts, which fixes the order of the rows.
    bool upload(ChatNotificationSendDialog& composer, const QString& path)
    {
        const int before = composer.attachmentTable()->rowCount();
        composer.uploadFile(path);
        return waitUntil([&] { return composer.runningUploads() == 0; }) &&
            composer.attachmentTable()->rowCount() == before + 1;
    }

private slots:
    void initTestCase()
    {
        useLanguage("en");
        QVERIFY(m_dir.isValid());
        QVERIFY(m_office.start());
        m_office.setUploadEndpoint("/upload/notice");
        // A second address that answers 500 with an HTML body. It stays unused until
        // failedUploadAddsNoRow points the configuration at it.
        m_office.setUploadFailure("/upload/broken", 500, "<html>failed</html>");
        QVERIFY(writeConfigValue(userIniPath(), "uploadfileurl",
                                 QString::fromStdString(m_office.baseUrl()) + "/upload/notice"));
        QVERIFY(logIn());
    }
    // Runs after each test function and each data row, even a failed one. A box left open would
    // otherwise turn up in the next test's openInformationTexts().
    void cleanup() { closeInformationBoxes(); }

    // The title, the size and the hidden, disabled workgroup line are checked on a composer just
    // built, before newNotice(). What follows is the state newNotice() leaves: visible, all three
    // buttons usable and everybody as the receiver.
    void newNoticeMode()
    {
        ChatNotificationSendDialog composer;
        QCOMPARE(composer.dialogTitle(), QString("Send Notif"));
        QCOMPARE(composer.size(), QSize(500, 600));
        QVERIFY(composer.workgroupnamesEdit()->isHidden());
        QVERIFY(!composer.workgroupnamesEdit()->isEnabled());
        composer.newNotice();
        // "-1" is the id of a notice the server has not stored. It is also sent literally as
        // id='-1' in the first save or send, until a reply brings the real id.
        QCOMPARE(composer.noticeId(), QString("-1"));
        QVERIFY(!composer.isUpdate());
        QVERIFY(composer.uploadButton()->isEnabled() && composer.saveButton()->isEnabled() &&
                composer.sendButton()->isEnabled());
        QVERIFY(composer.isVisible());
        QVERIFY(composer.noticeAllRadioButton()->isChecked());
    }

    // An empty box column means that nothing is shown, yet the request must still be held back.
    // The blank rows use a tab, a line break and spaces, so a check for an empty string alone
    // would not pass them.
    void refused_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("receivers");
        QTest::addColumn<QString>("box");
        // clang-format off
        QTest::newRow("blank title") << " \t" << "text" << "all" << "通知内容或标题不能为空";
        QTest::newRow("blank content") << "Title" << "\n  " << "all" << "通知内容或标题不能为空";
        QTest::newRow("group without names: silent") << "Title" << "text" << "group" << "";
        QTest::newRow("agent without names: silent") << "Title" << "text" << "agent" << "";
        // clang-format on
    }

    // Runs every row through both save and send, with the request mark taken afresh for each
    // button. Clicking a receiver radio button without choosing a name afterwards leaves the list
    // of names empty, which is the case the two silent rows need.
    void refused()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, receivers);
        QFETCH(QString, box);
        ChatNotificationSendDialog composer;
        composer.newNotice();
        fill(composer, title, content);
        if (receivers == "group")
            composer.noticeGroupRadioButton()->click();
        if (receivers == "agent")
            composer.noticeAgentRadioButton()->click();
        for (QPushButton* button : {composer.saveButton(), composer.sendButton()}) {
            const std::size_t before = testkit::server().sentCount();
            button->click();
            // That nothing is sent cannot be waited for as a condition, so the test gives a wrong
            // request time to appear before it compares with the empty list.
            settleAnswers();
            QCOMPARE(workgroupRequestsSince(before), QStringList());
            QCOMPARE(openInformationTexts(), box.isEmpty() ? QStringList() : QStringList{box});
            closeInformationBoxes();
        }
    }

    // Sending takes two steps: the notice goes out first, and only the reply with its id lets the
    // attachment message follow. The window closes and signalRefresh comes once, after the reply
    // and not at the click.
    void sendAllAnnouncesNoAttachmentAndCloses()
    {
        ChatNotificationSendDialog composer;
        QSignalSpy refresh(&composer, &ChatNotificationSendDialog::signalRefresh);
        composer.newNotice();
        composer.typeComboBox()->setCurrentIndex(1);
        fill(composer, " <b>Hours</b> ", "Open & late");
        const std::size_t before = testkit::server().sentCount();
        composer.sendButton()->click();
        QVERIFY(waitForRequests(before, 1));
        // Index 1 of the type box becomes type='1'. The title keeps its outer blanks although a
        // title of blanks alone is refused, and the markup characters arrive escaped, so <b> is
        // sent as &lt;b&gt;.
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{element("notice-all",
                                     "id='-1' type='1' title=' &lt;b&gt;Hours&lt;/b&gt; ' "
                                     "content='Open &amp; late' invalidatetime='2030-01-02 03:04:05'")});
        // Another window's reply of another kind changes nothing.
        answer("<notice-save id='99'/>");
        settleAnswers();
        QCOMPARE(composer.noticeId(), QString("-1"));
        // This reply carries the id of the request the composer sent, so it counts, and 42
        // replaces "-1" both in the composer and in the message that follows.
        answerTo(lastRequestId("notice-all"), "<notice-all id='42'/>");
        QVERIFY(waitForRequests(before, 2));
        // Without rows a single message still goes out, with 'no' in place of name, size and
        // address and islastone='2'. Real rows use '0' and '1', as uploadsAnnouncedInOrder shows.
        QCOMPARE(workgroupRequestsSince(before).at(1),
                 element("noticefile-add", "filename='no' filebytes='no' url='no' noticeid='42' islastone='2'"));
        QCOMPARE(composer.noticeId(), QString("42"));
        QCOMPARE(refresh.count(), 1);
        QVERIFY(!composer.isVisible());
    }

    // The saved column holds the receiver attributes of a notice-save. The sent column holds an
    // element name and its attribute with a bar between them, so
    // "notice-group|groupname='wg-a,wg-b'" gives the element notice-group.
    void groupAndAgentReceivers_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("sent");
        // clang-format off
        QTest::newRow("group") << "group" << "receivertype='1' receivernames='wg-a,wg-b'" << "notice-group|groupname='wg-a,wg-b'";
        QTest::newRow("agent") << "agent" << "receivertype='2' receivernames='wg-a,wg-b'" << "notice-agent|agentname='wg-a,wg-b'";
        // clang-format on
    }

    // Saving and sending name the same receivers differently: a save has one element with
    // receivertype and receivernames, while a send has its own element for groups and for agents.
    // One composer does both in turn, which also shows that id 8 from the save's reply is used by
    // the send.
    void groupAndAgentReceivers()
    {
        QFETCH(QString, which);
        QFETCH(QString, saved);
        QFETCH(QString, sent);
        ChatNotificationSendDialog composer;
        composer.newNotice();
        fill(composer, "T", "C");
        const bool group = which == "group";
        (group ? composer.noticeGroupRadioButton() : composer.noticeAgentRadioButton())->click();
        // The click on the radio button opens the matching chooser. The names are then handed
        // straight to the composer's slots instead of being picked in that window, and two calls
        // must join to "wg-a,wg-b".
        QVERIFY(group ? composer.workgroupChooser()->isVisible() : composer.agentChooser()->isVisible());
        QLineEdit* names = group ? composer.workgroupnamesEdit() : composer.agentnamesEdit();
        QVERIFY(!names->isHidden());
        for (const char* name : {"wg-a", "wg-b"}) {
            if (group)
                composer.slotNoticeWorkgroupnameSelected(name);
            else
                composer.slotNoticeAgentnameSelected(name);
        }
        QCOMPARE(names->text(), QString("wg-a,wg-b"));
        std::size_t before = testkit::server().sentCount();
        composer.saveButton()->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{element("notice-save",
                                     "id='-1' type='0' title='T' content='C' " + saved +
                                         " invalidatetime='2030-01-02 03:04:05'")});
        answerTo(lastRequestId("notice-save"), "<notice-save id='8'/>"); // no attachment: nothing to save with it
        settleAnswers();
        QCOMPARE(workgroupRequestsSince(before).size(), 1);
        QVERIFY(!composer.isVisible());

        // Shows the same notice again instead of starting a new one. Id, title, content and
        // receivers must all have outlived the closing, because the expected send repeats them.
        composer.showAndActivate();
        before = testkit::server().sentCount();
        composer.sendButton()->click();
        QVERIFY(waitForRequests(before, 1));
        const QStringList kind = sent.split('|');
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{element(kind[0],
                                     "id='8' type='0' title='T' content='C' " + kind[1] +
                                         " invalidatetime='2030-01-02 03:04:05'")});
    }

    // After a refusal the composer stays open, so the typed text is not lost, and waitingFor() is
    // empty again, so it no longer waits for an answer.
    void refusalIsReported()
    {
        ChatNotificationSendDialog composer;
        composer.newNotice();
        fill(composer, "T", "C");
        const std::size_t before = testkit::server().sentCount();
        composer.saveButton()->click();
        QVERIFY(waitForRequests(before, 1));
        refuseLast("notice-save");
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{"the server did not accept the notice"});
        QVERIFY(composer.isVisible());
        QVERIFY(composer.waitingFor().isEmpty());
    }

    // A notice saved, the composer closed and opened afresh, another notice saved: the first
    // save's answer is not the second's (the composer stays open, its id unchanged), and the
    // refusal of the second is reported.
    void anEarlierRequestsAnswerIsNotTheCurrentOnes()
    {
        ChatNotificationSendDialog composer;
        QSignalSpy refresh(&composer, &ChatNotificationSendDialog::signalRefresh);
        composer.newNotice();
        fill(composer, "First", "C");
        std::size_t before = testkit::server().sentCount();
        composer.saveButton()->click();
        QVERIFY(waitForRequests(before, 1));
        // Kept before the second save, because lastRequestId() gives the newest request of the
        // kind and would name the second one from then on.
        const std::string first = lastRequestId("notice-save");
        composer.cancelButton()->click();
        composer.newNotice();
        fill(composer, "Second", "C");
        before = testkit::server().sentCount();
        composer.saveButton()->click();
        QVERIFY(waitForRequests(before, 1));
        const std::string second = lastRequestId("notice-save");
        QVERIFY(first != second);

        // Both requests are notice-save, so only the request id tells the answers apart. Taking
        // this one by its element name would give the second notice the id 77 and close its
        // window.
        answerTo(first, "<notice-save id='77'/>");
        settleAnswers();
        QVERIFY(composer.isVisible());
        QCOMPARE(composer.noticeId(), QString("-1"));
        QCOMPARE(refresh.count(), 0);
        QCOMPARE(composer.waitingFor(), QString("notice-save"));

        refuse(second);
        QVERIFY(waitUntil([] { return !openInformationTexts().isEmpty(); }));
        QCOMPARE(openInformationTexts(), QStringList{"the server did not accept the notice"});
        QVERIFY(composer.isVisible());
        QVERIFY(composer.waitingFor().isEmpty());
    }

    // Once the notice has its id, each row is announced in its own noticefile-add, in table order.
    // With three rows islastone reads 0, 0, 1, so only the last message carries the mark of the
    // end.
    void uploadsAnnouncedInOrder()
    {
        ChatNotificationSendDialog composer;
        composer.newNotice();
        fill(composer, "T", "C");
        // The boundary text inside a file does not cut it.
        const QByteArray tricky = "line\r\n--******\r\nmore--******--\r\n";
        QVERIFY(upload(composer, writeFile("a.txt", tricky)));
        QVERIFY(upload(composer, writeFile("b.bin", "bb")));
        QVERIFY(upload(composer, writeFile("c.doc", "ccc")));
        const auto requests = m_office.requests();
        QString firstUrl;
        for (const auto& r : requests)
            for (const auto& u : r.uploads)
                if (u.fileName == "a.txt") {
                    QCOMPARE(QByteArray::fromStdString(u.content), tricky);
                    firstUrl = QString::fromStdString(u.url);
                }
        QVERIFY(!firstUrl.isEmpty());
        const QStringList rows = rowsOf(composer);
        QCOMPARE(rows.size(), 3);
        // A row uploaded here has the id "0". Its size is the file's length in bytes, which for
        // this content is 6 + 10 + 16 = 32, with each line break counted as two.
        QCOMPARE(rows.first(), "0|a.txt|" + QString::number(tricky.size()) + "|" + firstUrl);
        QVERIFY(composer.progressLabel()->text().isEmpty());

        const std::size_t before = testkit::server().sentCount();
        composer.sendButton()->click();
        QVERIFY(waitForRequests(before, 1));
        answerTo(lastRequestId("notice-all"), "<notice-all id='50'/>");
        // Four requests are one notice-all and three noticefile-add. mid(1) drops the first, so
        // sent[i] lines up with rows[i].
        QVERIFY(waitForRequests(before, 4));
        const QStringList sent = workgroupRequestsSince(before).mid(1);
        for (int i = 0; i < 3; ++i) {
            const QStringList cells = rows[i].split('|');
            QCOMPARE(sent[i],
                     element("noticefile-add",
                             QString("filename='%1' filebytes='%2' url='%3' noticeid='50' "
                                     "islastone='%4'")
                                 .arg(cells[1], cells[2], cells[3], i == 2 ? "1" : "0")));
        }
    }

    // The address is switched after the composer is built, so this relies on uploadFile() reading
    // the configuration at that point. It is set back before the rows and boxes are checked,
    // because a failed check returns at once and would leave later tests uploading to the failing
    // address.
    void failedUploadAddsNoRow()
    {
        ChatNotificationSendDialog composer;
        composer.newNotice();
        QVERIFY(writeConfigValue(userIniPath(), "uploadfileurl",
                                 QString::fromStdString(m_office.baseUrl()) + "/upload/broken"));
        composer.uploadFile(writeFile("lost.txt", "x"));
        QVERIFY(waitUntil([&] { return composer.runningUploads() == 0; }));
        QVERIFY(writeConfigValue(userIniPath(), "uploadfileurl",
                                 QString::fromStdString(m_office.baseUrl()) + "/upload/notice"));
        QCOMPARE(composer.attachmentTable()->rowCount(), 0);
        QCOMPARE(openInformationTexts().size(), 1);
        QVERIFY(composer.progressLabel()->text().isEmpty());
        // A progress report without a known size does not divide by zero.
        composer.slotNetworkUploadProgress(0, 0);
        // 50 of 200 bytes shows as 25%. The call with 0 of 0 before it only has to return without
        // harm.
        composer.slotNetworkUploadProgress(50, 200);
        QCOMPARE(composer.progressLabel()->text(), QString("通知文件上传中 25%"));
    }

    // A save during an upload is refused and not queued: the box asks the user to wait, and no
    // request follows even after the upload has ended. No event loop runs between uploadFile() and
    // the click, so the upload cannot have finished by then.
    void saveWaitsForTheUpload()
    {
        ChatNotificationSendDialog composer;
        composer.newNotice();
        fill(composer, "T", "C");
        composer.uploadFile(writeFile("slow.txt", QByteArray(64, 'x')));
        const std::size_t before = testkit::server().sentCount();
        composer.saveButton()->click(); // the upload has not answered yet
        QCOMPARE(openInformationTexts(), QStringList{"正在上传文件，请稍后"});
        QVERIFY(waitUntil([&] { return composer.runningUploads() == 0; }));
        QCOMPARE(workgroupRequestsSince(before), QStringList());
    }

    // Two rows share a file name and differ in id, size and address, so a delete that searched by
    // name could hit the wrong one. The row offered for notice 77 is dropped, which leaves two of
    // the three.
    void rowsWithOneNameActOnTheirOwnRow()
    {
        ChatNotificationSendDialog composer;
        const std::size_t opened = testkit::server().sentCount();
        composer.editNotice("31", "T", "C", "1");
        QVERIFY(waitForRequests(opened, 1)); // the attachment query is out before the delete is counted
        QVERIFY(composer.isUpdate());
        QVERIFY(!composer.uploadButton()->isEnabled() && !composer.sendButton()->isEnabled());
        QCOMPARE(composer.saveButton()->text(), QString("更新"));
        composer.slotNoticeFileQuery("f1", "same.txt", "10", "http://files.test/1", "31");
        composer.slotNoticeFileQuery("f2", "same.txt", "20", "http://files.test/2", "31");
        composer.slotNoticeFileQuery("f3", "other.txt", "30", "http://files.test/3", "77"); // another notice
        QCOMPARE(composer.attachmentTable()->rowCount(), 2);
        // The row is looked up by its full text because the order of the table is not part of the
        // check, and deleteButton() takes a row number.
        const int first = rowsOf(composer).indexOf("f1|same.txt|10|http://files.test/1");
        QVERIFY(first >= 0);
        const std::size_t before = testkit::server().sentCount();
        composer.attachmentTable()->deleteButton(first)->click();
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{element("noticefile-delete", "fileid='f1'")});
        QCOMPARE(rowsOf(composer), QStringList{"f2|same.txt|20|http://files.test/2"});

        // A row uploaded here is not on the server: deleting it sends nothing.
        composer.slotNoticeFileQuery("0", "here.txt", "5", "http://files.test/5", "31");
        const std::size_t later = testkit::server().sentCount();
        composer.attachmentTable()->deleteButton(rowsOf(composer).indexOf("0|here.txt|5|http://files.test/5"))->click();
        settleAnswers();
        QCOMPARE(workgroupRequestsSince(later), QStringList());

        // An update sends the stored notice's id, and its reply closes and refreshes.
        QSignalSpy refresh(&composer, &ChatNotificationSendDialog::signalRefresh);
        composer.saveButton()->click();
        // The mark from before the local row was deleted still serves, since that deletion sent
        // nothing. The first request after it is therefore the update.
        QVERIFY(waitForRequests(later, 1));
        QVERIFY(workgroupRequestsSince(later).first().startsWith("<notice-update" + kWg + " id='31'"));
        answerTo(lastRequestId("notice-update"), "<notice-update id='31'/>");
        // wait() counts only signals that come after it is called. It works here because the
        // answer is handled in the event loop and not inside answerTo().
        QVERIFY(refresh.wait(5000));
        QVERIFY(!composer.isVisible());
    }

    // The composer and the received-notice window both ask for the attachments of notice 44 and
    // both hear both answers: each lists every address once.
    void bothWindowsListEachAddressOnce()
    {
        ChatNotificationSendDialog composer;
        ChatNotificationDialog received;
        const std::size_t before = testkit::server().sentCount();
        composer.editNotice("44", "T", "C", "1");
        received.showCommonNotice("44", "T", "C", "1", "agent2", "2030-01-02 03:04:05");
        // Both queries must be out before the first answer is given, so that each window hears
        // both replies. That makes two replies per window for one address, and still one row in
        // each.
        QVERIFY(waitForRequests(before, 2));
        for (int reply = 0; reply < 2; ++reply) // one answer to each query, for the same file
            answer("<noticefile-query id='f7' filename='a.txt' filebytes='3' url='http://files.test/7' "
                   "noticeid='44'/>");
        settleAnswers();
        QCOMPARE(rowsOf(composer), QStringList{"f7|a.txt|3|http://files.test/7"});
        QCOMPARE(received.attachmentTable()->rowCount(), 1);
        received.close();
    }

    // The query for the attachments is the only request allowed, so the count stays at 1 to the
    // end. Qt ignores click() on a disabled button, and the unchanged row shows that nothing was
    // removed locally either.
    void viewModeDeletesNothing()
    {
        ChatNotificationSendDialog composer;
        const std::size_t before = testkit::server().sentCount();
        composer.viewNotice("40", "T", "C", "0");
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before), QStringList{element("noticefile-query", "noticeid='40'")});
        QVERIFY(!composer.saveButton()->isEnabled() && !composer.sendButton()->isEnabled() &&
                !composer.uploadButton()->isEnabled());
        answer("<noticefile-query id='f9' filename='a.txt' filebytes='3' url='http://files.test/9' noticeid='40'/>");
        QVERIFY(waitUntil([&] { return composer.attachmentTable()->rowCount() == 1; }));
        QVERIFY(!composer.attachmentTable()->deleteButton(0)->isEnabled());
        composer.attachmentTable()->deleteButton(0)->click();
        settleAnswers();
        QCOMPARE(workgroupRequestsSince(before).size(), 1);
        QCOMPARE(composer.attachmentTable()->rowCount(), 1);
    }
};

// The test class has Q_OBJECT inside a .cpp, so the generated moc file has to be included after
// the class, as the next line does.
VELMORA_FAKE_HUB_TEST_MAIN(ChatNotificationSendDialogTest)
#include "ChatNotificationSendDialogTest.moc"
