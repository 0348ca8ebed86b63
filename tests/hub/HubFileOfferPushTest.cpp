// File offers and withdrawals pushed by the workgroup service, over the fake connection: every
// push is acknowledged; one that names its receiver, sender and file shows its prompt balloon, one
// that leaves any of them out shows nothing (it is logged and dropped), so no internal handler's
// name reaches the agent for a malformed push.
#include "FakeHub.h"
#include "LogIn.h"

#include "hub/SystemTexts.h"

using namespace testkit;
using hubtesting::FakeServer;

class HubFileOfferPushTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(logIn()); }

    void malformedPushesAreDropped_data()
    {
        QTest::addColumn<QString>("payload"); // the pushed element
        QTest::addColumn<QString>("balloon"); // its text, or empty for none
        const QString both = "receiverjid='agent1@xmpp.test/pc' senderjid='agent2@xmpp.test/pc'";
        const auto element = [](const char* name, const QString& attributes) {
            return QStringLiteral("<%1 xmlns='http://jabber.org/protocol/workgroup' %2/>").arg(name, attributes);
        };
        // clang-format off
        QTest::newRow("cancel without attributes") << element("send-file-cancel", "") << "";
        QTest::newRow("cancel without a file") << element("send-file-cancel", both) << "";
        QTest::newRow("cancel with an empty file") << element("send-file-cancel", both + " filename=''") << "";
        QTest::newRow("cancel without a sender") << element("send-file-cancel", "receiverjid='agent1@xmpp.test/pc' filename='a.txt'") << "";
        QTest::newRow("cancel without a receiver") << element("send-file-cancel", "senderjid='agent2@xmpp.test/pc' filename='a.txt'") << "";
        QTest::newRow("offer without attributes") << element("send-file-request", "") << "";
        QTest::newRow("offer without a file") << element("send-file-request", both) << "";
        QTest::newRow("whole cancel") << element("send-file-cancel", both + " filename='a.txt'") << "handleWorkgroupSendFileCancel";
        QTest::newRow("whole offer") << element("send-file-request", both + " filename='a.txt'") << "handleWorkgroupSendFileRequest";
        // clang-format on
    }

    void malformedPushesAreDropped()
    {
        QFETCH(QString, payload);
        QFETCH(QString, balloon);
        QVERIFY(stayLoggedIn());
        const int calls = parts().calls.size();
        const std::size_t before = server().sentCount();
        server().send("<iq type='set' id='push-1' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'>" +
                      payload.toStdString() + "</iq>");
        QCOMPARE(FakeServer::withoutId(server().waitForSent("id='push-1'", 5000, before)),
                 std::string("<iq to='workgroup.xmpp.test' id='?' type='result' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'/>"));
        QVERIFY(readAll());
        QStringList balloons = parts().calls.mid(calls).filter(QRegularExpression("^balloon "));
        QCOMPARE(balloons, balloon.isEmpty() ? QStringList()
                                             : QStringList{QStringLiteral("balloon Information|%1|%2|1000")
                                                               .arg(app().systemTexts().promotion, balloon)});
    }
};

VELMORA_FAKE_HUB_TEST_MAIN(HubFileOfferPushTest)
#include "HubFileOfferPushTest.moc"
