#pragma once
// Receivers of the cooperation-task family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/CoopTaskHandlers.h"

namespace gloox {

class WorkgroupCoopTaskAdd : public velmora::WorkgroupReceiver<WorkgroupCoopTaskAddHandler> {
public:
    using WorkgroupIqCoopTaskAdd = velmora::WorkgroupPayload;
    explicit WorkgroupCoopTaskAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupCoopTaskAnswer : public velmora::WorkgroupReceiver<WorkgroupCoopTaskAnswerHandler> {
public:
    using WorkgroupIqCoopTaskAnswer = velmora::WorkgroupPayload;
    explicit WorkgroupCoopTaskAnswer(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
