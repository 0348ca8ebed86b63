/*
 * Turns each evaluation and session subject callback into one line of text in the shared call log.
 * Every method passes its own name and its arguments, in the order received, to record(), which
 * picks a text form by argument type. Nothing is answered or checked here; a test triggers the
 * callbacks, then reads or takes the lines and compares them.
 */
#pragma once
// Records the calls of the interfaces of the evaluation and session subject family.

#include "CallLog.h"

#include "workgroup/core/EvaluationHandlers.h"

namespace wgtest {

// CallLog is a virtual base so that a class joining several recorders can have one log, with calls
// of different families in the order they came. Without it, each such base would bring its own
// list and calls() would be ambiguous.
class EvaluationRecorder : public virtual CallLog,
                           public gloox::WorkgroupChatSessionEvaluateHandler,
                           public gloox::WorkgroupChatSessionQueryHandler,
                           public gloox::WorkgroupChatSessionSubjectAddHandler,
                           public gloox::WorkgroupChatSessionSubjectUpdateHandler,
                           public gloox::WorkgroupChatSessionSubjectDeleteHandler,
                           public gloox::WorkgroupChatSessionSubjectQueryHandler {
public:
    void handleWorkgroupChatSessionEvaluateResult(const gloox::JID& from, const std::string& chatsessionid,
                                                  const std::string& userjid) override
    {
        record("handleWorkgroupChatSessionEvaluateResult", from, chatsessionid, userjid);
    }
    void handleWorkgroupChatSessionEvaluateError(const gloox::JID& from, const gloox::Error* error) override
    {
        // The pointer selects the error overload of text(), so a null error is logged as
        // "error:none" and does not crash. The error is read during the call and only its text is
        // kept.
        record("handleWorkgroupChatSessionEvaluateError", from, error);
    }
    void handleWorkgroupChatSessionQueryResult(const gloox::JID& from, const std::string& chatsessionid,
                                               const std::string& timestamp, const std::string& agentname,
                                               const std::string& subject, const std::string& evaluation,
                                               const std::string& remark) override
    {
        // Empty values keep their place between the bars: an empty subject followed by "good"
        // reads "||good" after the agent name, so a missing field can't pass for its neighbour.
        record("handleWorkgroupChatSessionQueryResult", from, chatsessionid, timestamp, agentname, subject, evaluation,
               remark);
    }
    void handleWorkgroupChatSessionQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatSessionQueryError", from, error);
    }
    void handleWorkgroupChatSessionSubjectAddResult(const gloox::JID& from, const std::string& parentid,
                                                    const std::string& id) override
    {
        // The parent comes before the new id here, while the subject query result below has the id
        // first; expected lines must follow each callback's own order.
        record("handleWorkgroupChatSessionSubjectAddResult", from, parentid, id);
    }
    void handleWorkgroupChatSessionSubjectAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatSessionSubjectAddError", from, error);
    }
    void handleWorkgroupChatSessionSubjectUpdateResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupChatSessionSubjectUpdateResult", from, id);
    }
    void handleWorkgroupChatSessionSubjectUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatSessionSubjectUpdateError", from, error);
    }
    void handleWorkgroupChatSessionSubjectDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupChatSessionSubjectDeleteResult", from, id);
    }
    void handleWorkgroupChatSessionSubjectDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatSessionSubjectDeleteError", from, error);
    }
    void handleWorkgroupChatSessionSubjectQueryResult(const gloox::JID& from, const std::string& id,
                                                      const std::string& parentid, const std::string& content) override
    {
        // One line is logged per call, so several subjects delivered in separate calls show up as
        // separate lines, in delivery order.
        record("handleWorkgroupChatSessionSubjectQueryResult", from, id, parentid, content);
    }
    void handleWorkgroupChatSessionSubjectQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupChatSessionSubjectQueryError", from, error);
    }
};

} // namespace wgtest
