#include "ProbeClient.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupPayload.h"

namespace wgtest {

using namespace gloox;

const std::string XMLNS_PROBE = "urn:velmora:test:probe";
const std::string XMLNS_PROBE_OTHER = "urn:velmora:test:probe#other";

const std::vector<WorkgroupElement>& ProbeClient::elements()
{
    static const std::vector<WorkgroupElement> rows = {
        WorkgroupElement(ExtProbeQuery, "probe-query", XMLNS_PROBE)
            .fields({"a", "b", wgItem("c"), wgItem("d"), wgChild("e")})
            .request(IQ::Get, {"b", "a", "d", "c", "e"})
            .reply(),
        WorkgroupElement(ExtProbePush, "probe-push", XMLNS_PROBE).fields({"jid", wgChild("note")}).push(WorkgroupIqSet),
        WorkgroupElement(ExtProbeAny, "probe-any", XMLNS_PROBE).fields({"x"}).push(WorkgroupIqAny),
        WorkgroupElement(ExtProbeSwallow, "probe-swallow", XMLNS_PROBE).swallow(),
        WorkgroupElement(ExtProbeTag, "probe-tag", XMLNS_PROBE)
            .fields({"username", wgItem("nickname")})
            .request(IQ::Get, {"username"})
            .addressedTo(WorkgroupAddressee::TagDomain)
            .reply({"nickname"})
            .trust(WorkgroupTrust::TagService),
        WorkgroupElement(ExtProbeRenamed, "probe-renamed", XMLNS_PROBE)
            .fields({"fileid"})
            .request(IQ::Set)
            .readFrom("fileid", "id")
            .reply(),
        WorkgroupElement(ExtProbeSession, "probe-session", XMLNS_PROBE)
            .fields({"chatsessionid"})
            .request(IQ::Set)
            .idFromArgument(),
        WorkgroupElement(ExtProbeBare, "probe-bare", XMLNS_PROBE).fields({"a", wgItem("b")}).bareRequest(IQ::Get),
        WorkgroupElement(ExtProbeOther, "probe-other", XMLNS_PROBE_OTHER).fields({"a"}).reply().feature(""),
    };
    return rows;
}

ProbeClient::ProbeClient(const JID& jid, const std::string& password, const velmora::WorkgroupDomains& domains)
    : velmora::WorkgroupConnection(jid, password, domains)
{
    WorkgroupElementTable::instance().add(elements());
    for (const WorkgroupElement& element : elements()) {
        if (!element.hasReceiver())
            continue;
        m_receivers.push_back(std::make_unique<WorkgroupReceiver<ProbeHandler>>(
            this, element.ext(),
            [](ProbeHandler& h, const IQ& iq, const WorkgroupPayload& p) { h.handleProbe(iq.from(), p); },
            [](ProbeHandler& h, const JID& from, const Error* e) { h.handleProbeError(from, e); }));
    }
}

ProbeClient::~ProbeClient() = default;

void ProbeClient::registerProbeHandler(ProbeHandler* handler)
{
    for (auto& receiver : m_receivers)
        receiver->registerHandler(handler);
}

void ProbeClient::dropReceiver(int ext)
{
    for (auto it = m_receivers.begin(); it != m_receivers.end(); ++it) {
        if ((*it)->element().ext() == ext) {
            m_receivers.erase(it);
            return;
        }
    }
}

void ProbeRecorder::handleProbe(const JID& from, const WorkgroupPayload& payload)
{
    std::string values;
    for (std::size_t i = 0; i < payload.values().size(); ++i)
        values += (i ? "|" : "") + payload[i];
    record(payload.element().name().c_str(), from, values);
}

void ProbeRecorder::handleProbeError(const JID& from, const Error* error)
{
    record("probe-error", from, error);
}

} // namespace wgtest
