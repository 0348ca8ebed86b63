#pragma once
// Handler interfaces of the workgroup identity and roster replies.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

class WorkgroupQueryItemsHandler {
public:
    virtual ~WorkgroupQueryItemsHandler() { }
    // jid: the workgroup's JID, from the reply's item (not the reply's sender).
    virtual void handleWorkgroupQueryItemsResult(const JID& jid, const std::string& max_chats,
                                                 const std::string& nickname, const std::string& token,
                                                 const std::string& type) = 0;
    virtual void handleWorkgroupQueryItemsError(const JID& from, const Error* error) = 0;
};

class WorkgroupRosterItemsHandler {
public:
    virtual ~WorkgroupRosterItemsHandler() { }
    // jid: the colleague's JID, from the reply's item. One call per result IQ.
    virtual void handleWorkgroupRosterItemsResult(const JID& jid, const std::string& presence,
                                                  const std::string& nickname, const std::string& avatarurl,
                                                  const std::string& roletype, const std::string& workgroupname,
                                                  const std::string& workgroupnick) = 0;
    virtual void handleWorkgroupRosterItemsError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
