// The real program (`velmora`) started under the virtual display: at its login dialog the
// process has not loaded QtWebKit, Qt Quick/QML or QtMultimedia, nor a GL driver, whatever the
// environment says of the display's GL integration (its own /proc/self/maps, written when the
// dialog is first painted); a login loads the session module from the
// program's folder; without the module the program stays at its login dialog. Neither the login
// dialog nor the session's windows read the system's MIME database (the program's pictures are
// read as pictures, not looked up by name).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The program under test: the one built beside this test, unless the environment names
// another (to run this test against an older build).
QString programPath()
{
    const QString other = qEnvironmentVariable("VELMORA_MAPS_TEST_PROGRAM");
    return other.isEmpty() ? QStringLiteral(VELMORA_PROGRAM) : other;
}

QStringList mappedLibraries(const QByteArray& maps)
{
    QStringList libraries;
    for (const QByteArray& line : maps.split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromUtf8(line.mid(slash));
        if (path.contains(QLatin1String(".so")) && !libraries.contains(path))
            libraries << path;
    }
    return libraries;
}

// The file names of the libraries whose paths match.
QStringList matching(const QStringList& libraries, const QRegularExpression& pattern)
{
    QStringList found;
    for (const QString& library : libraries)
        if (pattern.match(library).hasMatch())
            found << QFileInfo(library).fileName();
    return found;
}

QStringList heavyLibraries(const QStringList& libraries)
{
    static const QRegularExpression heavy(QStringLiteral("/libQt5(WebKit|Quick|Qml|Multimedia)[^/]*$"));
    return matching(libraries, heavy);
}

// The GL driver and what it loads (Mesa's software driver pulls in LLVM).
QStringList glDrivers(const QStringList& libraries)
{
    static const QRegularExpression driver(QStringLiteral("/dri/[^/]*_dri\\.so$|/libLLVM[^/]*$|/libGLX_mesa[^/]*$"));
    return matching(libraries, driver);
}

// The shared MIME database, as QMimeDatabase maps it.
bool mapsMimeDatabase(const QByteArray& maps)
{
    return maps.contains("/mime/mime.cache");
}

QByteArray readMaps(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// A port on which nothing listens: the program's login fails at once and retries later.
int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const int port = server.serverPort();
    server.close();
    return port;
}

// A working folder as the launcher prepares it, with a server that does not answer.
void writeUserIni(const QString& folder)
{
    QFile ini(folder + QStringLiteral("/user.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[config]\nglooxdomain=xmpp.test\nxmppserver=127.0.0.1\nxmppport=%1\nloginStatus=online\n")
                  .arg(closedPort())
                  .toUtf8());
}

void startLoggingIn(QProcess& program, const QString& path, const QString& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The hub says when a connect fails. The first login's windows are made in the GUI thread
    // while its connect runs; the login dialog starts the next login once they are made.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("velmora.hub.debug=true"));
    env.insert(QStringLiteral("VELMORA_DEMO_ACCOUNT"), QStringLiteral("agent1"));
    env.insert(QStringLiteral("VELMORA_DEMO_PASSWORD"), QStringLiteral("secret"));
    env.insert(QStringLiteral("VELMORA_DEMO_AUTOLOGIN"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(path, QStringList());
    QVERIFY(program.waitForStarted(60000));
}

void stop(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace

class LoginProcessMapsTest : public QObject {
    Q_OBJECT

private slots:
    void loginDialogMapsNoWebKitQuickOrMultimedia_data();
    void loginDialogMapsNoWebKitQuickOrMultimedia();
    void aLoginLoadsTheSessionModuleBesideTheProgram();
    void withoutTheModuleTheProgramStaysAtItsLoginDialog();
};

// The GL integration as the environment sets it: not at all (the program turns it off), or on.
void LoginProcessMapsTest::loginDialogMapsNoWebKitQuickOrMultimedia_data()
{
    QTest::addColumn<QString>("glIntegration");
    QTest::newRow("unset") << QString();
    QTest::newRow("xcb_glx") << QStringLiteral("xcb_glx");
}

void LoginProcessMapsTest::loginDialogMapsNoWebKitQuickOrMultimedia()
{
    QFETCH(QString, glIntegration);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString mapsFile = folder.filePath(QStringLiteral("maps.txt"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    if (!glIntegration.isEmpty())
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), glIntegration);
    env.insert(QStringLiteral("VELMORA_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("VELMORA_MAPS_WHEN_SHOWN"), mapsFile);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(programPath(), QStringList());
    QVERIFY(program.waitForStarted(60000));
    // The bound only keeps a program that never shows its dialog from holding the suite.
    QVERIFY2(program.waitForFinished(180000), "the login dialog was not shown");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QFile file(mapsFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), "the program wrote no map of its memory when its login dialog showed");
    const QByteArray maps = file.readAll();
    const QStringList libraries = mappedLibraries(maps);
    QVERIFY2(libraries.filter(QStringLiteral("libQt5Widgets")).size() == 1, "no Qt Widgets in the map");
    QVERIFY2(!mapsMimeDatabase(maps), "the MIME database is mapped at the login dialog");
    qInfo("%d shared libraries mapped at the login dialog", int(libraries.size()));
    const QStringList heavy = heavyLibraries(libraries);
    QVERIFY2(heavy.isEmpty(),
             qPrintable(QStringLiteral("mapped at the login dialog: ") + heavy.join(QLatin1Char(' '))));
    const QStringList gl = glDrivers(libraries);
    QVERIFY2(gl.isEmpty(), qPrintable(QStringLiteral("GL driver at the login dialog: ") + gl.join(QLatin1Char(' '))));
}

void LoginProcessMapsTest::aLoginLoadsTheSessionModuleBesideTheProgram()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeUserIni(folder.path());
    QProcess program;
    startLoggingIn(program, programPath(), folder.path());
    const QString module = QFileInfo(programPath()).absoluteDir().filePath(QStringLiteral("velmora_session.so"));
    // The module is mapped before the libraries it needs: while it is being loaded, the map can
    // show it without them. Both are waited for.
    const auto loaded = [&] {
        const QStringList libraries = mappedLibraries(readMaps(program.processId()));
        return libraries.contains(module) &&
            !heavyLibraries(libraries).filter(QStringLiteral("libQt5WebKitWidgets")).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(loaded(), 120000);
    QCOMPARE(program.state(), QProcess::Running);
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).count("cannot connect to") >= 2, 120000);
    QVERIFY2(!mapsMimeDatabase(readMaps(program.processId())),
             "the MIME database is mapped once the session's windows are made");
    stop(program);
}

// A program copied without its module: the login cannot start; the program says why (the
// dialog's status line, and the log) and keeps its login dialog.
void LoginProcessMapsTest::withoutTheModuleTheProgramStaysAtItsLoginDialog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeUserIni(folder.path());
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    const QString alone = programFolder.filePath(QStringLiteral("velmora"));
    QVERIFY(QFile::copy(programPath(), alone));
    // A module in the working folder is not the program's.
    QVERIFY(QFile::copy(QFileInfo(programPath()).absoluteDir().filePath(QStringLiteral("velmora_session.so")),
                        folder.filePath(QStringLiteral("velmora_session.so"))));
    QProcess program;
    startLoggingIn(program, alone, folder.path());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += program.readAll()).contains("the session's parts could not be made"), 120000);
    QVERIFY2(output.contains(programFolder.path().toUtf8()), output.constData());
    // An exit after the notice has no later event to wait for: the pause can only miss a late
    // exit, never fail a program that stays.
    QTest::qWait(500);
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(heavyLibraries(mappedLibraries(readMaps(program.processId()))).isEmpty());
    stop(program);
}

QTEST_GUILESS_MAIN(LoginProcessMapsTest)

#include "LoginProcessMapsTest.moc"
