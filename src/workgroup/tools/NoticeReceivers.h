/*
 * Binds each notice operation to its own handler interface by deriving one class per operation
 * from the WorkgroupReceiver template. The classes add no state or methods of their own beyond a
 * constructor, so the receiving work sits in the base and the differences lie in the handler type
 * and in what each constructor passes on. A receiver is tied to one connection, which it gets at
 * construction.
 */
#pragma once
// Receivers of the notice family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/NoticeHandlers.h"

namespace gloox {

// The nested alias is another name for WorkgroupPayload, not a new type. WorkgroupIqNoticeAll and
// WorkgroupIqNoticeGroup are therefore the same type to the compiler, and an overload or type
// check cannot tell them apart.
class WorkgroupNoticeAll : public velmora::WorkgroupReceiver<WorkgroupNoticeAllHandler> {
public:
    using WorkgroupIqNoticeAll = velmora::WorkgroupPayload;
    // Marked explicit so that a bare connection pointer is not silently converted into a receiver.
    explicit WorkgroupNoticeAll(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeGroup : public velmora::WorkgroupReceiver<WorkgroupNoticeGroupHandler> {
public:
    using WorkgroupIqNoticeGroup = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeGroup(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeAgent : public velmora::WorkgroupReceiver<WorkgroupNoticeAgentHandler> {
public:
    using WorkgroupIqNoticeAgent = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeAgent(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeSave : public velmora::WorkgroupReceiver<WorkgroupNoticeSaveHandler> {
public:
    using WorkgroupIqNoticeSave = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeSave(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeUpdate : public velmora::WorkgroupReceiver<WorkgroupNoticeUpdateHandler> {
public:
    using WorkgroupIqNoticeUpdate = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeSend : public velmora::WorkgroupReceiver<WorkgroupNoticeSendHandler> {
public:
    using WorkgroupIqNoticeSend = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeSend(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeDelete : public velmora::WorkgroupReceiver<WorkgroupNoticeDeleteHandler> {
public:
    using WorkgroupIqNoticeDelete = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeDelete(velmora::WorkgroupConnection* parent);
};

// The file operations have handler interfaces separate from those of the notices themselves: an
// application that implements WorkgroupNoticeSaveHandler does not thereby become a
// WorkgroupNoticeFileSaveHandler.
class WorkgroupNoticeFileAdd : public velmora::WorkgroupReceiver<WorkgroupNoticeFileAddHandler> {
public:
    using WorkgroupIqNoticeFileAdd = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeFileAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileSave : public velmora::WorkgroupReceiver<WorkgroupNoticeFileSaveHandler> {
public:
    using WorkgroupIqNoticeFileSave = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeFileSave(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileDelete : public velmora::WorkgroupReceiver<WorkgroupNoticeFileDeleteHandler> {
public:
    using WorkgroupIqNoticeFileDelete = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeFileDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileQuery : public velmora::WorkgroupReceiver<WorkgroupNoticeFileQueryHandler> {
public:
    using WorkgroupIqNoticeFileQuery = velmora::WorkgroupPayload;
    explicit WorkgroupNoticeFileQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
