/*
 * Turns the chat group callbacks into entries of a CallLog, so that a test can compare what a
 * client reported with the calls it expected. Each override passes its own name and then its
 * arguments, in signature order, to record, and does nothing else. The class keeps no state of its
 * own, and what it has seen lives in the CallLog base. ToolsRecorder combines it with the
 * recorders of the other tools.
 */
#pragma once
// Records the calls of the chat groups interfaces.

#include "CallLog.h"

#include "workgroup/tools/ChatGroupHandlers.h"

namespace wgtest {

// The CallLog base is virtual so that the recorders shown here share one log inside ToolsRecorder.
// With a plain base each would bring its own copy, the calls would be split between them, and
// using the combined object as a CallLog would be ambiguous.
class ChatGroupRecorder : public virtual CallLog,
                          public gloox::WorkgroupCreateChatGroupHandler,
                          public gloox::WorkgroupChatGroupInviteHandler,
                          public gloox::WorkgroupChatGroupMembersHandler,
                          public gloox::WorkgroupChatGroupQueryHandler {
public:
    // The string after from is the invitee here but the inviter in the invite result, so expected
    // calls for the two can't be copied from one another.
    void handleWorkgroupCreateChatGroupResult(const gloox::JID& from, const std::string& inviteejid,
                                              const std::string& groupname, const std::string& groupnickname,
                                              const std::string& result) override
    {
        record("handleWorkgroupCreateChatGroupResult", from, inviteejid, groupname, groupnickname, result);
    }
    void handleWorkgroupCreateChatGroupError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCreateChatGroupError", from, error);
    }
    void handleWorkgroupChatGroupInviteResult(const gloox::JID& from, const std::string& inviterjid,
                                              const std::string& groupname, const std::string& groupnickname) override
    {
        record("handleWorkgroupChatGroupInviteResult", from, inviterjid, groupname, groupnickname);
    }
    void handleWorkgroupChatGroupInviteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatGroupInviteError", from, error);
    }
    void handleWorkgroupChatGroupMembersResult(const gloox::JID& from, const std::string& groupname,
                                               const std::string& userjid, const std::string& nickname,
                                               const std::string& onlinestatus) override
    {
        // All four values after from are strings, so swapping two of them still compiles and shows
        // up only as a mismatch in a test.
        record("handleWorkgroupChatGroupMembersResult", from, groupname, userjid, nickname, onlinestatus);
    }
    void handleWorkgroupChatGroupMembersError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatGroupMembersError", from, error);
    }
    void handleWorkgroupChatGroupQueryResult(const gloox::JID& from, const std::string& groupname,
                                             const std::string& groupnickname) override
    {
        record("handleWorkgroupChatGroupQueryResult", from, groupname, groupnickname);
    }
    void handleWorkgroupChatGroupQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatGroupQueryError", from, error);
    }
};

} // namespace wgtest
