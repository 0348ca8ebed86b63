#pragma once
// Receivers of the message records and history family.

#include "workgroup/core/MessageRecordHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

class WorkgroupHistoryConversation : public WorkgroupReceiver<WorkgroupHistoryConversationHandler> {
public:
    using WorkgroupIqHistoryConversation = WorkgroupPayload;
    explicit WorkgroupHistoryConversation(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryConversationCount : public WorkgroupReceiver<WorkgroupHistoryConversationCountHandler> {
public:
    using WorkgroupIqHistoryConversationCount = WorkgroupPayload;
    explicit WorkgroupHistoryConversationCount(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessage : public WorkgroupReceiver<WorkgroupMessageHandler> {
public:
    using WorkgroupIqMessage = WorkgroupPayload;
    explicit WorkgroupMessage(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageAgent : public WorkgroupReceiver<WorkgroupMessageAgentHandler> {
public:
    using WorkgroupIqMessageAgent = WorkgroupPayload;
    explicit WorkgroupMessageAgent(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageCount : public WorkgroupReceiver<WorkgroupMessageCountHandler> {
public:
    using WorkgroupIqMessageCount = WorkgroupPayload;
    explicit WorkgroupMessageCount(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageRecordSession : public WorkgroupReceiver<WorkgroupMessageRecordSessionHandler> {
public:
    using WorkgroupIqMessageRecordSession = WorkgroupPayload;
    explicit WorkgroupMessageRecordSession(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageSession : public WorkgroupReceiver<WorkgroupMessageSessionHandler> {
public:
    using WorkgroupIqMessageSession = WorkgroupPayload;
    explicit WorkgroupMessageSession(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageSessionCount : public WorkgroupReceiver<WorkgroupMessageSessionCountHandler> {
public:
    using WorkgroupIqMessageSessionCount = WorkgroupPayload;
    explicit WorkgroupMessageSessionCount(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionList : public WorkgroupReceiver<WorkgroupHistoryChatSessionListHandler> {
public:
    using WorkgroupIqHistoryChatSessionList = WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionList(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionDetail : public WorkgroupReceiver<WorkgroupHistoryChatSessionDetailHandler> {
public:
    using WorkgroupIqHistoryChatSessionDetail = WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionDetail(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionMsg : public WorkgroupReceiver<WorkgroupHistoryChatSessionMsgHandler> {
public:
    using WorkgroupIqHistoryChatSessionMsg = WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionMsg(velmora::WorkgroupConnection* parent);
};

class WorkgroupLeaveMessageReply : public WorkgroupReceiver<WorkgroupLeaveMessageReplyHandler> {
public:
    using WorkgroupIqLeaveMessageReply = WorkgroupPayload;
    explicit WorkgroupLeaveMessageReply(velmora::WorkgroupConnection* parent);
};

class WorkgroupLeaveMessageReplyQuery : public WorkgroupReceiver<WorkgroupLeaveMessageReplyQueryHandler> {
public:
    using WorkgroupIqLeaveMessageReplyQuery = WorkgroupPayload;
    explicit WorkgroupLeaveMessageReplyQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
