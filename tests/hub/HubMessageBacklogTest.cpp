// Received chat messages that the GUI thread has not handled yet (a busy window, a burst of
// visitors): none is acknowledged before it is stored, and quitting stores and acknowledges
// every one of them before the agent leaves, each once. Over the fake connection; while the
// test holds the GUI thread, the connection thread goes on reading.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/Acknowledgements.h"
#include "support/HoldUntilRead.h"
#include "support/SignalRecorder.h"

#include "storage/DatabaseManager.h"

using namespace testkit;
using hubtest::acknowledgedIds;
using hubtest::holdUntilRead;
using hubtesting::FakeServer;

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string visitorMessage(int visitor, const std::string& id, const std::string& body)
{
    return "<message from='b" + std::to_string(visitor) + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" +
        id + "'><subject>Nick</subject><body>" + body + "</body></message>";
}

} // namespace

class HubMessageBacklogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    QStringList chatRows(const QString& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            rows << row.content;
        return rows;
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(logIn());
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
    }

    // The acknowledgement tells the workgroup service that the message is in the store: while
    // the GUI thread has not stored it, none goes out.
    void acknowledgedOnlyOnceStored()
    {
        const std::size_t before = server().sentCount();
        server().send(visitorMessage(1, "A1", "first"));
        server().send(visitorMessage(1, "A2", "second"));
        QVERIFY(holdUntilRead());
        QVERIFY(acknowledgedIds(before).isEmpty());
        QVERIFY(chatRows(QStringLiteral("b1")).isEmpty());

        QVERIFY(!server().waitForSent("msgpacketid='A2'", 5000, before).empty());
        QCOMPARE(chatRows(QStringLiteral("b1")), (QStringList{"first", "second"}));
        QCOMPARE(acknowledgedIds(before), (QStringList{"A1", "A2"}));
    }

    // The agent quits while hundreds of received messages wait for the GUI thread: each is stored
    // once and acknowledged before the quit request, none is handled again afterwards. Last:
    // the quit ends the session.
    void quittingStoresAndAcknowledgesTheBacklog()
    {
        constexpr int kVisitors = 10;
        constexpr int kEach = 40;
        QStringList expectedIds;
        const std::size_t before = server().sentCount();
        for (int i = 0; i < kEach; ++i)
            for (int v = 0; v < kVisitors; ++v) {
                const std::string id = "Q" + std::to_string(v) + "_" + std::to_string(i);
                server().send(visitorMessage(10 + v, id, "m" + std::to_string(i)));
                expectedIds << text(id);
            }
        QVERIFY(holdUntilRead());
        for (int v = 0; v < kVisitors; ++v)
            QVERIFY(chatRows(QStringLiteral("b%1").arg(10 + v)).isEmpty());

        m_signals->clear();
        QMetaObject::invokeMethod(&app(), "slotQuitApp", Qt::DirectConnection);
        QStringList expectedRows;
        for (int i = 0; i < kEach; ++i)
            expectedRows << QStringLiteral("m%1").arg(i);
        for (int v = 0; v < kVisitors; ++v)
            QCOMPARE(chatRows(QStringLiteral("b%1").arg(10 + v)), expectedRows);
        QVERIFY(!server().waitForSent("<quit ", 5000, before).empty());
        QCOMPARE(acknowledgedIds(before, "<quit "), expectedIds);
        // The windows heard of each once. Counted per visitor of this burst: the recorder's queued
        // lines of the messages before it may still come in after the clear above.
        const auto heardOf = [this](int visitor) {
            const QString from = QStringLiteral("b%1@").arg(visitor);
            int count = 0;
            for (const QString& arguments : m_signals->argumentsOf(QStringLiteral("signalMessageWithIdReceived")))
                count += arguments.startsWith(from) ? 1 : 0;
            return count;
        };
        for (int v = 0; v < kVisitors; ++v)
            QTRY_COMPARE_WITH_TIMEOUT(heardOf(10 + v), kEach, 10000);
        runPostedEvents(); // the queued calls of the stored messages find nothing left to do
        for (int v = 0; v < kVisitors; ++v)
            QCOMPARE(heardOf(10 + v), kEach);
        for (int v = 0; v < kVisitors; ++v)
            QCOMPARE(chatRows(QStringLiteral("b%1").arg(10 + v)).size(), kEach);
        QCOMPARE(acknowledgedIds(before).size(), kVisitors * kEach);
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubMessageBacklogTest)
#include "HubMessageBacklogTest.moc"
