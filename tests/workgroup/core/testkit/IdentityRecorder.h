/*
 * Turns the query items and roster items callbacks into calls of record() on the shared CallLog
 * base, each under the method's own name and with its arguments in signature order.
 */
#pragma once
// Records the calls of the identity and roster interfaces.

#include "CallLog.h"

#include "workgroup/core/IdentityHandlers.h"

namespace wgtest {

class IdentityRecorder : public virtual CallLog,
                         public gloox::WorkgroupQueryItemsHandler,
                         public gloox::WorkgroupRosterItemsHandler {
public:
    // max_chats arrives as a string and is passed on as one, so an expected value has to be text,
    // not a number.
    void handleWorkgroupQueryItemsResult(const gloox::JID& jid, const std::string& max_chats,
                                         const std::string& nickname, const std::string& token,
                                         const std::string& type) override
    {
        record("handleWorkgroupQueryItemsResult", jid, max_chats, nickname, token, type);
    }
    void handleWorkgroupQueryItemsError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQueryItemsError", from, error);
    }
    // Six strings follow the JID, and the compiler cannot tell them apart: presence comes before
    // nickname here, and the two workgroup strings come last.
    void handleWorkgroupRosterItemsResult(const gloox::JID& jid, const std::string& presence,
                                          const std::string& nickname, const std::string& avatarurl,
                                          const std::string& roletype, const std::string& workgroupname,
                                          const std::string& workgroupnick) override
    {
        record("handleWorkgroupRosterItemsResult", jid, presence, nickname, avatarurl, roletype, workgroupname,
               workgroupnick);
    }
    void handleWorkgroupRosterItemsError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupRosterItemsError", from, error);
    }
};

} // namespace wgtest
