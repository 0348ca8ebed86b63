#pragma once
// Receivers of the message records and history family.

#include "workgroup/core/MessageRecordHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupHistoryConversation : public WorkgroupReceiver<WorkgroupHistoryConversationHandler> {
public:
    using WorkgroupIqHistoryConversation = WorkgroupPayload;
    explicit WorkgroupHistoryConversation(wg::WorkgroupConnection* parent);
};

class WorkgroupHistoryConversationCount : public WorkgroupReceiver<WorkgroupHistoryConversationCountHandler> {
public:
    using WorkgroupIqHistoryConversationCount = WorkgroupPayload;
    explicit WorkgroupHistoryConversationCount(wg::WorkgroupConnection* parent);
};

class WorkgroupMessage : public WorkgroupReceiver<WorkgroupMessageHandler> {
public:
    using WorkgroupIqMessage = WorkgroupPayload;
    explicit WorkgroupMessage(wg::WorkgroupConnection* parent);
};

class WorkgroupMessageAgent : public WorkgroupReceiver<WorkgroupMessageAgentHandler> {
public:
    using WorkgroupIqMessageAgent = WorkgroupPayload;
    explicit WorkgroupMessageAgent(wg::WorkgroupConnection* parent);
};

class WorkgroupMessageCount : public WorkgroupReceiver<WorkgroupMessageCountHandler> {
public:
    using WorkgroupIqMessageCount = WorkgroupPayload;
    explicit WorkgroupMessageCount(wg::WorkgroupConnection* parent);
};

class WorkgroupMessageRecordSession : public WorkgroupReceiver<WorkgroupMessageRecordSessionHandler> {
public:
    using WorkgroupIqMessageRecordSession = WorkgroupPayload;
    explicit WorkgroupMessageRecordSession(wg::WorkgroupConnection* parent);
};

class WorkgroupMessageSession : public WorkgroupReceiver<WorkgroupMessageSessionHandler> {
public:
    using WorkgroupIqMessageSession = WorkgroupPayload;
    explicit WorkgroupMessageSession(wg::WorkgroupConnection* parent);
};

class WorkgroupMessageSessionCount : public WorkgroupReceiver<WorkgroupMessageSessionCountHandler> {
public:
    using WorkgroupIqMessageSessionCount = WorkgroupPayload;
    explicit WorkgroupMessageSessionCount(wg::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionList : public WorkgroupReceiver<WorkgroupHistoryChatSessionListHandler> {
public:
    using WorkgroupIqHistoryChatSessionList = WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionList(wg::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionDetail : public WorkgroupReceiver<WorkgroupHistoryChatSessionDetailHandler> {
public:
    using WorkgroupIqHistoryChatSessionDetail = WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionDetail(wg::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionMsg : public WorkgroupReceiver<WorkgroupHistoryChatSessionMsgHandler> {
public:
    using WorkgroupIqHistoryChatSessionMsg = WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionMsg(wg::WorkgroupConnection* parent);
};

class WorkgroupLeaveMessageReply : public WorkgroupReceiver<WorkgroupLeaveMessageReplyHandler> {
public:
    using WorkgroupIqLeaveMessageReply = WorkgroupPayload;
    explicit WorkgroupLeaveMessageReply(wg::WorkgroupConnection* parent);
};

class WorkgroupLeaveMessageReplyQuery : public WorkgroupReceiver<WorkgroupLeaveMessageReplyQueryHandler> {
public:
    using WorkgroupIqLeaveMessageReplyQuery = WorkgroupPayload;
    explicit WorkgroupLeaveMessageReplyQuery(wg::WorkgroupConnection* parent);
};

} // namespace gloox
