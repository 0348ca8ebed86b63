// End to end against the rig (Prosody and the workgroup stand-in) under a virtual display,
// with the program's own windows, the parts of an agent's day that the other flows leave out:
// "leave seat" with no chat open goes out as the status word and comes back to "online"; with a
// chat open it is refused and nothing is sent; the agent switches the bar to Ctrl+Enter, Return
// then breaks the line and Ctrl+Return sends both lines; the agent blocks the visitor with a
// reason and the close dialog follows; a notice of the workgroup opens its window with its
// title as plain text. Each step saves a picture under the test artifacts (chat/).
#include "CoreStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "collab/ChatNotificationDialog.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "shell/StatusMenu.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using standin::Stanza;
using testsupport::bareJid;
using testsupport::settleOnRig;
using testsupport::visitorJid;
using testsupport::waitForIq;

namespace {

// The longest wait in milliseconds for a stanza or a window; waits end as soon as their condition
// holds.
constexpr int kWait = 10000;

// The message boxes shown now, closed; their texts.
QStringList takeShownBoxes()
{
    QStringList texts;
    // topLevelWidgets() returns a list of its own, so closing a box inside the loop does not
    // disturb the walk. The text is read before the close, after which a box may be on its way to
    // deletion.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    return texts;
}

} // namespace

// The slots run in the order declared and share one login: the chat with dora opened by the
// refusal test is the one that the sending and blocking tests go on with. Steps that wait for a
// stanza note the rig's last sequence number before they act, so traffic of earlier steps cannot
// match.
class AgentDayFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare();
    // Must be called before the slots run: they use m_parts without checking it.
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void agentLogsIn();
    void leaveSeatWithoutChatsAndBack();
    void leaveSeatRefusedWhileAChatIsOpen();
    void ctrlEnterSendsBothLines();
    void blockWithAReasonThenTheCloseDialog();
    void noticeWindowShowsItsTitleAsText();

private:
    ChatWinWidget* chatWindow() { return m_parts->mainWindow()->chatWinWidget(); }
    ChatMiddleWidget* area() { return chatWindow()->chatArea(); }
    StatusMenu* status() { return m_parts->mainWindow()->statusMenu(); }
    std::optional<Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        return testsupport::waitForStanza(m_rig.standIn(), match, after, kWait);
    }
    // Pending events are handled first so the picture shows the latest state. A failed QVERIFY
    // here marks the test as failed but returns only from save(), not from the calling slot.
    void save(QWidget* widget, const QString& step)
    {
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(testsupport::artifactFolder("chat") + "/e2e-day-" + step + "-zh.png"));
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    QTemporaryDir m_folder;
    ShellParts* m_parts = nullptr;
};

bool AgentDayFlowTest::prepare()
{
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    // Starts with plain Enter sending, so the later switch to Ctrl+Enter is a real change and the
    // "0" read back then must come from it.
    return writeConfigValue(userIniPath(), "enterToSend", "1");
}

void AgentDayFlowTest::agentLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    m_parts->mainWindow()->resize(1280, 800);
}

void AgentDayFlowTest::leaveSeatWithoutChatsAndBack()
{
    long after = m_rig.standIn().lastSequence();
    status()->leaveSeatAction()->trigger();
    auto change = waitForIq(m_rig.standIn(), "change-status", after);
    QVERIFY(change);
    QCOMPARE(change->field("status"), std::string("leaveseat"));
    QCOMPARE(change->to, m_rig.workgroupJid());
    // No box may appear here; the refusal with an open chat is what shows one.
    QVERIFY(takeShownBoxes().isEmpty());
    save(m_parts->mainWindow(), "leave-seat");

    // The mark is moved on before the second trigger; with the old one the wait would find the
    // "leaveseat" stanza again and the check for "online" would fail.
    after = m_rig.standIn().lastSequence();
    status()->onlineAction()->trigger();
    change = waitForIq(m_rig.standIn(), "change-status", after);
    QVERIFY(change);
    QCOMPARE(change->field("status"), std::string("online"));
}

void AgentDayFlowTest::leaveSeatRefusedWhileAChatIsOpen()
{
    long after = m_rig.standIn().lastSequence();
    // The visitor's join message opens the chat. The test waits both for the client's accept3 and
    // for the row in the list, since the refusal depends on the chat being open.
    m_rig.standIn().sendMessage({visitorJid(m_rig, "dora"), m_rig.agentFullJid("agent1"), "S-5001", "Dora", "",
                                 "system_info:visitor_join_chat_session"});
    QVERIFY(
        waitFor([&](const Stanza& s) { return s.element == "accept3" && s.field("userjid") == bareJid(m_rig, "dora"); },
                after));
    QTRY_COMPARE_WITH_TIMEOUT(chatWindow()->leftPane()->currentList()->currentChatCount(), 1, kWait);

    after = m_rig.standIn().lastSequence();
    status()->leaveSeatAction()->trigger();
    QStringList told;
    // Looks for the box every 20 ms, at most 500 times, with the event loop running in between.
    // Taking the text also closes the box, so it cannot block the steps after it.
    for (int waited = 0; waited < kWait && told.isEmpty(); waited += 20) {
        QTest::qWait(20);
        told = takeShownBoxes();
    }
    QCOMPARE(told.size(), 1);
    // That nothing was sent can be judged only once the rig has settled; a stanza still under way
    // would be missed.
    QVERIFY(settleOnRig(m_rig.standIn()) > 0);
    // The sequence filter is needed because the previous test already left its "leaveseat" and
    // "online" changes in the record.
    QVERIFY(m_rig.standIn()
                .received([after](const Stanza& s) { return s.sequence > after && s.element == "change-status"; })
                .empty());
}

void AgentDayFlowTest::ctrlEnterSendsBothLines()
{
    ChatCurrentListView* view = chatWindow()->leftPane()->currentList()->view();
    // Row 0 is dora's, as the list held exactly one chat; the check on the full JID confirms it
    // before the click.
    const QModelIndex row = view->model()->index(0, 0);
    QCOMPARE(row.data(FullJidRole).toString(), QString::fromStdString(visitorJid(m_rig, "dora")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    QTextEdit* input = area()->input();
    QVERIFY(input->isEnabled());

    area()->bottomBar()->ctrlEnterAction()->trigger();
    QVERIFY(!area()->bottomBar()->enterToSend());
    const long after = m_rig.standIn().lastSequence();
    input->setFocus();
    QTest::keyClicks(input, "First line");
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClicks(input, "second line");
    QTest::keyClick(input, Qt::Key_Enter, Qt::KeypadModifier); // the keypad's Enter never sends
    QCOMPARE(input->toPlainText(), QString("First line\nsecond line\n"));
    // Takes away the line break made by the keypad's Enter, so the text to send is just the two
    // lines.
    QTest::keyClick(input, Qt::Key_Backspace);
    save(m_parts->mainWindow(), "ctrl-enter");
    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    const auto sent = waitFor(
        [](const Stanza& s) { return s.kind == "message" && s.body.find("First line") != std::string::npos; }, after);
    QVERIFY(sent);
    QCOMPARE(sent->body, std::string("First line\nsecond line"));
    // The message carries the session id that came with the visitor's join, and the visitor's bare
    // JID as its subject.
    QCOMPARE(sent->id, std::string("S-5001"));
    QCOMPARE(sent->subject, bareJid(m_rig, "dora"));
    QVERIFY(input->toPlainText().isEmpty());
    // The choice is kept for the next start.
    QString stored;
    QVERIFY(readConfigValue(userIniPath(), "enterToSend", stored));
    QCOMPARE(stored, QString("0"));
}

void AgentDayFlowTest::blockWithAReasonThenTheCloseDialog()
{
    // Works on the chat that the previous test selected.
    auto* blockButton = area()->toolbar()->findChild<QPushButton*>("blockButton");
    QVERIFY(blockButton);
    QTest::mouseClick(blockButton, Qt::LeftButton);
    ChatBlockDialog* dialog = area()->blockDialog();
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->fulljid(), QString::fromStdString(visitorJid(m_rig, "dora")));
    QVERIFY(dialog->reasonEdit()->toPlainText().isEmpty());
    // Without a reason the block cannot be sent; the button is enabled once there is text.
    QVERIFY(!dialog->blockButton()->isEnabled());
    dialog->reasonEdit()->setPlainText(QString::fromUtf8("广告 "));
    // setPlainText() leaves the cursor at the start, where the typed "<spam>" would land before
    // the Chinese words.
    dialog->reasonEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog->reasonEdit(), "<spam>");
    QVERIFY(dialog->blockButton()->isEnabled());
    save(dialog, "block");

    const long after = m_rig.standIn().lastSequence();
    QTest::mouseClick(dialog->blockButton(), Qt::LeftButton);
    const auto block = waitForIq(m_rig.standIn(), "block", after);
    QVERIFY(block);
    QCOMPARE(QString::fromStdString(block->field("userjid")), QString::fromStdString(visitorJid(m_rig, "dora")));
    QCOMPARE(QString::fromStdString(block->field("nickname")), QString("Dora"));
    // Set and typed parts arrive joined, and the angle brackets survive the way through the XML
    // unchanged.
    QCOMPARE(QString::fromStdString(block->field("blockreason")), QString::fromUtf8("广告 <spam>"));
    // The agent closes the blocked visitor's chat next.
    QTRY_VERIFY_WITH_TIMEOUT(area()->closeDialog() && area()->closeDialog()->isVisible(), kWait);
    save(m_parts->mainWindow(), "blocked-close");
    // Closed without ending the chat through it, so it does not stay open over the next test.
    area()->closeDialog()->close();
}

void AgentDayFlowTest::noticeWindowShowsItsTitleAsText()
{
    standin::xml::ChatMessage notice;
    notice.from = m_rig.workgroupJid();
    notice.to = bareJid(m_rig, "agent1");
    notice.id = "n-1";
    notice.subject = "<b>x</b>";
    // The window's values come out of this thread: its "77" is expected as the notice id and
    // "agent2" as the sender, although the message itself is from the workgroup's JID.
    notice.thread = "notice_0_77_0_agent2_2027-01-31 18:00:00";
    notice.body = "Maintenance <i>tonight</i> & tomorrow";
    m_rig.standIn().sendMessage(notice);
    ChatNotificationDialog* window = nullptr;
    // The macro evaluates its expression again and again, so the search is a lambda called on the
    // spot; it also leaves the window found in the variable for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<ChatNotificationDialog*>(w); d && d->isVisible())
                    window = d;
            return window != nullptr;
        }(),
        kWait);
    QCOMPARE(window->noticeId(), QString("77"));
    QCOMPARE(withoutIsolates(window->titleLabel()->text()), QString("<b>x</b>"));
    // The text alone would not prove it: with Qt's default AutoText a label keeps the same text()
    // but may draw "<b>x</b>" as bold.
    QCOMPARE(window->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(withoutIsolates(window->contentLabel()->text()), QString("Maintenance <i>tonight</i> & tomorrow"));
    QCOMPARE(window->contentLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(withoutIsolates(window->senderLabel()->text()), QString("agent2"));
    save(window, "notice");
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    QVERIFY(!window->isVisible());
}

// Stands in place of QTEST_MAIN, since this test needs the rig and the program's windows besides
// an application object.
int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<AgentDayFlowTest>(argc, argv);
}

#include "AgentDayFlowTest.moc"
