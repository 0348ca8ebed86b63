#pragma once
// The request methods of the connection thread, one per workgroup request
// (`GlooxClient::sendWorkgroup<Name>`, listed in WorkgroupRequestList.h), and the two chat
// sends. Each converts its arguments to the library's UTF-8 strings in the caller's thread and
// posts the client's send operation to the connection thread, where it runs after everything
// posted before. A workgroup request without a destination is not sent.
//
// `GlooxClient` derives from this class and supplies the posting.

#include "hub/OutgoingChatMessage.h"
#include "hub/WorkgroupRequestList.h"

#include <QString>

#include <functional>

namespace wg {
class Client;
}

class WorkgroupRequests {
public:
    virtual ~WorkgroupRequests() = default;

#define VELMORA_DECLARE_REQUEST(Name, Forwarder, Method, ...)                                                          \
    void sendWorkgroup##Name(VELMORA_PP_MAP(VELMORA_QSTRING_PARAMETER, __VA_ARGS__));
    VELMORA_WORKGROUP_REQUESTS(VELMORA_DECLARE_REQUEST)
#undef VELMORA_DECLARE_REQUEST

    // To the tag service of the settings: no destination.
    void sendWorkgroupUserTag(const QString& username);
    // One message of type groupchat to a chat room; no message session, nothing stored.
    void sendGroupChatMessage(const QString& roomJid, const QString& body);
    // One chat message (see OutgoingChatMessage); the stanza id of a plain one is fresh.
    void sendChatMessage(const OutgoingChatMessage& message);

    // Supplied by the connection thread.
    virtual void post(std::function<void(wg::Client&)> work, const char* what) = 0;
    virtual void postRequest(const QString& to, std::function<void(wg::Client&)> work, const char* what) = 0;
    virtual QString username() const = 0;
};
