#pragma once
// Receivers of the notice family. Every payload of the family is a WorkgroupPayload shaped by
// the family's rows; the receivers hold only the call of their handler operation.

#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"
#include "workgroup/tools/NoticeHandlers.h"

namespace gloox {

class WorkgroupNoticeAll : public WorkgroupReceiver<WorkgroupNoticeAllHandler> {
public:
    using WorkgroupIqNoticeAll = WorkgroupPayload;
    explicit WorkgroupNoticeAll(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeGroup : public WorkgroupReceiver<WorkgroupNoticeGroupHandler> {
public:
    using WorkgroupIqNoticeGroup = WorkgroupPayload;
    explicit WorkgroupNoticeGroup(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeAgent : public WorkgroupReceiver<WorkgroupNoticeAgentHandler> {
public:
    using WorkgroupIqNoticeAgent = WorkgroupPayload;
    explicit WorkgroupNoticeAgent(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeSave : public WorkgroupReceiver<WorkgroupNoticeSaveHandler> {
public:
    using WorkgroupIqNoticeSave = WorkgroupPayload;
    explicit WorkgroupNoticeSave(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeUpdate : public WorkgroupReceiver<WorkgroupNoticeUpdateHandler> {
public:
    using WorkgroupIqNoticeUpdate = WorkgroupPayload;
    explicit WorkgroupNoticeUpdate(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeSend : public WorkgroupReceiver<WorkgroupNoticeSendHandler> {
public:
    using WorkgroupIqNoticeSend = WorkgroupPayload;
    explicit WorkgroupNoticeSend(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeDelete : public WorkgroupReceiver<WorkgroupNoticeDeleteHandler> {
public:
    using WorkgroupIqNoticeDelete = WorkgroupPayload;
    explicit WorkgroupNoticeDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileAdd : public WorkgroupReceiver<WorkgroupNoticeFileAddHandler> {
public:
    using WorkgroupIqNoticeFileAdd = WorkgroupPayload;
    explicit WorkgroupNoticeFileAdd(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileSave : public WorkgroupReceiver<WorkgroupNoticeFileSaveHandler> {
public:
    using WorkgroupIqNoticeFileSave = WorkgroupPayload;
    explicit WorkgroupNoticeFileSave(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileDelete : public WorkgroupReceiver<WorkgroupNoticeFileDeleteHandler> {
public:
    using WorkgroupIqNoticeFileDelete = WorkgroupPayload;
    explicit WorkgroupNoticeFileDelete(velmora::WorkgroupConnection* parent);
};

class WorkgroupNoticeFileQuery : public WorkgroupReceiver<WorkgroupNoticeFileQueryHandler> {
public:
    using WorkgroupIqNoticeFileQuery = WorkgroupPayload;
    explicit WorkgroupNoticeFileQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
