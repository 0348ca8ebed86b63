#pragma once
// Receivers of the workgroup identity and roster family.

#include "workgroup/core/IdentityHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

// "query-workgroup" results. Also makes the domain of the workgroup JID a trusted sender.
class WorkgroupQueryItems : public velmora::WorkgroupReceiver<WorkgroupQueryItemsHandler> {
public:
    using WorkgroupIqQueryItems = velmora::WorkgroupPayload;
    explicit WorkgroupQueryItems(velmora::WorkgroupConnection* parent);

protected:
    bool deliver(const IQ& iq, const velmora::WorkgroupPayload& payload) override;
};

// "query-roster2" results, one colleague each.
class WorkgroupRosterItems : public velmora::WorkgroupReceiver<WorkgroupRosterItemsHandler> {
public:
    using WorkgroupIqRosterItems = velmora::WorkgroupPayload;
    explicit WorkgroupRosterItems(velmora::WorkgroupConnection* parent);
};

// "presence-online" and "presence-offline": taken and ignored.
class WorkgroupRosterOnline : public velmora::WorkgroupSwallowingReceiver {
public:
    using WorkgroupIqRosterOnline = velmora::WorkgroupPayload;
    explicit WorkgroupRosterOnline(velmora::WorkgroupConnection* parent);
};

class WorkgroupRosterOffline : public velmora::WorkgroupSwallowingReceiver {
public:
    using WorkgroupIqRosterOffline = velmora::WorkgroupPayload;
    explicit WorkgroupRosterOffline(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
