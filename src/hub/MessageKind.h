#pragma once
// What a chat message is, decided once by the hub from the server's system keyword and the
// message's thread, and carried as a value on the message signals. Widgets decide by the kind;
// the body is only shown (the hub puts its translated text in place of a system message's body,
// so the body of a system message says nothing a widget may rely on).

#include <QMetaType>
#include <QString>

namespace velmora {

enum class MessageKind {
    Ordinary, // words of the visitor (or of a colleague, or a notice)
    Join, // "system_info:visitor_join_chat_session"
    WebJoin, // "system_info:visitor_join_chat_session2": a web visitor with IP address and location
    Leave, // "system_info:visitor_leave_chat_session"
    Close, // "system_info:visitor_close_chat_session": the visitor closed the chat
    AutoClose, // "system_info:auto_close_chat_session": the server closed an idle chat
    Rated, // "system_info:visitor_rated"
    AlreadyRated, // "system_info:visitor_already_rated": a rating request was refused
    Whisper, // a supervisor's message into the agent's chat with a visitor
};

// A visitor arrives: Join or WebJoin.
constexpr bool isJoin(MessageKind kind)
{
    return kind == MessageKind::Join || kind == MessageKind::WebJoin;
}

// The visitor's chat has ended: Leave, Close or AutoClose.
constexpr bool endsChat(MessageKind kind)
{
    return kind == MessageKind::Leave || kind == MessageKind::Close || kind == MessageKind::AutoClose;
}

// The name of the kind ("Ordinary", "Join", ...): how a kind reads in logs and in tests.
QString messageKindName(MessageKind kind);

// The kind of that name; Ordinary for any other name.
MessageKind messageKindNamed(const QString& name);

// Registers the type for queued signals and its conversion to its name (QVariant::toString).
// The application object calls it once.
void registerMessageKindType();

} // namespace velmora

Q_DECLARE_METATYPE(velmora::MessageKind)
