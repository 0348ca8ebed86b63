/*
 * Passes calls from the page's script on to the program as signals of matching name and arguments.
 * Each slot first puts its arguments through the check inherited from QualityBridge and emits only
 * when that returns true, so receivers never see a refused call.
 */
#include "QualityCheckerBridge.h"

QualityCheckerBridge::QualityCheckerBridge(QObject* parent) : QualityBridge(parent) { }

void QualityCheckerBridge::slotCallLeaveMesssageFromJavascript(const QString& username, const QString& fromclient,
                                                               const QString& chatsessionid, const QString& content,
                                                               const QString& createtimestamp)
{
    // Each argument is paired with the kind of value it must be: the message content goes as long
    // text, the creation time as short text. The slot name is passed along to identify the call.
    if (accept("slotCallLeaveMesssageFromJavascript",
               {{BridgeValue::VisitorName, username},
                {BridgeValue::ClientName, fromclient},
                {BridgeValue::Id, chatsessionid},
                {BridgeValue::LongText, content},
                {BridgeValue::ShortText, createtimestamp}}))
        emit signalCallLeaveMesssageFromJavascript(username, fromclient, chatsessionid, content, createtimestamp);
}

void QualityCheckerBridge::slotCallViewQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                                  const QString& chatsessionid)
{
    if (acceptSession("slotCallViewQualityCheckFromJavascript", username, fromclient, chatsessionid))
        emit signalCallViewQualityCheckFromJavascript(username, fromclient, chatsessionid);
}
