#include "hub/WorkgroupForwarders.h"

#include "hub/WorkgroupRequests.h"

#define VELMORA_DEFINE_FORWARDER_Standard(Name, ...)                                                                   \
    void WorkgroupForwarders::sendWorkgroup##Name(VELMORA_PP_MAP_TAIL(VELMORA_QSTRING_PARAMETER, __VA_ARGS__))         \
    {                                                                                                                  \
        forwardRequest("sendWorkgroup" #Name, [=](WorkgroupRequests& client, const QString& to) {                      \
            client.sendWorkgroup##Name(to VELMORA_PP_COMMA_TAIL(VELMORA_PASS_ARGUMENT, __VA_ARGS__));                  \
        });                                                                                                            \
    }
#define VELMORA_DEFINE_FORWARDER_Own(Name, ...)
#define VELMORA_DEFINE_FORWARDER_Special(Name, ...)
#define VELMORA_DEFINE_FORWARDER(Name, Forwarder, Method, ...) VELMORA_DEFINE_FORWARDER_##Forwarder(Name, __VA_ARGS__)
VELMORA_WORKGROUP_REQUESTS(VELMORA_DEFINE_FORWARDER)
