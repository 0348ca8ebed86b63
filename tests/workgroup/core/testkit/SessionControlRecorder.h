/*
 * Records the web ping, message pre-knowledge, offer and offer revoke callbacks through the
 * CallLog base. Each override makes one record() call with its own name and its arguments in
 * signature order, so a test can check what was delivered without writing handlers itself.
 */
#pragma once
// Records the calls of the interfaces of the chat session control family.

#include "CallLog.h"

#include "workgroup/core/SessionControlHandlers.h"

namespace wgtest {

// With CallLog as a virtual base, this recorder can be combined with those of other families and
// still write to one log.
class SessionControlRecorder : public virtual CallLog,
                               public gloox::WorkgroupPingWebHandler,
                               public gloox::WorkgroupMsgPreKnowHandler,
                               public gloox::WorkgroupOfferHandler,
                               public gloox::WorkgroupOfferRevokeHandler {
public:
    void handleWorkgroupPingWebResult(const gloox::JID& from, const std::string& fulljid) override
    {
        record("handleWorkgroupPingWebResult", from, fulljid);
    }
    void handleWorkgroupPingWebError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupPingWebError", from, error);
    }
    void handleWorkgroupMsgPreKnowResult(const gloox::JID& from, const std::string& fulljid,
                                         const std::string& content) override
    {
        record("handleWorkgroupMsgPreKnowResult", from, fulljid, content);
    }
    void handleWorkgroupMsgPreKnowError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupMsgPreKnowError", from, error);
    }
    // The timeout is passed on as the string it came in, not converted to a number.
    void handleWorkgroupOffer(const gloox::JID& from, const std::string& jid, const std::string& timeout) override
    {
        record("handleWorkgroupOffer", from, jid, timeout);
    }
    void handleWorkgroupOfferError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupOfferError", from, error);
    }
    // Has the same types as the offer above, one JID and two strings, so only the name shows
    // whether the last one is a timeout or a reason.
    void handleWorkgroupOfferRevoke(const gloox::JID& from, const std::string& jid, const std::string& reason) override
    {
        record("handleWorkgroupOfferRevoke", from, jid, reason);
    }
    void handleWorkgroupOfferRevokeError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupOfferRevokeError", from, error);
    }
};

} // namespace wgtest
