/*
 * Sends chat messages under fixed thread names and keeps that thread stable while replies come in.
 * Both full sends follow one path: mark the session as having sent, store the thread, build the
 * stanza, let the filters decorate it and pass it to deliver(), which decides how the recipient is
 * spelled. The sent mark links the two directions, since handleMessage() reads it to decide
 * whether the library's change of thread is undone.
 */
#include "workgroup/core/MessageSession.h"

#include "workgroup/core/MessageMetadata.h"
#include "workgroup/core/XmlText.h"

#include <gloox/clientbase.h>
#include <gloox/message.h>
#include <gloox/tag.h>

#include <algorithm>

namespace velmora {

MessageSession::MessageSession(gloox::ClientBase* parent, const gloox::JID& jid, bool wantUpgrade, int types,
                               bool honorTID)
    : gloox::MessageSession(parent, jid, wantUpgrade, types, honorTID)
{
}

void MessageSession::send(const std::string& message)
{
    // The explicit empty subject selects the overload below; with the message alone this method
    // would call itself without end.
    send(message, std::string());
}

void MessageSession::send(const std::string& message, const std::string& subject,
                          const gloox::StanzaExtensionList& extensions)
{
    m_sent = true;
    // The stored thread is what handleMessage() saves and puts back, so it is kept equal to the
    // one written into the stanza.
    setThreadID(kThreadAgent);
    gloox::Message m(gloox::Message::Chat, m_target.full(), xmlText(message), xmlText(subject), kThreadAgent);
    m.setID(m_parent->getID());
    decorate(m);
    for (const gloox::StanzaExtension* extension : extensions)
        m.addExtension(extension);
    deliver(m);
}

// Unlike send(), this takes the stanza id from the caller and adds the metadata children before
// the filters run, so a filter sees them already attached.
void MessageSession::sendExtended(const std::string& body, const std::string& subject, const std::string& id,
                                  const std::string& msgid, const std::string& type, const std::string& userjid,
                                  const std::string& timestamp)
{
    m_sent = true;
    setThreadID(kThreadAgent2);
    gloox::Message m(gloox::Message::Chat, m_target.full(), xmlText(body), xmlText(subject), kThreadAgent2);
    m.setID(id);
    // The message takes ownership of each extension allocated here and deletes it when it goes out
    // of scope.
    m.addExtension(new gloox::Msgid(msgid));
    m.addExtension(new gloox::Msgtype(type));
    m.addExtension(new gloox::Msguserjid(userjid));
    m.addExtension(new gloox::Msgversion(kMetadataVersion));
    m.addExtension(new gloox::Msgtimestamp(timestamp));
    decorate(m);
    deliver(m);
}

void MessageSession::setAddressee(const std::string& addressee)
{
    m_addressee = addressee;
}

namespace {
    // Folds only the ASCII letters A to Z, independent of the locale; other bytes, such as those
    // of UTF-8 sequences, stay as they are.
    std::string lowered(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        return text;
    }
} // namespace

void MessageSession::deliver(const gloox::Message& message)
{
    const std::string peer = m_target.full();
    // The direct path is taken only when the two differ in letter case alone. With peer "ab",
    // addressee "aB" goes on below, while "ab", "xy" and an empty one use the library's send. The
    // resource is part of the comparison.
    if (m_addressee.empty() || m_addressee == peer || lowered(m_addressee) != lowered(peer)) {
        gloox::MessageSession::send(message);
        return;
    }
    gloox::Tag* tag = message.tag();
    // Replaces the recipient already in the tag, which the library wrote in its folded form.
    tag->addAttribute("to", m_addressee);
    m_parent->send(tag); // the client owns and deletes the tag
}

void MessageSession::handleMessage(gloox::Message& message)
{
    const std::string thread = threadID();
    // A message without body (a chat state, say) still passes the filters but reaches
    // no message handler.
    gloox::MessageHandler* handler = m_messageHandler;
    const bool withoutBody = message.body().empty();
    if (withoutBody)
        m_messageHandler = nullptr;
    gloox::MessageSession::handleMessage(message);
    // Restores the handler only if the slot is still empty, so one registered by a filter during
    // the call is not overwritten.
    if (withoutBody && !m_messageHandler)
        m_messageHandler = handler;
    if (m_sent)
        setThreadID(thread);
}

} // namespace velmora
