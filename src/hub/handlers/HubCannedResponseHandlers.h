/*
 * Turns canned-response replies into application signals and drives the loading of the whole set.
 * A category reply is the one with a follow-up: it moves to the GUI thread, sends the item query
 * through WorkgroupRequests and then signals the category. The item replies arrive separately and
 * carry their category id, which links them to it. Errors of queries and additions give
 * reportError two extra texts; those of updates and deletions do not.
 */
#pragma once
// The canned-response replies: categories (each asks for its items), items and additions; the
// changes' replies carry nothing, their errors are signalled as every error is.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/WorkgroupRequests.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/CannedResponseHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

class HubCannedResponseHandlers : public HubHandlerBase,
                                  public gloox::WorkgroupQueryCUWCategoryHandler,
                                  public gloox::WorkgroupQueryCUWCategoryItemsHandler,
                                  public gloox::WorkgroupCUWCategoryAddHandler,
                                  public gloox::WorkgroupCUWCategoryItemAddHandler,
                                  public gloox::WorkgroupCUWCategoryUpdateHandler,
                                  public gloox::WorkgroupCUWCategoryDeleteHandler,
                                  public gloox::WorkgroupCUWItemUpdateHandler,
                                  public gloox::WorkgroupCUWItemDeleteHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    // Each category asks for its items, then the category is signalled.
    void handleWorkgroupQueryCUWCategoryResult(const gloox::JID&, const std::string& type, const std::string& text,
                                               const std::string& id) override
    {
        // The strings are converted in the capture list, before the switch of thread, so the
        // lambda owns its copies. Capturing the std::string references instead would leave them
        // dangling if the work runs after this callback returns. The captured this must still
        // exist at that time.
        inGuiThread([this, type = q(type), text = q(text), id = q(id)] {
            // The inner lambda copies id because the signal below needs it too. Replies for
            // categories "3" and "7" lead to two item queries, one with each id.
            forwardRequest("sendWorkgroupQueryCUWCategoryItems", [id](WorkgroupRequests& client, const QString& to) {
                client.sendWorkgroupQueryCUWCategoryItems(to, id);
            });
            // The reply brings type, text, id, but the signal takes type, id, text. All are
            // strings, so a wrong order would go unnoticed by the compiler.
            emit app().signalCategoryReceived(type, id, text);
        });
    }
    void handleWorkgroupQueryCUWCategoryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQueryCUWCategory, error, "cuwcategory", "error");
    }

    void handleWorkgroupQueryCUWCategoryItemsResult(const gloox::JID&, const std::string& categoryid,
                                                    const std::string& id, const std::string& text) override
    {
        // The category id comes first, letting the receiver place the item without relying on
        // which query was sent last.
        emitSignal(&SingleApplication::signalCategoryItemReceived, q(categoryid), q(id), q(text));
    }
    void handleWorkgroupQueryCUWCategoryItemsError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQueryCUWCategoryItems, error, "categoryItem", "error");
    }

    void handleWorkgroupCUWCategoryAddResult(const gloox::JID&, const std::string& content,
                                             const std::string& categoryid) override
    {
        emitSignal(&SingleApplication::signalCategoryAdded, q(content), q(categoryid));
    }
    void handleWorkgroupCUWCategoryAddError(const gloox::JID&, const gloox::Error* error) override
    {
        // The tag is the method's name written out as text, unlike the short tags of the queries,
        // so renaming the method does not change it.
        reportError(gloox::ExtWorkgroupCUWCategoryAdd, error, "handleWorkgroupCUWCategoryAddError", "error");
    }

    void handleWorkgroupCUWCategoryItemAddResult(const gloox::JID&, const std::string& content,
                                                 const std::string& categoryid,
                                                 const std::string& categoryitemid) override
    {
        emitSignal(&SingleApplication::signalCategoryItemAdded, q(content), q(categoryid), q(categoryitemid));
    }
    void handleWorkgroupCUWCategoryItemAddError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupCUWCategoryItemAdd, error, "handleWorkgroupCUWCategoryItemAddError", "error");
    }

    // Updates and deletions, of categories and of items, have empty result handlers. Whoever shows
    // the list gets no signal from here when such a change succeeds.
    void handleWorkgroupCUWCategoryUpdateResult(const gloox::JID&, const std::string&, const std::string&) override { }
    void handleWorkgroupCUWCategoryUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupCUWCategoryUpdate, error);
    }
    void handleWorkgroupCUWCategoryDeleteResult(const gloox::JID&, const std::string&) override { }
    void handleWorkgroupCUWCategoryDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupCUWCategoryDelete, error);
    }
    void handleWorkgroupCUWItemUpdateResult(const gloox::JID&, const std::string&, const std::string&) override { }
    void handleWorkgroupCUWItemUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupCUWItemUpdate, error);
    }
    void handleWorkgroupCUWItemDeleteResult(const gloox::JID&, const std::string&) override { }
    void handleWorkgroupCUWItemDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        // Called without the extra texts, so the extension type is what distinguishes this error
        // from those of the other silent changes.
        reportError(gloox::ExtWorkgroupCUWItemDelete, error);
    }
};

} // namespace velmora
