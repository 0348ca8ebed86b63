/*
 * Turns the workgroup service's answers about session evaluations and session subjects into
 * signals of the application object. Each result callback converts its strings with q() and emits
 * one signal; each error callback passes the library's error to reportError with the extension
 * type of the operation that failed. Nothing is kept between callbacks, so the order in which
 * replies arrive does not matter here. The JID that comes with each reply is ignored, and no
 * signal carries it.
 */
#pragma once
// The replies of the evaluations and the session subjects.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/EvaluationHandlers.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// Has no fields and takes its constructor from HubHandlerBase. A new operation needs its handler
// interface in this list and both its result and its error callback below.
class HubEvaluationHandlers : public HubHandlerBase,
                              public gloox::WorkgroupChatSessionEvaluateHandler,
                              public gloox::WorkgroupChatSessionQueryHandler,
                              public gloox::WorkgroupChatSessionSubjectAddHandler,
                              public gloox::WorkgroupChatSessionSubjectUpdateHandler,
                              public gloox::WorkgroupChatSessionSubjectDeleteHandler,
                              public gloox::WorkgroupChatSessionSubjectQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    void handleWorkgroupChatSessionEvaluateResult(const gloox::JID&, const std::string& chatsessionid,
                                                  const std::string& userjid) override
    {
        // Tells only which session and user the reply concerns; the evaluation itself is not part
        // of it.
        emitSignal(&SingleApplication::signalChatSessionEvaluate, q(chatsessionid), q(userjid));
    }
    void handleWorkgroupChatSessionEvaluateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatSessionEvaluate, error);
    }

    void handleWorkgroupChatSessionQueryResult(const gloox::JID&, const std::string& chatsessionid,
                                               const std::string& timestamp, const std::string& agentname,
                                               const std::string& subject, const std::string& evaluation,
                                               const std::string& remark) override
    {
        // Six strings in a row: a swapped pair would still compile, so keep the order of the
        // signal's parameters. The timestamp goes on as the server's text, unparsed.
        emitSignal(&SingleApplication::signalChatSessionQuery, q(chatsessionid), q(timestamp), q(agentname), q(subject),
                   q(evaluation), q(remark));
    }
    void handleWorkgroupChatSessionQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatSessionQuery, error);
    }

    void handleWorkgroupChatSessionSubjectAddResult(const gloox::JID&, const std::string& parentid,
                                                    const std::string& id) override
    {
        // The parent comes first here, but second in the query result below: subject 7 under
        // parent 1 is signalled as (1, 7) when added and as (7, 1, content) when queried.
        emitSignal(&SingleApplication::signalChatSessionSubjectAdded, q(parentid), q(id));
    }
    void handleWorkgroupChatSessionSubjectAddError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatSessionSubjectAdd, error);
    }

    void handleWorkgroupChatSessionSubjectUpdateResult(const gloox::JID&, const std::string& id) override
    {
        // Carries the id alone, so a receiver does not learn the new content from this signal.
        emitSignal(&SingleApplication::signalChatSessionSubjectUpdated, q(id));
    }
    void handleWorkgroupChatSessionSubjectUpdateError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatSessionSubjectUpdate, error);
    }

    void handleWorkgroupChatSessionSubjectDeleteResult(const gloox::JID&, const std::string& id) override
    {
        emitSignal(&SingleApplication::signalChatSessionSubjectDeleted, q(id));
    }
    void handleWorkgroupChatSessionSubjectDeleteError(const gloox::JID&, const gloox::Error* error) override
    {
        // The error report names the operation, not the subject: the callback is given no id.
        reportError(gloox::ExtWorkgroupChatSessionSubjectDelete, error);
    }

    void handleWorkgroupChatSessionSubjectQueryResult(const gloox::JID&, const std::string& id,
                                                      const std::string& parentid, const std::string& content) override
    {
        // One signal per callback, each with a single subject; the parent id lets a receiver place
        // it in the tree.
        emitSignal(&SingleApplication::signalChatSessionSubjectQueryResults, q(id), q(parentid), q(content));
    }
    void handleWorkgroupChatSessionSubjectQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupChatSessionSubjectQuery, error);
    }
};

} // namespace velmora
