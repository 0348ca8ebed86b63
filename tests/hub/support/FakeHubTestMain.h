#pragma once
// The entry of a hub test program that runs against the fake connection (no server at all):
// like HubTestMain.h, in a fresh working folder with recording parts, and the application's
// logins go to one FakeServer (`hubtest::server()`), whose settings are written to "./user.ini".

#include "FakeConnectionFactory.h"
#include "FakeServer.h"
#include "HubTestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace hubtest {

inline std::shared_ptr<hubtesting::FakeServer> g_server;

inline hubtesting::FakeServer& server()
{
    return *g_server;
}

// With the given parts: the shell's tests pass the shell's own.
template <class TestObject>
int runFakeHubTestWith(int argc, char** argv, std::unique_ptr<ApplicationParts> parts)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    g_server = std::make_shared<hubtesting::FakeServer>();
    if (g_server->writeUserIni(folder.path().toStdString()).empty())
        return 2;
    int result = 0;
    {
        SingleApplication application(argc, argv, std::move(parts),
                                      std::make_unique<hubtesting::FakeConnectionFactory>(g_server));
        application.setAttribute(Qt::AA_Use96Dpi, true);
        TestObject test;
        result = QTest::qExec(&test, argc, argv);
    }
    g_server.reset();
    return result;
}

template <class TestObject>
int runFakeHubTest(int argc, char** argv)
{
    auto parts = std::make_unique<RecordingParts>();
    g_parts = parts.get();
    return runFakeHubTestWith<TestObject>(argc, argv, std::move(parts));
}

} // namespace hubtest

#define VELMORA_FAKE_HUB_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return hubtest::runFakeHubTest<TestObject>(argc, argv);                                                        \
    }
