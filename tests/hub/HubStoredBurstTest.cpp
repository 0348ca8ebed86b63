// The received messages of one burst (what the connection thread handed over before the GUI
// thread's queue drained) reach the disk in one commit of the local store, and only then are they
// acknowledged: the commit is counted on the store's own connection, and the wire is read at the
// moment of the commit. A store that refuses the commit acknowledges nothing of the burst, and
// takes back nothing that is not the burst's (the agent's reply in mid-burst); a change of account
// in mid-burst commits and acknowledges it before the quit request; a flood that never lets the
// queue drain still sees its acknowledgements go; an answer made behind acknowledgements never
// goes after its session ended.
#include "FakeHub.h"
#include "LogIn.h"
#include "StoreCommitHook.h"
#include "support/Acknowledgements.h"
#include "support/HoldUntilRead.h"
#include "support/SignalRecorder.h"

#include "hub/GlooxClient.h"
#include "hub/StoredBurst.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

using namespace testkit;
using hubtest::acknowledgedIds;
using hubtest::holdUntilRead;
using hubtesting::FakeServer;

namespace {

std::string visitorMessage(int visitor, const std::string& id)
{
    return "<message from='s" + std::to_string(visitor) + "@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='" +
        id + "'><subject>Nick</subject><body>body " + id + "</body></message>";
}

// Rows whose text names `marker`, as another connection of the file sees them: committed rows.
int committedRows(const QString& marker)
{
    int rows = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(DatabaseManager::defaultFileName());
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("select count(*) from message where content like ?"));
            query.addBindValue(QLatin1Char('%') + marker + QLatin1Char('%'));
            if (query.exec() && query.next())
                rows = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return rows;
}

// Watches the commits of the store's connections in this (the GUI) thread and in its writer thread,
// and refuses them when told to: the library's commit hook, which turns a refused commit into a
// rollback.
struct CommitWatch {
    int commits = 0;
    bool refuse = false;
    int refusals = 0; // the next commits refused, one each
    std::size_t wireFrom = 0;
    std::size_t acknowledgedAtCommit = 0; // acknowledgements on the wire when a commit began

    static int hook(void* self)
    {
        auto* watch = static_cast<CommitWatch*>(self);
        ++watch->commits;
        watch->acknowledgedAtCommit += server().countSent("<message-ack", watch->wireFrom);
        if (watch->refusals > 0) {
            --watch->refusals;
            return 1;
        }
        return watch->refuse ? 1 : 0;
    }
    testsupport::StoreCommitHook hooked{&CommitWatch::hook, this, app().databaseManager()};

    explicit CommitWatch(std::size_t from) : wireFrom(from) { }
};

// Ends a connection to a handler that captures the test's locals, however the test ends.
struct Disconnect {
    QMetaObject::Connection& connection;
    ~Disconnect() { QObject::disconnect(connection); }
};

} // namespace

class HubStoredBurstTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;
    int m_bursts = 0;

    // A burst of `count` messages from five visitors, read by the connection thread and waiting
    // for the GUI thread; returns their ids, in order.
    QStringList sendBurst(int count)
    {
        QStringList ids;
        const std::string burst = "B" + std::to_string(++m_bursts) + "_";
        for (int i = 0; i < count; ++i) {
            const std::string id = burst + std::to_string(i);
            server().send(visitorMessage(i % 5, id));
            ids << QString::fromStdString(id);
        }
        return holdUntilRead() ? ids : QStringList();
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("doShowEvaluateDialog"), QStringLiteral("0")));
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("doPlayMessageVoice"), QStringLiteral("0")));
    }

    void init() { QVERIFY(stayLoggedIn()); }

    // Rows, one commit, then the acknowledgements, in arrival order.
    void aBurstIsCommittedOnceAndThenAcknowledged()
    {
        const std::size_t before = server().sentCount();
        CommitWatch watch(before);
        const QStringList ids = sendBurst(20);
        QCOMPARE(ids.size(), 20);
        QCOMPARE(watch.commits, 0);
        QVERIFY(!server().waitForSent("msgpacketid='" + ids.last().toStdString() + "'", 5000, before).empty());
        QCOMPARE(watch.commits, 1);
        QCOMPARE(watch.acknowledgedAtCommit, std::size_t(0));
        QCOMPARE(acknowledgedIds(before), ids);
        QCOMPARE(committedRows(QStringLiteral("body B%1_").arg(m_bursts)), 20);
    }

    // The acknowledgements of one group go to the connection thread together: one queued call, one
    // wake-up of that thread, not one per message.
    void aGroupsAcknowledgementsGoInOneHandOver()
    {
        const std::size_t before = server().sentCount();
        const unsigned long handOvers = app().connectionThread().handOverCount();
        const QStringList ids = sendBurst(20);
        QCOMPARE(ids.size(), 20);
        QVERIFY(!server().waitForSent("msgpacketid='" + ids.last().toStdString() + "'", 5000, before).empty());
        QCOMPARE(acknowledgedIds(before), ids);
        QCOMPARE(app().connectionThread().handOverCount() - handOvers, 1ul);
    }

    // The store refuses the commit: none of the burst's rows is kept, and none is acknowledged
    // (the service sends them again). The next burst is stored and acknowledged.
    void aRefusedCommitAcknowledgesNothingOfTheBurst()
    {
        const std::size_t before = server().sentCount();
        {
            CommitWatch watch(before);
            watch.refuse = true;
            m_signals->clear();
            const QStringList ids = sendBurst(6);
            QCOMPARE(ids.size(), 6);
            QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 6));
            QVERIFY(waitUntil([&] { return watch.commits > 0; }));
            QVERIFY(settle());
            QCOMPARE(watch.commits, 1);
            QCOMPARE(acknowledgedIds(before), QStringList());
            QCOMPARE(committedRows(QStringLiteral("body B%1_").arg(m_bursts)), 0);
        }
        const QStringList ids = sendBurst(3);
        QVERIFY(!server().waitForSent("msgpacketid='" + ids.last().toStdString() + "'", 5000, before).empty());
        QCOMPARE(acknowledgedIds(before), ids);
        QCOMPARE(committedRows(QStringLiteral("body B%1_").arg(m_bursts)), 3);
    }

    // The agent replies while a burst is being stored (a window answering its first message): the
    // reply is not the burst's. The store refuses the burst's group, committed before the reply:
    // the reply stays stored, as the agent was told; the first message is neither kept nor
    // acknowledged; the rest of the burst is a group of its own, stored and acknowledged.
    void aReplyInMidBurstIsNotTakenBackWithTheBurst()
    {
        const std::size_t before = server().sentCount();
        CommitWatch watch(before);
        const QString reply = QStringLiteral("reply in mid-burst %1").arg(m_bursts + 1);
        QMetaObject::Connection replying;
        replying = connect(&app(), &SingleApplication::signalMessageWithIdReceived, this,
                           [&](const QString& fulljid) {
                               disconnect(replying);
                               watch.refusals = 1; // the burst's group, ended by the reply's row
                               app().sendTxtMessage(fulljid, reply);
                           });
        const Disconnect done{replying};
        m_signals->clear();
        const QStringList ids = sendBurst(6);
        QCOMPARE(ids.size(), 6);
        QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 6));
        QVERIFY(settle());
        QVERIFY(!server().waitForSent(reply.toStdString(), 5000, before).empty());
        QCOMPARE(committedRows(reply), 1);
        QVERIFY(!server().waitForSent("msgpacketid='" + ids.last().toStdString() + "'", 5000, before).empty());
        QCOMPARE(committedRows(QStringLiteral("body %1").arg(ids.first())), 0);
        QCOMPARE(acknowledgedIds(before), ids.mid(1));
        QCOMPARE(committedRows(QStringLiteral("body B%1_").arg(m_bursts)), 5);
    }

    // A flood that never lets the GUI thread's queue drain: every message handled brings the next
    // one, read by the connection thread before the handling ends. The acknowledgements of the
    // first maxOwed messages go out while the flood goes on, in arrival order.
    void aFloodThatNeverDrainsIsAcknowledgedAsItGoes()
    {
        const std::size_t before = server().sentCount();
        const int most = 3 * int(velmora::StoredBurst::maxOwed);
        const std::string flood = "F" + std::to_string(++m_bursts) + "_";
        QStringList ids;
        bool acknowledgedInFlood = false;
        QMetaObject::Connection feeding;
        feeding = connect(&app(), &SingleApplication::signalMessageWithIdReceived, this, [&] {
            if (server().countSent("<message-ack", before) > 0) {
                acknowledgedInFlood = true;
                disconnect(feeding);
                return;
            }
            if (ids.size() >= most) {
                disconnect(feeding);
                return;
            }
            const std::string id = flood + std::to_string(ids.size());
            server().send(visitorMessage(ids.size() % 5, id));
            ids << QString::fromStdString(id);
            QVERIFY(holdUntilRead()); // in the queue before this handling ends
        });
        const Disconnect done{feeding};
        const std::string first = flood + "0";
        server().send(visitorMessage(0, first));
        ids << QString::fromStdString(first);
        QVERIFY(waitUntil([&] { return !feeding; }));
        QVERIFY2(acknowledgedInFlood, qPrintable(QStringLiteral("no acknowledgement in a flood of %1").arg(ids.size())));
        QVERIFY(!server().waitForSent("msgpacketid='" + ids.last().toStdString() + "'", 5000, before).empty());
        QCOMPARE(acknowledgedIds(before), ids);
    }

    // The agent changes the account while a burst waits for the GUI thread: the session's end
    // stores it, commits it once and acknowledges it, before the quit request.
    void aChangeOfAccountInMidBurstCommitsAndAcknowledgesIt()
    {
        const std::size_t before = server().sentCount();
        CommitWatch watch(before);
        const QStringList ids = sendBurst(30);
        QCOMPARE(ids.size(), 30);
        app().slotChangeAccount();
        QCOMPARE(watch.commits, 1);
        QCOMPARE(watch.acknowledgedAtCommit, std::size_t(0));
        QCOMPARE(committedRows(QStringLiteral("body B%1_").arg(m_bursts)), 30);
        QVERIFY(!server().waitForSent("<quit ", 5000, before).empty());
        QCOMPARE(acknowledgedIds(before, "<quit "), ids);
        QVERIFY(waitUntil([] { return !app().isConnected() && !app().connectionThread().isRunning(); }));
    }

    // A place notice made behind an acknowledgement that waits for the disk, and the agent
    // changes the account before the disk answers (a reader of the file keeps the store's sync
    // from taking the log, so the change of account's wait for the disk fails too). When the
    // disk answers, on the same agent's next login, the acknowledgement goes; the notice belonged
    // to the session that ended and never goes.
    void aNoticeOfAnEndedSessionNeverGoes()
    {
        QVERIFY(stayLoggedIn());
        QVERIFY(waitUntil([] { return app().nickname() == QLatin1String("Agent One"); }));
        const std::size_t before = server().sentCount();
        const std::string notice = "前面还有1人,请稍候";
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        reader.setDatabaseName(DatabaseManager::defaultFileName());
        QVERIFY(reader.open());
        {
            // A read transaction: the log's frames written after it started stay in the log.
            QVERIFY(reader.transaction());
            QSqlQuery read(reader);
            QVERIFY(read.exec(QStringLiteral("select count(*) from message")) && read.next());
            QMetaObject::Connection answering;
            answering = connect(&app(), &SingleApplication::signalMessageWithIdReceived, this,
                                [&](const QString& fulljid) {
                                    disconnect(answering);
                                    app().sendNotice(fulljid, QString::fromStdString(notice));
                                });
            const Disconnect done{answering};
            m_signals->clear();
            server().send("<message from='q1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='Q-1'>"
                          "<subject>Nick</subject><body>system_info:visitor_join_chat_session</body></message>");
            QVERIFY(m_signals->waitFor(QStringLiteral("signalMessageWithIdReceived"), 1));
            QVERIFY(!answering);
            app().slotChangeAccount();
            QVERIFY(!server().waitForSent("<quit ", 5000, before).empty());
            QVERIFY(waitUntil([] { return !app().isConnected() && !app().connectionThread().isRunning(); }));
            QCOMPARE(server().countSent("<message-ack", before), std::size_t(0));
            QVERIFY(logIn());
            const std::size_t relogged = server().sentCount();
            read.finish();
            QVERIFY(reader.commit());
            QVERIFY(!server().waitForSent("msgpacketid='Q-1'", 5000, relogged).empty());
        }
        reader.close();
        reader = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        QVERIFY(settle());
        QCOMPARE(acknowledgedIds(before), QStringList{QStringLiteral("Q-1")});
        QCOMPARE(server().countSent(notice, before), std::size_t(0));
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubStoredBurstTest)
#include "HubStoredBurstTest.moc"
