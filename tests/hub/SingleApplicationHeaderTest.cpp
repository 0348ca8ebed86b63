// What every widget includes: the application object's header builds with the hub's own target
// only (no include path of the XMPP library) and brings in no header of the library.
#include "hub/SingleApplication.h"

#include <QtTest>

#if defined(GLOOX_H__) || defined(JID_H__) || defined(MESSAGEHANDLER_H__) || defined(CONNECTIONLISTENER_H__)
#error "SingleApplication.h brings in a header of the XMPP library"
#endif

class SingleApplicationHeaderTest : public QObject {
    Q_OBJECT
private slots:
    // The contract a widget uses: signals, getters and forwarders, none of them the library's.
    void widgetsSeeSignalsGettersAndForwarders()
    {
        QVERIFY(SingleApplication::staticMetaObject.indexOfSignal("signalStats(QString,QString,QString,QString)") >= 0);
        QVERIFY(SingleApplication::staticMetaObject.indexOfSlot("slotLogin(QString,QString)") >= 0);
        void (SingleApplication::*forwarder)(const QString&) = &SingleApplication::sendWorkgroupStats;
        QVERIFY(forwarder);
    }
};

QTEST_GUILESS_MAIN(SingleApplicationHeaderTest)
#include "SingleApplicationHeaderTest.moc"
