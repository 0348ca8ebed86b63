/*
 * Decides whether a chat message's sender domain fits its thread: the thread's prefix picks which
 * configured domains count, and the sender's must equal one of them.
 */
#include "hub/ChatSenderTrust.h"

#include "storage/SettingsSnapshot.h"

#include <initializer_list>

namespace velmora {

namespace {

    bool isOneOf(const QString& domain, std::initializer_list<const QString*> allowed)
    {
        for (const QString* candidate : allowed)
            if (!candidate->isEmpty() && domain.compare(*candidate, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    bool startsWith(const QString& thread, const char* prefix)
    {
        return thread.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    }

} // namespace

ChatSenderDomains ChatSenderDomains::fromSettings()
{
    const SettingsSnapshot settings = SettingsSnapshot::current(); // one look at the file for all four
    return {settings.domain(DomainKey::Gloox), settings.domain(DomainKey::Workgroup),
            settings.domain(DomainKey::Weixin), settings.domain(DomainKey::WeixinOpen)};
}

bool isTrustedChatSender(const QString& thread, const QString& senderDomain, const ChatSenderDomains& d)
{
    if (senderDomain.isEmpty())
        return false;
    // Prefixes are tried in turn and the first match decides alone: thread "Agent7" from the
    // workgroup domain is refused, as only the XMPP domain counts there.
    if (startsWith(thread, "notice_") || startsWith(thread, "monitor_"))
        return isOneOf(senderDomain, {&d.workgroupDomain});
    if (startsWith(thread, "agent"))
        return isOneOf(senderDomain, {&d.xmppDomain});
    // Any other thread, an empty one included, ends here with the widest choice.
    return isOneOf(senderDomain, {&d.xmppDomain, &d.weixinDomain, &d.weixinOpenDomain, &d.workgroupDomain});
}

} // namespace velmora
