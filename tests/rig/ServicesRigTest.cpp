// The services that with-env.sh starts for a test: a display with a tray host,
// a sound server with a null sink, and an unlocked keyring on a private bus.
#include <QAudioDeviceInfo>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QtTest>
#include <qt5keychain/keychain.h>

// Each slot probes one service of the test environment through Qt or QtKeychain, so a failure
// points at the service concerned. The slots share no data and can run alone. The keyring slot
// passes its three jobs through runJob, which turns an asynchronous job into a blocking call.
class ServicesRigTest : public QObject {
    Q_OBJECT

    QKeychain::Error runJob(QKeychain::Job* job)
    {
        // The jobs are locals of the caller, which still reads them afterwards, so they must not
        // delete themselves on finishing.
        job->setAutoDelete(false);
        // Connected before the start, so the signal cannot be missed.
        QSignalSpy done(job, &QKeychain::Job::finished);
        job->start();
        done.wait(10000);
        return job->error();
    }

private slots:
    void privateHome()
    {
        QVERIFY(qEnvironmentVariable("HOME").contains("velmora-rig."));
        QVERIFY(!qEnvironmentVariable("XDG_RUNTIME_DIR").isEmpty());
    }

    void displayWithTray()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The tray host may register late, hence polling for up to two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 120000);
    }

    void soundServerPlays()
    {
        QVERIFY(!QAudioDeviceInfo::defaultOutputDevice().isNull());
        const QString ding = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/tests/rig/ding.wav");
        QVERIFY2(QFile::exists(ding), qPrintable(ding));
        QSoundEffect effect;
        effect.setSource(QUrl::fromLocalFile(ding));
        // The source loads in the background, so the status is polled.
        QTRY_COMPARE_WITH_TIMEOUT(effect.status(), QSoundEffect::Ready, 10000);
    }

    void keyringStoresAndForgets()
    {
        QKeychain::WritePasswordJob write(QStringLiteral("velmora-rig-test"));
        write.setKey(QStringLiteral("agent1"));
        write.setTextData(QStringLiteral("s3cret"));
        QCOMPARE(runJob(&write), QKeychain::NoError);

        QKeychain::ReadPasswordJob read(QStringLiteral("velmora-rig-test"));
        read.setKey(QStringLiteral("agent1"));
        QCOMPARE(runJob(&read), QKeychain::NoError);
        QCOMPARE(read.textData(), QStringLiteral("s3cret"));

        QKeychain::DeletePasswordJob remove(QStringLiteral("velmora-rig-test"));
        remove.setKey(QStringLiteral("agent1"));
        QCOMPARE(runJob(&remove), QKeychain::NoError);
    }
};

QTEST_MAIN(ServicesRigTest)
#include "ServicesRigTest.moc"
