/*
 * Keeps the option keys and their default texts in one table and reads options through it.
 * readConfigOption() takes the default from the table, then lets the user's ini file replace it.
 */
#include "storage/ConfigOptions.h"

#include "storage/ConfigFile.h"

const QVector<ConfigOption>& configOptions()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the program ends.
    static const QVector<ConfigOption> options = {
        {ConfigKey::LoginStatus, "online"},
        {ConfigKey::AutoAnswer, "0"},
        {ConfigKey::AutoAnswerSelfDefineText, ""},
        {ConfigKey::WelcomeMessage, ""},
        {ConfigKey::DoSendWelcomeMessageOnlyOnce, "0"},
        {ConfigKey::DoPlayMessageVoice, "1"},
        {ConfigKey::DoShowNotificationWindow, "1"},
        {ConfigKey::DoShowEvaluateDialog, "1"},
        {ConfigKey::DoAutoAnswer, "1"},
        {ConfigKey::AutoAnswerMessage, ""},
        {ConfigKey::AutoAnswerTimeinterval, "10"},
        {ConfigKey::AutoAnswerMessageCount, "3"},
        {ConfigKey::EnterToSend, "1"},
        {ConfigKey::SendRate, "1"},
        {ConfigKey::AutoAcceptCount, "0"},
        {ConfigKey::VoicePlayer, "decode"},
        {ConfigKey::RecentLoginAccount, ""},
        {ConfigKey::AutoRun, "0"},
        {ConfigKey::TransferAgentName, ""},
        {ConfigKey::InActiveChatSessionCheckTimerInterval, "0"},
        {ConfigKey::IpServerEnabled, ""},
        {ConfigKey::IsDebug, ""},
        {ConfigKey::XmppServer, ""},
        {ConfigKey::XmppPort, "5222"},
        {ConfigKey::CaFile, ""},
    };
    return options;
}

QString configOptionDefault(const QString& key)
{
    for (const ConfigOption& option : configOptions()) {
        // The match is exact, letter case included: "voiceplayer" finds "decode", "voicePlayer"
        // finds nothing.
        if (key == QLatin1String(option.key))
            return QString::fromUtf8(option.defaultValue);
    }
    return QString();
}

QString readConfigOption(const QString& key)
{
    QString value = configOptionDefault(key);
    // The value goes in holding the default and keeps it when the key is absent: "xmppport" then
    // stays "5222".
    readConfigValue(userIniPath(), key, value);
    return value;
}
