/*
 * Sorts messages into categories by the start of their thread text, and maps categories back to
 * that text. Both directions read the same table, so a new category needs one entry there.
 */
#include "workgroup/core/MessageCategory.h"

#include <cstring>

namespace velmora {
namespace {

    struct Entry {
        MessageCategory category;
        const char* prefix;
    };

    // In the order of recognition.
    const Entry kEntries[] = {
        {MessageCategory::Agent, "agent"},
        {MessageCategory::MonitorToVisitor, "monitor_to_visitor"},
        {MessageCategory::MonitorToAgent, "monitor_to_agent"},
        {MessageCategory::MonitorSendMessage, "monitor_sendmessage"},
        {MessageCategory::NoticeUrgent, "notice_0"},
        {MessageCategory::NoticeCommon, "notice_1"},
    };

    // Covers ASCII letters only and does not depend on the locale.
    char lower(char c)
    {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }

    bool startsWithIgnoringCase(const std::string& text, const char* prefix)
    {
        const std::size_t length = std::strlen(prefix);
        if (text.size() < length)
            return false;
        for (std::size_t i = 0; i < length; ++i) {
            // Only the text is lowered, so table prefixes must be written in lower case.
            if (lower(text[i]) != prefix[i])
                return false;
        }
        return true;
    }

} // namespace

MessageCategory messageCategory(const std::string& thread)
{
    // The first match wins: "Notice_1-42" gives NoticeCommon. A new prefix that extends an
    // existing one must come before it.
    for (const Entry& entry : kEntries) {
        if (startsWithIgnoringCase(thread, entry.prefix))
            return entry.category;
    }
    return MessageCategory::Visitor;
}

const char* messageCategoryThread(MessageCategory category)
{
    for (const Entry& entry : kEntries) {
        if (entry.category == category)
            return entry.prefix;
    }
    // Reached for a category without an entry, such as Visitor.
    return "";
}

bool isNotice(MessageCategory category)
{
    return category == MessageCategory::NoticeUrgent || category == MessageCategory::NoticeCommon;
}

bool needsAcknowledgement(const std::string& stanzaId, const std::string& thread)
{
    // With a stanza id present, "agent" gives true and "notice_0" false.
    return !stanzaId.empty() && !isNotice(messageCategory(thread));
}

} // namespace velmora
