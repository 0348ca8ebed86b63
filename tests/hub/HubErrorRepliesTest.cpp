// Every request of the connection thread answered with an error, over the fake connection: the
// element's error operation reaches SingleApplication::signalWorkgroupError with the element and
// the error's condition, for every element whose receiver the application handles (the roster,
// history, remark and chat-group ones too); the few receivers the application leaves without a
// handler signal nothing; an error whose id answers no request signals nothing either. A refusal
// of a request sent with a key (a monitoring join, a quality check) names that key in
// SingleApplication::signalWorkgroupRequestRefused, found by the reply's id, whatever the order.
#include "FakeHub.h"
#include "LogIn.h"
#include "support/RequestCatalog.h"
#include "support/SignalRecorder.h"

#include "workgroup/core/WorkgroupElementTable.h"

#include <set>

using namespace hubtest;
using namespace testkit;
using hubtesting::FakeServer;

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// The name and namespace of the payload of a sent IQ: "<iq ...><name xmlns='ns'...".
std::pair<std::string, std::string> elementAndNamespaceOf(const std::string& iq)
{
    const std::size_t open = iq.find('<', 1);
    if (open == std::string::npos)
        return {};
    const std::size_t end = iq.find_first_of(" />", open + 1);
    return {iq.substr(open + 1, end - open - 1), FakeServer::attribute(iq.substr(open), "xmlns")};
}

std::string errorReply(const std::string& request, const std::string& condition)
{
    const auto [element, xmlns] = elementAndNamespaceOf(request);
    return "<iq type='error' id='" + FakeServer::attribute(request, "id") + "' from='" +
        FakeServer::attribute(request, "to") + "'><" + element + " xmlns='" + xmlns + "'/><error type='cancel'><" +
        condition + " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
}

// The receivers the application attaches no handler to: an error reply reaches nobody.
bool applicationHandles(const std::string& element)
{
    static const std::set<std::string> unhandled = {
        "offer",        "offer-revoke",          "userinfo-query-result", "leavemessage-reply", "monitor-sendmessage",
        "cooptask-add", "qualitycheck-complain", "presence-online",       "presence-offline"};
    return unhandled.count(element) == 0;
}

} // namespace

class HubErrorRepliesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SignalRecorder> m_signals;

    // Sends the request and returns the IQ the client wrote for it.
    std::string sendRequest(const QString& name)
    {
        const auto entry = requestCatalog().find(name);
        if (entry == requestCatalog().end())
            return {};
        QStringList values{text(server().workgroupJid())};
        for (int i = 1; i < entry->second.arguments.size(); ++i)
            values << QStringLiteral("v%1").arg(i);
        const std::size_t before = server().sentCount();
        entry->second.request(const_cast<GlooxClient&>(app().connectionThread()), values);
        return server().waitForSent([](const std::string& s) { return s.rfind("<iq ", 0) == 0; }, 5000, before);
    }

private slots:
    void initTestCase()
    {
        m_signals = std::make_unique<SignalRecorder>(&app());
        QVERIFY(logIn());
        QVERIFY(server().waitForLogin());
        QVERIFY(m_signals->waitFor(QStringLiteral("signalRoleType")));
        // The login's own queries and their answers are through before the errors are counted.
        QVERIFY(settle());
        QVERIFY(readAll());
    }

    void init() { m_signals->clear(); }

    void everyErrorReplyReachesItsSignal_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& entry : requestCatalog())
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }

    void everyErrorReplyReachesItsSignal()
    {
        QFETCH(QString, name);
        const std::string request = sendRequest(name);
        QVERIFY2(!request.empty(), "the request was not sent");
        const std::string element = elementAndNamespaceOf(request).first;
        const auto* row =
            velmora::WorkgroupElementTable::instance().find(element, elementAndNamespaceOf(request).second);
        QVERIFY2(row, "an element of no row");

        server().send(errorReply(request, "forbidden"));
        if (!row->hasReceiver() || !applicationHandles(element)) {
            // Nobody takes it; the error of a later request shows that the reply was read.
            const std::size_t before = server().sentCount();
            app().sendWorkgroupAgentRank();
            server().send(errorReply(server().waitForSent("<rank", 5000, before), "forbidden"));
            QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupError")));
            QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupError")),
                     QStringList{QStringLiteral("rank|StanzaErrorForbidden")});
            return;
        }
        QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupError")));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupError")),
                 QStringList{text(element) + QStringLiteral("|StanzaErrorForbidden")});
    }

    void anErrorThatAnswersNoRequestIsNotSignalled()
    {
        const std::string request = sendRequest(QStringLiteral("AgentRank"));
        QVERIFY(!request.empty());
        std::string stray = errorReply(request, "forbidden");
        stray.replace(stray.find(FakeServer::attribute(request, "id")), FakeServer::attribute(request, "id").size(),
                      "stray-1");
        server().send(stray);
        server().send(errorReply(request, "item-not-found"));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupError")));
        QVERIFY(readAll());
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupError")),
                 QStringList{QStringLiteral("rank|StanzaErrorItemNotFound")});
    }

    void aRefusalNamesTheRequestItAnswers_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("monitor-join") << "monitor-join";
        QTest::newRow("qualitycheck-submit") << "qualitycheck-submit";
    }

    void aRefusalNamesTheRequestItAnswers()
    {
        QFETCH(QString, element);
        const auto send = [&](const QString& key) {
            const std::size_t before = server().sentCount();
            if (element == "monitor-join")
                app().sendWorkgroupMonitorJoin(key);
            else
                app().sendWorkgroupQualityCheckSubmit(key, "v1@xmpp.test/web", "0", "agent2", "1", "s", "100", "25",
                                                      "25", "25", "10", "15", "fine");
            return server().waitForSent("<" + element.toStdString(), 5000, before);
        };
        const std::string first = send(QStringLiteral("S1"));
        const std::string second = send(QStringLiteral("S2"));
        QVERIFY(!first.empty() && !second.empty());
        QVERIFY(FakeServer::attribute(first, "id") != FakeServer::attribute(second, "id"));

        // The second is answered first; then an error of an id nobody waits for; then the first.
        server().send(errorReply(second, "not-allowed"));
        std::string stray = errorReply(first, "forbidden");
        stray.replace(stray.find("id='" + FakeServer::attribute(first, "id") + "'"),
                      FakeServer::attribute(first, "id").size() + 5, "id='stray-2'");
        server().send(stray);
        server().send(errorReply(first, "forbidden"));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupRequestRefused"), 2));
        QVERIFY(readAll());
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupRequestRefused")),
                 (QStringList{element + "|S2|StanzaErrorNotAllowed", element + "|S1|StanzaErrorForbidden"}));
        QCOMPARE(m_signals->argumentsOf(QStringLiteral("signalWorkgroupError")),
                 (QStringList{element + "|StanzaErrorNotAllowed", element + "|StanzaErrorForbidden"}));
    }

    void aRefusalOfARequestWithoutKeyNamesNone()
    {
        const std::string request = sendRequest(QStringLiteral("AgentRank"));
        QVERIFY(!request.empty());
        server().send(errorReply(request, "forbidden"));
        QVERIFY(m_signals->waitFor(QStringLiteral("signalWorkgroupError")));
        QVERIFY(readAll());
        QVERIFY(m_signals->argumentsOf(QStringLiteral("signalWorkgroupRequestRefused")).isEmpty());
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubErrorRepliesTest)
#include "HubErrorRepliesTest.moc"
