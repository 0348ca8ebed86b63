/*
 * Declares one receiver class per knowledge-base operation, each deriving from the
 * WorkgroupReceiver template with its handler interface as argument. The classes add no data and
 * no methods beyond a constructor, which ties the operation's extension type to the handler calls.
 * A receiver is built on a connection, and replies then reach the handler through the lambdas
 * given to the base.
 */
#pragma once
// Receivers of the knowledge-base family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/KnowledgeBaseHandlers.h"

namespace gloox {

// The template argument fixes which handler interface the lambdas of the constructor receive, so
// it and the constructor must be changed together.
class WorkgroupKnowledgeHumanAdd : public velmora::WorkgroupReceiver<WorkgroupKnowledgeHumanAddHandler> {
public:
    using WorkgroupIqKnowledgeHumanAdd = velmora::WorkgroupPayload;
    // Explicit, so that a connection pointer is never silently converted into a receiver.
    explicit WorkgroupKnowledgeHumanAdd(velmora::WorkgroupConnection* parent);
};

// The payload alias in each class names the same WorkgroupPayload type, so functions can't be
// overloaded on these aliases.
class WorkgroupKnowledgeHumanUpdate : public velmora::WorkgroupReceiver<WorkgroupKnowledgeHumanUpdateHandler> {
public:
    using WorkgroupIqKnowledgeHumanUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeHumanDelete : public velmora::WorkgroupReceiver<WorkgroupKnowledgeHumanDeleteHandler> {
public:
    using WorkgroupIqKnowledgeHumanDelete = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanDelete(velmora::WorkgroupConnection* parent);
};

// The only receiver here whose handler also gets an html text.
class WorkgroupKnowledgeHumanQuery : public velmora::WorkgroupReceiver<WorkgroupKnowledgeHumanQueryHandler> {
public:
    using WorkgroupIqKnowledgeHumanQuery = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanQuery(velmora::WorkgroupConnection* parent);
};

// A separate type from the human add receiver, with no relation between their bases, because the
// template arguments differ.
class WorkgroupKnowledgeRobotAdd : public velmora::WorkgroupReceiver<WorkgroupKnowledgeRobotAddHandler> {
public:
    using WorkgroupIqKnowledgeRobotAdd = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeRobotUpdate : public velmora::WorkgroupReceiver<WorkgroupKnowledgeRobotUpdateHandler> {
public:
    using WorkgroupIqKnowledgeRobotUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeRobotDelete : public velmora::WorkgroupReceiver<WorkgroupKnowledgeRobotDeleteHandler> {
public:
    using WorkgroupIqKnowledgeRobotDelete = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotDelete(velmora::WorkgroupConnection* parent);
};

// Can't share a handler with the human query: the result signatures differ in the number of
// arguments.
class WorkgroupKnowledgeRobotQuery : public velmora::WorkgroupReceiver<WorkgroupKnowledgeRobotQueryHandler> {
public:
    using WorkgroupIqKnowledgeRobotQuery = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotQuery(velmora::WorkgroupConnection* parent);
};

// An operation needs its handler interface, this class and its constructor; adding one means
// extending all three places.
class WorkgroupKnowledgeFileAdd : public velmora::WorkgroupReceiver<WorkgroupKnowledgeFileAddHandler> {
public:
    using WorkgroupIqKnowledgeFileAdd = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeFileAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeFileDelete : public velmora::WorkgroupReceiver<WorkgroupKnowledgeFileDeleteHandler> {
public:
    using WorkgroupIqKnowledgeFileDelete = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeFileDelete(velmora::WorkgroupConnection* parent);
};

// Its handler gets file fields instead of the title and content of the entry queries.
class WorkgroupKnowledgeFileQuery : public velmora::WorkgroupReceiver<WorkgroupKnowledgeFileQueryHandler> {
public:
    using WorkgroupIqKnowledgeFileQuery = velmora::WorkgroupPayload;
    explicit WorkgroupKnowledgeFileQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
