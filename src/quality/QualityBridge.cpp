/*
 * Checks the calls that both kinds of quality page make. A session or check record goes out as a
 * signal, while an export is opened from here.
 */
#include "QualityBridge.h"

QualityBridge::QualityBridge(QObject* parent) : BackOfficeBridge(parent) { }

// Both session calls share this list of kinds; `method` tells `accept` which one is asking.
bool QualityBridge::acceptSession(const char* method, const QString& username, const QString& fromclient,
                                  const QString& sessionid) const
{
    return accept(
        method,
        {{BridgeValue::VisitorName, username}, {BridgeValue::ClientName, fromclient}, {BridgeValue::Id, sessionid}});
}

void QualityBridge::slotCallChatSessionFromJavascript(const QString& username, const QString& fromclient,
                                                      const QString& chatsessionid)
{
    if (acceptSession("slotCallChatSessionFromJavascript", username, fromclient, chatsessionid))
        emit signalCallChatSessionFromJavascript(username, fromclient, chatsessionid);
}

void QualityBridge::slotCallQualityCheckFromJavascript(const QString& username, const QString& fromclient,
                                                       const QString& chatsessionid)
{
    if (acceptSession("slotCallQualityCheckFromJavascript", username, fromclient, chatsessionid))
        emit signalCallQualityCheckFromJavascript(username, fromclient, chatsessionid);
}

// The address has to be accepted as a relative one before `openExport` gets it; a refused one
// opens nothing.
void QualityBridge::slotCallCheckerRecordsExport(const QString& url)
{
    if (accept("slotCallCheckerRecordsExport", {{BridgeValue::RelativeAddress, url}}))
        openExport(url);
}
