#pragma once
// What the tests of the quality windows share: the workgroup requests the hub sent over
// the fake connection (their payloads, in order), the service's answers injected as
// literal XML, and the information boxes the windows open.
#include "support/BackOfficeTestKit.h"
#include "support/InformationBoxes.h"

#include "TranscriptProbes.h"
#include "composer/ChatMessageRecordsWidget.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace qualitytest {

inline const char* const kNs = "http://jabber.org/protocol/workgroup";

// The payloads of the workgroup IQs sent after position `from` of the server's record
// (the element inside "<iq ...>...</iq>"), in order.
inline QStringList workgroupRequestsSince(std::size_t from)
{
    QStringList payloads;
    const std::vector<std::string> sent = testkit::server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const QString stanza = QString::fromStdString(sent[i]);
        if (!stanza.startsWith(QLatin1String("<iq")) || !stanza.contains(QLatin1String(kNs)))
            continue;
        const int start = stanza.indexOf(QLatin1Char('>')) + 1;
        const int end = stanza.lastIndexOf(QLatin1String("</iq>"));
        if (start > 0 && end > start)
            payloads << stanza.mid(start, end - start);
    }
    return payloads;
}

// The chat messages sent after `from`, whole.
inline QStringList messagesSince(std::size_t from)
{
    QStringList messages;
    const std::vector<std::string> sent = testkit::server().sent();
    for (std::size_t i = from; i < sent.size(); ++i) {
        const QString stanza = QString::fromStdString(sent[i]);
        if (stanza.startsWith(QLatin1String("<message")))
            messages << stanza;
    }
    return messages;
}

// Waits (event loop running) until `count` workgroup requests have been sent after `from`.
inline bool waitForRequests(std::size_t from, int count, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (workgroupRequestsSince(from).size() < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// The service answers the request `id` with a result IQ carrying `payload` (an element of the
// workgroup namespace, written without its xmlns).
inline void answerTo(const std::string& id, const QString& payload)
{
    QString element = payload;
    const int nameEnd = element.indexOf(QRegularExpression(QStringLiteral("[ />]")), 1);
    element.insert(nameEnd, QStringLiteral(" xmlns='%1'").arg(QLatin1String(kNs)));
    const std::string stanza = "<iq type='result' id='" + id +
        "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'>" + element.toStdString() + "</iq>";
    testkit::server().send(stanza);
}

// The same as an answer of an id of its own (to no request the workstation waits for).
inline void answer(const QString& payload)
{
    static int serial = 0;
    answerTo("answer" + std::to_string(++serial), payload);
}

// The id of the first request carrying `element` (e.g. "<chatsession-detail") sent after
// position `from`, once it is out.
inline std::string requestId(std::size_t from, const char* element)
{
    std::string id;
    QTest::qWaitFor(
        [&] {
            const std::vector<std::string> sent = testkit::server().sent();
            for (std::size_t i = from; i < sent.size(); ++i)
                if (sent[i].find(element) != std::string::npos) {
                    id = testkit::server().attribute(sent[i], "id");
                    return true;
                }
            return false;
        },
        5000);
    return id;
}

// The id of the last "qualitycheck-submit" the workstation sent after position `from`.
inline std::string lastSubmitId(std::size_t from)
{
    const std::vector<std::string> sent = testkit::server().sent();
    for (std::size_t i = sent.size(); i > from; --i)
        if (sent[i - 1].find("<qualitycheck-submit") != std::string::npos)
            return testkit::server().attribute(sent[i - 1], "id");
    return {};
}

// The workgroup service refuses the request `id` with an error reply.
inline void refuse(const std::string& id, const char* condition = "not-acceptable")
{
    testkit::server().send("<iq type='error' id='" + id +
                           "' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'><error type='modify'><" +
                           condition + " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
}

// Lets queued results reach the windows: a ping round trip after the answers.
inline void settleAnswers()
{
    static int serial = 0;
    const std::string id = "settle" + std::to_string(++serial);
    const std::size_t before = testkit::server().sentCount();
    testkit::server().send("<iq type='get' from='xmpp.test' to='agent1@xmpp.test/pc' id='" + id +
                           "'><ping xmlns='urn:xmpp:ping'/></iq>");
    testkit::server().waitForSent("id='" + id + "'", 5000, before);
    testkit::runPostedEvents();
}

// The messages a transcript's page shows, in order, each "left|time|text" or
// "right|time|text" (the text as the page shows it).
inline QStringList transcriptMessages(ChatMessageRecordsWidget* view)
{
    const QList<transcripttest::Bubble> shown = transcripttest::bubbles(*view);
    const QStringList times = transcripttest::timeLines(*view);
    QStringList messages;
    for (int i = 0; i < shown.size(); ++i)
        messages << QStringLiteral("%1|%2|%3")
                        .arg(QLatin1String(shown[i].right ? "right" : "left"), times.value(i), shown[i].text);
    return messages;
}

} // namespace qualitytest
