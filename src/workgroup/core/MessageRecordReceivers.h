/*
 * Ties each kind of reply in this family to the handler interface that consumes it. A class here
 * is a thin binding: it instantiates the shared WorkgroupReceiver template with its own handler
 * type and declares one constructor taking the connection, while storage and further behaviour
 * come from the base. Because the template argument differs from class to class, the bases are
 * separate types with no common instantiation. The payload has no class of its own per reply:
 * every alias names the same WorkgroupPayload, whose values are looked up by field name.
 */
#pragma once
// Receivers of the message records and history family.

#include "workgroup/core/MessageRecordHandlers.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupReceiver.h"

namespace gloox {

// The nested alias is only another name for WorkgroupPayload, as in the other receivers here.
// Functions overloaded on two such aliases would clash as redefinitions, and the compiler does not
// notice when one alias is used in place of another.
class WorkgroupHistoryConversation : public velmora::WorkgroupReceiver<WorkgroupHistoryConversationHandler> {
public:
    using WorkgroupIqHistoryConversation = velmora::WorkgroupPayload;
    // Marked explicit so that a connection pointer passed by mistake cannot turn silently into a
    // temporary receiver.
    explicit WorkgroupHistoryConversation(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryConversationCount : public velmora::WorkgroupReceiver<WorkgroupHistoryConversationCountHandler> {
public:
    using WorkgroupIqHistoryConversationCount = velmora::WorkgroupPayload;
    explicit WorkgroupHistoryConversationCount(velmora::WorkgroupConnection* parent);
};

// Derives from the receiver template and not from gloox::Message, in spite of the similar name.
class WorkgroupMessage : public velmora::WorkgroupReceiver<WorkgroupMessageHandler> {
public:
    using WorkgroupIqMessage = velmora::WorkgroupPayload;
    explicit WorkgroupMessage(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageAgent : public velmora::WorkgroupReceiver<WorkgroupMessageAgentHandler> {
public:
    using WorkgroupIqMessageAgent = velmora::WorkgroupPayload;
    explicit WorkgroupMessageAgent(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageCount : public velmora::WorkgroupReceiver<WorkgroupMessageCountHandler> {
public:
    using WorkgroupIqMessageCount = velmora::WorkgroupPayload;
    explicit WorkgroupMessageCount(velmora::WorkgroupConnection* parent);
};

class WorkgroupMessageRecordSession : public velmora::WorkgroupReceiver<WorkgroupMessageRecordSessionHandler> {
public:
    using WorkgroupIqMessageRecordSession = velmora::WorkgroupPayload;
    explicit WorkgroupMessageRecordSession(velmora::WorkgroupConnection* parent);
};

// Not a chat session in the library's sense: the base is the receiver template, not
// gloox::MessageSession, so the sends of velmora::MessageSession do not exist here.
class WorkgroupMessageSession : public velmora::WorkgroupReceiver<WorkgroupMessageSessionHandler> {
public:
    using WorkgroupIqMessageSession = velmora::WorkgroupPayload;
    explicit WorkgroupMessageSession(velmora::WorkgroupConnection* parent);
};

// Takes a different handler type from WorkgroupMessageSession, so an application interested in
// both replies has to supply both interfaces.
class WorkgroupMessageSessionCount : public velmora::WorkgroupReceiver<WorkgroupMessageSessionCountHandler> {
public:
    using WorkgroupIqMessageSessionCount = velmora::WorkgroupPayload;
    explicit WorkgroupMessageSessionCount(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionList : public velmora::WorkgroupReceiver<WorkgroupHistoryChatSessionListHandler> {
public:
    using WorkgroupIqHistoryChatSessionList = velmora::WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionList(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionDetail : public velmora::WorkgroupReceiver<WorkgroupHistoryChatSessionDetailHandler> {
public:
    using WorkgroupIqHistoryChatSessionDetail = velmora::WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionDetail(velmora::WorkgroupConnection* parent);
};

class WorkgroupHistoryChatSessionMsg : public velmora::WorkgroupReceiver<WorkgroupHistoryChatSessionMsgHandler> {
public:
    using WorkgroupIqHistoryChatSessionMsg = velmora::WorkgroupPayload;
    explicit WorkgroupHistoryChatSessionMsg(velmora::WorkgroupConnection* parent);
};

class WorkgroupLeaveMessageReply : public velmora::WorkgroupReceiver<WorkgroupLeaveMessageReplyHandler> {
public:
    using WorkgroupIqLeaveMessageReply = velmora::WorkgroupPayload;
    explicit WorkgroupLeaveMessageReply(velmora::WorkgroupConnection* parent);
};

class WorkgroupLeaveMessageReplyQuery : public velmora::WorkgroupReceiver<WorkgroupLeaveMessageReplyQueryHandler> {
public:
    using WorkgroupIqLeaveMessageReplyQuery = velmora::WorkgroupPayload;
    explicit WorkgroupLeaveMessageReplyQuery(velmora::WorkgroupConnection* parent);
};

} // namespace gloox
