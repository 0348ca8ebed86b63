#pragma once
// The standard forwarders of the application object: for every request marked Standard in
// WorkgroupRequestList.h, `SingleApplication::sendWorkgroup<Name>` takes the request's arguments
// after the destination and calls the connection thread's request method of the same name with
// the workgroup JID first. The forwarders that do more are written by hand in SingleApplication.
//
// `SingleApplication` derives from this class and decides when the request goes out.

#include "hub/WorkgroupRequestList.h"

#include <QString>

#include <functional>

class WorkgroupRequests;

class WorkgroupForwarders {
public:
    virtual ~WorkgroupForwarders() = default;

#define VELMORA_DECLARE_FORWARDER_Standard(Name, ...)                                                                  \
    void sendWorkgroup##Name(VELMORA_PP_MAP_TAIL(VELMORA_QSTRING_PARAMETER, __VA_ARGS__));
#define VELMORA_DECLARE_FORWARDER_Own(Name, ...)
#define VELMORA_DECLARE_FORWARDER_Special(Name, ...)
#define VELMORA_DECLARE_FORWARDER(Name, Forwarder, Method, ...) VELMORA_DECLARE_FORWARDER_##Forwarder(Name, __VA_ARGS__)
    VELMORA_WORKGROUP_REQUESTS(VELMORA_DECLARE_FORWARDER)
#undef VELMORA_DECLARE_FORWARDER
#undef VELMORA_DECLARE_FORWARDER_Special
#undef VELMORA_DECLARE_FORWARDER_Own
#undef VELMORA_DECLARE_FORWARDER_Standard

    using Request = std::function<void(WorkgroupRequests& client, const QString& workgroupJid)>;
    // Sends a request that needs the workgroup JID: `what` names it in the debug log.
    virtual void forwardRequest(const char* what, Request request) = 0;
};
