#pragma once
// The entry of a hub test program on the rig: the application object exists once per process and
// its settings file, "./user.ini", and local store are relative to the working directory, so the
// program first moves into a fresh folder, then builds the application object with recording
// parts, then runs the test object. (The programs on the fake connection use the test kit's
// fake hub, FakeHub.h.)

#include "FakeHub.h"
#include "LogIn.h"
#include "RecordingParts.h"
#include "hub/SingleApplication.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace hubtest {

using testkit::app;
using testkit::parts;

template <class TestObject>
int runHubTest(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    auto parts = std::make_unique<RecordingParts>();
    testkit::useParts(parts.get());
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
