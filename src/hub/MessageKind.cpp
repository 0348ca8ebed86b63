/*
 * Converts message kinds to names and back, and registers both the type and its string conversion
 * with Qt. The reverse lookup and the converter both go through the one switch, so a name is
 * spelled in one place.
 */
#include "hub/MessageKind.h"

namespace velmora {

QString messageKindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Ordinary:
        return QStringLiteral("Ordinary");
    case MessageKind::Join:
        return QStringLiteral("Join");
    case MessageKind::WebJoin:
        return QStringLiteral("WebJoin");
    case MessageKind::Leave:
        return QStringLiteral("Leave");
    case MessageKind::Close:
        return QStringLiteral("Close");
    case MessageKind::AutoClose:
        return QStringLiteral("AutoClose");
    case MessageKind::Rated:
        return QStringLiteral("Rated");
    case MessageKind::AlreadyRated:
        return QStringLiteral("AlreadyRated");
    case MessageKind::Whisper:
        return QStringLiteral("Whisper");
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // about a kind the switch lacks.
    return QString();
}

MessageKind messageKindNamed(const QString& name)
{
    // Ordinary is left out because it is the fallback. A new kind missing from this list would
    // read back as Ordinary.
    for (MessageKind kind : {MessageKind::Join, MessageKind::WebJoin, MessageKind::Leave, MessageKind::Close,
                             MessageKind::AutoClose, MessageKind::Rated, MessageKind::AlreadyRated, MessageKind::Whisper})
        if (messageKindName(kind) == name)
            return kind;
    return MessageKind::Ordinary;
}

void registerMessageKindType()
{
    qRegisterMetaType<MessageKind>("velmora::MessageKind");
    // Qt refuses a second converter for the same pair of types with a warning, so a repeated call
    // skips it.
    if (!QMetaType::hasRegisteredConverterFunction<MessageKind, QString>())
        QMetaType::registerConverter<MessageKind, QString>(&messageKindName);
}

} // namespace velmora
