/*
 * Passes the replies about knowledge-base entries on to the application as signals. Human entries,
 * robot entries and files each have their own set of operations: a Result method converts the
 * strings with q and queues one signal, an Error method hands its own extension number to
 * reportError. Nothing is kept between two replies, so the order in which they arrive is the only
 * link between them.
 */
#pragma once
// The knowledge-base replies: human answers, robot answers, files.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/KnowledgeBaseHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// Adds no state to the base. The inherited constructor stores a reference to the application,
// which must outlive this object. The work queued by emitSignal captures this, so the handler
// itself must also exist until the GUI thread has run or dropped that work.
class HubKnowledgeBaseHandlers : public HubHandlerBase,
                                 public gloox::WorkgroupKnowledgeHumanAddHandler,
                                 public gloox::WorkgroupKnowledgeHumanUpdateHandler,
                                 public gloox::WorkgroupKnowledgeHumanDeleteHandler,
                                 public gloox::WorkgroupKnowledgeHumanQueryHandler,
                                 public gloox::WorkgroupKnowledgeRobotAddHandler,
                                 public gloox::WorkgroupKnowledgeRobotUpdateHandler,
                                 public gloox::WorkgroupKnowledgeRobotDeleteHandler,
                                 public gloox::WorkgroupKnowledgeRobotQueryHandler,
                                 public gloox::WorkgroupKnowledgeFileAddHandler,
                                 public gloox::WorkgroupKnowledgeFileDeleteHandler,
                                 public gloox::WorkgroupKnowledgeFileQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    // Only the id comes back, not the text of the entry; a listener that needs the text must have
    // it from elsewhere, such as a query result.
    void handleWorkgroupKnowledgeHumanAddResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalKnowledgeHumanAdded, q(id));
    }
    void handleWorkgroupKnowledgeHumanAddError(const gloox::JID&, const gloox::Error* error) override
    {
        // The extension number is what tells listeners which request failed, since all errors
        // share signalWorkgroupError. It must therefore belong to the same operation as the
        // method. No title is given, so no balloon appears.
        reportError(gloox::ExtWorkgroupKnowledgeHumanAdd, error);
    }

    void handleWorkgroupKnowledgeHumanUpdateResult(const gloox::JID&, const std::string& id) override
    {
        // Has the same single id as the add and delete replies; the choice of signal alone tells
        // them apart.
        emitSignal(&SingleApplication::signalKnowledgeHumanUpdated, q(id));
    }
    void handleWorkgroupKnowledgeHumanUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeHumanUpdate, error);
    }

    void handleWorkgroupKnowledgeHumanDeleteResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalKnowledgeHumanDeleted, q(id));
    }
    void handleWorkgroupKnowledgeHumanDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeHumanDelete, error);
    }

    // Carries one entry per call, not a list, and nothing here marks the last one.
    void handleWorkgroupKnowledgeHumanQueryResult(const gloox::JID&, const std::string& parentid, const std::string& id,
                                                  const std::string& title, const std::string& content,
                                                  const std::string& html) override
    {
        // The values are matched to the signal's parameters by position. All of them are QString,
        // so the compiler does not notice two that are swapped.
        emitSignal(&SingleApplication::signalKnowledgeHumanQueryResults, q(parentid), q(id), q(title), q(content),
                   q(html));
    }
    void handleWorkgroupKnowledgeHumanQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        // Reports the query as a whole: the signal names the element and the condition but no
        // parentid. Only the key of a keyed request can tell two refused queries apart.
        reportError(gloox::ExtWorkgroupKnowledgeHumanQuery, error);
    }

    void handleWorkgroupKnowledgeRobotAddResult(const gloox::JID&, const std::string& id) override
    {
        // Robot entries have signals separate from those of human entries, so equal ids in the two
        // sets are not confused.
        emitSignal(&SingleApplication::signalKnowledgeRobotAdded, q(id));
    }
    void handleWorkgroupKnowledgeRobotAddError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeRobotAdd, error);
    }

    void handleWorkgroupKnowledgeRobotUpdateResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalKnowledgeRobotUpdated, q(id));
    }
    void handleWorkgroupKnowledgeRobotUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeRobotUpdate, error);
    }

    void handleWorkgroupKnowledgeRobotDeleteResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalKnowledgeRobotDeleted, q(id));
    }
    void handleWorkgroupKnowledgeRobotDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeRobotDelete, error);
    }

    // Has one value fewer than the human query: there is no html, so the signal takes four strings
    // instead of five.
    void handleWorkgroupKnowledgeRobotQueryResult(const gloox::JID&, const std::string& parentid, const std::string& id,
                                                  const std::string& title, const std::string& content) override
    {
        emitSignal(&SingleApplication::signalKnowledgeRobotQueryResults, q(parentid), q(id), q(title), q(content));
    }
    void handleWorkgroupKnowledgeRobotQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeRobotQuery, error);
    }

    void handleWorkgroupKnowledgeFileAddResult(const gloox::JID&, const std::string& id) override
    {
        // The file signals are named after the operation (Add, Delete, Query), not in the past
        // tense used for the entries above.
        emitSignal(&SingleApplication::signalKnowledgeFileAdd, q(id));
    }
    void handleWorkgroupKnowledgeFileAddError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeFileAdd, error);
    }

    void handleWorkgroupKnowledgeFileDeleteResult(const gloox::JID&, const std::string& id) override
    {
        // For files there is an add, a delete and a query but no update in this class.
        emitSignal(&SingleApplication::signalKnowledgeFileDelete, q(id));
    }
    void handleWorkgroupKnowledgeFileDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupKnowledgeFileDelete, error);
    }

    void handleWorkgroupKnowledgeFileQueryResult(const gloox::JID&, const std::string& id, const std::string& filename,
                                                 const std::string& filebytes, const std::string& url) override
    {
        // filebytes goes through q like the other strings, so listeners receive it as a QString
        // and not as a byte array.
        emitSignal(&SingleApplication::signalKnowledgeFileQuery, q(id), q(filename), q(filebytes), q(url));
    }
    void handleWorkgroupKnowledgeFileQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        // For example, an error with gloox::StanzaErrorItemNotFound leads to signalWorkgroupError
        // with the table's name for this element and the name of that condition.
        reportError(gloox::ExtWorkgroupKnowledgeFileQuery, error);
    }
};

} // namespace velmora
