// The received-notice window over the hub's fake connection: a notice arrives as the service's
// chat message, the window shows its texts as plain text, asks for its attachments and lists
// each address of that notice once; a later notice replaces it.
#include "support/NoticeTestKit.h"

#include "collab/ChatNotificationDialog.h"
#include "storage/OutsideText.h"

#include <QLabel>
#include <QPushButton>

using namespace backofficetest;
using namespace qualitytest;
using namespace noticetest;

namespace {

// The service's notice message: thread "notice_<level>_<id>_<withfile>_<sender>_<expiry>".
std::string noticeMessage(const std::string& from, const std::string& thread, const std::string& subject,
                          const std::string& body)
{
    // The parts are pasted into the XML as they are, so callers must escape markup in them
    // themselves. The stanza id is built from the thread and differs between notices.
    return "<message from='" + from + "' to='agent1@xmpp.test/pc' type='chat' id='n" + thread + "'><thread>" + thread +
        "</thread><subject>" + subject + "</subject><body>" + body + "</body></message>";
}

QStringList rowsOf(const ChatNotificationDialog& window)
{
    QStringList rows;
    for (const NoticeAttachment& a : window.attachmentTable()->attachments())
        rows << QStringList{a.id, a.filename, a.filebytes, a.url}.join(QLatin1Char('|'));
    return rows;
}

} // namespace

// One window serves all tests, and they depend on their order: the second replaces what the first
// left in it, and the third needs it hidden by the second's "ok".
class ChatNotificationDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatNotificationDialog> m_window;

private slots:
    void initTestCase()
    {
        // The language is set before the window is built, since the captions are compared in
        // English.
        useLanguage("en");
        QVERIFY(logIn());
        m_window = std::make_unique<ChatNotificationDialog>();
        // The notice's level decides which of these two signals is emitted, and with it the type
        // label: level 0 arrives as urgent, level 1 as common.
        connect(&testkit::app(), &SingleApplication::signalNoticeUrgent, m_window.get(),
                &ChatNotificationDialog::showUrgentNotice);
        connect(&testkit::app(), &SingleApplication::signalNoticeCommon, m_window.get(),
                &ChatNotificationDialog::showCommonNotice);
    }

    void noticeShownLiterallyWithItsAttachments()
    {
        QCOMPARE(m_window->dialogTitle(), QString("notification"));
        QCOMPARE(m_window->size(), QSize(500, 400));
        const std::size_t before = testkit::server().sentCount();
        // The thread reads as level 0, id 7, withfile 0, sender "admin_1" and the expiry. The
        // sender holds an underscore itself, so a plain split at each underscore would cut it in
        // two. The escaped tags become real angle brackets once the stanza is parsed.
        testkit::server().send(noticeMessage("workgroup.xmpp.test", "notice_0_7_0_admin_1_2030-01-02 03:04:05",
                                             "&lt;b&gt;x&lt;/b&gt;", "a &lt;i&gt;b&lt;/i&gt; &amp; c"));
        QVERIFY(waitUntil([&] { return m_window->isVisible(); }));
        QCOMPARE(m_window->typeLabel()->text(), QString("URGENT NOTICE"));
        QCOMPARE(withoutIsolates(m_window->titleLabel()->text()), QString("<b>x</b>"));
        // By default a QLabel guesses the format and would render this text as bold. The fixed
        // plain format keeps the tags visible as characters.
        QCOMPARE(m_window->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(withoutIsolates(m_window->contentLabel()->text()), QString("a <i>b</i> & c"));
        QCOMPARE(m_window->contentLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(withoutIsolates(m_window->senderLabel()->text()), QString("admin_1"));
        QCOMPARE(m_window->invalidTimeLabel()->text(), QString("2030-01-02 03:04:05"));
        // Asked for whatever "withfile" says.
        QVERIFY(waitForRequests(before, 1));
        QCOMPARE(workgroupRequestsSince(before),
                 QStringList{"<noticefile-query xmlns='http://jabber.org/protocol/workgroup' noticeid='7'/>"});

        // Of these four answers two make rows: the repeated f1 is listed once, and f5 belongs to
        // notice 5, not to the 7 on show.
        answer("<noticefile-query id='f1' filename='a.txt' filebytes='3' url='http://files.test/a' noticeid='7'/>");
        answer("<noticefile-query id='f1' filename='a.txt' filebytes='3' url='http://files.test/a' noticeid='7'/>");
        answer("<noticefile-query id='f5' filename='z.txt' filebytes='9' url='http://files.test/z' noticeid='5'/>");
        answer("<noticefile-query id='f2' filename='b.txt' filebytes='4' url='http://files.test/b' noticeid='7'/>");
        // Dropped answers leave no trace to wait for, so all of them must be handled before the
        // rows are compared.
        settleAnswers();
        QCOMPARE(rowsOf(*m_window), (QStringList{"f1|a.txt|3|http://files.test/a", "f2|b.txt|4|http://files.test/b"}));
        // A received attachment can be downloaded but not deleted, so its row has only the first
        // button.
        QVERIFY(m_window->attachmentTable()->downloadButton(0));
        QVERIFY(!m_window->attachmentTable()->deleteButton(0));
    }

    void laterNoticeReplacesTheFirst()
    {
        testkit::server().send(
            noticeMessage("workgroup.xmpp.test", "notice_1_8_1_admin_2030-02-02", "Second", "Other text"));
        // The window is still visible from the test before, so the wait is for the new id, not for
        // visibility.
        QVERIFY(waitUntil([&] { return m_window->noticeId() == "8"; }));
        QCOMPARE(m_window->typeLabel()->text(), QString("COMMON NOTICE"));
        QCOMPARE(withoutIsolates(m_window->titleLabel()->text()), QString("Second"));
        // The rows f1 and f2 of notice 7 are gone as soon as notice 8 is shown.
        QCOMPARE(m_window->attachmentTable()->rowCount(), 0);
        m_window->okButton()->click();
        QVERIFY(!m_window->isVisible());
    }

    void noticeFromElsewhereIsDropped()
    {
        // The thread is well formed, but the sender is a colleague, not the workgroup service. The
        // spy sits on the application's signal, so the notice must be dropped before it could
        // reach the window.
        QSignalSpy urgent(&testkit::app(), &SingleApplication::signalNoticeUrgent);
        testkit::server().send(
            noticeMessage("agent2@xmpp.test/pc", "notice_0_9_0_agent2_2030-01-01", "Fake", "Fake notice"));
        settleAnswers();
        QCOMPARE(urgent.count(), 0);
        QVERIFY(!m_window->isVisible());
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(ChatNotificationDialogTest)
#include "ChatNotificationDialogTest.moc"
