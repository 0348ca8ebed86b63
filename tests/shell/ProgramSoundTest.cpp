// The real program (`velmora`) logged in through the rig: its session's windows load no sound
// (neither QtMultimedia nor the sound module is mapped); a visitor's message plays the message
// sound, which loads the sound module from the program's folder, and QtMultimedia with it; the
// program says nothing of a module it could not load.
#include "RigFixture.h"
#include "WorkgroupStandIn.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray mapsOf(const QProcess& program)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

int statusWordsOf(testsupport::RigFixture& rig)
{
    const std::string agent = rig.agentFullJid("agent1");
    return static_cast<int>(
        rig.standIn()
            .received([&](const standin::Stanza& s) { return s.kind == "iq" && s.element == "change-status" && s.from == agent; })
            .size());
}

} // namespace

class ProgramSoundTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstMessageSoundLoadsTheSoundModule();
};

void ProgramSoundTest::theFirstMessageSoundLoadsTheSoundModule()
{
    testsupport::RigFixture rig;
    QVERIFY2(rig.start(), rig.error().c_str());
    rig.applyScenario();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The folder as the launcher seeds it, "user.ini" pointing at the rig.
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_SOURCE "/resources/defaults/user.ini"), folder.filePath("user.ini")));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_BUILD "/resources/type.wav"), folder.filePath("type.wav")));
    QVERIFY(!rig.writeUserIni(folder.path().toStdString()).empty());
    // The rig's agents play no message sound; this one does, as the program's defaults have it.
    QFile ini(folder.filePath("user.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QByteArray settings = ini.readAll().replace("doPlayMessageVoice=0", "doPlayMessageVoice=1");
    ini.close();
    QVERIFY(settings.contains("doPlayMessageVoice=1"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate) && ini.write(settings) == settings.size());
    ini.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_DEMO_ACCOUNT"), QStringLiteral("agent1"));
    env.insert(QStringLiteral("VELMORA_DEMO_PASSWORD"), QString::fromStdString(rig.server().password("agent1")));
    env.insert(QStringLiteral("VELMORA_DEMO_AUTOLOGIN"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VELMORA_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted(60000));

    QTRY_VERIFY_WITH_TIMEOUT(statusWordsOf(rig) >= 1 || program.state() != QProcess::Running, 60000);
    QCOMPARE(program.state(), QProcess::Running);
    const QString module = QFileInfo(QStringLiteral(VELMORA_PROGRAM)).absoluteDir().filePath("velmora_sound.so");
    const QByteArray loggedIn = mapsOf(program);
    QVERIFY(loggedIn.contains("/velmora_session.so"));
    QVERIFY2(!loggedIn.contains("libQt5Multimedia"), "QtMultimedia is loaded before any sound");
    QVERIFY(!loggedIn.contains(module.toUtf8()));

    // A visitor joins and writes; the message sound plays. Written again until it does: the
    // session may still be settling when the first message comes.
    standin::xml::ChatMessage join;
    join.from = "soundvisitor@" + rig.domain() + "/web";
    join.to = rig.agentFullJid("agent1");
    join.id = "session-sound";
    join.subject = "Visitor__10.0.0.1__Hangzhou";
    join.body = "system_info:visitor_join_chat_session2";
    rig.standIn().sendMessage(join);
    int sent = 0;
    const auto soundLoaded = [&] {
        const QByteArray maps = mapsOf(program);
        if (maps.contains(module.toUtf8()) && maps.contains("libQt5Multimedia"))
            return true;
        rig.standIn().sendMessage(
            {join.from, join.to, "sound-" + std::to_string(++sent), "Visitor", "", "hello " + std::to_string(sent)});
        return false;
    };
    QTRY_LOOP_IMPL(soundLoaded(), 60000, 200);
    const QByteArray output = program.readAll();
    QVERIFY2(soundLoaded(), output.constData());
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY2(!output.contains("no sound:"), output.constData());
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(ProgramSoundTest)

#include "ProgramSoundTest.moc"
