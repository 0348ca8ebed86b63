#pragma once
// Receivers of the evaluation and session subject family.

#include "workgroup/core/EvaluationHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupChatSessionEvaluate : public WorkgroupReceiver<WorkgroupChatSessionEvaluateHandler> {
public:
    using WorkgroupIqChatSessionEvaluate = WorkgroupPayload;
    explicit WorkgroupChatSessionEvaluate(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionQuery : public WorkgroupReceiver<WorkgroupChatSessionQueryHandler> {
public:
    using WorkgroupIqChatSessionQuery = WorkgroupPayload;
    explicit WorkgroupChatSessionQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectAdd : public WorkgroupReceiver<WorkgroupChatSessionSubjectAddHandler> {
public:
    using WorkgroupIqChatSessionSubjectAdd = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectUpdate : public WorkgroupReceiver<WorkgroupChatSessionSubjectUpdateHandler> {
public:
    using WorkgroupIqChatSessionSubjectUpdate = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectDelete : public WorkgroupReceiver<WorkgroupChatSessionSubjectDeleteHandler> {
public:
    using WorkgroupIqChatSessionSubjectDelete = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectQuery : public WorkgroupReceiver<WorkgroupChatSessionSubjectQueryHandler> {
public:
    using WorkgroupIqChatSessionSubjectQuery = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
