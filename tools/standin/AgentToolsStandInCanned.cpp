// The canned-response categories and items of AgentToolsStandIn.

#include "AgentToolsStandIn.h"

#include "workgroup/core/WorkgroupExtTypes.h"

#include <algorithm>

namespace standin {

using namespace gloox;

// Keeps canned categories and their items in two flat lists of m_state, linked by the item's
// categoryid. A category with an empty owner is visible to everyone, any other only to its owner.
// The queries apply that visibility rule, while changes to existing categories and to items go
// through ownCategory, which demands that the sender be the owner and otherwise returns null with
// the refusal word set: "forbidden" for someone else's or a shared category, "item-not-found" for
// an unknown id. The pointer it returns leads into m_state.categories, so it must not be used
// after that list grows or shrinks.
CannedCategory* AgentToolsStandIn::ownCategory(const Stanza& r, const std::string& id, std::string& refusal)
{
    for (CannedCategory& c : m_state.categories) {
        if (c.id != id)
            continue;
        if (c.owner != userOf(r.from)) {
            refusal = "forbidden";
            return nullptr;
        }
        return &c;
    }
    refusal = "item-not-found";
    return nullptr;
}

AgentToolsStandIn::Answers AgentToolsStandIn::queryCategory(const Stanza& r)
{
    const std::string user = userOf(r.from);
    // One reply goes out per visible category, and a single empty result when there is none, so
    // the requester gets an answer either way.
    Answers out;
    for (const CannedCategory& c : m_state.categories) {
        if (c.owner.empty() || c.owner == user)
            out.push_back(reply(r, ExtWorkgroupQueryCUWCategory, {{"type", c.type}, {"text", c.text}, {"id", c.id}}));
    }
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::queryCategoryItems(const Stanza& r)
{
    const std::string categoryid = attribute(r, "categoryid");
    const std::string user = userOf(r.from);
    const auto category =
        std::find_if(m_state.categories.begin(), m_state.categories.end(), [&](const CannedCategory& c) {
            // Someone else's category fails this test just like an unknown id, so both are
            // answered with "item-not-found"; a change request would get "forbidden" for the
            // former.
            return c.id == categoryid && (c.owner.empty() || c.owner == user);
        });
    if (category == m_state.categories.end())
        return {refuse(r, "item-not-found")};
    Answers out;
    for (const CannedItem& item : m_state.cannedItems) {
        if (item.categoryid == categoryid)
            out.push_back(reply(r, ExtWorkgroupQueryCUWCategoryItems,
                                {{"categoryid", categoryid}, {"id", item.id}, {"text", item.text}}));
    }
    return out.empty() ? Answers{emptyResult(r)} : out;
}

AgentToolsStandIn::Answers AgentToolsStandIn::addCategory(const Stanza& r)
{
    const std::string content = attribute(r, "content");
    if (content.empty())
        return {refuse(r, "bad-request")};
    // The sender becomes the owner, so categories added this way are never shared. The id is
    // generated here, and the reply hands it to the client for later updates, deletes and item
    // additions.
    const CannedCategory category{newId(), "mine", content, userOf(r.from)};
    m_state.categories.push_back(category);
    return {reply(r, ExtWorkgroupCUWCategoryAdd, {{"content", content}, {"categoryid", category.id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::updateCategory(const Stanza& r)
{
    std::string refusal;
    CannedCategory* category = ownCategory(r, attribute(r, "id"), refusal);
    if (!category)
        return {refuse(r, refusal)};
    // Checked after ownership, so an empty text sent for someone else's category still yields
    // "forbidden".
    if (attribute(r, "text").empty())
        return {refuse(r, "bad-request")};
    category->text = attribute(r, "text");
    return {emptyResult(r)};
}

AgentToolsStandIn::Answers AgentToolsStandIn::deleteCategory(const Stanza& r)
{
    std::string refusal;
    const CannedCategory* category = ownCategory(r, attribute(r, "id"), refusal);
    if (!category)
        return {refuse(r, refusal)};
    // A copy is needed because category points into the list being erased from: remove_if moves
    // elements over one another, so category->id could change halfway through the comparison.
    const std::string id = category->id;
    auto& items = m_state.cannedItems;
    // The items go along with their category; left behind, they could be neither listed nor
    // changed, since both paths look the category up first.
    items.erase(std::remove_if(items.begin(), items.end(), [&](const CannedItem& i) { return i.categoryid == id; }),
                items.end());
    auto& categories = m_state.categories;
    categories.erase(
        std::remove_if(categories.begin(), categories.end(), [&](const CannedCategory& c) { return c.id == id; }),
        categories.end());
    return {emptyResult(r)};
}

AgentToolsStandIn::Answers AgentToolsStandIn::addCategoryItem(const Stanza& r)
{
    std::string refusal;
    const std::string categoryid = attribute(r, "categoryid");
    // Only the refusal matters here, not the pointer. A shared category is refused too, as its
    // empty owner does not equal the sender's name.
    if (!ownCategory(r, categoryid, refusal))
        return {refuse(r, refusal)};
    const std::string content = attribute(r, "content");
    if (content.empty())
        return {refuse(r, "bad-request")};
    const CannedItem item{newId(), categoryid, content};
    m_state.cannedItems.push_back(item);
    return {reply(r, ExtWorkgroupCUWCategoryItemAdd,
                  {{"content", content}, {"categoryid", categoryid}, {"categoryitemid", item.id}})};
}

AgentToolsStandIn::Answers AgentToolsStandIn::updateCategoryItem(const Stanza& r)
{
    const std::string id = attribute(r, "id");
    for (CannedItem& item : m_state.cannedItems) {
        if (item.id != id)
            continue;
        std::string refusal;
        // An item has no owner of its own; the right to change it comes from the category it
        // belongs to.
        if (!ownCategory(r, item.categoryid, refusal))
            return {refuse(r, refusal)};
        if (attribute(r, "text").empty())
            return {refuse(r, "bad-request")};
        item.text = attribute(r, "text");
        return {emptyResult(r)};
    }
    return {refuse(r, "item-not-found")};
}

AgentToolsStandIn::Answers AgentToolsStandIn::deleteCategoryItem(const Stanza& r)
{
    const std::string id = attribute(r, "id");
    auto& items = m_state.cannedItems;
    const auto it = std::find_if(items.begin(), items.end(), [&](const CannedItem& i) { return i.id == id; });
    if (it == items.end())
        return {refuse(r, "item-not-found")};
    std::string refusal;
    if (!ownCategory(r, it->categoryid, refusal))
        return {refuse(r, refusal)};
    // The iterator is still valid, because the ownership check in between reads the categories and
    // leaves the item list alone.
    items.erase(it);
    return {emptyResult(r)};
}

} // namespace standin
