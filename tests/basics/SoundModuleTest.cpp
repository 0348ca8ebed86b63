// The sound module as the session reaches it, in a program that has no module beside it (a copy
// in the working folder is not the program's): the recorder and the clip player fail every start
// with why (the player in its warning box), the message sound is silent, and the failed load is
// reported once. A module set by the program is the one used.
#include "basics/SoundModule.h"
#include "basics/VoiceClipPlayer.h"
#include "basics/VoiceRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QStringList g_warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

class CountingSounds : public SoundModule {
public:
    VoiceRecorder* makeRecorder(QObject* parent) override { return new VoiceRecorder(parent); }
    VoiceClipPlayer* makeVoicePlayer() override { return new VoiceClipPlayer; }
    void playMessageSound(const QString& file) override { played << file; }
    QStringList played;
};

} // namespace

class SoundModuleTest : public QObject {
    Q_OBJECT

private slots:
    void withoutItsModuleEverySoundSaysWhy()
    {
        QTemporaryDir working;
        QVERIFY(working.isValid());
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_SOUND_MODULE), working.filePath(soundModuleFileName)));
        const QString here = QDir::currentPath();
        QDir::setCurrent(working.path());
        qInstallMessageHandler(keepWarnings);
        SoundModule& module = soundModule();
        QObject owner;
        VoiceRecorder* recorder = module.makeRecorder(&owner);
        QCOMPARE(recorder->parent(), &owner);
        QSignalSpy errors(recorder, &VoiceRecorder::signalRecordError);
        QSignalSpy sendErrors(recorder, &VoiceRecorder::signalVoiceSendFailed);
        QVERIFY(!recorder->startRecording());
        QVERIFY(!recorder->startPlaying());
        QVERIFY(!recorder->uploadVoice());
        QVERIFY(!recorder->isRecording() && !recorder->isPlaying());
        std::unique_ptr<VoiceClipPlayer> player(module.makeVoicePlayer());
        QSignalSpy failed(player.get(), &VoiceClipPlayer::signalPlaybackFailed);
        player->play(QStringLiteral("clip.amr"));
        module.playMessageSound(QStringLiteral("type.wav"));
        QCOMPARE(&soundModule(), &module); // loaded once, for the process
        qInstallMessageHandler(nullptr);
        QDir::setCurrent(here);

        const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(soundModuleFileName);
        QCOMPARE(errors.size(), 2);
        QCOMPARE(sendErrors.size(), 1);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("clip.amr"));
        QCOMPARE(player->currentFile(), QStringLiteral("clip.amr"));
        // The agent is told, as for any clip that cannot be played.
        const QList<QMessageBox*> boxes = player->findChildren<QMessageBox*>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.at(0)->isVisible());
        QVERIFY(boxes.at(0)->windowTitle().contains(besideProgram));
        // Why: the module beside the program, not the copy in the working folder.
        for (const QString& text : {errors.at(0).at(0).toString(), failed.at(0).at(1).toString()}) {
            QVERIFY2(text.startsWith(QLatin1String("sound is not available: ")), qPrintable(text));
            QVERIFY2(text.contains(besideProgram), qPrintable(text));
        }
        QCOMPARE(g_warnings.size(), 1);
        QVERIFY(g_warnings.at(0).contains(besideProgram));
    }

    void theModuleSetIsTheOneUsed()
    {
        CountingSounds sounds;
        setSoundModule(&sounds);
        soundModule().playMessageSound(QStringLiteral("type.wav"));
        QCOMPARE(sounds.played, QStringList{QStringLiteral("type.wav")});
        setSoundModule(nullptr);
    }
};

QTEST_MAIN(SoundModuleTest)
#include "SoundModuleTest.moc"
