#pragma once
// The entry of a composer test program whose widgets talk to the real application object on the
// test kit's fake hub (no XMPP server) and upload to the back-office stand-in: the kit's fresh
// working folder, whose "./user.ini" names the fake server's domains and, here, the stand-in's
// upload endpoints, the media parts (tray balloons recorded), English texts unless a test
// installs the Chinese ones (`mediatest::ChineseTexts`). `testkit::logIn()` signs agent1 in;
// `testkit::server()` holds the literal XML the workstation sent.

#include "BackOfficeStandIn.h"
#include "FakeHub.h"
#include "LogIn.h"
#include "MediaTestMain.h"
#include "Screenshots.h"
#include "storage/ConfigFile.h"
#include "storage/Settings.h"

#include <QSignalSpy>

namespace composertest {

using testkit::server;
inline backoffice::BackOfficeStandIn* g_office = nullptr;

inline backoffice::BackOfficeStandIn& office()
{
    return *g_office;
}

// The upload endpoints of "./user.ini", on the stand-in.
inline constexpr const char* kImagePath = "/upload/image";
inline constexpr const char* kVoicePath = "/upload/voice";
inline constexpr const char* kWeixinPath = "/upload/weixin";
inline constexpr const char* kWeixinOpenPath = "/upload/weixinopen";

inline QString officeUrl(const char* path)
{
    return QString::fromStdString(office().baseUrl()) + QLatin1String(path);
}

// Sets one key of "./user.ini".
inline bool setUserIni(const QString& key, const QString& value)
{
    return writeConfigValue(userIniPath(), key, value);
}

template <class TestObject>
int runComposerTest(int argc, char** argv)
{
    backoffice::BackOfficeStandIn office;
    if (!office.start())
        return 2;
    g_office = &office;
    for (const char* path : {kImagePath, kVoicePath, kWeixinPath, kWeixinOpenPath})
        office.setUploadEndpoint(path);
    auto parts = std::make_unique<MediaTestParts>();
    mediatest::g_parts = parts.get();
    const int result = testkit::runFakeHubTest<TestObject>(argc, argv, std::move(parts), [] {
        testsupport::useLanguage(QStringLiteral("en"));
        return setUserIni(QStringLiteral("uploadimageurl"), officeUrl(kImagePath)) &&
            setUserIni(QStringLiteral("uploadvoiceurl"), officeUrl(kVoicePath)) &&
            setUserIni(QStringLiteral("weixinuploadpicurl"), officeUrl(kWeixinPath)) &&
            setUserIni(QStringLiteral("weixinopenuploadpicurl"), officeUrl(kWeixinOpenPath));
    });
    office.stop();
    return result;
}

} // namespace composertest

#define VELMORA_COMPOSER_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return composertest::runComposerTest<TestObject>(argc, argv);                                                  \
    }
