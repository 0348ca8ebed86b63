// The requests a window waits for (AwaitedRequests) over the fake connection: each answer reaches
// the request whose IQ id it names, whatever the order of the answers and however many requests
// of the same element wait, in this window or another; an answer to another window's request does
// nothing here; a request that cannot go out waits for nothing; a lost connection ends the wait
// with `lost`; the end of the agent's session forgets
// every request without a word, and a late answer then does nothing.
#include "FakeHub.h"
#include "LogIn.h"

#include "hub/AwaitedRequests.h"
#include "hub/GlooxClient.h"

#include <QSignalSpy>
#include <QStringList>

using namespace testkit;
using hubtesting::FakeServer;

namespace {

const std::string kCuw = "http://jabber.org/protocol/cuw";
const QString kElement = QStringLiteral("delete-category-item");

// The IQ id of the n-th (from 0) deletion request sent from `from` on.
std::string requestId(std::size_t from, std::size_t n)
{
    std::size_t seen = 0;
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        if (sent[i].find("<delete-category-item") == std::string::npos)
            continue;
        if (seen++ == n)
            return FakeServer::attribute(sent[i], "id");
    }
    return {};
}

std::string result(const std::string& id)
{
    return "<iq type='result' id='" + id + "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'>"
           "<delete-category-item xmlns='" +
        kCuw + "'/></iq>";
}

std::string refusal(const std::string& id, const std::string& condition)
{
    return "<iq type='error' id='" + id + "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'>"
           "<delete-category-item xmlns='" +
        kCuw + "'/><error type='cancel'><" + condition +
        " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
}

// A window's requests and what their continuations heard, as "<name> answered",
// "<name> refused <condition>", "<name> lost".
struct Window {
    QObject owner;
    AwaitedRequests* requests = new AwaitedRequests(&owner);
    QStringList& heard;

    explicit Window(QStringList& log) : heard(log) { }
    QString send(const QString& name)
    {
        return requests->send(
            kElement, [name] { return app().sendWorkgroupCUWItemDelete(name); },
            [this, name] { heard << name + QStringLiteral(" answered"); },
            [this, name](const QString& condition) { heard << name + QStringLiteral(" refused ") + condition; },
            [this, name] { heard << name + QStringLiteral(" lost"); });
    }
};

} // namespace

class HubAwaitedRequestsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(stayLoggedIn()); }

    // Three requests of one element, two windows; the answers come in another order than the
    // requests went. Each continuation hears its own request's answer, and only that.
    void eachAnswerReachesTheRequestItNames()
    {
        QStringList heard;
        Window notices(heard);
        Window canned(heard);
        const std::size_t from = mark();
        notices.send(QStringLiteral("n1"));
        canned.send(QStringLiteral("c1"));
        notices.send(QStringLiteral("n2"));
        QVERIFY(settle());
        const std::string n1 = requestId(from, 0), c1 = requestId(from, 1), n2 = requestId(from, 2);
        QVERIFY(!n1.empty() && !c1.empty() && !n2.empty());

        server().send(result(n2));
        QVERIFY(waitUntil([&] { return !heard.isEmpty(); }));
        QVERIFY(readAll());
        QCOMPARE(heard, QStringList{"n2 answered"});
        QVERIFY(notices.requests->isWaiting());
        QCOMPARE(notices.requests->waitingCount(), 1);

        server().send(refusal(c1, "forbidden"));
        QVERIFY(waitUntil([&] { return heard.size() >= 2; }));
        QVERIFY(readAll());
        QCOMPARE(heard.last(), QStringLiteral("c1 refused StanzaErrorForbidden"));
        QVERIFY(!canned.requests->isWaiting());

        // An answer to a request no window waits for (one already answered): nothing.
        server().send(result(n2));
        server().send(result(n1));
        QVERIFY(waitUntil([&] { return heard.size() >= 3; }));
        QVERIFY(readAll());
        QCOMPARE(heard, (QStringList{"n2 answered", "c1 refused StanzaErrorForbidden", "n1 answered"}));
        QVERIFY(!notices.requests->isWaiting());
    }

    // A request given up (its window closed the form): its answer does nothing; the other
    // request of the window still hears its own.
    void aForgottenRequestHearsNothing()
    {
        QStringList heard;
        Window window(heard);
        const std::size_t from = mark();
        const QString first = window.send(QStringLiteral("first"));
        window.send(QStringLiteral("second"));
        QVERIFY(settle());
        window.requests->forget(first);
        server().send(result(requestId(from, 0)));
        server().send(refusal(requestId(from, 1), "item-not-found"));
        QVERIFY(waitUntil([&] { return !heard.isEmpty(); }));
        QVERIFY(readAll());
        QCOMPARE(heard, QStringList{"second refused StanzaErrorItemNotFound"});
    }

    // The end of the agent's session forgets every waiting request, without a word; the answer
    // that comes after it reaches nobody.
    void theSessionsEndForgetsEveryRequest()
    {
        QStringList heard;
        Window window(heard);
        const std::size_t from = mark();
        window.send(QStringLiteral("a"));
        window.send(QStringLiteral("b"));
        QVERIFY(settle());
        const std::string a = requestId(from, 0);
        QCOMPARE(window.requests->waitingCount(), 2);
        app().slotChangeAccount();
        QVERIFY(!window.requests->isWaiting());
        QVERIFY(heard.isEmpty());
        QVERIFY(waitUntil([] { return !app().isConnected() && !app().connectionThread().isRunning(); }));
        QVERIFY(stayLoggedIn());
        server().send(result(a));
        QVERIFY(readAll());
        QVERIFY(heard.isEmpty());
    }

    // A request that cannot go out (the connection is down) waits for nothing: no key, nothing on
    // the wire, nothing heard.
    void aRequestThatCannotGoOutWaitsForNothing()
    {
        QStringList heard;
        Window window(heard);
        QSignalSpy down(&app(), &SingleApplication::signalDisconnected);
        server().dropConnection();
        QVERIFY(waitUntil([&] { return !down.isEmpty(); }, 5000));
        const std::size_t from = server().sent().size(); // nothing can be sent: no marker either
        QCOMPARE(window.send(QStringLiteral("offline")), QString());
        QVERIFY(!window.requests->isWaiting());
        QVERIFY(requestId(from, 0).empty());
        QVERIFY(heard.isEmpty());
    }

    // A lost connection ends the wait: each request hears `lost` once.
    void aLostConnectionEndsTheWait()
    {
        QStringList heard;
        Window window(heard);
        window.send(QStringLiteral("a"));
        QVERIFY(settle());
        server().dropConnection();
        QVERIFY(waitUntil([&] { return !heard.isEmpty(); }));
        QCOMPARE(heard, QStringList{"a lost"});
        QVERIFY(!window.requests->isWaiting());
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubAwaitedRequestsTest)
#include "HubAwaitedRequestsTest.moc"
