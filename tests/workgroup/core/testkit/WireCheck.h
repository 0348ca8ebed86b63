#pragma once
// Helpers for protocol tests that read like transcripts: the stanzas a client is
// expected to answer with, and checks of sent requests and of received IQs, both
// through the library's real dispatch (ClientHarness).

#include "CallLog.h"
#include "ClientHarness.h"

#include <gloox/tag.h>

#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wgtest {

// <iq to='TO' id='ID' type='result' xmlns='jabber:client'/>
std::string ack(const std::string& to, const std::string& id);
// The library's error answer with the condition "service-unavailable" / "feature-not-implemented".
std::string serviceUnavailable(const std::string& to, const std::string& id);
std::string featureNotImplemented(const std::string& to, const std::string& id);

// One stanza text parsed into a tag; null when it is not well-formed.
std::unique_ptr<gloox::Tag> parseStanza(const std::string& xml);
// A library id: 48 hexadecimal characters.
bool isFreshId(const std::string& id);

QStringList toQStringList(const std::vector<std::string>& lines);

// <iq type='TYPE' id='ID' from='FROM'>PAYLOAD</iq>
QString receivedIq(const char* type, const char* id, const char* from, const char* payload);
// One expected answer, as a list.
QStringList answer(const std::string& stanza);

// One request of a send-operation table.
template <class ClientType>
struct RequestCase {
    const char* name;
    std::function<std::string(ClientType&)> send; // calls one send operation, returns its id
    const char* type; // "get" or "set"
    const char* to;
    const char* id; // the expected IQ id; nullptr: a fresh library id
    const char* payload; // the payload element exactly as on the wire
};

// One row per request of a table ("index": the request's position).
template <class ClientType, std::size_t N>
void addRequestRows(const RequestCase<ClientType> (&requests)[N])
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < N; ++i)
        // clang-format off
        QTest::newRow(requests[i].name) << int(i);
    // clang-format on
}

// Columns "incoming", "answers" and "calls" for verifyReceived.
void addReceivedColumns();

// Sends the request and compares the single stanza that goes out with the case.
template <class ClientType>
void verifyRequest(ClientHarness<ClientType>& harness, const RequestCase<ClientType>& request)
{
    const std::string returned = request.send(harness.client());
    const std::vector<std::string> sent = harness.takeSent();
    QCOMPARE(sent.size(), std::size_t(1));
    const std::unique_ptr<gloox::Tag> iq = parseStanza(sent.front());
    QVERIFY2(iq, sent.front().c_str());
    QCOMPARE(QString::fromStdString(iq->name()), QStringLiteral("iq"));
    QCOMPARE(QString::fromStdString(iq->findAttribute("type")), QString::fromLatin1(request.type));
    QCOMPARE(QString::fromStdString(iq->findAttribute("to")), QString::fromUtf8(request.to));
    const std::string id = iq->findAttribute("id");
    QCOMPARE(QString::fromStdString(returned), QString::fromStdString(id));
    if (request.id)
        QCOMPARE(QString::fromStdString(id), QString::fromUtf8(request.id));
    else
        QVERIFY2(isFreshId(id), id.c_str());
    QCOMPARE(iq->children().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(iq->children().front()->xml()), QString::fromUtf8(request.payload));
}

// Feeds one received stanza and compares what the client answered and which handler
// calls it made.
template <class ClientType>
void verifyReceived(ClientHarness<ClientType>& harness, CallLog& log, const QString& incoming,
                    const QStringList& answers, const QStringList& calls)
{
    harness.takeSent();
    log.clearCalls();
    harness.feed(incoming.toStdString());
    QCOMPARE(toQStringList(harness.takeSent()), answers);
    QCOMPARE(toQStringList(log.takeCalls()), calls);
}

// The features of the client's service-discovery reply as they stand on the wire, in order, one
// entry per "feature" element (a feature listed twice appears twice).
std::vector<std::string> featuresOfDiscoReply(const std::string& reply);

template <class ClientType>
std::vector<std::string> advertisedFeatures(ClientHarness<ClientType>& harness)
{
    harness.takeSent();
    harness.feed("<iq type='get' id='disco1' from='xmpp.test'><query "
                 "xmlns='http://jabber.org/protocol/disco#info'/></iq>");
    const std::vector<std::string> sent = harness.takeSent();
    return sent.size() == 1 ? featuresOfDiscoReply(sent.front()) : std::vector<std::string>{};
}

} // namespace wgtest
