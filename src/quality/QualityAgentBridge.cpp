/*
 * Passes leave-message calls from page scripts on to the application. Each slot hands its method
 * name and arguments to one shared check and emits its signal only when the check returns true;
 * otherwise the call ends without a signal.
 */
#include "QualityAgentBridge.h"

QualityAgentBridge::QualityAgentBridge(QObject* parent) : QualityBridge(parent) { }

// Pairs each argument with the kind of value it is to be checked as and lets `accept` decide on
// the whole list. The call without reply content gives eight pairs, the viewing call nine.
bool QualityAgentBridge::acceptLeaveMessage(const char* method, const QString& username, const QString& fromclient,
                                            const QString& sessionid, const QString& timestamp, const QString& mobile,
                                            const QString& content, const QString& reply, const QString* replycontent,
                                            const QString& agentname) const
{
    std::vector<BridgeArgument> arguments = {
        {BridgeValue::VisitorName, username}, {BridgeValue::ClientName, fromclient}, {BridgeValue::Id, sessionid},
        {BridgeValue::ShortText, timestamp},  {BridgeValue::ShortText, mobile},      {BridgeValue::LongText, content},
        {BridgeValue::LongText, reply}};
    // The pointer tells a call without this argument from one whose text is empty: an empty reply
    // content is still added to the list.
    if (replycontent)
        arguments.push_back({BridgeValue::LongText, *replycontent});
    // Added last so that the list keeps the order of the slot's parameters in both forms.
    arguments.push_back({BridgeValue::ShortText, agentname});
    return accept(method, arguments);
}

void QualityAgentBridge::slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                                             const QString& sessionid, const QString& timestamp,
                                                             const QString& mobile, const QString& content,
                                                             const QString& reply, const QString& agentname)
{
    // The null stands for the absent reply content. The method name is plain text and does not
    // follow a rename of the slot.
    if (acceptLeaveMessage("slotCallLeaveMesssageFromJavascript", username, fromclient, sessionid, timestamp, mobile,
                           content, reply, nullptr, agentname))
        emit signalCallLeaveMesssageFromJavascript(username, fromclient, sessionid, timestamp, mobile, content, reply,
                                                   agentname);
}

void QualityAgentBridge::slotCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                                const QString& sessionid, const QString& timestamp,
                                                                const QString& mobile, const QString& content,
                                                                const QString& reply, const QString& replycontent,
                                                                const QString& agentname)
{
    if (acceptLeaveMessage("slotCallLeaveMessageViewFromJavascript", username, fromclient, sessionid, timestamp, mobile,
                           content, reply, &replycontent, agentname))
        emit signalCallLeaveMessageViewFromJavascript(username, fromclient, sessionid, timestamp, mobile, content,
                                                      reply, replycontent, agentname);
}
