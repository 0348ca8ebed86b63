/*
 * Collects the callbacks for three kinds of knowledge base entries, human, robot and file, in one
 * CallLog. Human and robot entries have add, update, delete and query callbacks, while files have
 * no update. Each operation reports through a result or an error callback, and both end in record,
 * so a test sees one sequence of calls whatever the kind. Nothing is filtered, checked or answered
 * here, and the comparison with the expected calls is left to the test.
 */
#pragma once
// Records the calls of the knowledge base interfaces.

#include "CallLog.h"

#include "workgroup/tools/KnowledgeBaseHandlers.h"

namespace wgtest {

// Public inheritance from each handler lets one object be passed wherever any of these interfaces
// is wanted. When a handler interface is added to the list, its pure virtual methods have to be
// overridden here too, or neither this class nor ToolsRecorder can be instantiated.
class KnowledgeBaseRecorder : public virtual CallLog,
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
    void handleWorkgroupKnowledgeHumanAddResult(const gloox::JID& from, const std::string& id) override
    {
        // The name is a hand-written literal that the compiler can't compare with the method
        // around it. Tests match on this text, so renaming a callback means changing the literal
        // and the expected calls together.
        record("handleWorkgroupKnowledgeHumanAddResult", from, id);
    }
    void handleWorkgroupKnowledgeHumanAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        // The error pointer is handed on as it came, without being read here, so turning it into
        // text is left to CallLog. ToolsWireCheck.cpp shows the outcome for an error entry: the
        // callback name, then the sender and error:condition in parentheses, separated by a bar.
        record("handleWorkgroupKnowledgeHumanAddError", from, error);
    }
    void handleWorkgroupKnowledgeHumanUpdateResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeHumanUpdateResult", from, id);
    }
    void handleWorkgroupKnowledgeHumanUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeHumanUpdateError", from, error);
    }
    // Delete reports an id just as add and update do, so a test that mixes these operations has to
    // tell them apart by the recorded name.
    void handleWorkgroupKnowledgeHumanDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeHumanDeleteResult", from, id);
    }
    void handleWorkgroupKnowledgeHumanDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeHumanDeleteError", from, error);
    }
    void handleWorkgroupKnowledgeHumanQueryResult(const gloox::JID& from, const std::string& parentid,
                                                  const std::string& id, const std::string& title,
                                                  const std::string& content, const std::string& html) override
    {
        // The parent id comes before the entry's own id. Both are strings, so reversing them would
        // compile and still give an entry that looks plausible.
        record("handleWorkgroupKnowledgeHumanQueryResult", from, parentid, id, title, content, html);
    }
    void handleWorkgroupKnowledgeHumanQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeHumanQueryError", from, error);
    }
    void handleWorkgroupKnowledgeRobotAddResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeRobotAddResult", from, id);
    }
    void handleWorkgroupKnowledgeRobotAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeRobotAddError", from, error);
    }
    void handleWorkgroupKnowledgeRobotUpdateResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeRobotUpdateResult", from, id);
    }
    void handleWorkgroupKnowledgeRobotUpdateError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeRobotUpdateError", from, error);
    }
    void handleWorkgroupKnowledgeRobotDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeRobotDeleteResult", from, id);
    }
    void handleWorkgroupKnowledgeRobotDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeRobotDeleteError", from, error);
    }
    // Unlike the human query, this one has no html value: five values follow the name here and six
    // there. Expected calls for a robot entry therefore end with the content.
    void handleWorkgroupKnowledgeRobotQueryResult(const gloox::JID& from, const std::string& parentid,
                                                  const std::string& id, const std::string& title,
                                                  const std::string& content) override
    {
        record("handleWorkgroupKnowledgeRobotQueryResult", from, parentid, id, title, content);
    }
    void handleWorkgroupKnowledgeRobotQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeRobotQueryError", from, error);
    }
    void handleWorkgroupKnowledgeFileAddResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeFileAddResult", from, id);
    }
    void handleWorkgroupKnowledgeFileAddError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeFileAddError", from, error);
    }
    void handleWorkgroupKnowledgeFileDeleteResult(const gloox::JID& from, const std::string& id) override
    {
        record("handleWorkgroupKnowledgeFileDeleteResult", from, id);
    }
    void handleWorkgroupKnowledgeFileDeleteError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeFileDeleteError", from, error);
    }
    // There is no parent id in this callback, so the file's own id comes directly after the
    // sender. The file bytes arrive as a string and are passed on in that form, with no decoding
    // at this point.
    void handleWorkgroupKnowledgeFileQueryResult(const gloox::JID& from, const std::string& id,
                                                 const std::string& filename, const std::string& filebytes,
                                                 const std::string& url) override
    {
        record("handleWorkgroupKnowledgeFileQueryResult", from, id, filename, filebytes, url);
    }
    void handleWorkgroupKnowledgeFileQueryError(const gloox::JID& from, const gloox::Error* error) override
    {
        record("handleWorkgroupKnowledgeFileQueryError", from, error);
    }
};

} // namespace wgtest
