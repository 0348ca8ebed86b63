// What every widget includes of the hub: the application object's header and the small headers
// beside it build with the hub's own target only and bring in no header of the XMPP library (every
// one of its headers includes its macros header), of WebKit or of Qt Multimedia; and a program
// linked with the hub alone loads neither WebKit nor Qt Multimedia.
#include "hub/AgentStatus.h"
#include "hub/ApplicationParts.h"
#include "hub/ConnectionErrors.h"
#include "hub/SingleApplication.h"

#include <QFile>
#include <QtTest>

#if defined(GLOOX_MACROS_H__) || defined(GLOOX_H__) || defined(JID_H__)
#error "a widget's hub header brings in a header of the XMPP library"
#endif
#if defined(QWEBKITGLOBAL_H) || defined(QWEBSETTINGS_H)
#error "a widget's hub header brings in WebKit"
#endif
#if defined(QTMULTIMEDIAGLOBAL_H) || defined(QSOUNDEFFECT_H)
#error "a widget's hub header brings in Qt Multimedia"
#endif

class SingleApplicationHeaderTest : public QObject {
    Q_OBJECT
private slots:
    // The contract a widget uses: signals, getters and forwarders, none of them the library's.
    void widgetsSeeSignalsGettersAndForwarders()
    {
        QVERIFY(SingleApplication::staticMetaObject.indexOfSignal("signalStats(QString,QString,QString,QString)") >= 0);
        QVERIFY(SingleApplication::staticMetaObject.indexOfSlot("slotLogin(QString,QString)") >= 0);
        bool (SingleApplication::*forwarder)(const QString&) = &SingleApplication::sendWorkgroupStats;
        QVERIFY(forwarder);
    }

    // The hub's link closure: the web views' settings and the message sound are the parts'.
    void theHubLinksNeitherWebKitNorMultimedia()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt5Widgets")); // the reading works
        QVERIFY(!mapped.contains("libQt5WebKit"));
        QVERIFY(!mapped.contains("libQt5Multimedia"));
    }
};

QTEST_GUILESS_MAIN(SingleApplicationHeaderTest)
#include "SingleApplicationHeaderTest.moc"
