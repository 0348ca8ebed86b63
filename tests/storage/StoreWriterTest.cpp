// The store's writer thread: what is added there is written in the order added, each hand-over in
// one group of its own, under the agent named when it was added; the store's operations of any
// other thread come after what was added before them (a read finds those rows, a write's row
// follows them); and what became of each write is reported in order, a refusal signalled.
#include "storage/DatabaseManager.h"
#include "storage/StoreGroup.h"
#include "storage/StoreWriter.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using velmora::StoreGroup;
using velmora::StoreWriter;

class StoreWriterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseManager> m_store;
    QString m_agent;

    StoreWriter& writer() { return *m_store->writer(); }

    // A received message of visitor v1 with `text`, added to the writer.
    quint64 addReceived(const QString& text)
    {
        return writer().add([text](StoreGroup& group) {
            return group.insertChatMessage(QStringLiteral("v1"), text, QStringLiteral("0"));
        });
    }

    QStringList transcript()
    {
        QStringList texts;
        for (const MessageTableRow& row : m_store->chatHistory(QStringLiteral("v1")))
            texts << row.content;
        return texts;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_agent = QStringLiteral("agent1");
        m_store = std::make_unique<DatabaseManager>([this] { return m_agent; });
        QVERIFY(m_store->isOpen());
    }
    void cleanup()
    {
        m_store.reset();
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        m_dir.reset();
    }

    // Rows added and not handed over yet are written before a read of this thread runs: the read
    // finds them. A write of this thread (the agent's reply) is stored after them.
    void operationsOfOtherThreadsComeAfterWhatWasAdded()
    {
        addReceived(QStringLiteral("r1"));
        addReceived(QStringLiteral("r2"));
        QCOMPARE(writer().gatheredCount(), std::size_t(2));
        QCOMPARE(transcript(), (QStringList{"r1", "r2"}));
        QCOMPARE(writer().gatheredCount(), std::size_t(0));

        addReceived(QStringLiteral("r3"));
        QVERIFY(m_store->insertChatMessage(QStringLiteral("v1"), QStringLiteral("reply"), QStringLiteral("1")) > 0);
        addReceived(QStringLiteral("r4"));
        QVERIFY(m_store->hasChatHistory(QStringLiteral("v1")));
        QCOMPARE(transcript(), (QStringList{"r1", "r2", "r3", "reply", "r4"}));
    }

    // The writes run in the writer thread, never in the thread that added them, and under the
    // agent the store named when each was added, whatever it names by the time they run.
    void writesRunInTheWriterThreadUnderTheAgentOfTheirAdding()
    {
        QThread* ranIn = nullptr;
        writer().add([&ranIn](StoreGroup& group) {
            ranIn = QThread::currentThread();
            return group.insertChatMessage(QStringLiteral("v1"), QStringLiteral("for Agent1"), QStringLiteral("0"));
        });
        m_agent = QStringLiteral("agent2");
        addReceived(QStringLiteral("for agent2"));
        writer().catchUp();
        QVERIFY(ranIn);
        QVERIFY(ranIn != QThread::currentThread());
        QCOMPARE(transcript(), QStringList{"for agent2"});
        m_agent = QStringLiteral("Agent1"); // the same agent, as the server compares names
        QCOMPARE(transcript(), QStringList{"for Agent1"});
        QCOMPARE(m_store->chatHistory(QStringLiteral("v1")).first().username, QStringLiteral("agent1"));
    }

    // Each write is reported in the order added, with the commit that holds it; a refused write
    // is reported so, its group still committed, and signalled (no `durable` follows a refusal
    // alone). Each hand-over is a group, and one commit, of its own.
    void eachWriteIsReportedInOrder()
    {
        QSignalSpy signalled(&writer(), &StoreWriter::written);
        const quint64 before = m_store->lastCommit();
        const quint64 first = addReceived(QStringLiteral("a"));
        writer().add([](StoreGroup&) { return -1; });
        addReceived(QStringLiteral("b"));
        writer().handOver();
        addReceived(QStringLiteral("c"));
        writer().catchUp();
        const std::vector<StoreWriter::Written> written = writer().takeWritten();
        QCOMPARE(written.size(), std::size_t(4));
        QList<bool> stored;
        for (std::size_t i = 0; i < written.size(); ++i) {
            QCOMPARE(written[i].write, first + i);
            stored << written[i].stored;
        }
        QCOMPARE(stored, (QList<bool>{true, false, true, true}));
        QCOMPARE(written[0].commit, before + 1);
        QCOMPARE(written[2].commit, before + 1);
        QCOMPARE(written[3].commit, before + 2);
        QCOMPARE(m_store->lastCommit(), before + 2);
        QTRY_VERIFY(signalled.count() >= 1);
        QVERIFY(writer().takeWritten().empty());
        QCOMPARE(transcript(), (QStringList{"a", "b", "c"}));
    }

    // The store's end writes what was added and not handed over yet: nothing is lost with it.
    void theStoresEndWritesWhatWasAdded()
    {
        addReceived(QStringLiteral("last words"));
        m_store.reset();
        m_store = std::make_unique<DatabaseManager>([this] { return m_agent; });
        QCOMPARE(transcript(), QStringList{"last words"});
    }
};

QTEST_GUILESS_MAIN(StoreWriterTest)
#include "StoreWriterTest.moc"
