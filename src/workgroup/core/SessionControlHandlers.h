#pragma once
// Handler interfaces of the chat session control family.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

// "pingweb" results: fulljid names the visitor the reply concerns.
class WorkgroupPingWebHandler {
public:
    virtual ~WorkgroupPingWebHandler() { }
    virtual void handleWorkgroupPingWebResult(const JID& from, const std::string& fulljid) = 0;
    virtual void handleWorkgroupPingWebError(const JID& from, const Error* error) = 0;
};

// "msgpreknow" results: the text a visitor is typing.
class WorkgroupMsgPreKnowHandler {
public:
    virtual ~WorkgroupMsgPreKnowHandler() { }
    virtual void handleWorkgroupMsgPreKnowResult(const JID& from, const std::string& fulljid,
                                                 const std::string& content) = 0;
    virtual void handleWorkgroupMsgPreKnowError(const JID& from, const Error* error) = 0;
};

// "offer" pushes. The application attaches no handler: offers are acknowledged and ignored.
class WorkgroupOfferHandler {
public:
    virtual ~WorkgroupOfferHandler() { }
    virtual void handleWorkgroupOffer(const JID& from, const std::string& jid, const std::string& timeout) = 0;
    virtual void handleWorkgroupOfferError(const JID& from, const Error* error) = 0;
};

// "offer-revoke" pushes; like offers, acknowledged and ignored.
class WorkgroupOfferRevokeHandler {
public:
    virtual ~WorkgroupOfferRevokeHandler() { }
    virtual void handleWorkgroupOfferRevoke(const JID& from, const std::string& jid, const std::string& reason) = 0;
    virtual void handleWorkgroupOfferRevokeError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
