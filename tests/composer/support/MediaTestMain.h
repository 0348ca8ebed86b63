#pragma once
// The entry of a media test program: a fresh working folder ("downloaded_voices" and
// "./emotion.ini" are relative to it), the one application object with the real media parts,
// the embedded resources and, when asked, the Chinese translation.

#include "MediaTestParts.h"
#include "Screenshots.h"
#include "hub/SingleApplication.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace mediatest {

inline MediaTestParts* g_parts = nullptr;

inline MediaTestParts& parts()
{
    return *g_parts;
}

// Where a test saves its screenshots: build/test-artifacts/composer.
inline QString artifactFolder()
{
    return testsupport::artifactFolder(QStringLiteral("composer"));
}

// The Chinese translations, installed while it lives (the tests run in English otherwise).
using testsupport::ChineseTexts;

template <class TestObject>
int runMediaTest(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    auto parts = std::make_unique<MediaTestParts>();
    g_parts = parts.get();
    SingleApplication application(argc, argv, std::move(parts));
    application.setAttribute(Qt::AA_Use96Dpi, true);
    // The application installs its Chinese translation; the tests read the English texts.
    testsupport::useLanguage(QStringLiteral("en"));
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace mediatest

#define VELMORA_MEDIA_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return mediatest::runMediaTest<TestObject>(argc, argv);                                                        \
    }
