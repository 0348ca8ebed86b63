/*
 * Describes a family of probe elements as table rows and routes their stanzas to a ProbeHandler.
 * Building a ProbeClient adds the rows to the shared element table, then creates one receiver for
 * each row that can receive. A handler is attached to the receivers that exist at that moment, so
 * it has to be registered after construction. ProbeRecorder is such a handler and turns each
 * payload or error into log entries a test can compare.
 */
#include "ProbeClient.h"

#include "workgroup/core/WorkgroupReplyContext.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupPayload.h"

namespace wgtest {

using namespace gloox;

const std::string XMLNS_PROBE = "urn:velmora:test:probe";
const std::string XMLNS_PROBE_OTHER = "urn:velmora:test:probe#other";

const std::vector<velmora::WorkgroupElement>& ProbeClient::elements()
{
    // Built on the first call and kept until the process ends, so each client works from the same
    // rows. The rows copy from XMLNS_PROBE, which must be constructed before that first call.
    static const std::vector<velmora::WorkgroupElement> rows = {
        velmora::WorkgroupElement(ExtProbeQuery, "probe-query", XMLNS_PROBE)
            .fields({"a", "b", velmora::wgItem("c"), velmora::wgItem("d"), velmora::wgChild("e")})
            .request(IQ::Get, {"b", "a", "d", "c", "e"})
            .reply(),
        velmora::WorkgroupElement(ExtProbePush, "probe-push", XMLNS_PROBE)
            .fields({"jid", velmora::wgChild("note")})
            .push(velmora::WorkgroupIqSet),
        velmora::WorkgroupElement(ExtProbeAny, "probe-any", XMLNS_PROBE).fields({"x"}).push(velmora::WorkgroupIqAny),
        velmora::WorkgroupElement(ExtProbeSwallow, "probe-swallow", XMLNS_PROBE).swallow(),
        velmora::WorkgroupElement(ExtProbeTag, "probe-tag", XMLNS_PROBE)
            .fields({"username", velmora::wgItem("nickname")})
            .request(IQ::Get, {"username"})
            .addressedTo(velmora::WorkgroupAddressee::TagDomain)
            .reply({"nickname"})
            .trust(velmora::WorkgroupTrust::TagService),
        velmora::WorkgroupElement(ExtProbeRenamed, "probe-renamed", XMLNS_PROBE)
            .fields({"fileid"})
            .request(IQ::Set)
            .readFrom("fileid", "id")
            .reply(),
        velmora::WorkgroupElement(ExtProbeSession, "probe-session", XMLNS_PROBE)
            .fields({"chatsessionid"})
            .request(IQ::Set)
            .idFromArgument(),
        velmora::WorkgroupElement(ExtProbeBare, "probe-bare", XMLNS_PROBE)
            .fields({"a", velmora::wgItem("b")})
            .bareRequest(IQ::Get),
        velmora::WorkgroupElement(ExtProbeOther, "probe-other", XMLNS_PROBE_OTHER).fields({"a"}).reply().feature(""),
    };
    return rows;
}

ProbeClient::ProbeClient(const JID& jid, const std::string& password, const velmora::WorkgroupDomains& domains)
    : velmora::WorkgroupConnection(jid, password, domains)
{
    // The receivers below are given just an extension number, so the rows behind those numbers go
    // into the table first.
    velmora::WorkgroupElementTable::instance().add(elements());
    for (const velmora::WorkgroupElement& element : elements()) {
        if (!element.hasReceiver())
            continue;
        m_receivers.push_back(std::make_unique<velmora::WorkgroupReceiver<ProbeHandler>>(
            this, element.ext(),
            [](ProbeHandler& h, const IQ& iq, const velmora::WorkgroupPayload& p) { h.handleProbe(iq.from(), p); },
            [](ProbeHandler& h, const JID& from, const Error* e) { h.handleProbeError(from, e); }));
    }
}

// Members are destroyed before the base class, so the receivers, which were given this connection,
// go while it still exists.
ProbeClient::~ProbeClient() = default;

void ProbeClient::registerProbeHandler(ProbeHandler* handler)
{
    for (auto& receiver : m_receivers)
        receiver->registerHandler(handler);
}

void ProbeClient::dropReceiver(int ext)
{
    // Erasing invalidates the iterator, hence the immediate return. A number without a receiver
    // changes nothing.
    for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it) {
        if ((*it)->element().ext() == ext) {
            m_receivers.erase(it);
            return;
        }
    }
}

void ProbeRecorder::handleProbe(const JID& from, const velmora::WorkgroupPayload& payload)
{
    std::string values;
    // The separator goes before each value but the first, so empty values stay visible: "a", ""
    // and "c" give "a||c".
    for (std::size_t i = 0; i < payload.values().size(); ++i)
        values += (i ? "|" : "") + payload[i];
    record(payload.element().name().c_str(), from, values);
}

void ProbeRecorder::handleProbeError(const JID& from, const Error* error)
{
    record("probe-error", from, error);
    // The context is read through static calls, so it is sampled inside the callback. With both
    // parts empty the entry is still added, as "|".
    replyContexts.push_back(velmora::WorkgroupReplyContext::id() + "|" + velmora::WorkgroupReplyContext::key());
}

} // namespace wgtest
