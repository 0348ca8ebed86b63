/*
 * Defines what an application implements to learn how its quality-check requests ended. Each
 * interface pairs a result operation with an error operation, and both are pure virtual, so an
 * implementer must handle failure as well as success. The receivers call them with values read
 * from the reply, and the family's register methods attach the implementing object.
 */
#pragma once
// Handler interfaces of the quality-check replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

// Only pointers to it appear here; an implementer that reads the error has to include the gloox
// header that defines it.
class Error;

// The result carries just the session, so it confirms which submission was answered without
// repeating the scores.
class WorkgroupQualityCheckSubmitHandler {
public:
    // Virtual, so that deleting an implementer through the interface pointer runs its own
    // destructor.
    virtual ~WorkgroupQualityCheckSubmitHandler() { }
    virtual void handleWorkgroupQualityCheckSubmitResult(const JID& from, const std::string& sessionid) = 0;
    virtual void handleWorkgroupQualityCheckSubmitError(const JID& from, const Error* error) = 0;
};

class WorkgroupQualityReCheckSubmitHandler {
public:
    virtual ~WorkgroupQualityReCheckSubmitHandler() { }
    virtual void handleWorkgroupQualityReCheckSubmitResult(const JID& from, const std::string& sessionid) = 0;
    virtual void handleWorkgroupQualityReCheckSubmitError(const JID& from, const Error* error) = 0;
};

class WorkgroupQualityCheckQueryHandler {
public:
    virtual ~WorkgroupQualityCheckQueryHandler() { }
    // The check record: timestamp in place of the submit's checktype, agentname third.
    virtual void handleWorkgroupQualityCheckQueryResult(
        const JID& from, const std::string& sessionid, const std::string& fulljid, const std::string& agentname,
        const std::string& timestamp, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment) = 0;
    virtual void handleWorkgroupQualityCheckQueryError(const JID& from, const Error* error) = 0;
};

class WorkgroupQualityReCheckQueryHandler {
public:
    virtual ~WorkgroupQualityReCheckQueryHandler() { }
    // Takes the same parameters in the same order as the check query, but has its own name, so one
    // class can implement both interfaces and still tell the two records apart. As the fields are
    // all strings, a changed order here would not be caught by the compiler; change the receiver's
    // call with it.
    virtual void handleWorkgroupQualityReCheckQueryResult(
        const JID& from, const std::string& sessionid, const std::string& fulljid, const std::string& agentname,
        const std::string& timestamp, const std::string& checkscoretype, const std::string& subject,
        const std::string& totalscore, const std::string& servicespacscore, const std::string& explaintechscore,
        const std::string& busisolutionscore, const std::string& wordcorrectscore, const std::string& serviceefficiency,
        const std::string& comment) = 0;
    virtual void handleWorkgroupQualityReCheckQueryError(const JID& from, const Error* error) = 0;
};

// A complaint is answered by its sessionid alone.
class WorkgroupQualityCheckComplainHandler {
public:
    virtual ~WorkgroupQualityCheckComplainHandler() { }
    virtual void handleWorkgroupQualityCheckComplainResult(const JID& from, const std::string& sessionid) = 0;
    virtual void handleWorkgroupQualityCheckComplainError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
