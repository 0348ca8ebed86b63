#pragma once

#include <QString>

// Typed getters over "./user.ini", group "config". Every getter reads the settings as they
// are at the moment of the call (from the parsed file, see ConfigFile.h), so a change made
// elsewhere applies at once. Code that reads several at once takes a `SettingsSnapshot`.
// Values are returned exactly as stored (no trimming); an absent key reads as the
// empty text unless a default is named below.

// Debugging aids are on when "isdebug" starts with "true" (case-sensitive).
bool isDebug();
// "loginStatus", default "online".
QString storedLoginStatus();
// Writes "ipserverenabled" as "true" or "false"; false when the write failed.
bool setIpServerEnabled(bool enabled);
// True when "ipserverenabled" starts with "true" (case-sensitive).
bool isIpServerEnabled();

// Web addresses (provisioned, read only).
QString uploadImageUrl();
QString uploadVoiceUrl();
QString uploadAvatarUrl();
QString uploadFileUrl();
QString uploadKnowledgeFileUrl();
QString downloadKnowledgeUrl();
QString weixinPictureStartUrl();
QString weixinUploadPicUrl();
QString weixinOpenUploadPicUrl();
QString emotionFaceImageUrl();
QString newsWindowUrl();
QString newVersionQueryUrl();
QString voiceDecoderDownloadUrl();
QString quickTimePlayerDownloadUrl();
// "quicktimeplayamrurl": the platform's voice player page (the clip's address goes after "?amrurl=").
QString quickTimePlayPageUrl();
QString newVersionDownloadUrl();
QString tutorialUrl();
QString startChatUrl();
QString adminBaseUrl();
QString adminBaseDataUrl();
QString firstLoginCheckUrl();
QString weixinInfoUrl();
// Our own additions: the address prefix of the platform's media storage ("mediastorageurl"; a
// message body that begins with it and ends with ".amr" is a stored voice clip), and the
// agents' training site that the chat window's banner opens ("trainingsiteurl").
QString mediaStorageUrl();
QString trainingSiteUrl();
// Our own addition: further hosts that serve the pictures of messages ("picturehosts"), for a
// platform that keeps visitors' pictures elsewhere than at its picture addresses above. A
// comma-separated list of host names, each optionally with ":port"; empty by default.
QString pictureHosts();

// Server domains: each reads the key prefixed with "ip" while `isIpServerEnabled()`.
QString glooxDomain();
QString atGlooxDomain();
QString workgroupDomain();
QString conferenceDomain();
QString atConferenceDomain();
QString tagDomain();
QString weixinDomain();
QString weixinOpenDomain();

// Connection settings. `xmppServer` is the host to connect to: "xmppserver", or the
// XMPP domain (`glooxDomain`) when that is empty. `xmppPort` is "xmppport", or 5222
// when absent or not a port number (1 to 65535). `caFile` is "cafile": a PEM file of
// CA certificates to verify the server against; empty means the system trust store.
QString xmppServer();
int xmppPort();
QString caFile();

// Fixed constants.
QString xmppResource(); // "pc"
QString buildVersion(); // "BuildVersion:20161011"
// Where the auto-run switch puts the program's autostart entry: the XDG autostart
// file "velmora.desktop" in the user's configuration folder.
QString autoRunRegistryKey();

// The automatic answer's limits, as its settings page shows and writes them: the stored
// text, blanks around it ignored, read as a decimal number (0 when it is not one) and
// limited to the range; an absent or blank value reads as the default.
// "autoAnswerTimeinterval": seconds, 1 to 100, default 10.
int autoAnswerTimeInterval();
// "autoAnswerMessageCount": answers per visitor, 0 to 100, default 3.
int autoAnswerMessageCount();
// That rule for one stored text.
int boundedConfigNumber(const QString& text, int blankValue, int minimum, int maximum);
