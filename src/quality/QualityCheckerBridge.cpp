#include "QualityCheckerBridge.h"

QualityCheckerBridge::QualityCheckerBridge(QObject* parent) : BackOfficeBridge(parent) { }

void QualityCheckerBridge::slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                                             const QString& chatsessionid)
{
    if (accept("slotCallChatSessionFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid}}))
        emit signalCallChatSessionFromJavascript(username, fromclient, chatsessionid);
}

void QualityCheckerBridge::slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                                               const QString& chatsessionid, const QString& content,
                                                               const QString& createtimestamp)
{
    if (accept("slotCallLeaveMesssageFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid},
                {BridgeValue::LongText, content},
                {BridgeValue::ShortText, createtimestamp}}))
        emit signalCallLeaveMesssageFromJavascript(username, fromclient, chatsessionid, content, createtimestamp);
}

void QualityCheckerBridge::slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                              const QString& chatsessionid)
{
    if (accept("slotCallQualityCheckFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid}}))
        emit signalCallQualityCheckFromJavascript(username, fromclient, chatsessionid);
}

void QualityCheckerBridge::slotCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                                  const QString& chatsessionid)
{
    if (accept("slotCallViewQualityCheckFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid}}))
        emit signalCallViewQualityCheckFromJavascript(username, fromclient, chatsessionid);
}

void QualityCheckerBridge::slotCallCheckerRecordsExport(const QString& url)
{
    if (accept("slotCallCheckerRecordsExport", {{BridgeValue::RelativeAddress, url}}))
        openExport(url);
}
