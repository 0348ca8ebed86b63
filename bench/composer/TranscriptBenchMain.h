#pragma once
// The process around a transcript benchmark: the offscreen platform unless one is set, the hub on
// the fake connection with message sounds off, the back office stand-in when the benchmark serves
// pages from it, the login, the benchmarks, and the logout.

#include "BackOfficeStandIn.h"
#include "BenchmarkOutput.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace transcriptbench {

// The back office stand-in of a benchmark that serves pages; null in one that serves none.
inline backoffice::BackOfficeStandIn* g_office = nullptr;

inline QString officeUrl(const QString& path)
{
    return QString::fromStdString(g_office->baseUrl()) + path;
}

// The event loop runs for `ms`, as the program's would.
inline void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Setting {
    bool office = false; // start the back office stand-in (g_office) before the login
    std::function<void()> beforeLogin; // pages and settings, the stand-in running
    std::function<void()> warmUp; // after the login, before the figures: what loads the web engine
};

inline int run(int argc, char** argv, const Setting& setting)
{
    keepBenchmarkOutputInPlace(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return testkit::runFakeHub(argc, argv, std::make_unique<RecordingParts>(), [&] {
        writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
        std::unique_ptr<backoffice::BackOfficeStandIn> office;
        if (setting.office) {
            office = std::make_unique<backoffice::BackOfficeStandIn>();
            if (!office->start())
                return 1;
            g_office = office.get();
        }
        if (setting.beforeLogin)
            setting.beforeLogin();
        if (!testkit::logIn()) {
            fprintf(stderr, "no login over the fake connection\n");
            return 1;
        }
        if (setting.warmUp)
            setting.warmUp();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        testkit::logOut();
        if (office)
            office->stop();
        g_office = nullptr;
        return 0;
    });
}

} // namespace transcriptbench
