/*
 * Builds the XML stanza for an outgoing chat message, in a plain or an extended form, and hands
 * the new tag to the caller, who owns it.
 */
#include "hub/OutgoingChatMessage.h"

#include "workgroup/core/MessageMetadata.h"
#include "workgroup/core/MessageSession.h"
#include "workgroup/core/XmlText.h"

#include <gloox/message.h>
#include <gloox/tag.h>

gloox::Tag* OutgoingChatMessage::toTag(const std::string& freshId) const
{
    const char* thread = extended ? wg::MessageSession::kThreadAgent2 : wg::MessageSession::kThreadAgent;
    gloox::Message message(gloox::Message::Chat, gloox::JID(), wg::xmlText(body), wg::xmlText(subject), thread);
    message.setID(extended ? sessionId : freshId);
    if (extended) {
        // The message owns its extensions and deletes them when it goes out of scope, after the
        // tag has been built.
        message.addExtension(new gloox::Msgid(messageId));
        message.addExtension(new gloox::Msgtype(type));
        message.addExtension(new gloox::Msguserjid(userJid));
        message.addExtension(new gloox::Msgversion(wg::MessageSession::kMetadataVersion));
        message.addExtension(new gloox::Msgtimestamp(timestamp));
    }
    gloox::Tag* tag = message.tag();
    // The JID above stays empty because the addressee is written here as raw text.
    tag->addAttribute("to", wg::xmlText(to));
    return tag;
}
