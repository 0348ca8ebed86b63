/*
 * Builds the JSON body of a text, image or voice message by joining fixed pieces around escaped
 * values. The three public builders differ only in the type and field names they hand to one
 * shared builder, which puts the recipient, the type and the value through jsonStringLiteral. No
 * state is kept between calls.
 */
#include "storage/WeixinMessages.h"

namespace {

QString escapedCharacter(ushort code)
{
    switch (code) {
    case '"':
        return QStringLiteral("\\\"");
    case '\\':
        return QStringLiteral("\\\\");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    case '\b':
        return QStringLiteral("\\b");
    case '\f':
        return QStringLiteral("\\f");
    default:
        return QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
    }
}

// The type serves both as the msgtype value and as the key of the nested object. As a key it goes
// in unescaped, like the field, so both must be plain names without quotation marks or
// backslashes.
QString buildWeixinMessage(const QString& openid, const char* type, const char* field, const QString& value)
{
    const QString typeName = QLatin1String(type);
    return QStringLiteral("{\"touser\":") + jsonStringLiteral(openid) + QStringLiteral(",\"msgtype\":") +
        jsonStringLiteral(typeName) + QStringLiteral(",\"") + typeName + QStringLiteral("\":{\"") +
        QLatin1String(field) + QStringLiteral("\":") + jsonStringLiteral(value) + QStringLiteral("}}");
}

} // namespace

QString jsonStringLiteral(const QString& text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort code = c.unicode();
        if (code < 0x20 || code == '"' || code == '\\') {
            result += escapedCharacter(code);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Both halves are copied here and the index moves past the second; otherwise the next
            // round would take it for a lone surrogate.
            result += c;
            result += text.at(++i);
        } else if (c.isSurrogate()) {
            result += QChar(QChar::ReplacementCharacter);
        } else {
            result += c;
        }
    }
    result += QLatin1Char('"');
    return result;
}

QString buildWeixinTextMessage(const QString& openid, const QString& text)
{
    return buildWeixinMessage(openid, "text", "content", text);
}

QString buildWeixinImageMessage(const QString& openid, const QString& mediaId)
{
    return buildWeixinMessage(openid, "image", "media_id", mediaId);
}

QString buildWeixinVoiceMessage(const QString& openid, const QString& mediaId)
{
    return buildWeixinMessage(openid, "voice", "media_id", mediaId);
}
