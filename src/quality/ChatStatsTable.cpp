/*
 * Holds the fixed rows of the statistics groups and builds page names from them.
 */
#include "ChatStatsTable.h"

const std::vector<ChatStatsRow>& chatStatsRows(ChatStatsGroup group)
{
    // A function-local static is built on the first call and lives until the program ends, so
    // callers may keep the returned reference.
    static const std::vector<ChatStatsRow> crm = {
        {"crm locate stats", "crm location stats", "crmlocation"},
    };
    static const std::vector<ChatStatsRow> chatSession = {
        {"chat subject stats", "chat subject stats", "chatsessionsubject"},
        {"chat timestamp stats", "chat timestamp stats", "chatsessiontimestamp"},
        {"chat evaluation stats", "chat evaluation stats", "chatsessionevaluation"},
    };
    static const std::vector<ChatStatsRow> agent = {
        {"quality checkscore stats", "quality check stats", "agentqualitycheckscore"},
        {"chatsession count stats", "chatsession count stats", "agentchatsessioncount"},
        {"chatsession timestamp stats", "chatsession timestamp stats", "agentchatsessiontimestamp"},
        {"agent checkon stats", "agent checkon stats", "agentcheckon"},
        {"agent rate stats", "agent rate stats", "agentrate"},
    };
    switch (group) {
    case ChatStatsGroup::Crm:
        return crm;
    case ChatStatsGroup::ChatSession:
        return chatSession;
    // Leaving the switch here instead of returning gives the function a return value on every
    // path.
    case ChatStatsGroup::Agent:
        break;
    }
    return agent;
}

QString chatStatsPageName(ChatStatsSet set, ChatStatsGroup group, int index)
{
    const QString prefix = set == ChatStatsSet::Admin ? QStringLiteral("statsadmin") : QStringLiteral("statsagent");
    // `at` throws std::out_of_range for an index past the rows, and for a negative one, which
    // converts to a huge unsigned value. Admin, Crm and 0 give "statsadmin" + "crmlocation".
    return prefix + QLatin1String(chatStatsRows(group).at(index).page);
}
