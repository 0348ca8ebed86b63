/*
 * Lets a test see which file offer callbacks were made and with what arguments. Each override
 * hands its own name and its arguments, in signature order, to record() of the CallLog base and
 * does nothing else. Request, accept, reject and cancel carry the same four values, so only the
 * recorded name tells them apart.
 */
#pragma once
// Records the calls of the interfaces of the file offer family.

#include "CallLog.h"

#include "workgroup/core/FileOfferHandlers.h"

namespace wgtest {

// CallLog is a virtual base so that a class deriving from several recorders holds one log shared
// by them, not one for each.
class FileOfferRecorder : public virtual CallLog,
                          public gloox::WorkgroupSendFileRequestHandler,
                          public gloox::WorkgroupSendFileAcceptHandler,
                          public gloox::WorkgroupSendFileRejectHandler,
                          public gloox::WorkgroupSendFileCancelHandler {
public:
    // The receiver comes before the sender. Both are plain strings, so swapping them in the call
    // to record() would still compile.
    void handleWorkgroupSendFileRequest(const gloox::JID& from, const std::string& receiverjid,
                                        const std::string& senderjid, const std::string& filename) override
    {
        record("handleWorkgroupSendFileRequest", from, receiverjid, senderjid, filename);
    }
    // The error callbacks carry no file name and neither side's JID, so a test can match them only
    // by name, sender and error.
    void handleWorkgroupSendFileRequestError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupSendFileRequestError", from, error);
    }
    void handleWorkgroupSendFileAccept(const gloox::JID& from, const std::string& receiverjid,
                                       const std::string& senderjid, const std::string& filename) override
    {
        record("handleWorkgroupSendFileAccept", from, receiverjid, senderjid, filename);
    }
    void handleWorkgroupSendFileAcceptError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupSendFileAcceptError", from, error);
    }
    void handleWorkgroupSendFileReject(const gloox::JID& from, const std::string& receiverjid,
                                       const std::string& senderjid, const std::string& filename) override
    {
        record("handleWorkgroupSendFileReject", from, receiverjid, senderjid, filename);
    }
    void handleWorkgroupSendFileRejectError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupSendFileRejectError", from, error);
    }
    void handleWorkgroupSendFileCancel(const gloox::JID& from, const std::string& receiverjid,
                                       const std::string& senderjid, const std::string& filename) override
    {
        record("handleWorkgroupSendFileCancel", from, receiverjid, senderjid, filename);
    }
    void handleWorkgroupSendFileCancelError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupSendFileCancelError", from, error);
    }
};

} // namespace wgtest
