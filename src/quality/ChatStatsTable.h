#pragma once

#include <QString>

#include <vector>

// The statistics pages, one row per statistic: the two sets (the administrators' and
// the agents' own) share the groups, rows, buttons and tab texts and differ in the
// page names, which begin "statsadmin" or "statsagent".

enum class ChatStatsSet { Admin, Agent };
enum class ChatStatsGroup { Crm, ChatSession, Agent };

struct ChatStatsRow {
    const char* buttonText; // translated in the context of the group's tab view
    const char* tabText; // translated in the context of the group's tab widget
    const char* page; // the page name after "statsadmin" or "statsagent"
};

// The rows of a group, in button, tab and view order.
const std::vector<ChatStatsRow>& chatStatsRows(ChatStatsGroup group);
// The page name of row `index` of a group in a set, e.g. "statsagentagentrate".
QString chatStatsPageName(ChatStatsSet set, ChatStatsGroup group, int index);
