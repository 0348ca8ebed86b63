// A desktop without a sound server (as on a first run on a fresh machine, or a server without
// one): whichever sound the workstation first goes to make (the message sound, the voice recorder;
// a voice clip asks the same `SoundDevices`), the terminal shows no line of the toolkit's audio plug-in
// ("PulseAudioService: pa_context_connect() failed"), only one line in the agent's words, once,
// that sounds and voice clips will not play.
//
// The audio plug-in is asked once per process, so each row runs in a fresh process of this
// program (the probe below), told of a sound server that is not there.
#include "composer/AudioRecord.h"
#include "composer/SoundDevices.h"
#include "composer/MessageSoundPlayer.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

const char kProbe[] = "VELMORA_SOUND_PROBE";

// Every message of the probe's process, one per line on standard output.
void printMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::printf("%s\n", qPrintable(message));
    std::fflush(stdout);
}

// Makes each sound of `steps` ("sound", "recorder") twice, the way the program does; 3 when a
// sound server answered after all (the row would prove nothing).
int probe(int argc, char** argv)
{
    QApplication app(argc, argv);
    qInstallMessageHandler(printMessage);
    const QStringList steps = QString::fromLocal8Bit(qgetenv(kProbe)).split(QLatin1Char(','));
    for (int round = 0; round < 2; ++round) {
        for (const QString& step : steps) {
            if (step == QLatin1String("sound")) {
                MessageSoundPlayer::instance().play(QStringLiteral("type.wav"));
            } else if (step == QLatin1String("recorder")) {
                AudioRecord recorder;
            }
        }
    }
    return SoundDevices::defaultOutput().isNull() ? 0 : 3;
}

} // namespace

class NoSoundServerTest : public QObject {
    Q_OBJECT

private slots:
    void oneLineInTheAgentsWords_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("server"); // where the sound server is said to be
        QTest::newRow("message sound") << "sound" << "unix:/nonexistent/pulse/native";
        QTest::newRow("message sound, no server on the port") << "sound" << "tcp:127.0.0.1:9";
        QTest::newRow("voice recorder") << "recorder" << "unix:/nonexistent/pulse/native";
        QTest::newRow("recorder, then the message sound") << "recorder,sound" << "tcp:127.0.0.1:9";
    }

    void oneLineInTheAgentsWords()
    {
        QFETCH(QString, steps);
        QFETCH(QString, server);
        QTemporaryDir folder;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kProbe), steps);
        environment.insert(QStringLiteral("PULSE_SERVER"), server);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), folder.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(
            QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QStringLiteral("PulseAudio")), QStringList());
        QCOMPARE(lines.filter(QStringLiteral("sound")), QStringList{SoundDevices::noOutputText()});
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kProbe))
        return probe(argc, argv);
    QApplication app(argc, argv);
    NoSoundServerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NoSoundServerTest.moc"
