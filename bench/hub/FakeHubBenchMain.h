#pragma once
// The main of a benchmark over the fake connection: the hub logged in (message sounds off),
// the benchmarks named on the command line run, then the log out.
#include "FakeHub.h"
#include "LogIn.h"

#include "BenchmarkOutput.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

inline int runBenchmarksLoggedIn(int& argc, char** argv)
{
    keepBenchmarkOutputInPlace(argc, argv);
    return testkit::runFakeHub(argc, argv, std::make_unique<RecordingParts>(), [&] {
        writeConfigValue(userIniPath(), QLatin1String(ConfigKey::DoPlayMessageVoice), QStringLiteral("0"));
        int result = 0;
        if (!testkit::logIn() || testkit::server().waitForSent("<change-status").empty()) {
            fprintf(stderr, "no login over the fake connection\n");
            result = 1;
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
        }
        testkit::logOut();
        return result;
    });
}
