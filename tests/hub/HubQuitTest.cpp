// Quitting: the guard's table (unevaluated sessions x waiting visitors x the evaluation
// reminder setting) through the account change, and a permitted quit of a real process,
// seen by the workgroup stand-in and by a colleague subscribed to the agent's presence.
#include "support/HubDriver.h"

#include "RigTestClient.h"
#include "storage/ConfigFile.h"

#include <QProcess>

#include <algorithm>

#include <gloox/gloox.h>

using namespace hubtest;
using standin::Stanza;
using standin::WorkgroupStandIn;

namespace {
enum class Expect { Allow, EvaluateFirst, QueueWaiting };
}
Q_DECLARE_METATYPE(Expect)

class HubQuitTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

    QString password(const char* user) { return QString::fromStdString(m_rig.server().password(user)); }
    std::string agent1() { return m_rig.agentFullJid("agent1"); }

    // A request that goes out after everything the guard may have sent: once the stand-in has
    // it, anything sent before it has arrived too.
    bool barrier(long after)
    {
        app().queryRoster();
        return !waitForStandIn(m_rig, WorkgroupStandIn::iqElement("query-roster2"), 1, after).empty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_rig.start(), m_rig.error().c_str());
        // agent2 follows agent1's presence: agent2 asks, agent1 agrees.
        testsupport::RigTestClient follower(m_rig.server(), "agent2", "setup");
        testsupport::RigTestClient followed(m_rig.server(), "agent1", "setup");
        QVERIFY(follower.login());
        QVERIFY(followed.login());
        follower.sendXml("<presence type='subscribe' to='agent1@" + m_rig.domain() + "'/>");
        followed.pump(200);
        followed.sendXml("<presence type='subscribed' to='agent2@" + m_rig.domain() + "'/>");
        followed.pump(200);
        follower.pump(200);
        follower.logout();
        followed.logout();
    }

    void init() { QVERIFY(!m_rig.writeUserIni(QDir::currentPath().toStdString()).empty()); }

    void cleanup()
    {
        app().setWaitingCount(0);
        setUnevaluatedCount(QStringLiteral("0"));
        if (app().connectionThread().isRunning())
            QVERIFY(logoutAndWait());
    }

    void guardTable_data()
    {
        QTest::addColumn<int>("unevaluated");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("reminder"); // "doShowEvaluateDialog"; empty: no key
        QTest::addColumn<Expect>("expect");
        for (int unevaluated : {0, 2})
            for (int waiting : {0, 1, 3})
                for (const char* reminder : {"1", "0", ""}) {
                    Expect expect = Expect::Allow;
                    if (unevaluated > 0 && QLatin1String(reminder) != QLatin1String("0"))
                        expect = Expect::EvaluateFirst;
                    else if (unevaluated == 0 && waiting > 0)
                        expect = Expect::QueueWaiting;
                    const QString name = QStringLiteral("unevaluated %1, waiting %2, reminder %3")
                                             .arg(unevaluated)
                                             .arg(waiting)
                                             .arg(*reminder ? QLatin1String(reminder) : QLatin1String("absent"));
                    // clang-format off
                    QTest::newRow(qPrintable(name)) << unevaluated << waiting << QString::fromLatin1(reminder) << expect;
                    // clang-format on
                }
    }

    void guardTable()
    {
        QFETCH(int, unevaluated);
        QFETCH(int, waiting);
        QFETCH(QString, reminder);
        QFETCH(Expect, expect);
        if (reminder.isEmpty()) {
            QSettings ini(userIniPath(), QSettings::IniFormat);
            ini.remove(QStringLiteral("config/doShowEvaluateDialog"));
        } else {
            QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("doShowEvaluateDialog"), reminder));
        }
        QVERIFY(loginAndSettle(m_rig, QStringLiteral("agent1"), password("agent1")));
        setUnevaluatedCount(QString::number(unevaluated));
        app().setWaitingCount(waiting);
        QueuedSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        parts().calls.clear();
        const long before = m_rig.standIn().lastSequence();

        invoke("slotChangeAccount");

        const SystemTexts& texts = app().systemTexts();
        if (expect == Expect::Allow) {
            // The login's own late reply (the agent's display name) may still come in between; the
            // change of account itself makes exactly these calls.
            QStringList calls = parts().calls;
            calls.erase(std::remove_if(calls.begin(), calls.end(),
                                       [](const QString& call) { return call.startsWith("displayName "); }),
                        calls.end());
            QCOMPARE(calls, (QStringList{"trayHidden", "hideMainWindow", "showLoginDialog"}));
            const auto sent = waitForStandIn(m_rig, requestsFrom(agent1()), 2, before);
            QCOMPARE(elementNames(sent), (std::vector<std::string>{"change-status", "quit"}));
            QCOMPARE(sent[0].field("status"), std::string("quit"));
            QCOMPARE(sent[0].to, m_rig.workgroupJid());
            QCOMPARE(sent[1].to, m_rig.workgroupJid());
            QVERIFY(waitUntil([&] { return disconnected.count() == 1; }));
            QCOMPARE(disconnected.first().at(0).toInt(), int(gloox::ConnUserDisconnected));
            // The next agent starts with nobody waiting: the last agent's queue does not hold the
            // quit at the login dialog.
            QVERIFY(waitUntil([] { return app().waitingCount() == 0; }));
            return;
        }
        const QString text =
            expect == Expect::EvaluateFirst ? texts.mustEvaluateBeforeQuit : texts.visitorsWaitingCannotQuit;
        QStringList expected{QStringLiteral("balloon Warning|%1|%2|1000").arg(texts.promotion, text)};
        if (expect == Expect::EvaluateFirst)
            expected << QStringLiteral("showUnEvaluatedDialog");
        QVERIFY(waitUntil([&] { return parts().calls.size() >= expected.size(); }));
        QCOMPARE(parts().calls, expected);
        // Nothing went out before the barrier, and the connection stays.
        QVERIFY(barrier(before));
        QCOMPARE(elementNames(waitForStandIn(m_rig, requestsFrom(agent1()), 1, before)),
                 std::vector<std::string>{"query-roster2"});
        QVERIFY(app().isConnected());
        QCOMPARE(disconnected.count(), 0);
    }

    void permittedQuitEndsTheSessionAndTheProcess()
    {
        testsupport::RigTestClient follower(m_rig.server(), "agent2", "watch");
        QVERIFY(follower.login());
        const QString folder = QDir::currentPath() + QStringLiteral("/quit-probe");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!m_rig.writeUserIni(folder.toStdString()).empty());
        const long before = m_rig.standIn().lastSequence();

        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(QStringLiteral(VELMORA_HUB_QUIT_PROBE), {folder, QStringLiteral("agent1"), password("agent1")});
        QVERIFY(probe.waitForStarted());
        QByteArray output;
        QVERIFY(waitUntil(
            [&] {
                output += probe.readAllStandardOutput();
                return output.contains("quitting") || probe.state() == QProcess::NotRunning;
            },
            20000));
        QVERIFY2(output.contains("quitting"), output.constData());
        // The process ends by itself after the quit (the bound only keeps a hung one from holding
        // the suite), its connection thread finished and no client left.
        QVERIFY2(probe.waitForFinished(60000), "the process did not end after the quit");
        output += probe.readAllStandardOutput();
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QVERIFY2(output.contains("disconnected " + QByteArray::number(int(gloox::ConnUserDisconnected))),
                 output.constData());
        QVERIFY2(output.contains("connection thread finished"), output.constData());

        // The workgroup got the quit status, then the quit request, as the last requests.
        const auto sent = waitForLoginRequests(m_rig, agent1(), 12, before);
        QVERIFY(sent.size() >= 2);
        QCOMPARE(sent[sent.size() - 2].element, std::string("change-status"));
        QCOMPARE(sent[sent.size() - 2].field("status"), std::string("quit"));
        QCOMPARE(sent.back().element, std::string("quit"));

        // The colleague saw the agent away, then gone when the stream closed.
        const std::string agent = agent1();
        const Stanza away = follower.waitFor([&](const Stanza& s) {
            return s.kind == "presence" && s.from == agent && s.xml.find("<show>away</show>") != std::string::npos;
        });
        QVERIFY2(!away.xml.empty(), "no away presence");
        const Stanza gone = follower.waitFor(
            [&](const Stanza& s) { return s.kind == "presence" && s.from == agent && s.type == "unavailable"; });
        QVERIFY2(!gone.xml.empty(), "no unavailable presence");
        QVERIFY(gone.sequence > away.sequence);
        follower.logout();
    }
};

VELMORA_HUB_TEST_MAIN(HubQuitTest)
#include "HubQuitTest.moc"
