#pragma once
// Receivers of the knowledge-base family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/KnowledgeBaseHandlers.h"

namespace gloox {

class WorkgroupKnowledgeHumanAdd : public WorkgroupReceiver<WorkgroupKnowledgeHumanAddHandler> {
public:
    using WorkgroupIqKnowledgeHumanAdd = WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeHumanUpdate : public WorkgroupReceiver<WorkgroupKnowledgeHumanUpdateHandler> {
public:
    using WorkgroupIqKnowledgeHumanUpdate = WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeHumanDelete : public WorkgroupReceiver<WorkgroupKnowledgeHumanDeleteHandler> {
public:
    using WorkgroupIqKnowledgeHumanDelete = WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeHumanQuery : public WorkgroupReceiver<WorkgroupKnowledgeHumanQueryHandler> {
public:
    using WorkgroupIqKnowledgeHumanQuery = WorkgroupPayload;
    explicit WorkgroupKnowledgeHumanQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeRobotAdd : public WorkgroupReceiver<WorkgroupKnowledgeRobotAddHandler> {
public:
    using WorkgroupIqKnowledgeRobotAdd = WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeRobotUpdate : public WorkgroupReceiver<WorkgroupKnowledgeRobotUpdateHandler> {
public:
    using WorkgroupIqKnowledgeRobotUpdate = WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeRobotDelete : public WorkgroupReceiver<WorkgroupKnowledgeRobotDeleteHandler> {
public:
    using WorkgroupIqKnowledgeRobotDelete = WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeRobotQuery : public WorkgroupReceiver<WorkgroupKnowledgeRobotQueryHandler> {
public:
    using WorkgroupIqKnowledgeRobotQuery = WorkgroupPayload;
    explicit WorkgroupKnowledgeRobotQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeFileAdd : public WorkgroupReceiver<WorkgroupKnowledgeFileAddHandler> {
public:
    using WorkgroupIqKnowledgeFileAdd = WorkgroupPayload;
    explicit WorkgroupKnowledgeFileAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeFileDelete : public WorkgroupReceiver<WorkgroupKnowledgeFileDeleteHandler> {
public:
    using WorkgroupIqKnowledgeFileDelete = WorkgroupPayload;
    explicit WorkgroupKnowledgeFileDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupKnowledgeFileQuery : public WorkgroupReceiver<WorkgroupKnowledgeFileQueryHandler> {
public:
    using WorkgroupIqKnowledgeFileQuery = WorkgroupPayload;
    explicit WorkgroupKnowledgeFileQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
