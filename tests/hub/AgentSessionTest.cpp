// The owner of the agent's session on its own, a table of login sequences: a login opens the
// session; the same agent's next login (after a lost connection, in any letter case) continues
// it; another agent's login ends it first and opens one that says it is another agent's; a
// session that ended (a quit, a change of account) is followed by a new one, another agent's only
// when the agent differs; the end comes once.
#include "hub/AgentSession.h"

#include <QCoreApplication>
#include <QtTest>

class AgentSessionTest : public QObject {
    Q_OBJECT

private slots:
    void loginSequences_data()
    {
        QTest::addColumn<QStringList>("steps"); // an agent's login, or "end"
        QTest::addColumn<QStringList>("told"); // what the session said, in order
        QTest::addColumn<QString>("state"); // "number|agent|open" at the end
        // clang-format off
        QTest::newRow("first login") << QStringList{"agent1"} << QStringList{"started 1"} << "1|agent1|open";
        QTest::newRow("same agent after a lost connection") << QStringList{"agent1", "agent1"}
            << QStringList{"started 1"} << "1|agent1|open";
        QTest::newRow("same agent in other letters") << QStringList{"agent1", "Agent1"}
            << QStringList{"started 1"} << "1|agent1|open";
        QTest::newRow("another agent after a lost connection") << QStringList{"agent1", "agent9"}
            << QStringList{"started 1", "ended 1", "started 2", "agent changed"} << "2|agent9|open";
        QTest::newRow("change of account, same agent") << QStringList{"agent1", "end", "agent1"}
            << QStringList{"started 1", "ended 1", "started 2"} << "2|agent1|open";
        QTest::newRow("change of account, another agent") << QStringList{"agent1", "end", "agent9"}
            << QStringList{"started 1", "ended 1", "started 2", "agent changed"} << "2|agent9|open";
        QTest::newRow("ended twice") << QStringList{"agent1", "end", "end"}
            << QStringList{"started 1", "ended 1"} << "1|agent1|ended";
        QTest::newRow("ended before any login") << QStringList{"end"} << QStringList{} << "0||ended";
        // clang-format on
    }

    void loginSequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, told);
        QFETCH(QString, state);
        AgentSession session;
        QStringList heard;
        connect(&session, &AgentSession::signalStarted, this,
                [&heard](quint64 number) { heard << QStringLiteral("started %1").arg(number); });
        connect(&session, &AgentSession::signalEnded, this,
                [&heard](quint64 number) { heard << QStringLiteral("ended %1").arg(number); });
        connect(&session, &AgentSession::signalAgentChanged, this,
                [&heard] { heard << QStringLiteral("agent changed"); });
        for (const QString& step : steps) {
            if (step == QLatin1String("end"))
                session.end();
            else
                session.beginLogin(step);
        }
        QCOMPARE(heard, told);
        QCOMPARE(QStringLiteral("%1|%2|%3")
                     .arg(session.number())
                     .arg(session.agent(), session.isOpen() ? QStringLiteral("open") : QStringLiteral("ended")),
                 state);
        QCOMPARE(session.isCurrent(session.number()), session.isOpen());
    }
};

QTEST_GUILESS_MAIN(AgentSessionTest)
#include "AgentSessionTest.moc"
