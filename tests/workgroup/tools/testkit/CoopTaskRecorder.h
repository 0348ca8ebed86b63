/*
 * Logs the outcomes of adding and answering cooperation tasks through the record function of
 * CallLog, under the name of the callback that fired. It adds no state or order of calls of its
 * own.
 */
#pragma once
// Records the calls of the cooperation tasks interfaces.

#include "CallLog.h"

#include "workgroup/tools/CoopTaskHandlers.h"

namespace wgtest {

class CoopTaskRecorder : public virtual CallLog,
                         public gloox::WorkgroupCoopTaskAddHandler,
                         public gloox::WorkgroupCoopTaskAnswerHandler {
public:
    // Add and answer share one signature, so the name passed to record is all that tells their
    // entries apart when the id is the same.
    void handleWorkgroupCoopTaskAddResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupCoopTaskAddResult", from, id);
    }
    void handleWorkgroupCoopTaskAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCoopTaskAddError", from, error);
    }
    void handleWorkgroupCoopTaskAnswerResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupCoopTaskAnswerResult", from, id);
    }
    void handleWorkgroupCoopTaskAnswerError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupCoopTaskAnswerError", from, error);
    }
};

} // namespace wgtest
