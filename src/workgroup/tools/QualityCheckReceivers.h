/*
 * Declares one receiver per quality-check element, each joining the common WorkgroupReceiver base
 * to the handler interface of that element. QualityCheckFamily creates them with its connection
 * and forwards handler registrations to them.
 */
#pragma once
// Receivers of the quality-check family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/QualityCheckHandlers.h"

namespace gloox {

// The handler type fixes which interface registerHandler is given here, so a handler of another
// operation is rejected at compile time.
class WorkgroupQualityCheckSubmit : public velmora::WorkgroupReceiver<WorkgroupQualityCheckSubmitHandler> {
public:
    using WorkgroupIqQualityCheckSubmit = velmora::WorkgroupPayload;
    explicit WorkgroupQualityCheckSubmit(velmora::WorkgroupConnection* parent);
};

class WorkgroupQualityReCheckSubmit : public velmora::WorkgroupReceiver<WorkgroupQualityReCheckSubmitHandler> {
public:
    using WorkgroupIqQualityReCheckSubmit = velmora::WorkgroupPayload;
    explicit WorkgroupQualityReCheckSubmit(velmora::WorkgroupConnection* parent);
};

// Differs from the submit receiver in its handler, which takes the whole record; the payload alias
// names the same WorkgroupPayload type in both.
class WorkgroupQualityCheckQuery : public velmora::WorkgroupReceiver<WorkgroupQualityCheckQueryHandler> {
public:
    using WorkgroupIqQualityCheckQuery = velmora::WorkgroupPayload;
    explicit WorkgroupQualityCheckQuery(velmora::WorkgroupConnection* parent);
};

class WorkgroupQualityReCheckQuery : public velmora::WorkgroupReceiver<WorkgroupQualityReCheckQueryHandler> {
public:
    using WorkgroupIqQualityReCheckQuery = velmora::WorkgroupPayload;
    explicit WorkgroupQualityReCheckQuery(velmora::WorkgroupConnection* parent);
};

// Shares its reply shape with the submit receivers but keeps a separate handler, so complaints can
// be handled on their own.
class WorkgroupQualityCheckComplain : public velmora::WorkgroupReceiver<WorkgroupQualityCheckComplainHandler> {
public:
    using WorkgroupIqQualityCheckComplain = velmora::WorkgroupPayload;
    explicit WorkgroupQualityCheckComplain(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
