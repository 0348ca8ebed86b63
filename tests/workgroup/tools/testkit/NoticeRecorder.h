/*
 * Gathers the callbacks for notices and for the files attached to them into one CallLog. Sending
 * to all, to a group or to an agent, saving, updating and deleting each have a pair of callbacks,
 * one for the result and one for the error, and so do the file operations. Every one of them makes
 * a single record call, so the number of entries equals the number of callbacks that fired. A test
 * can therefore notice a callback that came twice as well as one that never came.
 */
#pragma once
// Records the calls of the notices interfaces.

#include "CallLog.h"

#include "workgroup/tools/NoticeHandlers.h"

namespace wgtest {

// Every handler has its own method names, so the overrides of the eleven interfaces can't collide
// although most share a signature. ToolsRecorder relies on the same thing when it joins this class
// with the other recorders.
class NoticeRecorder : public virtual CallLog,
                       public gloox::WorkgroupNoticeAllHandler,
                       public gloox::WorkgroupNoticeGroupHandler,
                       public gloox::WorkgroupNoticeAgentHandler,
                       public gloox::WorkgroupNoticeSaveHandler,
                       public gloox::WorkgroupNoticeUpdateHandler,
                       public gloox::WorkgroupNoticeSendHandler,
                       public gloox::WorkgroupNoticeDeleteHandler,
                       public gloox::WorkgroupNoticeFileAddHandler,
                       public gloox::WorkgroupNoticeFileSaveHandler,
                       public gloox::WorkgroupNoticeFileDeleteHandler,
                       public gloox::WorkgroupNoticeFileQueryHandler {
public:
    void handleWorkgroupNoticeAllResult(const gloox::JID& from, const std::string& id) override
    {
        // An id is all that most notice results carry besides the sender. Ten of the eleven result
        // callbacks here have this shape, and the file query is the exception. A literal copied
        // from a neighbour would compile and log the wrong operation.
        record("handleWorkgroupNoticeAllResult", from, id);
    }
    void handleWorkgroupNoticeAllError(const gloox::JID& from, const gloox::Error* error) override
    {
        // Result and error are separate callbacks, so the failure is visible from the recorded
        // name alone, and the error value adds the condition.
        record("handleWorkgroupNoticeAllError", from, error);
    }
    void handleWorkgroupNoticeGroupResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeGroupResult", from, id);
    }
    void handleWorkgroupNoticeGroupError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeGroupError", from, error);
    }
    void handleWorkgroupNoticeAgentResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeAgentResult", from, id);
    }
    void handleWorkgroupNoticeAgentError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeAgentError", from, error);
    }
    // Save and file save differ only by the word File in the name, and the same goes for add,
    // delete and query in other places. Check the whole name when a test reports an unexpected
    // call.
    void handleWorkgroupNoticeSaveResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeSaveResult", from, id);
    }
    void handleWorkgroupNoticeSaveError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeSaveError", from, error);
    }
    void handleWorkgroupNoticeUpdateResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeUpdateResult", from, id);
    }
    void handleWorkgroupNoticeUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeUpdateError", from, error);
    }
    // Send is logged separately from the all, group and agent callbacks, so an expected call
    // naming one of those doesn't match it.
    void handleWorkgroupNoticeSendResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeSendResult", from, id);
    }
    void handleWorkgroupNoticeSendError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeSendError", from, error);
    }
    void handleWorkgroupNoticeDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeDeleteResult", from, id);
    }
    void handleWorkgroupNoticeDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeDeleteError", from, error);
    }
    // The result carries only one id and doesn't name the notice; among the file callbacks, only
    // the query result has a noticeid.
    void handleWorkgroupNoticeFileAddResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeFileAddResult", from, id);
    }
    void handleWorkgroupNoticeFileAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeFileAddError", from, error);
    }
    void handleWorkgroupNoticeFileSaveResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeFileSaveResult", from, id);
    }
    void handleWorkgroupNoticeFileSaveError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeFileSaveError", from, error);
    }
    void handleWorkgroupNoticeFileDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupNoticeFileDeleteResult", from, id);
    }
    void handleWorkgroupNoticeFileDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeFileDeleteError", from, error);
    }
    void handleWorkgroupNoticeFileQueryResult(const gloox::JID& from, const std::string& id,
                                              const std::string& filename, const std::string& filebytes,
                                              const std::string& url, const std::string& noticeid) override
    {
        // The notice id comes last, after the url. The knowledge base file query has the same
        // leading values but stops at the url, so an expected call taken from there would be one
        // value short.
        record("handleWorkgroupNoticeFileQueryResult", from, id, filename, filebytes, url, noticeid);
    }
    void handleWorkgroupNoticeFileQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupNoticeFileQueryError", from, error);
    }
};

} // namespace wgtest
