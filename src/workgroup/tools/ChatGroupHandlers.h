#pragma once
// Handler interfaces of the chat-group replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

class WorkgroupCreateChatGroupHandler {
public:
    virtual ~WorkgroupCreateChatGroupHandler() { }
    virtual void handleWorkgroupCreateChatGroupResult(const JID& from, const std::string& inviteejid,
                                                      const std::string& groupname, const std::string& groupnickname,
                                                      const std::string& result) = 0;
    virtual void handleWorkgroupCreateChatGroupError(const JID& from, const Error* error) = 0;
};

class WorkgroupChatGroupInviteHandler {
public:
    virtual ~WorkgroupChatGroupInviteHandler() { }
    // This agent was added to a group; the service sends it unasked, in an IQ of type result.
    virtual void handleWorkgroupChatGroupInviteResult(const JID& from, const std::string& inviterjid,
                                                      const std::string& groupname,
                                                      const std::string& groupnickname) = 0;
    virtual void handleWorkgroupChatGroupInviteError(const JID& from, const Error* error) = 0;
};

class WorkgroupChatGroupMembersHandler {
public:
    virtual ~WorkgroupChatGroupMembersHandler() { }
    // One member per result IQ.
    virtual void handleWorkgroupChatGroupMembersResult(const JID& from, const std::string& groupname,
                                                       const std::string& userjid, const std::string& nickname,
                                                       const std::string& onlinestatus) = 0;
    virtual void handleWorkgroupChatGroupMembersError(const JID& from, const Error* error) = 0;
};

class WorkgroupChatGroupQueryHandler {
public:
    virtual ~WorkgroupChatGroupQueryHandler() { }
    // One group of which the agent is a member per result IQ.
    virtual void handleWorkgroupChatGroupQueryResult(const JID& from, const std::string& groupname,
                                                     const std::string& groupnickname) = 0;
    virtual void handleWorkgroupChatGroupQueryError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
