// The roster of colleagues on its own, with short limits: a colleague's item goes on at once; an
// unknown sender's waits for one refresh and goes on when an answer names it, in its order, or is
// dropped when the answers stop, when none come in time, when the query fails or when the
// connection ends; an item that comes once the answers have begun waits for the next refresh;
// at most the bound waits, and one sender's flood neither crowds out another sender's item nor
// makes the roster be asked for again and again.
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
    void startWith(ColleagueRoster::Limits limits)
    {
        m_roster = std::make_unique<ColleagueRoster>(limits);
        m_roster->start([this] { ++m_asked; });
        m_roster->addColleague("agent2@xmpp.test");
    }
    static QStringList times(int count, const char* sender)
    {
        QStringList senders;
        for (int i = 0; i < count; ++i)
            senders << QString::fromLatin1(sender);
        return senders;
    }
    static ColleagueRoster::Limits shortLimits()
    {
        ColleagueRoster::Limits limits;
        limits.quietMs = kQuietMs;
        limits.waitMs = kWaitMs;
        return limits;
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

    void floodLeavesRoomForOthers_data()
    {
        QTest::addColumn<QStringList>("before"); // the senders of what waits before the newcomer
        QTest::addColumn<int>("held"); // how many of them wait
        // clang-format off
        QTest::newRow("one sender's flood") << times(10, "stranger") << 3;
        QTest::newRow("two senders fill every place") << times(3, "stranger") + times(3, "other") << 5;
        // clang-format on
    }

    // However a stranger floods, the item of a colleague the service has just added waits for
    // the roster and goes on when the roster names it.
    void floodLeavesRoomForOthers()
    {
        QFETCH(QStringList, before);
        QFETCH(int, held);
        ColleagueRoster::Limits limits = shortLimits();
        limits.maxHeld = 6;
        limits.maxHeldPerSender = 3;
        startWith(limits);
        for (int i = 0; i < before.size(); ++i)
            admit(qPrintable(before.at(i) + QStringLiteral("@xmpp.test")), QStringLiteral("evil %1").arg(i));
        admit("newbie@xmpp.test", QStringLiteral("hello"));
        QCOMPARE(m_roster->heldCount(), held + 1);
        QCOMPARE(m_roster->droppedCount(), before.size() - held);
        m_roster->addColleague("newbie@xmpp.test");
        QCOMPARE(m_taken, QStringList{"hello"});
        QCOMPARE(m_asked, 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->heldCount(), 0, 3000);
        QCOMPARE(m_roster->droppedCount(), before.size());
    }

    // A sustained flood asks for the roster once: the stranger's items that came once the answers
    // had begun go with the ones the refresh was for, and later ones are dropped at once.
    void refusedSenderAsksNoMore()
    {
        ColleagueRoster::Limits limits = shortLimits();
        limits.refusedMs = 600000;
        startWith(limits);
        admit("stranger@xmpp.test", QStringLiteral("evil 1"));
        m_roster->addColleague("agent2@xmpp.test"); // the answers begin
        admit("stranger@xmpp.test", QStringLiteral("evil 2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->droppedCount(), 2, 3000);
        QCOMPARE(m_asked, 1);
        for (int i = 3; i < 50; ++i)
            admit("Stranger@xmpp.test", QStringLiteral("evil %1").arg(i));
        QCOMPARE(m_roster->droppedCount(), 49);
        QCOMPARE(m_roster->heldCount(), 0);
        QCOMPARE(m_asked, 1);
        // Another sender is asked about as before.
        admit("newbie@xmpp.test", QStringLiteral("hello"));
        QCOMPARE(m_asked, 2);
        m_roster->addColleague("newbie@xmpp.test");
        QCOMPARE(m_taken, QStringList{"hello"});
    }

    void refusalLastsAWhile()
    {
        ColleagueRoster::Limits limits = shortLimits();
        limits.refusedMs = 50;
        startWith(limits);
        admit("stranger@xmpp.test", QStringLiteral("evil"));
        QTRY_COMPARE_WITH_TIMEOUT(m_roster->droppedCount(), 1, 3000);
        // Once the refusal has passed, the sender's item makes the roster be asked again.
        int tries = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (m_asked == 1)
                    admit("stranger@xmpp.test", QStringLiteral("again %1").arg(++tries));
                return m_asked == 2;
            },
            5000));
        QCOMPARE(m_roster->heldCount(), 1);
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
