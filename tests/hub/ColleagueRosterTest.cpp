// The roster of colleagues on its own, with short limits: a colleague's item goes on at once; an
// unknown sender's waits for one refresh and goes on when an answer names it, in its order, or is
// dropped when the answers stop, when none come in time, when the query fails or when the
// connection ends; an item that comes once the answers have begun waits for the next refresh;
// at most the bound waits.
#include "hub/ColleagueRoster.h"

#include <QCoreApplication>
#include <QtTest>

using velmora::ColleagueRoster;

class ColleagueRosterTest : public QObject {
    Q_OBJECT
    static constexpr int kQuietMs = 60;
    static constexpr int kWaitMs = 300;

    std::unique_ptr<ColleagueRoster> m_roster;
    int m_asked = 0;
    QStringList m_taken;

    void admit(const char* sender, const QString& item)
    {
        m_roster->admit(sender, item, [this, item] { m_taken << item; });
    }

private slots:
    void init()
    {
        ColleagueRoster::Limits limits;
        limits.quietMs = kQuietMs;
        limits.waitMs = kWaitMs;
        limits.maxHeld = 3;
        m_roster = std::make_unique<ColleagueRoster>(limits);
        m_asked = 0;
        m_taken.clear();
        m_roster->start([this] { ++m_asked; });
        m_roster->addColleague("agent2@xmpp.test");
    }

    void colleagueAtOnce()
    {
        admit("Agent2@XMPP.test", QStringLiteral("hi"));
        QCOMPARE(m_taken, QStringList{"hi"});
        QCOMPARE(m_asked, 0);
        QCOMPARE(m_roster->heldCount(), 0);
    }

    void newColleagueNamedByTheRefresh()
    {
        admit("newbie@xmpp.test", QStringLiteral("one"));
        admit("stranger@xmpp.test", QStringLiteral("evil"));
        admit("newbie@xmpp.test", QStringLiteral("two"));
        QCOMPARE(m_asked, 1); // one refresh for all three
        QCOMPARE(m_roster->heldCount(), 3);
        m_roster->addColleague("agent2@xmpp.test");
        m_roster->addColleague("newbie@xmpp.test");
        QCOMPARE(m_taken, (QStringList{"one", "two"}));
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->droppedCount(), 1, 2000); // once the answers stop
        QCOMPARE(m_roster->heldCount(), 0);
        admit("newbie@xmpp.test", QStringLiteral("three"));
        QCOMPARE(m_taken, (QStringList{"one", "two", "three"}));
        QCOMPARE(m_asked, 1);
    }

    void noAnswerInTime()
    {
        QElapsedTimer clock;
        clock.start();
        admit("stranger@xmpp.test", QStringLiteral("evil"));
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->droppedCount(), 1, 3000);
        QVERIFY(clock.elapsed() >= kWaitMs - 10);
        QVERIFY(m_taken.isEmpty());
        QCOMPARE(m_asked, 1);
    }

    void itemAfterTheAnswersBeganWaitsForTheNextRefresh()
    {
        admit("stranger@xmpp.test", QStringLiteral("evil"));
        m_roster->addColleague("agent2@xmpp.test"); // the answers begin
        admit("late@xmpp.test", QStringLiteral("late"));
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->droppedCount(), 1, 2000); // the first refresh decides "evil"
        QCOMPARE(m_asked, 2); // and the roster is asked again for "late"
        QCOMPARE(m_roster->heldCount(), 1);
        m_roster->addColleague("late@xmpp.test");
        QCOMPARE(m_taken, QStringList{"late"});
    }

    void refusedQueryDecidesAtOnce()
    {
        admit("stranger@xmpp.test", QStringLiteral("evil"));
        m_roster->rosterFailed();
        QCOMPARE(m_roster->droppedCount(), 1);
        QCOMPARE(m_roster->heldCount(), 0);
    }

    void boundedAndForgottenWithTheConnection()
    {
        for (int i = 0; i < 5; ++i)
            admit("stranger@xmpp.test", QStringLiteral("evil %1").arg(i));
        QCOMPARE(m_roster->heldCount(), 3);
        QCOMPARE(m_roster->droppedCount(), 2);
        m_roster->stop();
        QCOMPARE(m_roster->droppedCount(), 5);
        QCOMPARE(m_roster->heldCount(), 0);
        // The next connection (perhaps another account) knows nobody yet.
        m_roster->start([this] { ++m_asked; });
        QVERIFY(!m_roster->isColleague("agent2@xmpp.test"));
        admit("agent2@xmpp.test", QStringLiteral("old colleague"));
        QVERIFY(m_taken.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->droppedCount(), 6, 3000); // unknown to it: dropped in the end
    }

    void emptySenderIsNobody()
    {
        admit("", QStringLiteral("anonymous"));
        QCOMPARE(m_roster->droppedCount(), 1);
        QCOMPARE(m_asked, 0);
    }
};

QTEST_GUILESS_MAIN(ColleagueRosterTest)
#include "ColleagueRosterTest.moc"
