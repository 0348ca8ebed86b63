/*
 * Declares the callback interfaces through which an application learns how its evaluation, chat
 * session and subject requests ended. Each interface pairs a result method with an error method,
 * and both are pure virtual, so an implementer has to supply both. The calls come from the
 * receivers in EvaluationReceivers.cpp, which take from out of the result IQ and the string
 * arguments out of its payload.
 */
#pragma once
// Handler interfaces of the evaluation and session subject family.

#include <gloox/jid.h>

#include <string>

namespace gloox {

// A forward declaration is enough here because the interfaces only pass Error by pointer.
class Error;

// The server stored the evaluation of a chat session.
class WorkgroupChatSessionEvaluateHandler {
public:
    virtual ~WorkgroupChatSessionEvaluateHandler() { }
    virtual void handleWorkgroupChatSessionEvaluateResult(const JID& from, const std::string& chatsessionid,
                                                          const std::string& userjid) = 0;
    virtual void handleWorkgroupChatSessionEvaluateError(const JID& from, const Error* error) = 0;
};

// Reports the stored details of a chat session; timestamp and evaluation stay strings, so any
// conversion is up to the implementer.
class WorkgroupChatSessionQueryHandler {
public:
    virtual ~WorkgroupChatSessionQueryHandler() { }
    // All six values have the same type, so the compiler cannot notice a swapped pair: change this
    // order only together with the call in WorkgroupChatSessionQuery.
    virtual void handleWorkgroupChatSessionQueryResult(const JID& from, const std::string& chatsessionid,
                                                       const std::string& timestamp, const std::string& agentname,
                                                       const std::string& subject, const std::string& evaluation,
                                                       const std::string& remark) = 0;
    virtual void handleWorkgroupChatSessionQueryError(const JID& from, const Error* error) = 0;
};

// id: the identifier the server gave the new subject.
class WorkgroupChatSessionSubjectAddHandler {
public:
    virtual ~WorkgroupChatSessionSubjectAddHandler() { }
    // parentid comes before id here, the reverse of the subject query result below.
    virtual void handleWorkgroupChatSessionSubjectAddResult(const JID& from, const std::string& parentid,
                                                            const std::string& id) = 0;
    virtual void handleWorkgroupChatSessionSubjectAddError(const JID& from, const Error* error) = 0;
};

class WorkgroupChatSessionSubjectUpdateHandler {
public:
    virtual ~WorkgroupChatSessionSubjectUpdateHandler() { }
    // Only the id comes back, so an implementer that needs the new content must have kept it from
    // the request.
    virtual void handleWorkgroupChatSessionSubjectUpdateResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupChatSessionSubjectUpdateError(const JID& from, const Error* error) = 0;
};

class WorkgroupChatSessionSubjectDeleteHandler {
public:
    virtual ~WorkgroupChatSessionSubjectDeleteHandler() { }
    // The parent is not reported; a tree view has to find the node by id alone.
    virtual void handleWorkgroupChatSessionSubjectDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupChatSessionSubjectDeleteError(const JID& from, const Error* error) = 0;
};

// One child subject per result; id comes first.
class WorkgroupChatSessionSubjectQueryHandler {
public:
    virtual ~WorkgroupChatSessionSubjectQueryHandler() { }
    virtual void handleWorkgroupChatSessionSubjectQueryResult(const JID& from, const std::string& id,
                                                              const std::string& parentid,
                                                              const std::string& content) = 0;
    virtual void handleWorkgroupChatSessionSubjectQueryError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
