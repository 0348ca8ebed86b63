#pragma once
// The body prefixes with which the server announces visitor events inside ordinary chat
// messages. The body is compared, with regard to case, as a prefix with each keyword in
// the order below; "system_info:visitor_join_chat_session2" comes before
// "system_info:visitor_join_chat_session", of which it is an extension.
//
// The display texts are the application's English source texts, to be translated in
// the hub's context "SingleApplication" (QCoreApplication::translate); the already-rated text
// is shown as it stands.

#include <string>
#include <vector>

namespace velmora {

enum class SystemInfoKeyword {
    None,
    VisitorJoinChatSession2, // a web visitor joins: the subject is "nickname__ip__location"
    VisitorJoinChatSession,
    VisitorLeaveChatSession,
    VisitorCloseChatSession,
    AutoCloseChatSession,
    VisitorRated,
    VisitorAlreadyRated,
};

struct SystemInfoKeywordEntry {
    SystemInfoKeyword keyword;
    const char* prefix;
    const char* displayText;
    bool translated; // whether displayText goes through the translation
};

inline constexpr char kSystemInfoTranslationContext[] = "SingleApplication";

// In the order of recognition.
const std::vector<SystemInfoKeywordEntry>& systemInfoKeywords();
SystemInfoKeyword systemInfoKeyword(const std::string& body);
const SystemInfoKeywordEntry* systemInfoKeywordEntry(SystemInfoKeyword keyword);
// The display text prefixed to a supervisor's message into the agent's chat.
const char* monitorDisplayText();

} // namespace velmora
