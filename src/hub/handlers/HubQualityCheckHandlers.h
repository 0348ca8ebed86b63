/*
 * Turns the library's callbacks for quality checks and re-checks into signals of the application.
 * A submit reply passes on just the session id; a query reply passes on the session id and twelve
 * more texts. Failures go to reportError under the extension type of the operation that failed.
 * The class adds no state of its own, so no callback depends on an earlier one.
 */
#pragma once
// The quality-check replies.
// One operation per reply or push and per error (see HubHandlerBase.h); connection thread.

#include "hub/SingleApplication.h"
#include "hub/handlers/HubHandlerBase.h"
#include "workgroup/core/WorkgroupExtTypes.h"

#include "workgroup/tools/QualityCheckHandlers.h"
#include <gloox/error.h>
#include <gloox/jid.h>

namespace velmora {

// One object implements all four library interfaces, so the same pointer can be registered for
// each of them. The inherited constructors suffice because the class adds no fields.
class HubQualityCheckHandlers : public HubHandlerBase,
                                public gloox::WorkgroupQualityCheckSubmitHandler,
                                public gloox::WorkgroupQualityReCheckSubmitHandler,
                                public gloox::WorkgroupQualityCheckQueryHandler,
                                public gloox::WorkgroupQualityReCheckQueryHandler {
public:
    using HubHandlerBase::HubHandlerBase;

    // The JID is left unnamed and dropped, so a receiver can match the reply to its request by the
    // session id alone.
    void handleWorkgroupQualityCheckSubmitResult(const gloox::JID&, const std::string& sessionid) override
    {
        emitSignal(&SingleApplication::signalQualityCheckSubmitResults, q(sessionid));
    }
    void handleWorkgroupQualityCheckSubmitError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQualityCheckSubmit, error);
    }

    // A re-check has a signal of its own: the session id does not show which of the two
    // submissions was answered.
    void handleWorkgroupQualityReCheckSubmitResult(const gloox::JID&, const std::string& sessionid) override
    {
        emitSignal(&SingleApplication::signalQualityReCheckSubmitResults, q(sessionid));
    }
    void handleWorkgroupQualityReCheckSubmitError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQualityReCheckSubmit, error);
    }

    void handleWorkgroupQualityCheckQueryResult(
        const gloox::JID&, const std::string& sessionid, const std::string& fulljid, const std::string& agentname,
        const std::string& timestamp, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment) override
    {
        // All thirteen arguments are built the same way, so a swapped pair would still compile;
        // the order has to be kept by hand, with totalscore seventh and servicespacscore eighth.
        // Scores stay text: nothing is parsed or range-checked here.
        emitSignal(&SingleApplication::signalQualityCheckQueryResults, q(sessionid), q(fulljid), q(agentname),
                   q(timestamp), q(checkscoretype), q(subject), q(totalscore), q(servicespacscore), q(explaintechscore),
                   q(busisolutionscore), q(wordcorrectscore), q(serviceefficiency), q(comment));
    }
    void handleWorkgroupQualityCheckQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQualityCheckQuery, error);
    }

    void handleWorkgroupQualityReCheckQueryResult(
        const gloox::JID&, const std::string& sessionid, const std::string& fulljid, const std::string& agentname,
        const std::string& timestamp, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment) override
    {
        // Same thirteen fields in the same order as for the first check, so a change to one list
        // usually concerns the other.
        emitSignal(&SingleApplication::signalQualityReCheckQueryResults, q(sessionid), q(fulljid), q(agentname),
                   q(timestamp), q(checkscoretype), q(subject), q(totalscore), q(servicespacscore), q(explaintechscore),
                   q(busisolutionscore), q(wordcorrectscore), q(serviceefficiency), q(comment));
    }
    void handleWorkgroupQualityReCheckQueryError(const gloox::JID&, const gloox::Error* error) override
    {
        reportError(gloox::ExtWorkgroupQualityReCheckQuery, error);
    }
};

} // namespace velmora
