#pragma once
// Receivers of the evaluation and session subject family.

#include "workgroup/core/EvaluationHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupChatSessionEvaluate : public WorkgroupReceiver<WorkgroupChatSessionEvaluateHandler> {
public:
    using WorkgroupIqChatSessionEvaluate = WorkgroupPayload;
    explicit WorkgroupChatSessionEvaluate(wg::WorkgroupConnection* parent);
};

class WorkgroupChatSessionQuery : public WorkgroupReceiver<WorkgroupChatSessionQueryHandler> {
public:
    using WorkgroupIqChatSessionQuery = WorkgroupPayload;
    explicit WorkgroupChatSessionQuery(wg::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectAdd : public WorkgroupReceiver<WorkgroupChatSessionSubjectAddHandler> {
public:
    using WorkgroupIqChatSessionSubjectAdd = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectAdd(wg::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectUpdate : public WorkgroupReceiver<WorkgroupChatSessionSubjectUpdateHandler> {
public:
    using WorkgroupIqChatSessionSubjectUpdate = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectUpdate(wg::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectDelete : public WorkgroupReceiver<WorkgroupChatSessionSubjectDeleteHandler> {
public:
    using WorkgroupIqChatSessionSubjectDelete = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectDelete(wg::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectQuery : public WorkgroupReceiver<WorkgroupChatSessionSubjectQueryHandler> {
public:
    using WorkgroupIqChatSessionSubjectQuery = WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectQuery(wg::WorkgroupConnection* parent);
};

} // namespace gloox
