#pragma once
// The entry of a media test program: a fresh working folder ("downloaded_voices" and
// "./emotion.ini" are relative to it), the one application object with the real media parts,
// the embedded resources and, when asked, the Chinese translation.

#include "MediaTestParts.h"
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
    QString folder = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
    if (folder.isEmpty())
        folder = QDir::tempPath();
    folder += QStringLiteral("/composer");
    QDir().mkpath(folder);
    return folder;
}

// The Chinese translations, installed while it lives (the tests run in English otherwise).
class ChineseTexts {
public:
    ChineseTexts()
    {
        if (m_application.load(QStringLiteral(":/qm/velmora_zh")) && m_toolkit.load(QStringLiteral(":/qm/qt_zh_CN"))) {
            QCoreApplication::installTranslator(&m_application);
            QCoreApplication::installTranslator(&m_toolkit);
        }
    }
    ~ChineseTexts()
    {
        QCoreApplication::removeTranslator(&m_application);
        QCoreApplication::removeTranslator(&m_toolkit);
    }
    bool isLoaded() const { return !m_application.isEmpty() && !m_toolkit.isEmpty(); }

private:
    QTranslator m_application;
    QTranslator m_toolkit;
};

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
    for (QTranslator* translator : application.findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(translator);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace mediatest

#define VELMORA_MEDIA_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return mediatest::runMediaTest<TestObject>(argc, argv);                                                        \
    }
