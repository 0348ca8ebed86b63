#pragma once
// Handler interfaces of the account changes replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

class WorkgroupChangeNicknameHandler {
public:
    virtual ~WorkgroupChangeNicknameHandler() { }
    virtual void handleWorkgroupChangeNicknameResult(const JID& from, const std::string& nickname,
                                                     const std::string& result) = 0;
    virtual void handleWorkgroupChangeNicknameError(const JID& from, const Error* error) = 0;
};

class WorkgroupChangePasswordHandler {
public:
    virtual ~WorkgroupChangePasswordHandler() { }
    virtual void handleWorkgroupChangePasswordResult(const JID& from, const std::string& oldpassword,
                                                     const std::string& newpassword, const std::string& result) = 0;
    virtual void handleWorkgroupChangePasswordError(const JID& from, const Error* error) = 0;
};

class WorkgroupChangeStatusHandler {
public:
    virtual ~WorkgroupChangeStatusHandler() { }
    virtual void handleWorkgroupChangeStatusResult(const JID& from, const std::string& status,
                                                   const std::string& result) = 0;
    virtual void handleWorkgroupChangeStatusError(const JID& from, const Error* error) = 0;
};

class WorkgroupChangeAvatarHandler {
public:
    virtual ~WorkgroupChangeAvatarHandler() { }
    virtual void handleWorkgroupChangeAvatarResult(const JID& from, const std::string& avatar,
                                                   const std::string& result) = 0;
    virtual void handleWorkgroupChangeAvatarError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
