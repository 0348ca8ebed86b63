#pragma once
// Handler interfaces of the canned-response replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

class WorkgroupQueryCUWCategoryHandler {
public:
    virtual ~WorkgroupQueryCUWCategoryHandler() { }
    // One category per result IQ, from its first "item".
    virtual void handleWorkgroupQueryCUWCategoryResult(const JID& from, const std::string& type,
                                                       const std::string& text, const std::string& id) = 0;
    virtual void handleWorkgroupQueryCUWCategoryError(const JID& from, const Error* error) = 0;
};

class WorkgroupQueryCUWCategoryItemsHandler {
public:
    virtual ~WorkgroupQueryCUWCategoryItemsHandler() { }
    // One item per result IQ: categoryid from the element, id and text from its first "item".
    virtual void handleWorkgroupQueryCUWCategoryItemsResult(const JID& from, const std::string& categoryid,
                                                            const std::string& id, const std::string& text) = 0;
    virtual void handleWorkgroupQueryCUWCategoryItemsError(const JID& from, const Error* error) = 0;
};

class WorkgroupCUWCategoryAddHandler {
public:
    virtual ~WorkgroupCUWCategoryAddHandler() { }
    virtual void handleWorkgroupCUWCategoryAddResult(const JID& from, const std::string& content,
                                                     const std::string& categoryid) = 0;
    virtual void handleWorkgroupCUWCategoryAddError(const JID& from, const Error* error) = 0;
};

class WorkgroupCUWCategoryItemAddHandler {
public:
    virtual ~WorkgroupCUWCategoryItemAddHandler() { }
    // content before categoryid, unlike the send operation.
    virtual void handleWorkgroupCUWCategoryItemAddResult(const JID& from, const std::string& content,
                                                         const std::string& categoryid,
                                                         const std::string& categoryitemid) = 0;
    virtual void handleWorkgroupCUWCategoryItemAddError(const JID& from, const Error* error) = 0;
};

// The four changes: the server's reply carries nothing the workstation reads; an error
// answering one of them reaches the error operation.
class WorkgroupCUWCategoryUpdateHandler {
public:
    virtual ~WorkgroupCUWCategoryUpdateHandler() { }
    virtual void handleWorkgroupCUWCategoryUpdateResult(const JID& from, const std::string& id,
                                                        const std::string& text) = 0;
    virtual void handleWorkgroupCUWCategoryUpdateError(const JID& from, const Error* error) = 0;
};

class WorkgroupCUWCategoryDeleteHandler {
public:
    virtual ~WorkgroupCUWCategoryDeleteHandler() { }
    virtual void handleWorkgroupCUWCategoryDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupCUWCategoryDeleteError(const JID& from, const Error* error) = 0;
};

class WorkgroupCUWItemUpdateHandler {
public:
    virtual ~WorkgroupCUWItemUpdateHandler() { }
    virtual void handleWorkgroupCUWItemUpdateResult(const JID& from, const std::string& id,
                                                    const std::string& text) = 0;
    virtual void handleWorkgroupCUWItemUpdateError(const JID& from, const Error* error) = 0;
};

class WorkgroupCUWItemDeleteHandler {
public:
    virtual ~WorkgroupCUWItemDeleteHandler() { }
    virtual void handleWorkgroupCUWItemDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupCUWItemDeleteError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
