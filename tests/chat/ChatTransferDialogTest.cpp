// The transfer dialog over the hub's fake connection: which colleagues of the roster replies it
// lists and how, the refresh and transfer requests as literal XML, and the refusals.
#include "support/ChatTestSupport.h"

#include "chat/ChatTransferDialog.h"
#include "storage/OutsideText.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>

using namespace testkit;
using chattest::button;
using chattest::openBox;

namespace {

// The replies built here and the literal requests expected below share this one namespace, so both
// directions of the exchange are held to the same value.
const QString kNs = QString::fromLatin1(kWorkgroupNs);

// One roster reply as the server sends it: "jid|presence|nickname|roletype".
std::string rosterReply(const QString& entry)
{
    // The split keeps empty fields and f[0] to f[3] are read unchecked, so an entry needs at least
    // three bars. The parts go into the attributes unescaped and must hold no apostrophe,
    // ampersand or angle bracket.
    const QStringList f = entry.split(QLatin1Char('|'));
    return "<iq type='result' id='roster-1' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'><query-roster2 "
           "xmlns='" +
        kNs.toStdString() + "'><item jid='" + f[0].toStdString() + "' presence='" + f[1].toStdString() +
        "' nickname='" + f[2].toStdString() + "' avatarurl='' roletype='" + f[3].toStdString() +
        "' workgroupname='wg1' workgroupnick='Support'/></query-roster2></iq>";
}

// The listed rows as "status|nick|account|workgroup".
QStringList rows(const ChatTransferDialog& dialog)
{
    const QStandardItemModel& model = *dialog.rosterModel();
    QStringList found;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        // Column 3 is left out, so an expectation has four parts for the columns 0, 1, 2 and 4.
        for (int column : {0, 1, 2, 4})
            cells << withoutIsolates(model.index(row, column).data().toString());
        found << cells.join(QLatin1Char('|'));
    }
    return found;
}

// Sends one reply per entry and waits for as many roster signals. The signals are counted whether
// or not an entry becomes a row: two entries for the agent's own account still need two signals,
// though the list stays empty.
bool deliverRoster(const QStringList& entries)
{
    // The spy must exist before the first send, or a quick reply would go uncounted.
    QSignalSpy roster(&app(), &SingleApplication::signalWorkgroupRoster);
    for (const QString& entry : entries)
        server().send(rosterReply(entry));
    return arrived(roster, entries.size());
}

// Picks a colleague as a mouse click would. An account that is not listed changes nothing and
// reports nothing.
void clickRow(ChatTransferDialog& dialog, const QString& account)
{
    auto* view = dialog.findChild<QTableView*>();
    for (int row = 0; row < dialog.rosterModel()->rowCount(); ++row)
        if (dialog.rosterModel()->index(row, ChatTransferDialog::AccountColumn).data().toString() == account) {
            view->setCurrentIndex(dialog.rosterModel()->index(row, 1));
            // Setting the current index does not emit clicked, so the signal is raised by hand.
            emit view->clicked(dialog.rosterModel()->index(row, 1));
        }
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds each test from the slot of
// the same name ending in _data. The last test leaves agent5 logged in, while the requests
// expected before it name agent1 as sender, so it has to stay last.
class ChatTransferDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rosterEntries_data();
    void rosterEntries();
    void refreshAsksForTheRoster();
    void transferSendsTheRequest();
    void refusals_data();
    void refusals();
    void chatChangeForgetsTheChoice();
    void anotherAgentEmptiesTheList();
};

void ChatTransferDialogTest::initTestCase()
{
    // The tests find buttons and compare refusals by their English texts.
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

void ChatTransferDialogTest::rosterEntries_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("listed");
    // clang-format off
    QTest::newRow("online agent") << QStringList{"agent2@xmpp.test|online|Li|0"} << QStringList{"online|Li|agent2@xmpp.test|Support"};
    // The presence only has to begin with "online" to be shown as online here. The role type is 1
    // instead of 0, so both values are seen to be listed.
    QTest::newRow("online with a suffix") << QStringList{"agent2@xmpp.test|online-busy|Li|1"} << QStringList{"online|Li|agent2@xmpp.test|Support"};
    QTest::newRow("offline first is not listed") << QStringList{"agent3@xmpp.test|offline|Wu|0"} << QStringList{};
    // Unlike a plain "offline", an unknown presence makes a row even when the account had none.
    QTest::newRow("another presence is listed offline") << QStringList{"agent3@xmpp.test|away|Wu|0"} << QStringList{"offline|Wu|agent3@xmpp.test|Support"};
    // The second reply changes the row the first one made; the same "offline" reply without that
    // row would list nothing.
    QTest::newRow("going offline stays listed as offline") << QStringList{"agent2@xmpp.test|online|Li|0", "agent2@xmpp.test|offline|Li|0"} << QStringList{"offline|Li|agent2@xmpp.test|Support"};
    // The second entry differs only in the case of the account, so the comparison with the agent's
    // own account has to ignore case.
    QTest::newRow("self never") << QStringList{"agent1@xmpp.test|online|Me|1", "AGENT1@xmpp.test|online|Me|1"} << QStringList{};
    // All four are online, which leaves the role types 2 to 5 as the only reason to keep them out.
    QTest::newRow("checkers and others never") << QStringList{"c2@xmpp.test|online|C2|2", "c3@xmpp.test|online|C3|3", "c4@xmpp.test|online|C4|4", "c5@xmpp.test|online|C5|5"} << QStringList{};
    QTest::newRow("same nickname two accounts") << QStringList{"agent2@xmpp.test|online|Li|0", "agent4@xmpp.test|online|Li|0"} << QStringList{"online|Li|agent2@xmpp.test|Support", "online|Li|agent4@xmpp.test|Support"};
    // The account identifies a row, so a new nickname replaces the old one instead of adding a
    // second row.
    QTest::newRow("same account renamed") << QStringList{"agent2@xmpp.test|online|Li|0", "agent2@xmpp.test|online|Li Na|0"} << QStringList{"online|Li Na|agent2@xmpp.test|Support"};
    // clang-format on
}

void ChatTransferDialogTest::rosterEntries()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listed);
    ChatTransferDialog dialog;
    QVERIFY(deliverRoster(entries));
    QCOMPARE(rows(dialog), listed);
}

void ChatTransferDialogTest::refreshAsksForTheRoster()
{
    ChatTransferDialog dialog;
    // Taken before the click, so that only what the click sends is compared.
    const std::size_t from = mark();
    QTest::mouseClick(button(dialog, "refresh presence"), Qt::LeftButton);
    // The id reads '?' because stanzasSince masks it; the transfer test reads the real id from the
    // sent stanza.
    QCOMPARE(stanzasSince(from, "<query-roster2"),
             QStringList{"<iq to='workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                         "xmlns='jabber:client'><query-roster2 xmlns='" +
                         kNs + "'/></iq>"});
}

void ChatTransferDialogTest::transferSendsTheRequest()
{
    ChatTransferDialog dialog;
    QVERIFY(deliverRoster({"agent2@xmpp.test|online|Li|0", "agent4@xmpp.test|online|Wu|1"}));
    dialog.setChat("v1@xmpp.test/web", "Ann", "S-1");
    dialog.show();
    // The visitor's nickname is the message's starting text.
    QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QString("Ann"));
    // With no colleague chosen yet, there is nobody to transfer to.
    QVERIFY(!button(dialog, "transfer chat")->isEnabled());
    clickRow(dialog, "agent4@xmpp.test");
    QCOMPARE(dialog.chosenAgent(), QString("agent4@xmpp.test"));
    QVERIFY(button(dialog, "transfer chat")->isEnabled());
    // The blanks and the line break around the text are there to be trimmed: the request's comment
    // is just "Ann asks about a refund".
    dialog.findChild<QTextEdit*>()->setPlainText("  Ann asks about a refund \n");

    const std::size_t from = mark();
    QTest::mouseClick(button(dialog, "transfer chat"), Qt::LeftButton);
    QCOMPARE(stanzasSince(from, "<transfer-chat2"),
             QStringList{"<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                         "xmlns='jabber:client'><transfer-chat2 xmlns='" +
                         kNs +
                         "' userjid='v1@xmpp.test/web' usernickname='Ann' agentjid='agent4@xmpp.test' "
                         "chatsessionid='S-1' comment='Ann asks about a refund'/></iq>"});
    // The session id is the request's id too.
    QCOMPARE(hubtesting::FakeServer::attribute(server().waitForSent("<transfer-chat2", 5000, from), "id"),
             std::string("S-1"));
    // A transfer that was sent closes the dialog; the refusals below leave it open.
    QVERIFY(!dialog.isVisible());
}

void ChatTransferDialogTest::refusals_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("empty message") << QStringList{"agent2@xmpp.test|online|Li|0"} << " \n " << "message should not be null";
    // The colleague has to be online first, because an offline reply alone makes no row that could
    // be clicked.
    QTest::newRow("colleague went offline") << QStringList{"agent2@xmpp.test|online|Li|0", "agent2@xmpp.test|offline|Li|0"} << "hello" << "agent is offline, can not be transfered";
    QTest::newRow("colleague away") << QStringList{"agent2@xmpp.test|away|Li|0"} << "hello" << "agent is offline, can not be transfered";
    // clang-format on
}

void ChatTransferDialogTest::refusals()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, text);
    ChatTransferDialog dialog;
    QVERIFY(deliverRoster(entries));
    // Another, online colleague is the table's current row: the chosen one decides.
    QVERIFY(deliverRoster({"agent9@xmpp.test|online|Zed|0"}));
    dialog.setChat("v1@xmpp.test/web", "Ann", "S-1");
    dialog.show();
    clickRow(dialog, "agent2@xmpp.test");
    // Row 1 is agent9, who is online. This moves the current row without a clicked signal, so
    // agent2 remains chosen; a dialog that went by the current row would send the transfer in the
    // two offline cases.
    dialog.findChild<QTableView*>()->setCurrentIndex(dialog.rosterModel()->index(1, 0));
    dialog.findChild<QTextEdit*>()->setPlainText(message);

    const std::size_t from = mark();
    QTest::mouseClick(button(dialog, "transfer chat"), Qt::LeftButton);
    // The click has already returned while the box is still open, so the dialog must not block
    // until the box is answered.
    QMessageBox* box = openBox(dialog);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("promotion"));
    QCOMPARE(box->text(), text);
    box->button(QMessageBox::Ok)->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(stanzasSince(from, "<transfer-chat2"), QStringList());
}

void ChatTransferDialogTest::chatChangeForgetsTheChoice()
{
    ChatTransferDialog dialog;
    QVERIFY(deliverRoster({"agent2@xmpp.test|online|Li|0"}));
    dialog.setChat("v1@xmpp.test/web", "Ann", "S-1");
    clickRow(dialog, "agent2@xmpp.test");
    dialog.setChat("v2@xmpp.test/android", "Bob", "S-2");
    // The colleague was chosen for the first visitor and must not receive the second one by
    // mistake.
    QCOMPARE(dialog.chosenAgent(), QString());
    QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QString("Bob"));
    const std::size_t from = mark();
    QTest::mouseClick(button(dialog, "transfer chat"), Qt::LeftButton);
    QCOMPARE(stanzasSince(from, "<transfer-chat2"), QStringList());
    // Without a chosen colleague the click has no effect at all: no request and no refusal box.
    QCOMPARE(openBox(dialog), nullptr);

    clickRow(dialog, "agent2@xmpp.test");
    // Only the visitor's address changes, here from android to web. The choice is dropped again,
    // but the message text stays.
    dialog.setVisitor("v2@xmpp.test/web");
    QCOMPARE(dialog.chosenAgent(), QString());
    QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QString("Bob"));
}

void ChatTransferDialogTest::anotherAgentEmptiesTheList()
{
    ChatTransferDialog dialog;
    QVERIFY(deliverRoster({"agent2@xmpp.test|online|Li|0"}));
    QCOMPARE(rows(dialog).size(), 1);

    // The same agent logs in again: the list stays.
    QVERIFY(testkit::logInAgain("agent1", "secret"));
    QCOMPARE(rows(dialog).size(), 1);

    // Another agent: the list goes.
    QVERIFY(testkit::logInAgain("agent5", "secret5"));
    QCOMPARE(rows(dialog), QStringList());
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatTransferDialogTest)
#include "ChatTransferDialogTest.moc"
