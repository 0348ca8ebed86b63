#pragma once
// Receivers of the quality-check family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/QualityCheckHandlers.h"

namespace gloox {

class WorkgroupQualityCheckSubmit : public WorkgroupReceiver<WorkgroupQualityCheckSubmitHandler> {
public:
    using WorkgroupIqQualityCheckSubmit = WorkgroupPayload;
    explicit WorkgroupQualityCheckSubmit(velmora::WorkgroupConnection* parent);
};

class WorkgroupQualityReCheckSubmit : public WorkgroupReceiver<WorkgroupQualityReCheckSubmitHandler> {
public:
    using WorkgroupIqQualityReCheckSubmit = WorkgroupPayload;
    explicit WorkgroupQualityReCheckSubmit(velmora::WorkgroupConnection* parent);
};

class WorkgroupQualityCheckQuery : public WorkgroupReceiver<WorkgroupQualityCheckQueryHandler> {
public:
    using WorkgroupIqQualityCheckQuery = WorkgroupPayload;
    explicit WorkgroupQualityCheckQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupQualityReCheckQuery : public WorkgroupReceiver<WorkgroupQualityReCheckQueryHandler> {
public:
    using WorkgroupIqQualityReCheckQuery = WorkgroupPayload;
    explicit WorkgroupQualityReCheckQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupQualityCheckComplain : public WorkgroupReceiver<WorkgroupQualityCheckComplainHandler> {
public:
    using WorkgroupIqQualityCheckComplain = WorkgroupPayload;
    explicit WorkgroupQualityCheckComplain(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
