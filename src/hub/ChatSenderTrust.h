#pragma once
// Which senders a chat message is taken from, by its category (the thread): notices and
// monitored messages only from the workgroup service; a colleague's message ("agent...")
// only from the XMPP domain (and then, in the hub, only from a JID of the workgroup roster:
// ColleagueRoster.h); a visitor's message from the XMPP domain (web and app visitors),
// the two WeChat domains or the workgroup service. Domains compare without regard to case;
// an empty configured domain matches nothing.

#include <QString>

namespace velmora {

struct ChatSenderDomains {
    QString xmppDomain;
    QString workgroupDomain;
    QString weixinDomain;
    QString weixinOpenDomain;

    static ChatSenderDomains fromSettings();
};

bool isTrustedChatSender(const QString& thread, const QString& senderDomain, const ChatSenderDomains& domains);

} // namespace velmora
