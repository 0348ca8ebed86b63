#pragma once
// Handler interfaces of the cooperation-task replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

class Error;

class WorkgroupCoopTaskAddHandler {
public:
    virtual ~WorkgroupCoopTaskAddHandler() { }
    virtual void handleWorkgroupCoopTaskAddResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupCoopTaskAddError(const JID& from, const Error* error) = 0;
};

class WorkgroupCoopTaskAnswerHandler {
public:
    virtual ~WorkgroupCoopTaskAnswerHandler() { }
    virtual void handleWorkgroupCoopTaskAnswerResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupCoopTaskAnswerError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
