// From the login click to the main window shown, against the rig (Prosody and the workgroup
// stand-in): the whole program in one process (the shell's parts and the application object),
// the agent's account typed into the login dialog and its login button clicked. The main window
// is made once per process, so every measured login runs in a fresh child process of this
// program; the rig is started once, by the parent.
//
//   tools/rig/with-env.sh --xvfb --keyring -- $PWD/build/bench/shell/velmora_login_window_run [RUNS=9]
//
// Each run prints, in ms from the click: when the login dialog's click handler returned, how
// long the main window and its pages took to be made (prepareSession), when the connection
// thread logged the server's SASL success, when signalConnected reached the GUI thread, and when
// the main window was shown (visible and exposed on the display). The parent prints the median, minimum and maximum of
// each over the runs after one uncounted warm-up run.
#include "RigFixture.h"

#include "hub/SingleApplication.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The shell's parts, timing the making of the main window and its pages.
class TimedParts : public ShellParts {
public:
    qint64 madeMs = -1;
    void prepareSession() override
    {
        QElapsedTimer timer;
        timer.start();
        ShellParts::prepareSession();
        if (madeMs < 0)
            madeMs = timer.elapsed();
    }
};

bool mainWindowShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<MainWindow*>(widget);
        if (window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed())
            return true;
    }
    return false;
}

// One login in this process: prints "handled made connected shown" in ms from the click.
int runOnce(const QString& folder, const QString& user, const QString& password, char** argv)
{
    if (!QDir::setCurrent(folder))
        return 2;
    int qtArgc = 1;
    auto parts = std::make_unique<TimedParts>();
    TimedParts* shell = parts.get();
    SingleApplication app(qtArgc, argv, std::move(parts));
    QElapsedTimer clock;
    qint64 connectedMs = -1;
    // The connection thread's own progress, seen in the library's log lines, which it emits
    // from that thread (a direct connection runs there): the server's SASL success.
    std::atomic<qint64> authenticatedMs{-1};
    QObject::connect(
        &app, &SingleApplication::signalLogMsg, &app,
        [&](const QString& line) {
            if (authenticatedMs.load() < 0 && clock.isValid() && line.contains(QLatin1String("<success")))
                authenticatedMs = clock.elapsed();
        },
        Qt::DirectConnection);
    QObject::connect(&app, &SingleApplication::signalConnected, &app, [&] {
        if (connectedMs < 0)
            connectedMs = clock.elapsed();
    });
    LoginDialog* dialog = shell->loginDialog();
    app.showLoginDialog();
    if (!QTest::qWaitForWindowExposed(dialog))
        return 3;
    dialog->findChild<QComboBox*>("accountBox")->setEditText(user);
    dialog->findChild<QLineEdit*>("passwordEdit")->setText(password);
    dialog->findChild<QCheckBox*>("rememberBox")->setChecked(false);
    QTest::qWait(300); // the dialog settled
    auto* button = dialog->findChild<QPushButton*>("loginGreenButton");
    clock.start();
    QTest::mouseClick(button, Qt::LeftButton);
    const qint64 handledMs = clock.elapsed();
    while (!mainWindowShown()) {
        if (clock.elapsed() > 20000)
            return 4;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    const qint64 shownMs = clock.elapsed();
    std::printf("%lld %lld %lld %lld %lld\n", static_cast<long long>(handledMs), static_cast<long long>(shell->madeMs),
                static_cast<long long>(authenticatedMs.load()), static_cast<long long>(connectedMs),
                static_cast<long long>(shownMs));
    std::fflush(stdout);
    return 0;
}

void printFigure(const char* name, std::vector<double> values)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const double median =
        values.size() % 2 ? values[values.size() / 2] : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
    std::printf("%-36s median %6.0f ms   min %6.0f ms   max %6.0f ms   (%zu runs)\n", name, median, values.front(),
                values.back(), values.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--child")
        return runOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]), argv);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QCoreApplication core(argc, argv);
    testsupport::RigFixture rig;
    if (!rig.start()) {
        std::fprintf(stderr, "the rig did not start: %s\n", rig.error().c_str());
        return 1;
    }
    QTemporaryDir folder;
    if (!folder.isValid() || rig.writeUserIni(folder.path().toStdString()).empty())
        return 1;
    std::map<int, std::vector<double>> figures; // column -> values
    for (int run = 0; run <= runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), folder.path(), QStringLiteral("agent1"),
                     QString::fromStdString(rig.server().password("agent1"))});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed (exit %d)\n", run, child.exitCode());
            continue;
        }
        const QList<QByteArray> columns = child.readAllStandardOutput().trimmed().split(' ');
        if (columns.size() != 5)
            continue;
        std::printf("run %d: click handled %s ms, window made in %s ms, authenticated at %s ms, connected at %s ms, "
                    "shown at %s ms%s\n",
                    run, columns[0].constData(), columns[1].constData(), columns[2].constData(), columns[3].constData(),
                    columns[4].constData(), run == 0 ? " (warm-up, not counted)" : "");
        std::fflush(stdout);
        if (run == 0)
            continue;
        for (int i = 0; i < 5; ++i)
            figures[i].push_back(columns[i].toDouble());
    }
    printFigure("click handled (slotLogin returned)", figures[0]);
    printFigure("main window and pages made", figures[1]);
    printFigure("SASL success (connection thread)", figures[2]);
    printFigure("signalConnected in the GUI thread", figures[3]);
    printFigure("click to main window shown", figures[4]);
    return 0;
}
