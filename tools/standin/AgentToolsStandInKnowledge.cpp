// The knowledge base of AgentToolsStandIn: the human-answer and robot-answer trees and
// the knowledge files.

#include "AgentToolsStandIn.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <algorithm>
#include <set>

namespace standin {

using namespace gloox;

// Serves two knowledge trees, one for human answers and one for robot answers, plus a flat list of
// knowledge files. The human flag picks the tree and the reply type, and only human entries carry
// html. A tree is a plain list whose entries name their parent by id, with "0" standing for the
// root, so adding checks the parent, querying returns one level at a time and deleting has to
// gather the descendants itself. Ids are looked up in the chosen tree only, so an entry of one
// tree is unknown to the other.
AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeAdd(const Stanza& r, bool human)
{
    auto& tree = human ? m_state.humanAnswers : m_state.robotAnswers;
    const std::string parentid = attribute(r, "parentid");
    const bool parentKnown = parentid == "0" ||
        std::any_of(tree.begin(), tree.end(), [&](const KnowledgeEntry& e) { return e.id == parentid; });
    if (!parentKnown)
        return {refuse(r, "item-not-found")};
    if (attribute(r, "title").empty())
        return {refuse(r, "bad-request")};
    const KnowledgeEntry entry{newId(), parentid, attribute(r, "title"), attribute(r, "content"),
                               human ? attribute(r, "html") : ""};
    tree.push_back(entry);
    return {reply(r, human ? ExtWorkgroupKnowledgeHumanAdd : ExtWorkgroupKnowledgeRobotAdd, {{"id", entry.id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeUpdate(const Stanza& r, bool human)
{
    auto& tree = human ? m_state.humanAnswers : m_state.robotAnswers;
    // The entry keeps its id and parentid; an update cannot move it within the tree.
    const std::string id = attribute(r, "id");
    for (KnowledgeEntry& e : tree) {
        if (e.id != id)
            continue;
        // Only the title is mandatory. Content, and html for a human entry, are overwritten with
        // whatever the request holds, even if that is empty.
        if (attribute(r, "title").empty())
            return {refuse(r, "bad-request")};
        e.title = attribute(r, "title");
        e.content = attribute(r, "content");
        if (human) {
            e.html = attribute(r, "html");
            return {reply(r, ExtWorkgroupKnowledgeHumanUpdate,
                          {{"id", e.id}, {"title", e.title}, {"content", e.content}, {"html", e.html}})};
        }
        return {reply(r, ExtWorkgroupKnowledgeRobotUpdate, {{"id", e.id}, {"title", e.title}, {"content", e.content}})};
    }
    return {refuse(r, "item-not-found")};
}

AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeDelete(const Stanza& r, bool human)
{
    auto& tree = human ? m_state.humanAnswers : m_state.robotAnswers;
    const std::string id = attribute(r, "id");
    if (std::none_of(tree.begin(), tree.end(), [&](const KnowledgeEntry& e) { return e.id == id; }))
        return {refuse(r, "item-not-found")};
    // The entry goes with everything below it.
    std::set<std::string> doomed{id};
    // Repeats until a pass adds nothing, since a child may stand before its parent in the list.
    // With A under "0" and the order A, C (under B), B (under A), deleting A adds B in the first
    // pass and C in the second, and the third finds nothing new. An id counts as growth only when
    // first inserted, so the loop ends even if parents form a cycle.
    for (bool grew = true; grew;) {
        grew = false;
        for (const KnowledgeEntry& e : tree) {
            if (doomed.count(e.parentid) && doomed.insert(e.id).second)
                grew = true;
        }
    }
    // Erasing waits until the set is complete, because the passes above still need the entries to
    // follow their parent links.
    tree.erase(std::remove_if(tree.begin(), tree.end(), [&](const KnowledgeEntry& e) { return doomed.count(e.id); }),
               tree.end());
    // Just the requested id is reported, not those of the descendants removed with it.
    return {reply(r, human ? ExtWorkgroupKnowledgeHumanDelete : ExtWorkgroupKnowledgeRobotDelete, {{"id", id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeQuery(const Stanza& r, bool human)
{
    const auto& tree = human ? m_state.humanAnswers : m_state.robotAnswers;
    const std::string parentid = attribute(r, "parentid");
    Answers out;
    for (const KnowledgeEntry& e : tree) {
        // Direct children only; a client walks the tree by asking again with each returned id. An
        // unknown parentid is not refused but gives the same empty result as an entry without
        // children.
        if (e.parentid != parentid)
            continue;
        if (human)
            out.push_back(reply(r, ExtWorkgroupKnowledgeHumanQuery,
                                {{"parentid", e.parentid},
                                 {"id", e.id},
                                 {"title", e.title},
                                 {"content", e.content},
                                 {"html", e.html}}));
        else
            out.push_back(reply(r, ExtWorkgroupKnowledgeRobotQuery,
                                {{"parentid", e.parentid}, {"id", e.id}, {"title", e.title}, {"content", e.content}}));
    }
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeFileAdd(const Stanza& r)
{
    // The name and the url are required, while filebytes is stored unchecked, as the text it
    // arrived in.
    if (attribute(r, "filename").empty() || attribute(r, "url").empty())
        return {refuse(r, "bad-request")};
    // StoredFile is also the type of notice attachments; its second member is the notice id, left
    // empty here because a knowledge file belongs to no notice.
    const StoredFile file{newId(), {}, attribute(r, "filename"), attribute(r, "filebytes"), attribute(r, "url")};
    m_state.knowledgeFiles.push_back(file);
    return {reply(r, ExtWorkgroupKnowledgeFileAdd, {{"id", file.id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeFileDelete(const Stanza& r)
{
    const std::string id = attribute(r, "id");
    auto& files = m_state.knowledgeFiles;
    const auto it = std::find_if(files.begin(), files.end(), [&](const StoredFile& f) { return f.id == id; });
    if (it == files.end())
        return {refuse(r, "item-not-found")};
    files.erase(it);
    return {reply(r, ExtWorkgroupKnowledgeFileDelete, {{"id", id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::knowledgeFileQuery(const Stanza& r)
{
    Answers out;
    // The list is shared by everybody: neither the sender nor any attribute narrows the result.
    for (const StoredFile& f : m_state.knowledgeFiles)
        out.push_back(reply(r, ExtWorkgroupKnowledgeFileQuery,
                            {{"id", f.id}, {"filename", f.filename}, {"filebytes", f.filebytes}, {"url", f.url}}));
    return out.empty() ? Answers{emptyResult(r)} : out;
}

} // namespace standin
