/*
 * Stands between the page script and the application: each slot gathers its eight arguments into a
 * list, has acceptTask check them, and emits the matching signal only when the check passes. A
 * refused call ends here, so the receivers see no part of it.
 */
#include "CooperationTaskBridge.h"

CooperationTaskBridge::CooperationTaskBridge(QObject* parent) : BackOfficeBridge(parent) { }

// Pairs each field with the kind of value it must be, by position. The list must hold all eight
// fields in the order below, since the indexes 0 to 7 are read without a length check. The
// deadline, fields[5], is checked as short text and not parsed as a date.
bool CooperationTaskBridge::acceptTask(const char* method, const QStringList& fields) const
{
    // id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply
    return accept(method,
                  {{BridgeValue::Id, fields[0]},
                   {BridgeValue::ShortText, fields[1]},
                   {BridgeValue::ShortText, fields[2]},
                   {BridgeValue::ShortText, fields[3]},
                   {BridgeValue::ShortText, fields[4]},
                   {BridgeValue::ShortText, fields[5]},
                   {BridgeValue::LongText, fields[6]},
                   {BridgeValue::LongText, fields[7]}});
}

void CooperationTaskBridge::slotCallUndoneCooperFromJavascript(const QString& id, const QString& usernumber,
                                                               const QString& problemtype, const QString& cooperator,
                                                               const QString& emergency, const QString& endtimestamp,
                                                               const QString& description, const QString& reply)
{
    // The method name goes along as plain text, so it must be changed by hand if the slot is
    // renamed. The signal carries the arguments exactly as the script gave them.
    if (acceptTask("slotCallUndoneCooperFromJavascript",
                   {id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply}))
        emit signalCallUndoneCooperFromJavascript(id, usernumber, problemtype, cooperator, emergency, endtimestamp,
                                                  description, reply);
}

void CooperationTaskBridge::slotCallDoneCooperFromJavascript(const QString& id, const QString& usernumber,
                                                             const QString& problemtype, const QString& cooperator,
                                                             const QString& emergency, const QString& endtimestamp,
                                                             const QString& description, const QString& reply)
{
    if (acceptTask("slotCallDoneCooperFromJavascript",
                   {id, usernumber, problemtype, cooperator, emergency, endtimestamp, description, reply}))
        emit signalCallDoneCooperFromJavascript(id, usernumber, problemtype, cooperator, emergency, endtimestamp,
                                                description, reply);
}
