/*
 * Declares one receiver class for each evaluation and subject element, all built on the
 * WorkgroupReceiver template. The template argument fixes which handler interface a receiver
 * serves, and the constructor in EvaluationReceivers.cpp fixes the extension type and the
 * unpacking.
 */
#pragma once
// Receivers of the evaluation and session subject family.

#include "workgroup/core/EvaluationHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

// The nested alias is just another name for WorkgroupPayload, as in the classes below, so
// overloads cannot tell the payloads of two receivers apart.
class WorkgroupChatSessionEvaluate : public velmora::WorkgroupReceiver<WorkgroupChatSessionEvaluateHandler> {
public:
    using WorkgroupIqChatSessionEvaluate = velmora::WorkgroupPayload;
    // explicit keeps a bare connection pointer from turning into a receiver by implicit
    // conversion.
    explicit WorkgroupChatSessionEvaluate(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionQuery : public velmora::WorkgroupReceiver<WorkgroupChatSessionQueryHandler> {
public:
    using WorkgroupIqChatSessionQuery = velmora::WorkgroupPayload;
    explicit WorkgroupChatSessionQuery(velmora::WorkgroupConnection* parent);
};

// Serves the add handler, whose result carries both the parent's id and the new one.
class WorkgroupChatSessionSubjectAdd : public velmora::WorkgroupReceiver<WorkgroupChatSessionSubjectAddHandler> {
public:
    using WorkgroupIqChatSessionSubjectAdd = velmora::WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectUpdate : public velmora::WorkgroupReceiver<WorkgroupChatSessionSubjectUpdateHandler> {
public:
    using WorkgroupIqChatSessionSubjectUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupChatSessionSubjectDelete : public velmora::WorkgroupReceiver<WorkgroupChatSessionSubjectDeleteHandler> {
public:
    using WorkgroupIqChatSessionSubjectDelete = velmora::WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectDelete(velmora::WorkgroupConnection* parent);
};

// Shares no handler with the session query above, despite the similar name: this one reports
// subjects.
class WorkgroupChatSessionSubjectQuery : public velmora::WorkgroupReceiver<WorkgroupChatSessionSubjectQueryHandler> {
public:
    using WorkgroupIqChatSessionSubjectQuery = velmora::WorkgroupPayload;
    explicit WorkgroupChatSessionSubjectQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
