#pragma once
// The thread values by which received chat messages are sorted. The thread is compared,
// without regard to case, as a prefix with each value in this order, and the first that
// matches decides: "agent" (which also takes "agent2" and any thread beginning with
// these letters), "monitor_to_visitor", "monitor_to_agent", "monitor_sendmessage",
// "notice_0", "notice_1". Any other thread, an empty one included, makes a visitor's
// chat message.

#include <string>

namespace velmora {

enum class MessageCategory {
    Agent, // a colleague's internal message ("agent"; "agent2" counts as "agent")
    MonitorToVisitor, // a monitored chat: the agent's message to the visitor
    MonitorToAgent, // a monitored chat: the visitor's message to the agent
    MonitorSendMessage, // a supervisor's message into the agent's chat
    NoticeUrgent, // "notice_0..."
    NoticeCommon, // "notice_1..."
    Visitor, // anything else: a visitor's chat message
};

MessageCategory messageCategory(const std::string& thread);
// The thread prefix of a category ("agent", "monitor_to_visitor", ...); empty for Visitor.
const char* messageCategoryThread(MessageCategory category);
bool isNotice(MessageCategory category);

// Whether a received chat message is acknowledged with "message-ack": every message
// whose stanza id is not empty, except notices.
bool needsAcknowledgement(const std::string& stanzaId, const std::string& thread);

} // namespace velmora
