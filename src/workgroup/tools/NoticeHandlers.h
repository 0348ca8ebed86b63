/*
 * Declares one callback interface per notice operation, each with a result and an error method
 * that the receivers call. An application derives from the interfaces it needs and is attached
 * through NoticeFamily. Since all methods are pure virtual, both outcomes have to be implemented
 * even if only one matters. The class per operation lets a single object implement several without
 * clashes, as each method name contains its operation.
 */
#pragma once
// Handler interfaces of the notice and notice-file replies. Each result gives the id of
// the notice or attachment concerned; a "noticefile-query" result describes one attachment
// (one call per result IQ).

#include <gloox/jid.h>

#include <string>

namespace gloox {

// Declared only, as the interfaces just pass a pointer to it; an implementation that reads the
// error must include its definition.
class Error;

// The from argument of both methods is the sender of the answering IQ, which helps when requests
// go to more than one address.
class WorkgroupNoticeAllHandler {
public:
    virtual ~WorkgroupNoticeAllHandler() { }
    // Copy the id if it is needed after the call; the reference is not promised to outlive it.
    virtual void handleWorkgroupNoticeAllResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeAllError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeGroupHandler {
public:
    virtual ~WorkgroupNoticeGroupHandler() { }
    virtual void handleWorkgroupNoticeGroupResult(const JID& from, const std::string& id) = 0;
    // No notice id is passed on failure, here or in the other error methods, so the handler cannot
    // tell from the arguments which notice was refused.
    virtual void handleWorkgroupNoticeGroupError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeAgentHandler {
public:
    virtual ~WorkgroupNoticeAgentHandler() { }
    virtual void handleWorkgroupNoticeAgentResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeAgentError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeSaveHandler {
public:
    virtual ~WorkgroupNoticeSaveHandler() { }
    // This id is the one to use for a later update, send or delete.
    virtual void handleWorkgroupNoticeSaveResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeSaveError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeUpdateHandler {
public:
    virtual ~WorkgroupNoticeUpdateHandler() { }
    virtual void handleWorkgroupNoticeUpdateResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeUpdateError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeSendHandler {
public:
    virtual ~WorkgroupNoticeSendHandler() { }
    // Answers the request to send; it does not report that any recipient has read the notice.
    virtual void handleWorkgroupNoticeSendResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeSendError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeDeleteHandler {
public:
    virtual ~WorkgroupNoticeDeleteHandler() { }
    virtual void handleWorkgroupNoticeDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeDeleteError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeFileAddHandler {
public:
    virtual ~WorkgroupNoticeFileAddHandler() { }
    // The id is the new attachment's, which the request did not contain. Keep it if the attachment
    // may have to be deleted later.
    virtual void handleWorkgroupNoticeFileAddResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeFileAddError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeFileSaveHandler {
public:
    virtual ~WorkgroupNoticeFileSaveHandler() { }
    virtual void handleWorkgroupNoticeFileSaveResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeFileSaveError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeFileDeleteHandler {
public:
    virtual ~WorkgroupNoticeFileDeleteHandler() { }
    // id: the attachment's id, read from the reply's "id" (the request writes it as "fileid").
    virtual void handleWorkgroupNoticeFileDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupNoticeFileDeleteError(const JID& from, const Error* error) = 0;
};

class WorkgroupNoticeFileQueryHandler {
public:
    virtual ~WorkgroupNoticeFileQueryHandler() { }
    // id belongs to the attachment and noticeid to the notice it is attached to. All values arrive
    // as strings, filebytes included, so converting it and handling bad input is up to the
    // implementation.
    virtual void handleWorkgroupNoticeFileQueryResult(const JID& from, const std::string& id,
                                                      const std::string& filename, const std::string& filebytes,
                                                      const std::string& url, const std::string& noticeid) = 0;
    // Reports the query as failed, so it carries no attachment values at all.
    virtual void handleWorkgroupNoticeFileQueryError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
