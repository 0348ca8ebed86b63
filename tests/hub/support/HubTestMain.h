#pragma once
// The entry of a hub test program: the application object exists once per process and its
// settings file, "./user.ini", and local store are relative to the working directory, so the
// program first moves into a fresh folder, then builds the application object with recording
// parts, then runs the test object.

#include "RecordingParts.h"
#include "hub/SingleApplication.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace hubtest {

inline RecordingParts* g_parts = nullptr;

inline SingleApplication& app()
{
    return *appInstance();
}

inline RecordingParts& parts()
{
    return *g_parts;
}

template <class TestObject>
int runHubTest(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    auto parts = std::make_unique<RecordingParts>();
    g_parts = parts.get();
    SingleApplication application(argc, argv, std::move(parts));
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace hubtest

#define VELMORA_HUB_TEST_MAIN(TestObject)                                                                              \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return hubtest::runHubTest<TestObject>(argc, argv);                                                            \
    }
