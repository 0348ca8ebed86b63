#pragma once
// Handler interfaces of the file offer family.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

// A file offered to the agent.
class WorkgroupSendFileRequestHandler {
public:
    virtual ~WorkgroupSendFileRequestHandler() { }
    virtual void handleWorkgroupSendFileRequest(const JID& from, const std::string& receiverjid,
                                                const std::string& senderjid, const std::string& filename) = 0;
    virtual void handleWorkgroupSendFileRequestError(const JID& from, const Error* error) = 0;
};

// An offer accepted by the other side.
class WorkgroupSendFileAcceptHandler {
public:
    virtual ~WorkgroupSendFileAcceptHandler() { }
    virtual void handleWorkgroupSendFileAccept(const JID& from, const std::string& receiverjid,
                                               const std::string& senderjid, const std::string& filename) = 0;
    virtual void handleWorkgroupSendFileAcceptError(const JID& from, const Error* error) = 0;
};

// An offer refused by the other side.
class WorkgroupSendFileRejectHandler {
public:
    virtual ~WorkgroupSendFileRejectHandler() { }
    virtual void handleWorkgroupSendFileReject(const JID& from, const std::string& receiverjid,
                                               const std::string& senderjid, const std::string& filename) = 0;
    virtual void handleWorkgroupSendFileRejectError(const JID& from, const Error* error) = 0;
};

// An offer withdrawn by the other side.
class WorkgroupSendFileCancelHandler {
public:
    virtual ~WorkgroupSendFileCancelHandler() { }
    virtual void handleWorkgroupSendFileCancel(const JID& from, const std::string& receiverjid,
                                               const std::string& senderjid, const std::string& filename) = 0;
    virtual void handleWorkgroupSendFileCancelError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
