#include "QualityAgentBridge.h"

QualityAgentBridge::QualityAgentBridge(QObject* parent) : BackOfficeBridge(parent) { }

void QualityAgentBridge::slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                                           const QString& chatsessionid)
{
    if (accept("slotCallChatSessionFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid}}))
        emit signalCallChatSessionFromJavascript(username, fromclient, chatsessionid);
}

void QualityAgentBridge::slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                                             const QString& sessionid, const QString& timestamp,
                                                             const QString& mobile, const QString& content,
                                                             const QString& reply, const QString& agentname)
{
    if (accept("slotCallLeaveMesssageFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, sessionid},
                {BridgeValue::ShortText, timestamp},
                {BridgeValue::ShortText, mobile},
                {BridgeValue::LongText, content},
                {BridgeValue::LongText, reply},
                {BridgeValue::ShortText, agentname}}))
        emit signalCallLeaveMesssageFromJavascript(username, fromclient, sessionid, timestamp, mobile, content, reply,
                                                   agentname);
}

void QualityAgentBridge::slotCallLeaveMessageViewFromJavascript(const QString& username, const QString& fromclient,
                                                                const QString& sessionid, const QString& timestamp,
                                                                const QString& mobile, const QString& content,
                                                                const QString& reply, const QString& replycontent,
                                                                const QString& agentname)
{
    if (accept("slotCallLeaveMessageViewFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, sessionid},
                {BridgeValue::ShortText, timestamp},
                {BridgeValue::ShortText, mobile},
                {BridgeValue::LongText, content},
                {BridgeValue::LongText, reply},
                {BridgeValue::LongText, replycontent},
                {BridgeValue::ShortText, agentname}}))
        emit signalCallLeaveMessageViewFromJavascript(username, fromclient, sessionid, timestamp, mobile, content,
                                                      reply, replycontent, agentname);
}

void QualityAgentBridge::slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                            const QString& chatsessionid)
{
    if (accept("slotCallQualityCheckFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid}}))
        emit signalCallQualityCheckFromJavascript(username, fromclient, chatsessionid);
}

void QualityAgentBridge::slotCallCheckerRecordsExport(const QString& url)
{
    if (accept("slotCallCheckerRecordsExport", {{BridgeValue::RelativeAddress, url}}))
        openExport(url);
}
