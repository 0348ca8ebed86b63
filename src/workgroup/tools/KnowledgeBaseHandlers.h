/*
 * Declares the callback side of the knowledge-base operations as one abstract interface per
 * operation, for human entries, robot entries and files. Each interface pairs a Result method with
 * an Error method, both pure virtual, so an application class must implement both before it can be
 * created. The receivers in KnowledgeBaseReceivers.cpp read the fields of a reply and pass them on
 * as plain strings. No interface holds any state.
 */
#pragma once
// Handler interfaces of the knowledge-base replies. "from" is the sender of the result IQ; the
// other parameters are the fields of the same name, empty when the result lacks them.

#include <gloox/jid.h>

#include <string>

namespace gloox {

// A forward declaration is enough because the interfaces only pass Error by pointer; an
// implementation that reads the error must include its full definition.
class Error;

class WorkgroupKnowledgeHumanAddHandler {
public:
    // Virtual, so that deleting an implementation through a pointer to this interface runs its own
    // destructor.
    virtual ~WorkgroupKnowledgeHumanAddHandler() { }
    virtual void handleWorkgroupKnowledgeHumanAddResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeHumanAddError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeHumanUpdateHandler {
public:
    virtual ~WorkgroupKnowledgeHumanUpdateHandler() { }
    // The operation is part of the method name, so one class can implement several of these
    // interfaces without one override serving two operations by accident.
    virtual void handleWorkgroupKnowledgeHumanUpdateResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeHumanUpdateError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeHumanDeleteHandler {
public:
    virtual ~WorkgroupKnowledgeHumanDeleteHandler() { }
    virtual void handleWorkgroupKnowledgeHumanDeleteResult(const JID& from, const std::string& id) = 0;
    // The error call carries no entry id, so its arguments alone don't tell which deletion failed.
    virtual void handleWorkgroupKnowledgeHumanDeleteError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeHumanQueryHandler {
public:
    virtual ~WorkgroupKnowledgeHumanQueryHandler() { }
    // One entry per result IQ; parentid places it in the tree.
    virtual void handleWorkgroupKnowledgeHumanQueryResult(const JID& from, const std::string& parentid,
                                                          const std::string& id, const std::string& title,
                                                          const std::string& content, const std::string& html) = 0;
    // Reports a failed query with the sender and the error only; no entry fields come with it.
    virtual void handleWorkgroupKnowledgeHumanQueryError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeRobotAddHandler {
public:
    virtual ~WorkgroupKnowledgeRobotAddHandler() { }
    virtual void handleWorkgroupKnowledgeRobotAddResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeRobotAddError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeRobotUpdateHandler {
public:
    virtual ~WorkgroupKnowledgeRobotUpdateHandler() { }
    virtual void handleWorkgroupKnowledgeRobotUpdateResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeRobotUpdateError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeRobotDeleteHandler {
public:
    virtual ~WorkgroupKnowledgeRobotDeleteHandler() { }
    virtual void handleWorkgroupKnowledgeRobotDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeRobotDeleteError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeRobotQueryHandler {
public:
    virtual ~WorkgroupKnowledgeRobotQueryHandler() { }
    // Takes the same leading arguments as the human query but no html. They are all strings, so
    // the compiler won't notice if an implementation swaps parentid and id.
    virtual void handleWorkgroupKnowledgeRobotQueryResult(const JID& from, const std::string& parentid,
                                                          const std::string& id, const std::string& title,
                                                          const std::string& content) = 0;
    virtual void handleWorkgroupKnowledgeRobotQueryError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeFileAddHandler {
public:
    virtual ~WorkgroupKnowledgeFileAddHandler() { }
    // Only the id is passed on here; the file's name, bytes and url are arguments of the file
    // query result.
    virtual void handleWorkgroupKnowledgeFileAddResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeFileAddError(const JID& from, const Error* error) = 0;
};

// Files have add, delete and query interfaces but no update interface, unlike human and robot
// entries.
class WorkgroupKnowledgeFileDeleteHandler {
public:
    virtual ~WorkgroupKnowledgeFileDeleteHandler() { }
    virtual void handleWorkgroupKnowledgeFileDeleteResult(const JID& from, const std::string& id) = 0;
    virtual void handleWorkgroupKnowledgeFileDeleteError(const JID& from, const Error* error) = 0;
};

class WorkgroupKnowledgeFileQueryHandler {
public:
    virtual ~WorkgroupKnowledgeFileQueryHandler() { }
    // One file per result IQ.
    virtual void handleWorkgroupKnowledgeFileQueryResult(const JID& from, const std::string& id,
                                                         const std::string& filename, const std::string& filebytes,
                                                         const std::string& url) = 0;
    // Has the same shape as the other error calls, so one helper taking the sender and the error
    // can serve them all.
    virtual void handleWorkgroupKnowledgeFileQueryError(const JID& from, const Error* error) = 0;
};

} // namespace gloox
