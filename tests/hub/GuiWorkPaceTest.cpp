// The connection thread's work for the GUI thread: one queued call for the tasks posted before it
// runs, the tasks held by the pace and handed over together, and the pace itself (a read after a
// quiet pace goes at once, what follows within the pace waits for its end, a quiet pace ends the
// pacing, a report of the connection thread takes the held work first). Every object lives in the
// test's thread here: the calls are the connection thread's ones, made in order.
#include "hub/GuiWorkPace.h"
#include "hub/PendingGuiWork.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

using velmora::GuiWorkPace;
using velmora::PendingGuiWork;

namespace {

// Runs what is queued for this thread now, without waiting for a timer.
void runQueued()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

} // namespace

class GuiWorkPaceTest : public QObject {
    Q_OBJECT
    QStringList m_ran;

    std::function<void()> task(const QString& name)
    {
        return [this, name] { m_ran << name; };
    }

private slots:
    void init() { m_ran.clear(); }

    // Tasks posted before their call runs share it: one wake-up, one drain, in order.
    void tasksPostedBeforeTheCallRunShareIt()
    {
        PendingGuiWork work(this);
        QSignalSpy drained(&work, &PendingGuiWork::drained);
        for (int i = 0; i < 5; ++i)
            work.post(0, task(QString::number(i)));
        QCOMPARE(work.callCount(), quint64(1));
        runQueued();
        QCOMPARE(m_ran, QStringList({"0", "1", "2", "3", "4"}));
        QCOMPARE(drained.count(), 1);
        QVERIFY(work.isEmpty());
    }

    // A task posted while its call runs gets a call of its own, behind what else was queued
    // meanwhile: a flood must not keep the event loop from the store's reports. No drain between.
    void aTaskPostedWhileTheCallRunsWaitsBehindOtherEvents()
    {
        PendingGuiWork work(this);
        QSignalSpy drained(&work, &PendingGuiWork::drained);
        work.post(0, [&] {
            m_ran << "first";
            QMetaObject::invokeMethod(this, [this] { m_ran << "other event"; }, Qt::QueuedConnection);
            work.post(0, task("second"));
        });
        QCoreApplication::sendPostedEvents(); // the first call only
        QCOMPARE(m_ran, QStringList({"first"}));
        QCOMPARE(drained.count(), 0);
        runQueued();
        QCOMPARE(m_ran, QStringList({"first", "other event", "second"}));
        QCOMPARE(drained.count(), 1);
        QCOMPARE(work.callCount(), quint64(2));
    }

    // The pace ends while a call runs (the connection thread releases): the tasks the call found
    // are its own, so no second call is made for them, and the queue drains once they have run.
    void aReleaseWhileACallRunsLeavesItsTasksToIt()
    {
        PendingGuiWork work(this);
        QSignalSpy drained(&work, &PendingGuiWork::drained);
        work.post(0, [&] {
            m_ran << "first";
            work.hold();
            work.release();
        });
        work.post(0, task("second"));
        runQueued();
        QCOMPARE(m_ran, QStringList({"first", "second"}));
        QCOMPARE(work.callCount(), quint64(1));
        QCOMPARE(drained.count(), 1);
    }

    // Held tasks wait without a call; release hands them over in one; a call that runs
    // meanwhile takes them in order; the queue counts as drained while they are held.
    void heldTasksWaitForTheirRelease()
    {
        PendingGuiWork work(this);
        QSignalSpy drained(&work, &PendingGuiWork::drained);
        work.hold();
        work.post(0, task("a"));
        work.post(0, task("b"));
        runQueued();
        QCOMPARE(m_ran, QStringList());
        QCOMPARE(work.callCount(), quint64(0));
        QVERIFY(!work.isEmpty());
        QVERIFY(work.holding());
        work.release();
        QVERIFY(!work.holding());
        work.post(0, task("c"));
        runQueued();
        QCOMPARE(m_ran, QStringList({"a", "b", "c"}));
        QCOMPARE(work.callCount(), quint64(1));
        QCOMPARE(drained.count(), 1);

        // A call made before the hold takes what is held behind its own task.
        m_ran.clear();
        work.post(0, task("d"));
        work.hold();
        work.post(0, task("e"));
        QVERIFY(!work.holding()); // the queued call takes it
        runQueued();
        QCOMPARE(m_ran, QStringList({"d", "e"}));
        QCOMPARE(drained.count(), 2);
        work.release();
        runQueued();
        QCOMPARE(m_ran, QStringList({"d", "e"}));
    }

    // The end of the session runs what is held too, and a task that ends it runs the next ones
    // in order; tasks of an ended login are dropped.
    void runAllTakesHeldTasksInOrder()
    {
        PendingGuiWork work(this);
        work.admit(3);
        work.post(3, [&] {
            m_ran << "ends the session";
            work.runAll();
        });
        work.hold();
        work.post(3, task("held"));
        work.post(2, task("of an older login"));
        work.post(3, task("last"));
        runQueued();
        QCOMPARE(m_ran, QStringList({"ends the session", "held", "last"}));
        QCOMPARE(work.droppedCount(), 1ul);
        QVERIFY(work.isEmpty());
    }

    // A read after a quiet pace goes at once; the reads within the pace are held, whatever the
    // test thread's loop does, until the connection thread reports something (handOver).
    void readsWithinThePaceWaitForItsEndOrAReport()
    {
        PendingGuiWork work(this);
        GuiWorkPace pace(work, 60 * 60 * 1000); // a pace that does not end in the test
        work.post(0, task("first read"));
        pace.afterRead();
        QVERIFY(pace.pacing());
        runQueued(); // the GUI thread takes it
        QCOMPARE(m_ran, QStringList({"first read"}));
        for (int read = 0; read < 10; ++read) {
            work.post(0, task(QStringLiteral("read %1").arg(read)));
            pace.afterRead();
        }
        runQueued();
        QCOMPARE(m_ran, QStringList({"first read"}));
        QCOMPARE(work.callCount(), quint64(1));
        pace.handOver(); // before the report
        QVERIFY(!pace.pacing());
        runQueued();
        QCOMPARE(m_ran.size(), 11);
        QCOMPARE(m_ran.last(), QStringLiteral("read 9"));
        QCOMPARE(work.callCount(), quint64(2));

        // A read that posted nothing starts no pace.
        pace.afterRead();
        QVERIFY(!pace.pacing());
    }

    // The held work goes at the pace's end, which starts the next pace; a pace in which nothing
    // was read ends the pacing, and the next read goes at once.
    void thePaceEndsAfterAQuietOne()
    {
        PendingGuiWork work(this);
        GuiWorkPace pace(work, 20);
        work.post(0, task("a"));
        pace.afterRead();
        runQueued();
        work.post(0, task("b")); // held (readsWithinThePaceWaitForItsEndOrAReport): this pace may end any time
        pace.afterRead();
        QTRY_COMPARE(m_ran, QStringList({"a", "b"}));
        QTRY_VERIFY(!pace.pacing());
        const quint64 calls = work.callCount();
        work.post(0, task("c"));
        QCOMPARE(work.callCount(), calls + 1); // no timer in between
        pace.afterRead();
        runQueued();
        QCOMPARE(m_ran, QStringList({"a", "b", "c"}));
    }
};

QTEST_GUILESS_MAIN(GuiWorkPaceTest)
#include "GuiWorkPaceTest.moc"
