/*
 * Holds the table of system message prefixes and searches it from either side: a body leads to its
 * keyword, a keyword to its entry. Both lookups walk the same vector from the front, so for bodies
 * the row order decides which prefix wins.
 */
#include "workgroup/core/SystemInfoKeyword.h"

#include <QtGlobal>

namespace velmora {

const std::vector<SystemInfoKeywordEntry>& systemInfoKeywords()
{
    // Built on the first call and never changed, so entry pointers handed out stay valid.
    // QT_TRANSLATE_NOOP only marks a text for extraction; the caller still has to translate it.
    static const std::vector<SystemInfoKeywordEntry> entries = {
        {SystemInfoKeyword::VisitorJoinChatSession2, "system_info:visitor_join_chat_session2",
         QT_TRANSLATE_NOOP("SingleApplication", "system:visitor come"), true},
        {SystemInfoKeyword::VisitorJoinChatSession, "system_info:visitor_join_chat_session",
         QT_TRANSLATE_NOOP("SingleApplication", "system:visitor come"), true},
        {SystemInfoKeyword::VisitorLeaveChatSession, "system_info:visitor_leave_chat_session",
         QT_TRANSLATE_NOOP("SingleApplication", "system:visitor leave"), true},
        {SystemInfoKeyword::VisitorCloseChatSession, "system_info:visitor_close_chat_session",
         QT_TRANSLATE_NOOP("SingleApplication", "system:visitor close chat session"), true},
        {SystemInfoKeyword::AutoCloseChatSession, "system_info:auto_close_chat_session",
         QT_TRANSLATE_NOOP("SingleApplication", "system:auto close chat session"), true},
        {SystemInfoKeyword::VisitorRated, "system_info:visitor_rated",
         QT_TRANSLATE_NOOP("SingleApplication", "system:visitor rated"), true},
        {SystemInfoKeyword::VisitorAlreadyRated, "system_info:visitor_already_rated", "用户已经评价过,不能重复发起评价",
         false},
    };
    return entries;
}

SystemInfoKeyword systemInfoKeyword(const std::string& body)
{
    for (const SystemInfoKeywordEntry& entry : systemInfoKeywords()) {
        // Text after the prefix is ignored, while a body shorter than the prefix compares unequal,
        // so an empty body ends as None.
        if (body.compare(0, std::char_traits<char>::length(entry.prefix), entry.prefix) == 0)
            return entry.keyword;
    }
    return SystemInfoKeyword::None;
}

const SystemInfoKeywordEntry* systemInfoKeywordEntry(SystemInfoKeyword keyword)
{
    for (const SystemInfoKeywordEntry& entry : systemInfoKeywords()) {
        if (entry.keyword == keyword)
            return &entry;
    }
    // Reached for None, which has no row; callers must expect null.
    return nullptr;
}

const char* monitorDisplayText()
{
    return QT_TRANSLATE_NOOP("SingleApplication", "system:monitor");
}

} // namespace velmora
