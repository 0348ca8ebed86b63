#pragma once
// A chat message as the hub reads it, handed from the connection thread to the GUI thread.

#include <QMetaType>
#include <QString>

namespace velmora {

struct IncomingChatMessage {
    QString fullJid; // the sender with resource (a visitor's resource tells the kind of client)
    QString sessionId; // the stanza id: the workgroup's chat session id
    QString nickname; // the subject
    QString thread; // the MessageCategory
    QString body;
};

} // namespace velmora
