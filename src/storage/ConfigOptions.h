#pragma once

#include <QString>
#include <QVector>

// The agent's options kept in "./user.ini", group "config": their keys and the value
// that the reading side relies on when a key is absent.
//
// Read an option with its table default through `readConfigOption`, or pass the
// default yourself to `readConfigValue`; write it with `writeConfigValue(userIniPath(), ...)`.
namespace ConfigKey {
inline const char LoginStatus[] = "loginStatus";
inline const char AutoAnswer[] = "autoAnswer";
inline const char AutoAnswerSelfDefineText[] = "autoAnswerSelfDefineText";
inline const char WelcomeMessage[] = "welcomeMessage";
inline const char DoSendWelcomeMessageOnlyOnce[] = "doSendWelcomeMessageOnlyOnce";
inline const char DoPlayMessageVoice[] = "doPlayMessageVoice";
inline const char DoShowNotificationWindow[] = "doShowNotificationWindow";
inline const char DoShowEvaluateDialog[] = "doShowEvaluateDialog";
inline const char DoAutoAnswer[] = "doAutoAnswer";
inline const char AutoAnswerMessage[] = "autoAnswerMessage";
inline const char AutoAnswerTimeinterval[] = "autoAnswerTimeinterval";
inline const char AutoAnswerMessageCount[] = "autoAnswerMessageCount";
inline const char EnterToSend[] = "enterToSend";
inline const char SendRate[] = "sendRate";
inline const char AutoAcceptCount[] = "autoAcceptCount";
inline const char VoicePlayer[] = "voiceplayer";
inline const char RecentLoginAccount[] = "recentLoginAccount";
inline const char AutoRun[] = "autoRun";
inline const char TransferAgentName[] = "transferAgentName";
inline const char InActiveChatSessionCheckTimerInterval[] = "inActiveChatSessionCheckTimerInterval";
inline const char IpServerEnabled[] = "ipserverenabled";
inline const char IsDebug[] = "isdebug";
// Connection settings of our own: the host and port to connect to and a CA file
// that the server certificate is verified against.
inline const char XmppServer[] = "xmppserver";
inline const char XmppPort[] = "xmppport";
inline const char CaFile[] = "cafile";
} // namespace ConfigKey

// The values of "autoAnswer".
namespace AutoAnswerCode {
inline const char OutForEat[] = "1";
inline const char FarAwayFromComputer[] = "2";
inline const char BackSoon[] = "3";
inline const char OnThePhone[] = "4";
inline const char NoAutoAnswer[] = "5";
inline const char SelfDefine[] = "6";
} // namespace AutoAnswerCode

struct ConfigOption {
    const char* key;
    const char* defaultValue;
};

// Every option key with its default, in the order above.
const QVector<ConfigOption>& configOptions();

// The default of an option key; the empty text for a key that is not an option.
QString configOptionDefault(const QString& key);

// Reads an option from "./user.ini", with its table default when absent.
QString readConfigOption(const QString& key);
