/*
 * Relays calls from a page's script to the application's signals. A slot hands its own name and
 * its arguments, each labelled with a kind of value, to accept, and emits its signal only when
 * accept returns true.
 */
#include "NotificationBridge.h"

NotificationBridge::NotificationBridge(QObject* parent) : BackOfficeBridge(parent) { }

void NotificationBridge::slotSendNow(const QString& id)
{
    if (accept("slotSendNow", {{BridgeValue::Id, id}}))
        emit signalSendNow(id);
}

void NotificationBridge::slotUpdateRecord(const QString& id, const QString& title, const QString& content,
                                          const QString& withfile)
{
    // The list follows the slot's parameter order, and the arguments go on to the signal
    // unchanged.
    if (accept("slotUpdateRecord",
               {{BridgeValue::Id, id},
                {BridgeValue::LongText, title},
                {BridgeValue::LongText, content},
                {BridgeValue::ShortText, withfile}}))
        emit signalUpdateRecord(id, title, content, withfile);
}

void NotificationBridge::slotViewRecord(const QString& id, const QString& title, const QString& content,
                                        const QString& withfile)
{
    if (accept("slotViewRecord",
               {{BridgeValue::Id, id},
                {BridgeValue::LongText, title},
                {BridgeValue::LongText, content},
                {BridgeValue::ShortText, withfile}}))
        emit signalViewRecord(id, title, content, withfile);
}

void NotificationBridge::slotDeleteRecord(const QString& id)
{
    if (accept("slotDeleteRecord", {{BridgeValue::Id, id}}))
        emit signalDeleteRecord(id);
}

void NotificationBridge::slotRefresh()
{
    // There are no arguments to label, but the call still has to be accepted under its name.
    if (accept("slotRefresh", {}))
        emit signalRefresh();
}
