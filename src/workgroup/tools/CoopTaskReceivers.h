#pragma once
// Receivers of the cooperation-task family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/CoopTaskHandlers.h"

namespace gloox {

class WorkgroupCoopTaskAdd : public WorkgroupReceiver<WorkgroupCoopTaskAddHandler> {
public:
    using WorkgroupIqCoopTaskAdd = WorkgroupPayload;
    explicit WorkgroupCoopTaskAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupCoopTaskAnswer : public WorkgroupReceiver<WorkgroupCoopTaskAnswerHandler> {
public:
    using WorkgroupIqCoopTaskAnswer = WorkgroupPayload;
    explicit WorkgroupCoopTaskAnswer(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
