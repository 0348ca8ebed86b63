/*
 * Records what the quality check callbacks deliver, for both first checks and rechecks. Submit,
 * recheck submit and complain results carry just a session id, while the two query results carry a
 * full score sheet. All of them go through record into the CallLog base, and the class holds no
 * scores itself. The check and recheck callbacks mirror each other, so a change to one query
 * signature usually calls for a look at the other.
 */
#pragma once
// Records the calls of the quality checks interfaces.

#include "CallLog.h"

#include "workgroup/tools/QualityCheckHandlers.h"

namespace wgtest {

// The complaint handler has no recheck counterpart, so the five interfaces make two check and
// recheck pairs and one single.
class QualityCheckRecorder : public virtual CallLog,
                             public gloox::WorkgroupQualityCheckSubmitHandler,
                             public gloox::WorkgroupQualityReCheckSubmitHandler,
                             public gloox::WorkgroupQualityCheckQueryHandler,
                             public gloox::WorkgroupQualityReCheckQueryHandler,
                             public gloox::WorkgroupQualityCheckComplainHandler {
public:
    // The string is a session id, not the id of a new record as in the add callbacks of the
    // knowledge base.
    void handleWorkgroupQualityCheckSubmitResult(const gloox::JID& from, const std::string& sessionid) override
    {
        record("handleWorkgroupQualityCheckSubmitResult", from, sessionid);
    }
    void handleWorkgroupQualityCheckSubmitError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQualityCheckSubmitError", from, error);
    }
    void handleWorkgroupQualityReCheckSubmitResult(const gloox::JID& from, const std::string& sessionid) override
    {
        record("handleWorkgroupQualityReCheckSubmitResult", from, sessionid);
    }
    void handleWorkgroupQualityReCheckSubmitError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQualityReCheckSubmitError", from, error);
    }
    // Thirteen strings follow the sender. Since they share one type, the compiler accepts them in
    // any order, and only the order written in the record call decides where a score lands in the
    // entry. Keep that call, this parameter list and the expected calls aligned.
    void handleWorkgroupQualityCheckQueryResult(
        const gloox::JID& from, const std::string& sessionid, const std::string& fulljid, const std::string& agentname,
        const std::string& timestamp, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment) override
    {
        record("handleWorkgroupQualityCheckQueryResult", from, sessionid, fulljid, agentname, timestamp, checkscoretype,
               subject, totalscore, servicespacscore, explaintechscore, busisolutionscore, wordcorrectscore,
               serviceefficiency, comment);
    }
    void handleWorkgroupQualityCheckQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQualityCheckQueryError", from, error);
    }
    void handleWorkgroupQualityReCheckQueryResult(
        const gloox::JID& from, const std::string& sessionid, const std::string& fulljid, const std::string& agentname,
        const std::string& timestamp, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment) override
    {
        // The values and their order are the same as in the check query, so for an identical score
        // sheet only the name shows that it came from a recheck. Sharing a literal between the two
        // would hide a client that routes a recheck to the wrong handler.
        record("handleWorkgroupQualityReCheckQueryResult", from, sessionid, fulljid, agentname, timestamp,
               checkscoretype, subject, totalscore, servicespacscore, explaintechscore, busisolutionscore,
               wordcorrectscore, serviceefficiency, comment);
    }
    void handleWorkgroupQualityReCheckQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQualityReCheckQueryError", from, error);
    }
    void handleWorkgroupQualityCheckComplainResult(const gloox::JID& from, const std::string& sessionid) override
    {
        record("handleWorkgroupQualityCheckComplainResult", from, sessionid);
    }
    // A failed complaint leaves no session id in the log, just the sender and the error.
    void handleWorkgroupQualityCheckComplainError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupQualityCheckComplainError", from, error);
    }
};

} // namespace wgtest
