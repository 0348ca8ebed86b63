// The hub's small rules, without a server: the quit guard, the login status, the replaced
// connection, who a chat message is taken from, the role codes.
#include "hub/AgentStatus.h"
#include "hub/ChatSenderTrust.h"
#include "hub/GlooxClient.h"
#include "hub/QuitGuard.h"
#include "hub/RoleType.h"

#include <QtTest>

// Table-driven checks of five pure functions, where each input row carries the answer it must
// produce. Qt Test runs a slot ending in _data first, then calls the slot of the same name once
// per row, and QFETCH reads that row's cells by column name. The slots share no state, so rows and
// tests can be reordered or added freely. The metatype declaration lets QuitDecision be held in a
// table column like the built-in types.
Q_DECLARE_METATYPE(QuitDecision)

class HubRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows fix an order of precedence: unevaluated sessions are looked at before waiting
    // visitors, and the reminder setting matters only when there are unevaluated sessions.
    void quitGuard_data()
    {
        // Cells are streamed into a row in the order the columns are added, and their types must
        // match, so a new column means changing every row and the QFETCH list together.
        QTest::addColumn<int>("unevaluated");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("showEvaluateDialog");
        QTest::addColumn<QuitDecision>("decision");
        const auto allow = QuitDecision::Allow;
        const auto unevaluated = QuitDecision::RefuseUnevaluated;
        const auto waiting = QuitDecision::RefuseWaiting;
        // clang-format off
        QTest::newRow("nothing pending") << 0 << 0 << "1" << allow;
        QTest::newRow("one waiting") << 0 << 1 << "1" << waiting;
        // The reminder setting does not lift the refusal for waiting visitors: 0 unevaluated and 1
        // waiting is refused with "0" as well as with "1".
        QTest::newRow("one waiting, reminder off") << 0 << 1 << "0" << waiting;
        QTest::newRow("unevaluated, reminder on") << 1 << 0 << "1" << unevaluated;
        QTest::newRow("unevaluated and waiting, reminder on") << 2 << 3 << "1" << unevaluated;
        // With 2 unevaluated and the reminder off, the answer is Allow even though 3 visitors
        // wait; the waiting count is not consulted on this path.
        QTest::newRow("unevaluated and waiting, reminder off") << 2 << 3 << "0" << allow;
        // A value other than "1" counts as reminder off, so "yes" lets the agent quit.
        QTest::newRow("unevaluated, other value") << 2 << 0 << "yes" << allow;
        // clang-format on
    }

    void quitGuard()
    {
        QFETCH(int, unevaluated);
        QFETCH(int, waiting);
        QFETCH(QString, showEvaluateDialog);
        QFETCH(QuitDecision, decision);
        QCOMPARE(decideQuit(unevaluated, waiting, showEvaluateDialog), decision);
    }

    // The stored value is matched without regard to case and the word comes back in lower case;
    // whatever is not recognised falls back to "online" and not away.
    void loginStatus_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("away");
        // clang-format off
        QTest::newRow("empty") << "" << "online" << false;
        QTest::newRow("online") << "online" << "online" << false;
        QTest::newRow("LeaveSeat") << "LeaveSeat" << "leaveseat" << true;
        QTest::newRow("invisible") << "invisible" << "invisible" << true;
        QTest::newRow("nonewcome") << "nonewcome" << "nonewcome" << true;
        QTest::newRow("OUTFOREAT") << "OUTFOREAT" << "outforeat" << true;
        QTest::newRow("havearest") << "havearest" << "havearest" << true;
        QTest::newRow("quit is not a login status") << "quit" << "online" << false;
        // The stored text is not trimmed, so one leading space is enough to make it unrecognised.
        QTest::newRow("padded") << " leaveseat" << "online" << false;
        // clang-format on
    }

    void loginStatus()
    {
        QFETCH(QString, stored);
        QFETCH(QString, word);
        QFETCH(bool, away);
        const LoginStatusChoice choice = loginStatusChoice(stored);
        QCOMPARE(choice.word, word);
        QCOMPARE(choice.away, away);
    }

    void replacedByNewConnection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("replaced");
        // clang-format off
        QTest::newRow("server's text") << "Replaced by new connection" << true;
        // Leading white space is skipped and the rest need only begin with the phrase, so trailing
        // details do not matter.
        QTest::newRow("white space and more words") << "  \tReplaced by new connection (pc)\n" << true;
        // Unlike the login status, this match is case-sensitive.
        QTest::newRow("lower case") << "replaced by new connection" << false;
        QTest::newRow("other stream error") << "System shutting down" << false;
        QTest::newRow("empty") << "" << false;
        // clang-format on
    }

    void replacedByNewConnection()
    {
        QFETCH(QString, text);
        QFETCH(bool, replaced);
        QCOMPARE(isReplacedByNewConnectionText(text), replaced);
    }

    // The thread decides which domains may send: the same domain is accepted for one kind of
    // thread and refused for another.
    void chatSenders_data()
    {
        QTest::addColumn<QString>("thread");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("trusted");
        // clang-format off
        QTest::newRow("visitor from the XMPP domain") << "" << "xmpp.test" << true;
        QTest::newRow("visitor, domain in capitals") << "" << "XMPP.test" << true;
        QTest::newRow("visitor through the workgroup service") << "" << "workgroup.xmpp.test" << true;
        QTest::newRow("WeChat visitor") << "" << "weixin.xmpp.test" << true;
        QTest::newRow("WeChat open-platform visitor") << "" << "weixinopen.xmpp.test" << true;
        QTest::newRow("visitor from elsewhere") << "" << "elsewhere.test" << false;
        QTest::newRow("colleague") << "agent" << "xmpp.test" << true;
        QTest::newRow("colleague, extended thread") << "agent2" << "xmpp.test" << true;
        // The workgroup service may send with an empty thread, but not under a colleague's thread.
        QTest::newRow("colleague through the workgroup service") << "agent" << "workgroup.xmpp.test" << false;
        QTest::newRow("monitored message from the service") << "monitor_to_visitor" << "workgroup.xmpp.test" << true;
        QTest::newRow("monitored message from a user") << "monitor_sendmessage" << "xmpp.test" << false;
        QTest::newRow("notice from the service") << "notice_0_7_1_bob_2030-01-01" << "workgroup.xmpp.test" << true;
        // Capitals do not turn a notice into an ordinary visitor message, which xmpp.test would be
        // allowed to send.
        QTest::newRow("notice from a user") << "NOTICE_1" << "xmpp.test" << false;
        QTest::newRow("no domain") << "" << "" << false;
        // clang-format on
    }

    void chatSenders()
    {
        QFETCH(QString, thread);
        QFETCH(QString, domain);
        QFETCH(bool, trusted);
        // Initialised by position: the user domain first, then the workgroup service, then the two
        // WeChat gateways.
        const velmora::ChatSenderDomains domains{QStringLiteral("xmpp.test"), QStringLiteral("workgroup.xmpp.test"),
                                                 QStringLiteral("weixin.xmpp.test"),
                                                 QStringLiteral("weixinopen.xmpp.test")};
        QCOMPARE(velmora::isTrustedChatSender(thread, domain, domains), trusted);
    }

    void unconfiguredDomainTrustsNobody()
    {
        const velmora::ChatSenderDomains domains{QStringLiteral("xmpp.test"), QString(), QString(), QString()};
        // The sender's domain and the configured service domain are both empty here, so a bare
        // equality test would accept the notice.
        QVERIFY(!velmora::isTrustedChatSender(QStringLiteral("notice_0"), QString(), domains));
        // An unset service domain does not fall back to the user domain.
        QVERIFY(!velmora::isTrustedChatSender(QStringLiteral("notice_0"), QStringLiteral("xmpp.test"), domains));
    }

    void roleCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("role");
        // clang-format off
        QTest::newRow("agent") << "0" << int(RoleType::Agent);
        // The first character decides the role, so "1x" reads as "1".
        QTest::newRow("administrator, longer code") << "1x" << int(RoleType::WorkgroupAdministrator);
        QTest::newRow("system administrator") << "5" << int(RoleType::SystemAdministrator);
        QTest::newRow("out of range") << "6" << int(RoleType::Unknown);
        QTest::newRow("empty") << "" << int(RoleType::Unknown);
        // clang-format on
    }

    void roleCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, role);
        // Both sides are compared as int because the role column holds plain numbers.
        QCOMPARE(int(roleTypeOf(code)), role);
    }
};

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(HubRulesTest)
#include "HubRulesTest.moc"
