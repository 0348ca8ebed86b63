#pragma once
// What the tests of the notice and cooperation windows share beyond the quality windows' kit:
// waiting with the event loop running, and the service's refusal of a request.
#include "support/QualityTestKit.h"

#include <QRegularExpression>

namespace noticetest {

// The workgroup namespace as the requests carry it.
inline const QString kWg = QStringLiteral(" xmlns='http://jabber.org/protocol/workgroup'");

// Waiting with the event loop running: the test kit's.
using testkit::waitUntil;

// The IQ id of the last request of element `name` that the hub sent (empty when none).
inline std::string lastRequestId(const QString& name)
{
    const std::vector<std::string> sent = testkit::server().sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (QString::fromStdString(*it).contains("<" + name))
            return testkit::server().attribute(*it, "id");
    return {};
}

// The service answers the last request of element `name` that the hub sent with an error.
inline void refuseLast(const QString& name)
{
    const std::vector<std::string> sent = testkit::server().sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        const QString stanza = QString::fromStdString(*it);
        if (!stanza.contains("<" + name))
            continue;
        const QString id = QRegularExpression(QStringLiteral("id='([^']*)'")).match(stanza).captured(1);
        testkit::server().send("<iq type='error' id='" + id.toStdString() +
                               "' from='workgroup.xmpp.test' to='agent1@xmpp.test/pc'><error type='cancel'>"
                               "<not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
        return;
    }
}

} // namespace noticetest
