/*
 * Passes the outcome of account changes from the gloox callbacks to the application. Nickname and
 * password results become SingleApplication signals, while status and avatar results end here.
 * Errors of the four changes go to reportError with the extension type of the request, which tells
 * them apart.
 */
#pragma once
// The replies of the account changes (nickname, password, status, avatar).
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/AccountHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// One object implements the four handler interfaces and adds no fields of its own. Its
// constructors are those of HubHandlerBase.
class HubAccountHandlers : public HubHandlerBase,
                           public gloox::WorkgroupChangeNicknameHandler,
                           public gloox::WorkgroupChangePasswordHandler,
                           public gloox::WorkgroupChangeStatusHandler,
                           public gloox::WorkgroupChangeAvatarHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupChangeNicknameResult(const gloox::JID&, const std::string& nickname,
                                             const std::string& result) override
    {
        // The result text is passed on without being read, so the receiver of the signal has to
        // judge it.
        emitSignal(&SingleApplication::signalChangeNicknameResult, q(nickname), q(result));
    }
    void handleWorkgroupChangeNicknameError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChangeNickname, error);
    }

    void handleWorkgroupChangePasswordResult(const gloox::JID&, const std::string& oldpassword,
                                             const std::string& newpassword, const std::string& result) override
    {
        emitSignal(&SingleApplication::signalChangePasswordResult, q(oldpassword), q(newpassword), q(result));
    }
    void handleWorkgroupChangePasswordError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChangePassword, error);
    }

    // A successful status change raises no signal; code waiting for one would wait in vain.
    void handleWorkgroupChangeStatusResult(const gloox::JID&, const std::string&, const std::string&) override { }
    void handleWorkgroupChangeStatusError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChangeStatus, error);
    }

    // Dropped in the same way as the status result, so the error below is the sole outcome passed
    // on.
    void handleWorkgroupChangeAvatarResult(const gloox::JID&, const std::string&, const std::string&) override { }
    void handleWorkgroupChangeAvatarError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChangeAvatar, error);
    }
};

} // namespace velmora
