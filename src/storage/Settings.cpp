#include "storage/Settings.h"

#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"

#include <QStandardPaths>

namespace {

QString readUserSetting(const QString& key)
{
    QString value;
    readConfigValue(userIniPath(), key, value);
    return value;
}

QString readDomain(const char* plainKey)
{
    const QString key = QLatin1String(plainKey);
    return readUserSetting(isIpServerEnabled() ? QStringLiteral("ip") + key : key);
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
    return writeConfigValue(userIniPath(), QLatin1String(ConfigKey::IpServerEnabled),
                            enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

bool isIpServerEnabled()
{
    return readUserSetting(QLatin1String(ConfigKey::IpServerEnabled)).startsWith(QLatin1String("true"));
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

QString glooxDomain()
{
    return readDomain("glooxdomain");
}
QString atGlooxDomain()
{
    return readDomain("atglooxdomain");
}
QString workgroupDomain()
{
    return readDomain("workgroupdomain");
}
QString conferenceDomain()
{
    return readDomain("conferencedomain");
}
QString atConferenceDomain()
{
    return readDomain("atconferencedomain");
}
QString tagDomain()
{
    return readDomain("tagdomain");
}
QString weixinDomain()
{
    return readDomain("weixindomain");
}
QString weixinOpenDomain()
{
    return readDomain("weixinopendomain");
}

QString xmppServer()
{
    const QString server = readUserSetting(QLatin1String(ConfigKey::XmppServer));
    return server.isEmpty() ? glooxDomain() : server;
}

int xmppPort()
{
    bool ok = false;
    const int port = readConfigOption(QLatin1String(ConfigKey::XmppPort)).trimmed().toInt(&ok);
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

QString autoRunRegistryKey()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/autostart/velmora.desktop");
}
