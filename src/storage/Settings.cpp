/*
 * Gives the program's settings as typed values, most of them by looking up one fixed key. Those
 * lookups go through readUserSetting or readDomain, which take a new SettingsSnapshot per call and
 * keep nothing here, so two calls in a row may see different states of the file. The login status
 * and the port are read through readConfigOption instead, and setIpServerEnabled is the one
 * function that writes. Numbers are checked on the way out: xmppPort falls back to a default,
 * while boundedConfigNumber limits to a range.
 */
#include "storage/Settings.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/SettingsSnapshot.h"

#include <QStandardPaths>

#include <algorithm>

namespace {

QString readUserSetting(const QString& key)
{
    return SettingsSnapshot::current().value(key);
}

// Takes the plain key; the snapshot adds the "ip" prefix itself, judging the switch and the value
// from one state of the file.
QString readDomain(const char* plainKey)
{
    return SettingsSnapshot::current().domain(plainKey);
}

const int kDefaultXmppPort = 5222;

} // namespace

bool isDebug()
{
    return readUserSetting(QLatin1String(ConfigKey::IsDebug)).startsWith(QLatin1String("true"));
}

QString storedLoginStatus()
{
    return readConfigOption(QLatin1String(ConfigKey::LoginStatus));
}

bool setIpServerEnabled(bool enabled)
{
    // Stored as the word isIpServerEnabled tests for. The domain getters consult the switch on
    // each call, so this one write moves all of them to the other set of keys.
    return writeConfigValue(userIniPath(), QLatin1String(ConfigKey::IpServerEnabled),
                            enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

bool isIpServerEnabled()
{
    return SettingsSnapshot::current().isIpServerEnabled();
}

QString uploadImageUrl()
{
    return readUserSetting(QStringLiteral("uploadimageurl"));
}
QString uploadVoiceUrl()
{
    return readUserSetting(QStringLiteral("uploadvoiceurl"));
}
QString uploadAvatarUrl()
{
    return readUserSetting(QStringLiteral("uploadavatarurl"));
}
QString uploadFileUrl()
{
    return readUserSetting(QStringLiteral("uploadfileurl"));
}
QString uploadKnowledgeFileUrl()
{
    return readUserSetting(QStringLiteral("uploadknowledgefileurl"));
}
QString downloadKnowledgeUrl()
{
    return readUserSetting(QStringLiteral("downloadknowledgeurl"));
}
QString weixinPictureStartUrl()
{
    return readUserSetting(QStringLiteral("getweixinpictstarturl"));
}
QString weixinUploadPicUrl()
{
    return readUserSetting(QStringLiteral("weixinuploadpicurl"));
}
QString weixinOpenUploadPicUrl()
{
    return readUserSetting(QStringLiteral("weixinopenuploadpicurl"));
}
QString emotionFaceImageUrl()
{
    return readUserSetting(QStringLiteral("emotionfaceimageurl"));
}
QString newsWindowUrl()
{
    return readUserSetting(QStringLiteral("pcnewswindowurl"));
}
QString newVersionQueryUrl()
{
    return readUserSetting(QStringLiteral("pcquerynewversionapiurl"));
}
QString voiceDecoderDownloadUrl()
{
    return readUserSetting(QStringLiteral("downloadvoicedecodeurl"));
}
QString quickTimePlayerDownloadUrl()
{
    return readUserSetting(QStringLiteral("downloadquicktimeplayerurl"));
}
QString quickTimePlayPageUrl()
{
    return readUserSetting(QStringLiteral("quicktimeplayamrurl"));
}
QString newVersionDownloadUrl()
{
    return readUserSetting(QStringLiteral("downloadnewversionpcurl"));
}
QString tutorialUrl()
{
    return readUserSetting(QStringLiteral("pctutarialurl"));
}
QString startChatUrl()
{
    return readUserSetting(QStringLiteral("pcstartchaturl"));
}
QString adminBaseUrl()
{
    return readUserSetting(QStringLiteral("adminpcbaseeurl"));
}
QString adminBaseDataUrl()
{
    return readUserSetting(QStringLiteral("adminpcbasedataurl"));
}
QString firstLoginCheckUrl()
{
    return readUserSetting(QStringLiteral("checkforfirstloginurl"));
}
QString weixinInfoUrl()
{
    return readUserSetting(QStringLiteral("weixininfourl"));
}
QString mediaStorageUrl()
{
    return readUserSetting(QStringLiteral("mediastorageurl"));
}
QString trainingSiteUrl()
{
    return readUserSetting(QStringLiteral("trainingsiteurl"));
}
// The list is handed out as one text; splitting it at the commas is up to the caller.
QString pictureHosts()
{
    return readUserSetting(QStringLiteral("picturehosts"));
}

QString glooxDomain()
{
    return readDomain(DomainKey::Gloox);
}
// Read from a key of its own, not built from glooxDomain, so changing one of the two in the file
// leaves the other as it was.
QString atGlooxDomain()
{
    return readDomain(DomainKey::AtGloox);
}
QString workgroupDomain()
{
    return readDomain(DomainKey::Workgroup);
}
QString conferenceDomain()
{
    return readDomain(DomainKey::Conference);
}
QString atConferenceDomain()
{
    return readDomain(DomainKey::AtConference);
}
QString tagDomain()
{
    return readDomain(DomainKey::Tag);
}
QString weixinDomain()
{
    return readDomain(DomainKey::Weixin);
}
QString weixinOpenDomain()
{
    return readDomain(DomainKey::WeixinOpen);
}

QString xmppServer()
{
    const QString server = readUserSetting(QLatin1String(ConfigKey::XmppServer));
    // The fallback follows the ip switch as well: with it on and no "xmppserver" stored, the host
    // is the value of "ipglooxdomain".
    return server.isEmpty() ? glooxDomain() : server;
}

int xmppPort()
{
    bool ok = false;
    const int port = readConfigOption(QLatin1String(ConfigKey::XmppPort)).trimmed().toInt(&ok);
    // Text that is no number fails on ok, while "70000" parses but fails the range test; both give
    // 5222.
    return ok && port > 0 && port <= 65535 ? port : kDefaultXmppPort;
}

QString caFile()
{
    return readUserSetting(QLatin1String(ConfigKey::CaFile));
}

QString xmppResource()
{
    return QStringLiteral("pc");
}

QString buildVersion()
{
    return QStringLiteral("BuildVersion:20161011");
}

// The result is a file path, not a registry key. It is only put together here; the file is neither
// created nor checked.
QString autoRunRegistryKey()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/autostart/velmora.desktop");
}

// Needs minimum <= maximum, as qBound does. blankValue is returned without being limited, so
// callers must pass one that already lies in the range.
int boundedConfigNumber(const QString& text, int blankValue, int minimum, int maximum)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return blankValue;
    bool ok = false;
    int value = trimmed.toInt(&ok, 10);
    if (!ok) {
        // Digits too many for an int still name a number beyond either end of the range.
        const QStringView digits = QStringView(trimmed).mid(
            trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')) ? 1 : 0);
        // Tells an overflow from text that is no number: "99999999999" is all digits, whereas
        // "12x" and a lone "-" are not.
        const bool integral = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // An overflow goes to the end its sign points to, so "-99999999999" becomes minimum.
        // Anything else becomes 0, which the bound below may still raise.
        value = !integral ? 0 : trimmed.startsWith(QLatin1Char('-')) ? minimum : maximum;
    }
    return qBound(minimum, value, maximum);
}

int autoAnswerTimeInterval()
{
    // With a minimum of 1, a stored "0" or "abc" reads as 1 and "250" as 100; only a blank value
    // gives 10.
    return boundedConfigNumber(readUserSetting(QLatin1String(ConfigKey::AutoAnswerTimeinterval)), 10, 1, 100);
}

int autoAnswerMessageCount()
{
    // Here 0 is within the range, so "0" and "abc" both read as 0, unlike a blank value, which
    // gives 3.
    return boundedConfigNumber(readUserSetting(QLatin1String(ConfigKey::AutoAnswerMessageCount)), 3, 0, 100);
}
