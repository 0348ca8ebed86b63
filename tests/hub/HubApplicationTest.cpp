// The application object as it starts: what it makes and in which order, its translations
// and style sheet, the web views' defaults, and its state before any login.
#include "support/HubTestMain.h"

#include "QueuedSpy.h"
#include "hub/AppStyle.h"
#include "hub/GlooxClient.h"
#include "storage/DatabaseManager.h"

using namespace hubtest;

// The slots check one shared application that no slot ever logs in, so each of them relies on the
// ones before it leaving no client, no running connection thread and no count behind. They read
// state through app() and what the application asked of its surroundings through parts(), which
// records creations and balloons as text. Qt Test runs the slots in the order they are declared,
// so a slot that changes shared state affects those below it.
class HubApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void makesItsPartsInOrder()
    {
        // The whole list is compared, so a part made twice, left out, added or moved fails here
        // even if every part still exists.
        QCOMPARE(parts().created,
                 (QStringList{"login dialog", "main window", "news window", "tray", "downloader", "voice player",
                              "unevaluated dialog", "settings dialog", "web voice player", "web settings"}));
        QVERIFY(app().databaseManager());
        QVERIFY(app().databaseManager()->isOpen());
        QCOMPARE(appInstance(), &app());
    }

    void translatesWithTheApplicationCatalogue()
    {
        // Qt returns the source text when no catalogue translates it, so comparing with the
        // Chinese wording fails if the catalogue is not loaded.
        QCOMPARE(app().systemTexts().promotion, QStringLiteral("提示"));
        QCOMPARE(app().systemTexts().visitorCome, QStringLiteral("系统提示:访客进入"));
        // A text translated long after start-up is translated too.
        QCOMPARE(
            QCoreApplication::translate("SingleApplication", "you must evaluate all the chatsessions before quit!"),
            QStringLiteral("退出之前必须对所有未评估会话进行评估!"));
        QCOMPARE(app().systemTexts().visitorsWaitingCannotQuit, QStringLiteral("队列中有等待用户,不能退出"));
    }

    void appliesTheApplicationStyleWithoutASheet()
    {
        // The cast gives null for a style of another class, including the wrapper Qt installs
        // around the style once an application style sheet is set.
        QVERIFY(qobject_cast<AppStyle*>(app().style()));
        QVERIFY(app().styleSheet().isEmpty());
    }

    void stateBeforeAnyLogin()
    {
        QCOMPARE(app().maxChats(), 1);
        QVERIFY(app().workgroupJid().isEmpty());
        QVERIFY(!app().isConnected());
        QCOMPARE(app().waitingCount(), 0);
        QCOMPARE(app().unevaluatedCount(), 0);
        QVERIFY(app().username().isEmpty());
        QVERIFY(!app().connectionThread().isRunning());
        QCOMPARE(app().connectionThread().clientsBuilt(), 0);
    }

    void connectionOperationsBeforeAnyLoginDoNothing()
    {
        // No client exists: nothing is sent, nothing starts, nothing fails.
        app().setOnline();
        app().queryRoster();
        app().joinChatGroup(QStringLiteral("room@conference.example.test"));
        // A direct call runs the slot before invokeMethod returns, so its effects are in place for
        // the checks below.
        QMetaObject::invokeMethod(&app(), "slotLogout", Qt::DirectConnection);
        QMetaObject::invokeMethod(&app(), "slotOnPingTimeOut", Qt::DirectConnection);
        // Work the calls may have queued runs here; without this, a thread started from a queued
        // call would go unnoticed.
        QCoreApplication::processEvents();
        QVERIFY(!app().connectionThread().isRunning());
        QCOMPARE(app().connectionThread().clientsBuilt(), 0);
    }

    void unevaluatedCountIsKeptAndRelayed_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("kept");
        // clang-format off
        QTest::newRow("number") << "3" << 3;
        QTest::newRow("zero") << "0" << 0;
        // Text that is no number counts as 0, yet listeners still receive "many" unchanged.
        QTest::newRow("no number") << "many" << 0;
        // clang-format on
    }

    void unevaluatedCountIsKeptAndRelayed()
    {
        QFETCH(QString, count);
        QFETCH(int, kept);
        QueuedSpy relayed(&app(), &SingleApplication::signalUnevaluatedCount);
        QMetaObject::invokeMethod(&app(), "slotUnevaluatedCount", Qt::DirectConnection, Q_ARG(QString, count));
        QCOMPARE(app().unevaluatedCount(), kept);
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.first().at(0).toString(), count);
    }

    void balloonsShowForOneSecond()
    {
        // Balloons recorded earlier would otherwise stand before these three in the full
        // comparison.
        parts().calls.clear();
        app().showTrayMessage(QStringLiteral("t"), QStringLiteral("info"));
        app().showTrayWarning(QStringLiteral("t"), QStringLiteral("warning"));
        app().showTrayCritical(QStringLiteral("t"), QStringLiteral("critical"));
        // Each entry reads kind, title, text and duration in milliseconds, so 1000 is the one
        // second.
        QCOMPARE(parts().calls,
                 (QStringList{"balloon Information|t|info|1000", "balloon Warning|t|warning|1000",
                              "balloon Critical|t|critical|1000"}));
    }
};

VELMORA_HUB_TEST_MAIN(HubApplicationTest)
#include "HubApplicationTest.moc"
