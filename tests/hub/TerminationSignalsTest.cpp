// The signals that end the program reach the GUI thread as one call, through the event loop;
// the handlers that were there before come back afterwards.
#include "hub/TerminationSignals.h"

#include <QtTest>

#include <csignal>

class TerminationSignalsTest : public QObject {
    Q_OBJECT

    // The handler in place, as a number to compare.
    static quintptr currentHandler(int number)
    {
        struct sigaction action { };
        ::sigaction(number, nullptr, &action);
        return reinterpret_cast<quintptr>(action.sa_handler);
    }

private slots:
    void signalEndsThroughTheEventLoop_data()
    {
        QTest::addColumn<int>("number");
        // clang-format off
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        // clang-format on
    }
    void signalEndsThroughTheEventLoop()
    {
        QFETCH(int, number);
        const auto before = currentHandler(number);
        int calls = 0;
        {
            velmora::TerminationSignals watch([&calls] { ++calls; });
            QVERIFY(currentHandler(number) != before);
            std::raise(number);
            QCOMPARE(calls, 0); // not inside the handler
            QTRY_COMPARE(calls, 1);
            // Handled once: a second signal would end the process as the system does.
            QCOMPARE(currentHandler(number), reinterpret_cast<quintptr>(SIG_DFL));
        }
        QCOMPARE(currentHandler(number), before);
    }

    // Only one watch holds the handlers at a time; a second one does nothing.
    void oneWatchAtATime()
    {
        int first = 0;
        int second = 0;
        velmora::TerminationSignals watch([&first] { ++first; });
        {
            velmora::TerminationSignals other([&second] { ++second; });
        }
        std::raise(SIGTERM);
        QTRY_COMPARE(first, 1);
        QCOMPARE(second, 0);
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "TerminationSignalsTest.moc"
