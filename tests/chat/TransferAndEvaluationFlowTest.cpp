// End to end against the rig (Prosody and the workgroup stand-in playing the colleagues) under a
// virtual display, with the program's own windows: the transfer dialog of the visitor card lists
// the online colleagues only; a transfer goes out with the chat's session id and the colleague's
// refusal, absence and acceptance are shown (the accepted chat leaves for the closed chats); a
// colleague's transfer is taken from its pop-up (the chat's history stored, the row marked as
// transferred in) and another refused; visitors' messages make unevaluated sessions, counted on
// the left pane, and evaluating one sends the session's messages query and the evaluation, whose
// confirmation removes that row alone; the quit guard refuses while a session is unevaluated
// and lets the agent go once none is. Asserted on the stand-in's record, the local store and the
// widgets; each step saves a picture under test-artifacts/chat.
#include "CoreStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "StanzaXml.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatEvaluateDialog2.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatTransferDialog.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "hub/SingleApplication.h"
#include "hub/SystemTexts.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/NotificationWindow.h"
#include "shell/ShellParts.h"
#include "shell/VisitorCardDialogs.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using standin::CoreStandIn;
using standin::Stanza;
using testsupport::bareJid;
using testsupport::settleOnRig;
using testsupport::sendVisitorMessage;
using testsupport::visitorJid;
using testsupport::waitForIq;

namespace {

// Upper bound in milliseconds for a wait on the rig or the widgets. The waits poll and return as
// soon as their condition holds, so the full time is spent on a failure alone.
constexpr int kWait = 10000;

// Takes the first visible top-level window of the type, or null when there is none. The order of
// topLevelWidgets() is not defined, so callers need at most one such window on screen. Hidden ones
// are passed over, which matters when an earlier window still exists.
template <class Window>
Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The text has to match exactly, so callers pass it through translate() with the widget's own
// context and get the label in the language now in use. Hidden buttons count as well; null means
// no button has that text.
QPushButton* buttonWithText(QWidget& widget, const QString& text)
{
    for (QPushButton* candidate : widget.findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// Searches the parent's whole child tree, so the box must have been created under that widget.
// Boxes that were answered but still exist are hidden and therefore skipped. Null is the normal
// result while a box is still on its way, and callers poll on it.
QMessageBox* shownBox(QWidget& parent)
{
    for (QMessageBox* box : parent.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and here they form one long session: a
// slot relies on what the earlier ones left behind. Tina's chat S-4001, made at login, is listed,
// refused, transferred, counted as one of three sessions and finally ignored. Reordering the
// slots, or running a later one alone, breaks the chain.
class TransferAndEvaluationFlowTest : public QObject {
    Q_OBJECT

public:
    // Has to succeed before the first slot runs, because the slots dereference m_core and the rig
    // it creates. A false result means that the rig did not start or that a setting could not be
    // written.
    bool prepare();
    // Keeps the pointer without taking ownership; the parts must outlive the slots, which reach
    // the main window and the recorded balloons through them.
    void attach(testsupport::BalloonRecordingParts* parts) { m_parts = parts; }

private slots:
    void agentLogsIn();
    void transferDialogListsOnlineColleaguesOnly();
    void colleagueRefusesThenIsOffline();
    void colleagueAcceptsTheTransfer();
    void transferInTakenFromThePopUp();
    void transferInRefused();
    void visitorMessagesMakeUnevaluatedSessions();
    void evaluatingRemovesExactlyThatSession();
    void quitGuardWaitsForTheEvaluations();

private:
    SingleApplication& app() { return *appInstance(); }
    ChatWinWidget* chatWindow() { return m_parts->mainWindow()->chatWinWidget(); }
    ChatCurrentListViewWidget* currentList() { return chatWindow()->leftPane()->currentList(); }
    ChatMiddleWidget* area() { return chatWindow()->chatArea(); }
    ChatUnEvaluatedDialog* unevaluated() { return app().unEvaluatedDialog(); }
    // Waits for a stanza that comes later than the sequence number given and returns nothing once
    // kWait has run out. Read that number before the action that provokes the stanza: read
    // afterwards, it could already lie past a quick answer, which would then never match.
    std::optional<Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        return testsupport::waitForStanza(m_rig.standIn(), match, after, kWait);
    }
    // Clicks in the view as a user would, at the middle of the row whose full JID matches. Without
    // a match nothing is clicked and nothing is reported, so the caller has to check which visitor
    // is open.
    void openChat(const QString& fulljid)
    {
        ChatCurrentListView* view = currentList()->view();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data(FullJidRole).toString() == fulljid)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        }
    }
    // Opens the card's transfer dialog for the open chat, picks the colleague and transfers.
    ChatTransferDialog* openTransferDialog()
    {
        QTest::mouseClick(area()->vcard()->transferButton(), Qt::LeftButton);
        ChatTransferDialog* dialog = VisitorCardDialogs::transferDialog(*area()->vcard());
        // Null when the window system has not exposed the dialog within Qt's default time.
        return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }
    // True only if the click chose the wanted colleague, the transfer button was enabled and
    // pressing it hid the dialog. The row is found by account in the roster model, but the click
    // goes to the nickname cell of the same row number in the table's model, so both models must
    // list the rows in the same order.
    bool transferTo(ChatTransferDialog* dialog, const QString& account)
    {
        auto* table = dialog->findChild<QTableView*>();
        QStandardItemModel* model = dialog->rosterModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, ChatTransferDialog::AccountColumn);
            if (index.data().toString() == account) {
                const QModelIndex shown = table->model()->index(row, ChatTransferDialog::NickColumn);
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(shown).center());
            }
        }
        // Proves that the click reached the intended row before anything is sent. It also catches
        // an account the roster does not hold: no row is clicked then, and the choice does not
        // become that account.
        if (dialog->chosenAgent() != account)
            return false;
        QPushButton* transfer =
            buttonWithText(*dialog, QCoreApplication::translate("ChatTransferDialog", "transfer chat"));
        if (!transfer || !transfer->isEnabled())
            return false;
        QTest::mouseClick(transfer, Qt::LeftButton);
        return !dialog->isVisible();
    }
    // Balloons are compared as title and text joined by '|'. The record is not emptied between
    // slots, so a balloon from an earlier step would satisfy the wait too; this works because the
    // flow awaits each text once.
    bool balloonShown(const QString& text)
    {
        return QTest::qWaitFor([&] { return m_parts->balloons.contains(app().systemTexts().promotion + '|' + text); },
                               kWait);
    }
    // Plays agent2 handing a visitor to agent1: the push is addressed to agent1's full JID while
    // agentjid names the colleague. The session id and the comment are what the later checks look
    // for, in the pop-up, in the chat's row and in the answer sent back.
    void pushInvitation(const char* user, const std::string& session, const std::string& nickname,
                        const std::string& comment)
    {
        m_core->push("transfer-chat-invite2", m_rig.agentFullJid("agent1"),
                     {{"userjid", visitorJid(m_rig, user)},
                      {"usernickname", nickname},
                      {"agentjid", bareJid(m_rig, "agent2")},
                      {"sessionid", session},
                      {"comment", comment},
                      {"workgroup", "wg1"}});
    }
    // The button is found by its countName property because its text starts with the count and so
    // changes during the run. Null when the left pane has no such button.
    QPushButton* unevaluatedButton()
    {
        for (QPushButton* button : chatWindow()->leftPane()->findChildren<QPushButton*>())
            if (button->property("countName").toString() == QLatin1String("unevaluated"))
                return button;
        return nullptr;
    }
    // Gives one "full JID|session id" string per row, sorted, so that comparisons do not depend on
    // the table's row order. Expected lists must be written in sorted order too: tina, wes, xia.
    QStringList unevaluatedRows()
    {
        QStringList rows;
        QTableWidget* table = unevaluated()->table();
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->item(row, ChatUnEvaluatedDialog::FullJidColumn)->text() + '|' +
                    table->item(row, ChatUnEvaluatedDialog::ChatSessionIdColumn)->text();
        rows.sort();
        return rows;
    }
    // Looks the row up by full JID on each call, since row numbers shift when a session is
    // removed. In the actions cell button 0 opens the evaluation and button 1 asks to ignore the
    // session. Null stands for a missing row or button, and the quit test uses that to see that a
    // row has gone.
    QPushButton* rowButton(const std::string& fulljid, int which)
    {
        QTableWidget* table = unevaluated()->table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, ChatUnEvaluatedDialog::FullJidColumn)->text() == QString::fromStdString(fulljid))
                return table->cellWidget(row, ChatUnEvaluatedDialog::ActionsColumn)
                    ->findChildren<QPushButton*>()
                    .value(which);
        return nullptr;
    }
    // A failed QVERIFY here returns from this helper alone: the test is marked as failed, but the
    // calling slot goes on.
    void save(QWidget* widget, const char* name)
    {
        QVERIFY(widget->grab().save(testsupport::artifactFolder("chat") + "/" + name));
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<CoreStandIn> m_core;
    // Holds the user's ini and serves as the working directory of the run; the folder is deleted
    // with this object.
    QTemporaryDir m_folder;
    // Not owned, and null until attach() is called.
    testsupport::BalloonRecordingParts* m_parts = nullptr;
};

bool TransferAndEvaluationFlowTest::prepare()
{
    m_rig.scenario().maxChats = "5";
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    // The workgroup: agent2 online, agent3 offline, a quality checker online.
    m_rig.scenario().roster = {{"agent1", "Agent One"},
                               {"agent2", "Agent Two"},
                               {"agent3", "Agent Three", "offline"},
                               {"quinn", "Quinn Checker", "online", "2"}};
    // The roster was filled in after start(), so the running rig has to be told of it.
    m_rig.applyScenario();
    m_core = std::make_unique<CoreStandIn>(m_rig.standIn());
    m_core->install();
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    // The transfer slots still expect a NotificationWindow with doShowNotificationWindow at "0",
    // so the invitation of a colleague must appear regardless of this setting.
    const QList<QPair<const char*, QString>> settings = {
        {"autoAnswer", "0"}, {"doAutoAnswer", "0"}, {"doShowNotificationWindow", "0"}};
    for (const auto& [key, value] : settings)
        if (!writeConfigValue(userIniPath(), key, value))
            return false;
    return true;
}

void TransferAndEvaluationFlowTest::agentLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    // Read after the login and before the visitor's message, so that stanzas of the login cannot
    // be taken for the answer to Tina.
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "tina"), "S-4001", "Tina", "system_info:visitor_join_chat_session");
    // The accept3 stanza carries the session id as its own id. Waiting for it before sending the
    // question keeps the order the flow needs: the chat is accepted first, then the visitor
    // writes.
    QVERIFY(waitFor([&](const Stanza& s) { return s.element == "accept3" && s.id == "S-4001"; }, after));
    sendVisitorMessage(m_rig, visitorJid(m_rig, "tina"), "S-4001", "Tina", "Can someone from billing help?");
    QTRY_VERIFY_WITH_TIMEOUT(currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "tina"))), kWait);
}

// Only colleagues who are online and take transfers are offered: not the agent itself, not
// the offline colleague, not the quality checker.
void TransferAndEvaluationFlowTest::transferDialogListsOnlineColleaguesOnly()
{
    openChat(QString::fromStdString(visitorJid(m_rig, "tina")));
    // openChat() does not tell whether it found a row, so this is the check that Tina's chat is
    // the open one. The transfers of the next two slots go out from this same chat.
    QCOMPARE(area()->currentVisitor(), QString::fromStdString(visitorJid(m_rig, "tina")));
    ChatTransferDialog* dialog = openTransferDialog();
    QVERIFY(dialog);
    QStandardItemModel* roster = dialog->rosterModel();
    // Polled because the roster may still be arriving when the dialog appears. Of the four entries
    // set in prepare(), agent2 alone is left.
    QTRY_COMPARE_WITH_TIMEOUT(roster->rowCount(), 1, kWait);
    QCOMPARE(roster->index(0, ChatTransferDialog::AccountColumn).data().toString(),
             QString::fromStdString(bareJid(m_rig, "agent2")));
    // The isolate characters put around names from outside are taken off, so that the plain name
    // can be compared.
    QCOMPARE(withoutIsolates(roster->index(0, ChatTransferDialog::NickColumn).data().toString()), QString("Agent Two"));
    QCOMPARE(roster->index(0, ChatTransferDialog::StatusColumn).data().toString(),
             QCoreApplication::translate("ChatTransferDialog", "online"));
    save(dialog, "e2e-transfer-dialog-zh.png");
    dialog->close();
}

// The transfer carries the chat's session id; the colleague's refusal and then its absence are
// reported and the chat stays.
void TransferAndEvaluationFlowTest::colleagueRefusesThenIsOffline()
{
    m_core->setTransferAnswer("agent2", CoreStandIn::TransferAnswer::Reject);
    long after = m_rig.standIn().lastSequence();
    QVERIFY(transferTo(openTransferDialog(), QString::fromStdString(bareJid(m_rig, "agent2"))));
    const auto transfer = waitForIq(m_rig.standIn(), "transfer-chat2", after);
    QVERIFY(transfer);
    QCOMPARE(transfer->id, std::string("S-4001"));
    QCOMPARE(transfer->field("chatsessionid"), std::string("S-4001"));
    QCOMPARE(transfer->field("userjid"), visitorJid(m_rig, "tina"));
    QCOMPARE(transfer->field("usernickname"), std::string("Tina"));
    QCOMPARE(transfer->field("agentjid"), bareJid(m_rig, "agent2"));
    // Nothing is typed into the dialog, and the comment expected is then the visitor's nickname.
    QCOMPARE(transfer->field("comment"), std::string("Tina"));
    QVERIFY(balloonShown("agent2" + app().systemTexts().transferRejected));
    // The chat has to stay in the list after the refusal, also because the second attempt below
    // transfers the same chat.
    QVERIFY(currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "tina"))));

    m_core->setTransferAnswer("agent2", CoreStandIn::TransferAnswer::Offline);
    // Read anew: with the old number the first transfer-chat2 stanza would match, and the wait
    // would pass without a second request.
    after = m_rig.standIn().lastSequence();
    QVERIFY(transferTo(openTransferDialog(), QString::fromStdString(bareJid(m_rig, "agent2"))));
    QVERIFY(waitForIq(m_rig.standIn(), "transfer-chat2", after));
    QVERIFY(balloonShown("agent2" + app().systemTexts().transferOffline));
    QVERIFY(currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "tina"))));
}

// Accepted: the chat leaves the current chats for the closed ones, and the agent is told.
void TransferAndEvaluationFlowTest::colleagueAcceptsTheTransfer()
{
    m_core->setTransferAnswer("agent2", CoreStandIn::TransferAnswer::Accept);
    const long after = m_rig.standIn().lastSequence();
    QVERIFY(transferTo(openTransferDialog(), QString::fromStdString(bareJid(m_rig, "agent2"))));
    QVERIFY(waitForIq(m_rig.standIn(), "transfer-chat2", after));
    QTRY_VERIFY_WITH_TIMEOUT(!currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "tina"))), kWait);
    QVERIFY(balloonShown("agent2" + app().systemTexts().transferAccepted));
    // The chat is expected in the first row of the closed ones. With an empty list the index is
    // invalid and its data an empty string, so the comparison fails and does not crash.
    QCOMPARE(chatWindow()->leftPane()->historyList()->model()->index(0, 0).data(FullJidRole).toString(),
             QString::fromStdString(visitorJid(m_rig, "tina")));
    save(chatWindow(), "e2e-transfer-accepted-zh.png");
}

// A colleague hands over a chat: the invitation pops up, the agent accepts, the acceptance goes
// out with the session id, the chat's history is stored and the row says it was transferred in.
void TransferAndEvaluationFlowTest::transferInTakenFromThePopUp()
{
    // The history is prepared before the invitation is pushed, so that it is ready when the agent
    // accepts and the program asks for it. One message comes from the visitor and one from the
    // colleague, because the two are stored differently.
    m_core->setAnswers("transfer-chat-message",
                       {{{"username", "uma"},
                         {"agentname", "agent2"},
                         {"content", "I was charged twice"},
                         {"timestamp", "2026-12-15 09:00:00"},
                         {"sendername", "uma"},
                         {"fromclient", "web"}},
                        {{"username", "uma"},
                         {"agentname", "agent2"},
                         {"content", "Let me pass you to billing"},
                         {"timestamp", "2026-12-15 09:01:00"},
                         {"sendername", "agent2"},
                         {"fromclient", "web"}}});
    const long after = m_rig.standIn().lastSequence();
    pushInvitation("uma", "S-4101", "Uma", "wants a refund");
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<NotificationWindow>(), kWait);
    NotificationWindow* popUp = shownWindow<NotificationWindow>();
    // The colleague by the roster's nickname, else by account; the comment on a line of its own.
    const QString colleague = app().colleagueNickname(QString::fromStdString(bareJid(m_rig, "agent2")));
    QVERIFY(withoutIsolates(popUp->messageText()).startsWith(colleague.isEmpty() ? QString("agent2") : colleague));
    QVERIFY(popUp->messageText().endsWith(outsideText("Uma") + '\n' + outsideText("wants a refund")));
    save(popUp, "e2e-transfer-invitation-zh.png");
    // The button is found by object name, so the click does not depend on the language.
    QTest::mouseClick(popUp->findChild<QPushButton*>("acceptButton"), Qt::LeftButton);
    QVERIFY(!popUp->isVisible());

    const auto accept = waitForIq(m_rig.standIn(), "transfer-chat-accept2", after);
    QVERIFY(accept);
    QCOMPARE(accept->id, std::string("S-4101"));
    QCOMPARE(accept->field("chatsessionid"), std::string("S-4101"));
    QCOMPARE(accept->field("userjid"), visitorJid(m_rig, "uma"));
    // agentjid is the colleague who handed the chat over, not the agent who accepts it.
    QCOMPARE(accept->field("agentjid"), bareJid(m_rig, "agent2"));
    const ChatCurrentRow* row = currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "uma")));
    QVERIFY(row);
    // The source text is a lookup key for the translation: its spelling has to stay the same as in
    // the widget's code. The invitation's comment follows after a colon.
    QCOMPARE(row->data(LastMessageRole).toString(),
             QCoreApplication::translate("ChatCurrentListViewWidget", "new transfered in") + ":wants a refund");
    QCOMPARE(row->chatSessionId, QString("S-4101"));
    // The history is kept under the visitor's user name, not the full JID.
    auto stored = [&] {
        QStringList rows;
        for (const auto& message : app().databaseManager()->chatHistory("uma"))
            rows << message.content + '|' + message.issend;
        return rows;
    };
    // Trace: the message sent by uma is stored as it is, with issend "0"; the one sent by agent2
    // gets the sender's name in front and issend "1". Polled, since the messages arrive after the
    // acceptance.
    QTRY_COMPARE_WITH_TIMEOUT(stored(), (QStringList{"I was charged twice|0", "agent2:Let me pass you to billing|1"}),
                              kWait);
    save(chatWindow(), "e2e-transfer-in-zh.png");
}

// Refused: the refusal goes to the service with the invitation's visitor, colleague and comment,
// under the session id; no chat is added.
void TransferAndEvaluationFlowTest::transferInRefused()
{
    const long after = m_rig.standIn().lastSequence();
    pushInvitation("vera", "S-4102", "Vera", "speaks French");
    // The pop-up of the previous slot was hidden by its acceptance, so shownWindow() cannot return
    // that one in place of Vera's.
    QTRY_VERIFY_WITH_TIMEOUT(shownWindow<NotificationWindow>(), kWait);
    QTest::mouseClick(shownWindow<NotificationWindow>()->findChild<QPushButton*>("rejectButton"), Qt::LeftButton);
    const auto reject = waitForIq(m_rig.standIn(), "transfer-chat-reject", after);
    QVERIFY(reject);
    // The whole element is compared, which fixes where each value goes: the colleague in agent,
    // the visitor in jid and the comment in muc.
    QCOMPARE(testsupport::recordedElement(*reject),
             "<transfer-chat-reject xmlns='http://jabber.org/protocol/workgroup' agent='" + bareJid(m_rig, "agent2") +
                 "' jid='" + visitorJid(m_rig, "vera") + "' muc='speaks French'/>");
    QCOMPARE(reject->id, std::string("S-4102"));
    // Absence proves something only after the outstanding traffic has been handled; checked at
    // once, a chat still on its way would go unnoticed.
    QVERIFY(settleOnRig(m_rig.standIn()) > 0);
    QVERIFY(!currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "vera"))));
}

// Each visitor who wrote is a session to evaluate; the left pane counts them.
void TransferAndEvaluationFlowTest::visitorMessagesMakeUnevaluatedSessions()
{
    // Wes sends three messages under one session id and must still make a single row.
    sendVisitorMessage(m_rig, visitorJid(m_rig, "wes"), "S-4201", "Wes", "system_info:visitor_join_chat_session");
    sendVisitorMessage(m_rig, visitorJid(m_rig, "wes"), "S-4201", "Wes", "Is the shop open on Sunday?");
    sendVisitorMessage(m_rig, visitorJid(m_rig, "wes"), "S-4201", "Wes", "And on holidays?");
    // Xia comes from another resource, so her full JID ends differently from the others; the rows
    // are told apart by the full JID, resource included.
    sendVisitorMessage(m_rig, visitorJid(m_rig, "xia", "android"), "S-4202", "Xia",
                       "system_info:visitor_join_chat_session");
    sendVisitorMessage(m_rig, visitorJid(m_rig, "xia", "android"), "S-4202", "Xia", "Where is my parcel?");
    // Three sessions: Tina's S-4001 from the login slot, which stays to be evaluated although the
    // chat was transferred away, Wes's S-4201 and Xia's S-4202. Uma and Vera came through
    // invitations and sent no message themselves, so they add none.
    QTRY_COMPARE_WITH_TIMEOUT(unevaluated()->rowCount(), 3, kWait);
    QCOMPARE(unevaluatedRows(),
             (QStringList{QString::fromStdString(visitorJid(m_rig, "tina")) + "|S-4001",
                          QString::fromStdString(visitorJid(m_rig, "wes")) + "|S-4201",
                          QString::fromStdString(visitorJid(m_rig, "xia", "android")) + "|S-4202"}));
    QCOMPARE(app().unevaluatedCount(), 3);
    QVERIFY(unevaluatedButton());
    QVERIFY(unevaluatedButton()->text().startsWith("3"));
    QTest::mouseClick(unevaluatedButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(unevaluated()));
    save(unevaluated(), "e2e-unevaluated-zh.png");
}

// Evaluating Wes's session asks for its messages, shows them, sends the evaluation; the
// service's confirmation removes Wes's row and no other. A confirmation that names Xia with
// another session id changes nothing.
void TransferAndEvaluationFlowTest::evaluatingRemovesExactlyThatSession()
{
    // Must be in place before the evaluation is opened, because opening it sends the query that
    // these two messages answer.
    m_core->setAnswers("chatsession-msg",
                       {{{"chatsessionid", "S-4201"},
                         {"timestamp", "2026-12-15 10:00:00"},
                         {"sendername", "wes"},
                         {"msgbody", "Is the shop open on Sunday?"}},
                        {{"chatsessionid", "S-4201"},
                         {"timestamp", "2026-12-15 10:00:30"},
                         {"sendername", "agent1"},
                         {"msgbody", "From ten to four."}}});
    long after = m_rig.standIn().lastSequence();
    rowButton(visitorJid(m_rig, "wes"), 0)->click();
    ChatEvaluateDialog2* dialog = unevaluated()->evaluateDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const auto query = waitForIq(m_rig.standIn(), "chatsession-msg", after);
    QVERIFY(query);
    QCOMPARE(query->field("chatsessionid"), std::string("S-4201"));
    // Uses the same starting number as the query above, so it does not matter which of the two
    // requests went out first. The note is asked for by user name alone.
    const auto note = waitForIq(m_rig.standIn(), "vcardnote-query", after);
    QVERIFY(note);
    QCOMPARE(note->field("username"), std::string("wes"));
    // The stored messages of the visitor, then the service's two of the session.
    const int stored = int(app().databaseManager()->chatHistory("wes").size());
    QTRY_COMPARE_WITH_TIMEOUT(dialog->transcript()->messageCount(), stored + 2, kWait);
    QVERIFY(dialog->transcript()->document().contains("From ten to four."));
    save(dialog, "e2e-evaluate-session-zh.png");

    // The spy has to exist before the button is pressed, or the confirmation could come
    // unrecorded. It goes on counting to the end of the slot.
    QSignalSpy confirmed(&app(), &SingleApplication::signalChatSessionEvaluate);
    after = m_rig.standIn().lastSequence();
    QTest::mouseClick(buttonWithText(*dialog, QCoreApplication::translate("ChatEvaluateDialog2", "evaluate")),
                      Qt::LeftButton);
    const auto evaluation = waitForIq(m_rig.standIn(), "chatsession-evaluate", after);
    QVERIFY(evaluation);
    QCOMPARE(evaluation->field("chatsessionid"), std::string("S-4201"));
    QCOMPARE(evaluation->field("userjid"), visitorJid(m_rig, "wes"));
    QTRY_VERIFY_WITH_TIMEOUT(confirmed.count() == 1, kWait);
    // Three sessions less the confirmed one. Polled on its own, so that the check does not depend
    // on whether the row goes before or after the signal.
    QTRY_COMPARE_WITH_TIMEOUT(unevaluated()->rowCount(), 2, kWait);
    QCOMPARE(unevaluatedRows(),
             (QStringList{QString::fromStdString(visitorJid(m_rig, "tina")) + "|S-4001",
                          QString::fromStdString(visitorJid(m_rig, "xia", "android")) + "|S-4202"}));
    QCOMPARE(app().unevaluatedCount(), 2);
    QVERIFY(unevaluatedButton()->text().startsWith("2"));
    QVERIFY(!dialog->isVisible());

    // A confirmation of an older session of Xia's leaves her row.
    m_rig.standIn().send(standin::xml::iq(
        "result", m_rig.workgroupJid(), m_rig.agentFullJid("agent1"),
        standin::xml::element("chatsession-evaluate", "http://jabber.org/protocol/workgroup",
                              {{"chatsessionid", "S-OLD"}, {"userjid", visitorJid(m_rig, "xia", "android")}})));
    // The second signal proves that the confirmation was processed. Without this wait the
    // unchanged count below could merely mean that it had not arrived yet.
    QTRY_VERIFY_WITH_TIMEOUT(confirmed.count() == 2, kWait);
    QCOMPARE(unevaluated()->rowCount(), 2);
    QCOMPARE(app().unevaluatedCount(), 2);
}

// The count reaches the quit guard: refused while sessions wait, allowed once none does.
void TransferAndEvaluationFlowTest::quitGuardWaitsForTheEvaluations()
{
    // Closed first, so that finding it visible after the refused quit shows that the guard itself
    // brought it up.
    unevaluated()->close();
    long after = m_rig.standIn().lastSequence();
    app().slotQuitApp();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return m_parts->balloons.contains(app().systemTexts().promotion + '|' +
                                              app().systemTexts().mustEvaluateBeforeQuit);
        },
        kWait));
    QVERIFY(unevaluated()->isVisible());
    // A refusal must leave the agent logged in.
    QVERIFY(app().isConnected());

    // The agent ignores the two sessions (each after its question).
    for (const std::string& fulljid : {visitorJid(m_rig, "tina"), visitorJid(m_rig, "xia", "android")}) {
        rowButton(fulljid, 1)->click();
        QMessageBox* box = nullptr;
        // The lambda stores the box while polling, so it is set once the wait succeeds. The
        // question is a child of the dialog of unevaluated sessions.
        QVERIFY(QTest::qWaitFor([&] { return (box = shownBox(*unevaluated())) != nullptr; }, kWait));
        box->button(QMessageBox::Ok)->click();
        // Waits until this row has gone before the next session is handled.
        QTRY_VERIFY_WITH_TIMEOUT(!rowButton(fulljid, 1), kWait);
    }
    QCOMPARE(app().unevaluatedCount(), 0);
    QVERIFY(unevaluatedButton()->text().startsWith("0"));
    const long marker = settleOnRig(m_rig.standIn());
    QVERIFY(marker > 0);
    // No stanza may lie between the refused quit and the marker: neither the refusal nor ignoring
    // the two sessions tells the service anything. The bounds are strict, which leaves the marker
    // itself out.
    QVERIFY(m_rig.standIn().received([&](const Stanza& s) { return s.sequence > after && s.sequence < marker; }).empty());

    // Nothing waits: the agent leaves the service.
    after = m_rig.standIn().lastSequence();
    app().slotQuitApp();
    const auto status =
        waitFor([](const Stanza& s) { return s.element == "change-status" && s.field("status") == "quit"; }, after);
    QVERIFY(status);
    const auto quit = waitForIq(m_rig.standIn(), "quit", after);
    QVERIFY(quit);
    // Both waits start from the same number and would accept either order, so the sequence numbers
    // have to show that the status change went out before the quit request.
    QVERIFY(status->sequence < quit->sequence);
}

// The second template argument is the type that attach() takes; the balloons it records are the
// ones balloonShown() reads.
int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<TransferAndEvaluationFlowTest, testsupport::BalloonRecordingParts>(argc, argv);
}

#include "TransferAndEvaluationFlowTest.moc"
