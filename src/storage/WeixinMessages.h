#pragma once

#include <QString>

// The bodies of messages to WeChat visitors: compact JSON (no whitespace), keys in a
// fixed order, every value a JSON string. Any text may be passed: quotation marks,
// backslashes, line breaks and other control characters are escaped, and all other
// characters (Chinese included) are kept as they are.

// {"touser":openid,"msgtype":"text","text":{"content":text}}
QString buildWeixinTextMessage(const QString& openid, const QString& text);
// {"touser":openid,"msgtype":"image","image":{"media_id":mediaId}}
QString buildWeixinImageMessage(const QString& openid, const QString& mediaId);
// {"touser":openid,"msgtype":"voice","voice":{"media_id":mediaId}}
QString buildWeixinVoiceMessage(const QString& openid, const QString& mediaId);

// `text` as a JSON string literal, quotation marks included. A lone UTF-16 surrogate,
// which no JSON text can carry, becomes U+FFFD.
QString jsonStringLiteral(const QString& text);
