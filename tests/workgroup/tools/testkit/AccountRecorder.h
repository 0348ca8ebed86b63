/*
 * Turns each callback of the four account change interfaces into one entry of the call log: the
 * handler's name, the sender, then the values in parameter order or the error. It keeps no state
 * of its own; tests read the entries back as text through the shared CallLog.
 */
#pragma once
// Records the calls of the account changes interfaces.

#include "CallLog.h"

#include "workgroup/tools/AccountHandlers.h"

namespace wgtest {

// CallLog is a virtual base so that a class joining several recorders holds one log, with the
// calls of all of them in the order they came.
class AccountRecorder : public virtual CallLog,
                        public gloox::WorkgroupChangeNicknameHandler,
                        public gloox::WorkgroupChangePasswordHandler,
                        public gloox::WorkgroupChangeStatusHandler,
                        public gloox::WorkgroupChangeAvatarHandler {
public:
    void handleWorkgroupChangeNicknameResult(const gloox::JID& from, const std::string& nickname,
                                             const std::string& result) override
    {
        // The name is a plain string that the compiler doesn't compare with the method, so
        // renaming a handler means changing both.
        record("handleWorkgroupChangeNicknameResult", from, nickname, result);
    }
    void handleWorkgroupChangeNicknameError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChangeNicknameError", from, error);
    }
    void handleWorkgroupChangePasswordResult(const gloox::JID& from, const std::string& oldpassword,
                                             const std::string& newpassword, const std::string& result) override
    {
        // A reply with a, b and ok is logged as
        // handleWorkgroupChangePasswordResult(workgroup.xmpp.test|a|b|ok). Swapping the old and
        // new password would still compile.
        record("handleWorkgroupChangePasswordResult", from, oldpassword, newpassword, result);
    }
    void handleWorkgroupChangePasswordError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChangePasswordError", from, error);
    }
    void handleWorkgroupChangeStatusResult(const gloox::JID& from, const std::string& status,
                                           const std::string& result) override
    {
        record("handleWorkgroupChangeStatusResult", from, status, result);
    }
    void handleWorkgroupChangeStatusError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChangeStatusError", from, error);
    }
    void handleWorkgroupChangeAvatarResult(const gloox::JID& from, const std::string& avatar,
                                           const std::string& result) override
    {
        record("handleWorkgroupChangeAvatarResult", from, avatar, result);
    }
    void handleWorkgroupChangeAvatarError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChangeAvatarError", from, error);
    }
};

} // namespace wgtest
