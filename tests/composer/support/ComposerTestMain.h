#pragma once
// The entry of a composer test program whose widgets talk to the real application object over
// the hub's fake connection (no XMPP server) and upload to the back-office stand-in: a fresh
// working folder whose "./user.ini" names the fake server's domains and the stand-in's upload
// endpoints, the media parts (tray balloons recorded), English texts unless a test installs
// the Chinese ones (`mediatest::ChineseTexts`). `login()` signs agent1 in; `server()` holds the
// literal XML the workstation sent.

#include "BackOfficeStandIn.h"
#include "FakeConnectionFactory.h"
#include "FakeServer.h"
#include "MediaTestMain.h"
#include "Screenshots.h"
#include "storage/ConfigFile.h"
#include "storage/Settings.h"

#include <QSignalSpy>

namespace composertest {

inline std::shared_ptr<hubtesting::FakeServer> g_server;
inline backoffice::BackOfficeStandIn* g_office = nullptr;

inline hubtesting::FakeServer& server()
{
    return *g_server;
}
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

// Logs agent1 in (once) and waits until the workgroup identity has arrived.
inline bool login()
{
    if (!appInstance()->workgroupJid().isEmpty())
        return true;
    QSignalSpy role(appInstance(), &SingleApplication::signalRoleType);
    QMetaObject::invokeMethod(appInstance(), "slotLogin", Qt::DirectConnection,
                              Q_ARG(QString, QStringLiteral("agent1")), Q_ARG(QString, QStringLiteral("secret")));
    return role.count() > 0 || role.wait(10000);
}

// The stanzas sent from position `from` on that contain `text`.
inline std::vector<std::string> sentSince(std::size_t from, const std::string& text)
{
    std::vector<std::string> matching;
    const std::vector<std::string> all = server().sent();
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i].find(text) != std::string::npos)
            matching.push_back(all[i]);
    return matching;
}

template <class TestObject>
int runComposerTest(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 2;
    backoffice::BackOfficeStandIn office;
    if (!office.start())
        return 2;
    g_office = &office;
    for (const char* path : {kImagePath, kVoicePath, kWeixinPath, kWeixinOpenPath})
        office.setUploadEndpoint(path);
    g_server = std::make_shared<hubtesting::FakeServer>();
    if (g_server->writeUserIni(folder.path().toStdString()).empty())
        return 2;
    int result = 0;
    {
        auto parts = std::make_unique<MediaTestParts>();
        mediatest::g_parts = parts.get();
        SingleApplication application(argc, argv, std::move(parts),
                                      std::make_unique<hubtesting::FakeConnectionFactory>(g_server));
        application.setAttribute(Qt::AA_Use96Dpi, true);
        testsupport::useLanguage(QStringLiteral("en"));
        const bool provisioned = setUserIni(QStringLiteral("uploadimageurl"), officeUrl(kImagePath)) &&
            setUserIni(QStringLiteral("uploadvoiceurl"), officeUrl(kVoicePath)) &&
            setUserIni(QStringLiteral("weixinuploadpicurl"), officeUrl(kWeixinPath)) &&
            setUserIni(QStringLiteral("weixinopenuploadpicurl"), officeUrl(kWeixinOpenPath));
        if (!provisioned)
            return 2;
        TestObject test;
        result = QTest::qExec(&test, argc, argv);
    }
    g_server.reset();
    office.stop();
    return result;
}

} // namespace composertest

#define VELMORA_COMPOSER_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return composertest::runComposerTest<TestObject>(argc, argv);                                                  \
    }
