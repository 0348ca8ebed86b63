// TLS of the XMPP stream against a real server: which certificates are accepted,
// and that a client can connect again and again with one TLS object.
#include "VerifyingTls.h"
#include "InMemoryTlsPeer.h"
#include "RigFixture.h"
#include "RigTestClient.h"

#include <QtTest>

using testsupport::RigTestClient;

class VerifyingTlsTest : public QObject {
    Q_OBJECT
    testsupport::RigFixture m_rig;

private slots:
    void initTestCase() { QVERIFY2(m_rig.start(), m_rig.error().c_str()); }

    void certificateChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<int>("status"); // CertOk, or a flag the status must carry
        const auto& certs = m_rig.server().certificates();
        const QString domain = QString::fromStdString(m_rig.domain());
        // clang-format off
        QTest::newRow("right CA, domain") << domain << QString::fromStdString(certs.caFile) << int(gloox::CertOk);
        QTest::newRow("right CA, sub-domain") << "x." + domain << QString::fromStdString(certs.caFile)
                                              << int(gloox::CertOk);
        QTest::newRow("right CA, wrong name") << "other.invalid" << QString::fromStdString(certs.caFile)
                                              << int(gloox::CertWrongPeer);
        QTest::newRow("foreign CA") << domain << QString::fromStdString(certs.foreignCaFile)
                                    << int(gloox::CertSignerUnknown);
        QTest::newRow("system trust store") << domain << QString() << int(gloox::CertSignerUnknown);
        // clang-format on
    }

    void certificateChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, ca);
        QFETCH(int, status);
        RigTestClient client(m_rig.server(), "agent1", "tls");
        client.setTlsCheck(name.toStdString(),
                           ca.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{ca.toStdString()});
        const bool ok = client.login();
        if (status == gloox::CertOk)
            QCOMPARE(client.certificateStatus(), int(gloox::CertOk));
        else
            QVERIFY2(client.certificateStatus() & status, qPrintable(QString::number(client.certificateStatus(), 16)));
        QCOMPARE(ok, status == gloox::CertOk);
        if (!ok)
            QCOMPARE(client.disconnectReason(), gloox::ConnTlsFailed);
        client.logout();
    }

    void missingCaFileIsReported()
    {
        VerifyingTls tls(nullptr, "x", {"/nonexistent/ca.pem"});
        QVERIFY(!tls.init());
        QVERIFY(tls.error().find("/nonexistent/ca.pem") != std::string::npos);
    }

    void oneTlsObjectServesManyConnections()
    {
        RigTestClient client(m_rig.server(), "agent1", "again");
        for (int i = 0; i < 5; ++i) {
            QVERIFY(client.login());
            client.sendXml("<iq type='get' id='ping-" + std::to_string(i) + "' to='" + m_rig.domain() +
                           "'><ping xmlns='urn:xmpp:ping'/></iq>");
            const auto pong =
                client.waitFor([&](const standin::Stanza& s) { return s.id == "ping-" + std::to_string(i); });
            QCOMPARE(pong.type, std::string("result"));
            client.logout();
            client.pump(50);
        }
    }

    // The library may end the connection from inside a write of the TLS object: the socket
    // write of a record fails and the connection's clean-up releases the TLS session while
    // GnuTLS is still sending. Here a stream error arrives, the handler answers it with the
    // closing tag, and that write fails; the session must outlive the nested clean-up.
    void connectionEndedInsideAWriteReleasesTheSessionAfterwards()
    {
        InMemoryTlsPeer peer(m_rig.server().certificates(), m_rig.domain());
        QVERIFY2(peer.handshake(), "the in-memory handshake did not complete");
        QVERIFY(peer.client().isSecure());

        peer.failWritesAfter("</stream:error>");
        peer.serverSends("<stream:error><system-shutdown xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>");
        QVERIFY(peer.closingWriteFailed());
        QVERIFY(!peer.client().isSecure());

        // The same object starts a fresh session for the next connection.
        peer.resetServer();
        QVERIFY2(peer.handshake(), "the second handshake did not complete");
    }

    void cleanupTestCase() { m_rig.stop(); }
};

QTEST_GUILESS_MAIN(VerifyingTlsTest)
#include "VerifyingTlsTest.moc"
