#pragma once
// A client with a family of probe elements that exercises each wire rule of the
// framework on its own, independent of the real families. The probe elements use
// extension types the protocol leaves unassigned and a namespace of their own.

#include "CallLog.h"

#include "workgroup/core/WorkgroupConnection.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupReceiver.h"

#include <memory>
#include <vector>

namespace wgtest {

extern const std::string XMLNS_PROBE;
extern const std::string XMLNS_PROBE_OTHER;

constexpr int ExtProbeQuery = gloox::wgExt(172); // reply; written in its own order, item, child text
constexpr int ExtProbePush = gloox::wgExt(173); // push of type set, child text
constexpr int ExtProbeAny = gloox::wgExt(174); // push of any type
constexpr int ExtProbeSwallow = gloox::wgExt(175); // taken and ignored
constexpr int ExtProbeTag = gloox::wgExt(176); // sent to and trusted from the tag service
constexpr int ExtProbeRenamed = gloox::wgExt(177); // written as "fileid", read from "id"
constexpr int ExtProbeSession = gloox::wgExt(178); // request only, IQ id from an argument
constexpr int ExtProbeBare = gloox::wgExt(179); // request always bare
constexpr int ExtProbeOther = gloox::wgExt(180); // a reply in a second namespace, without feature

class ProbeHandler {
public:
    virtual ~ProbeHandler() = default;
    virtual void handleProbe(const gloox::JID& from, const velmora::WorkgroupPayload& payload) = 0;
    virtual void handleProbeError(const gloox::JID& from, const gloox::Error* error) = 0;
};

class ProbeRecorder : public virtual CallLog, public ProbeHandler {
public:
    void handleProbe(const gloox::JID& from, const velmora::WorkgroupPayload& payload) override;
    void handleProbeError(const gloox::JID& from, const gloox::Error* error) override;
    // "id|key" of WorkgroupReplyContext at each error operation.
    std::vector<std::string> replyContexts;
};

class ProbeClient : public velmora::WorkgroupConnection {
public:
    static const std::vector<velmora::WorkgroupElement>& elements();

    ProbeClient(const gloox::JID& jid, const std::string& password, const velmora::WorkgroupDomains& domains);
    ~ProbeClient() override;

    std::string send(int ext, const std::string& to, std::initializer_list<velmora::WorkgroupValue> values = {},
                     const std::string& id = {})
    {
        return sendWorkgroup(ext, to, values, id);
    }
    void registerProbeHandler(ProbeHandler* handler);
    // Destroys the receiver of one probe element.
    void dropReceiver(int ext);

private:
    std::vector<std::unique_ptr<velmora::WorkgroupReceiver<ProbeHandler>>> m_receivers;
};

} // namespace wgtest
