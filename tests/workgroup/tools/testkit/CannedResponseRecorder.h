/*
 * Logs what the canned-response handlers are given, for queries, additions, updates and deletions
 * of categories and their items. Each callback makes one record() call with its own name, the
 * sender and either the reply's values or the error. The values are not checked or changed here,
 * so a wrong one in the log was already wrong when the handler was called.
 */
#pragma once
// Records the calls of the canned responses interfaces.

#include "CallLog.h"

#include "workgroup/tools/CannedResponseHandlers.h"

namespace wgtest {

// Shares its CallLog through virtual inheritance, so that combining it with other recorders leaves
// record() unambiguous and all entries in one list.
class CannedResponseRecorder : public virtual CallLog,
                               public gloox::WorkgroupQueryCUWCategoryHandler,
                               public gloox::WorkgroupQueryCUWCategoryItemsHandler,
                               public gloox::WorkgroupCUWCategoryAddHandler,
                               public gloox::WorkgroupCUWCategoryItemAddHandler,
                               public gloox::WorkgroupCUWCategoryUpdateHandler,
                               public gloox::WorkgroupCUWCategoryDeleteHandler,
                               public gloox::WorkgroupCUWItemUpdateHandler,
                               public gloox::WorkgroupCUWItemDeleteHandler {
public:
    void handleWorkgroupQueryCUWCategoryResult(const gloox::JID& from, const std::string& type, const std::string& text,
                                               const std::string& id) override
    {
        // Logs type, text and id in that order. The item query below has the id before the text,
        // so an expected string can't be carried over from one to the other.
        record("handleWorkgroupQueryCUWCategoryResult", from, type, text, id);
    }
    void handleWorkgroupQueryCUWCategoryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQueryCUWCategoryError", from, error);
    }
    void handleWorkgroupQueryCUWCategoryItemsResult(const gloox::JID& from, const std::string& categoryid,
                                                    const std::string& id, const std::string& text) override
    {
        // The category's id comes first and the item's own id second. Both are plain strings, so a
        // mix-up shows in the log text and not at compile time.
        record("handleWorkgroupQueryCUWCategoryItemsResult", from, categoryid, id, text);
    }
    void handleWorkgroupQueryCUWCategoryItemsError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQueryCUWCategoryItemsError", from, error);
    }
    void handleWorkgroupCUWCategoryAddResult(const gloox::JID& from, const std::string& content,
                                             const std::string& categoryid) override
    {
        // An addition puts the content before the id, the reverse of the update handlers, which
        // log the id first.
        record("handleWorkgroupCUWCategoryAddResult", from, content, categoryid);
    }
    void handleWorkgroupCUWCategoryAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCUWCategoryAddError", from, error);
    }
    void handleWorkgroupCUWCategoryItemAddResult(const gloox::JID& from, const std::string& content,
                                                 const std::string& categoryid,
                                                 const std::string& categoryitemid) override
    {
        // Three values follow the sender: the content, then the category, then the item within it.
        record("handleWorkgroupCUWCategoryItemAddResult", from, content, categoryid, categoryitemid);
    }
    void handleWorkgroupCUWCategoryItemAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCUWCategoryItemAddError", from, error);
    }
    void handleWorkgroupCUWCategoryUpdateResult(const gloox::JID& from, const std::string& id,
                                                const std::string& text) override
    {
        // Logs the id and then the text, the same order as the item update, so the handler name is
        // what tells the two apart in the log.
        record("handleWorkgroupCUWCategoryUpdateResult", from, id, text);
    }
    void handleWorkgroupCUWCategoryUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCUWCategoryUpdateError", from, error);
    }
    void handleWorkgroupCUWCategoryDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        // A deletion has the id as its single value, which leaves one separator in the entry,
        // between sender and id.
        record("handleWorkgroupCUWCategoryDeleteResult", from, id);
    }
    void handleWorkgroupCUWCategoryDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCUWCategoryDeleteError", from, error);
    }
    void handleWorkgroupCUWItemUpdateResult(const gloox::JID& from, const std::string& id,
                                            const std::string& text) override
    {
        // Here id is passed under the same parameter name as in the category update, but the entry
        // carries the item handler's name.
        record("handleWorkgroupCUWItemUpdateResult", from, id, text);
    }
    void handleWorkgroupCUWItemUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCUWItemUpdateError", from, error);
    }
    void handleWorkgroupCUWItemDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupCUWItemDeleteResult", from, id);
    }
    void handleWorkgroupCUWItemDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        // An error entry holds the sender and the error but no id, so with several deletions under
        // way the log alone doesn't tell which one failed.
        record("handleWorkgroupCUWItemDeleteError", from, error);
    }
};

} // namespace wgtest
