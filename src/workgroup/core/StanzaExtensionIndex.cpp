/*
 * Turns the filters of held prototypes into patterns once, then dispatches each stanza child by
 * comparing it with those patterns. add() parses with readFilter(), checks the result against
 * other types with overlaps() and stores one entry per alternative; newInstance() finds the entry
 * with matches() and lets its prototype build the extension. The table sits behind a shared_ptr,
 * so clones work on the same entries under the same mutex.
 */
#include "workgroup/core/StanzaExtensionIndex.h"

#include <gloox/tag.h>

#include <algorithm>

namespace velmora {

namespace {

    bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.';
    }

    // A name at pos, or "*" when allowStar; advances pos. Empty when there is none.
    std::string readName(const std::string& text, std::size_t& pos, bool allowStar)
    {
        if (allowStar && pos < text.size() && text[pos] == '*') {
            ++pos;
            return "*";
        }
        const std::size_t start = pos;
        while (pos < text.size() && isNameChar(text[pos]))
            ++pos;
        return text.substr(start, pos - start);
    }

    // Succeeds only when the whole text is used up. "/message/x[@xmlns='a']" gives stanza
    // "message", element "x", xmlns "a" and anyNamespace false; "/iq/query" ends after the element
    // and leaves anyNamespace true. On false the pattern may be half filled, so the caller must
    // drop it.
    bool readAlternative(const std::string& text, StanzaExtensionIndex::Pattern& pattern)
    {
        std::size_t pos = 0;
        if (text.empty() || text[pos++] != '/')
            return false;
        pattern.stanza = readName(text, pos, false);
        if (pattern.stanza.empty() || pos >= text.size() || text[pos++] != '/')
            return false;
        pattern.element = readName(text, pos, true);
        if (pattern.element.empty())
            return false;
        if (pos == text.size())
            return true;
        static const std::string open = "[@xmlns='";
        if (text.compare(pos, open.size(), open) != 0)
            return false;
        pos += open.size();
        const std::size_t close = text.find('\'', pos);
        // The text from the closing quote on must be exactly "']", which refuses a second
        // predicate or anything trailing; close == pos refuses an empty namespace.
        if (close == std::string::npos || close == pos || text.compare(close, std::string::npos, "']") != 0)
            return false;
        pattern.xmlns = text.substr(pos, close - pos);
        pattern.anyNamespace = false;
        return true;
    }

} // namespace

StanzaExtensionIndex::StanzaExtensionIndex(int ownType)
    : gloox::StanzaExtension(ownType)
    , m_table(std::make_shared<Table>())
{
}

std::vector<StanzaExtensionIndex::Pattern> StanzaExtensionIndex::readFilter(const std::string& filter)
{
    std::vector<Pattern> patterns;
    std::size_t start = 0;
    // With <= an empty filter, or the empty piece after a trailing '|', is still read and refused.
    // For "/a/b|/a/c" (9 characters) bar is 4, then 9, and start ends at 10.
    while (start <= filter.size()) {
        const std::size_t bar = std::min(filter.find('|', start), filter.size());
        Pattern pattern;
        if (!readAlternative(filter.substr(start, bar - start), pattern))
            return {};
        // Two alternatives for one stanza name must name two elements: one child then matches
        // one of them at most. (The library lists the matches of the first alternative before
        // those of the second, a lookup per child in the order of the children.)
        for (const Pattern& other : patterns)
            if (other.stanza == pattern.stanza &&
                (other.element == pattern.element || other.element == "*" || pattern.element == "*"))
                return {};
        patterns.push_back(std::move(pattern));
        start = bar + 1;
    }
    return patterns;
}

bool StanzaExtensionIndex::overlaps(const Pattern& a, const Pattern& b)
{
    return a.stanza == b.stanza && (a.element == b.element || a.element == "*" || b.element == "*") &&
        (a.anyNamespace || b.anyNamespace || a.xmlns == b.xmlns);
}

bool StanzaExtensionIndex::matches(const Pattern& pattern, const std::string& stanza, const gloox::Tag& child)
{
    return pattern.stanza == stanza && (pattern.element == "*" || pattern.element == child.name()) &&
        (pattern.anyNamespace || child.hasAttribute("xmlns", pattern.xmlns));
}

bool StanzaExtensionIndex::add(gloox::StanzaExtension* prototype)
{
    if (!prototype)
        return false;
    const std::vector<Pattern> patterns = readFilter(prototype->filterString());
    if (patterns.empty())
        return false;
    const int type = prototype->extensionType();
    std::lock_guard<std::mutex> lock(m_table->mutex);
    // The check comes before any change, so a refusal leaves the table as it was. Entries of the
    // same type are skipped because they are about to be replaced.
    for (const Entry& entry : m_table->entries)
        if (entry.prototype->extensionType() != type)
            for (const Pattern& pattern : patterns)
                if (overlaps(entry.pattern, pattern))
                    return false;
    auto& entries = m_table->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [type](const Entry& entry) { return entry.prototype->extensionType() == type; }),
                  entries.end());
    // Ownership is taken only after the last return false. The entries of all alternatives share
    // this one pointer, so the prototype is not deleted once per entry.
    const std::shared_ptr<gloox::StanzaExtension> held(prototype);
    for (const Pattern& pattern : patterns)
        entries.push_back(Entry{pattern, held});
    return true;
}

bool StanzaExtensionIndex::remove(int type)
{
    std::lock_guard<std::mutex> lock(m_table->mutex);
    auto& entries = m_table->entries;
    const auto end = std::remove_if(entries.begin(), entries.end(),
                                    [type](const Entry& entry) { return entry.prototype->extensionType() == type; });
    // Compared before the erase, which invalidates the iterator.
    const bool found = end != entries.end();
    entries.erase(end, entries.end());
    return found;
}

bool StanzaExtensionIndex::holds(int type) const
{
    std::lock_guard<std::mutex> lock(m_table->mutex);
    return std::any_of(m_table->entries.begin(), m_table->entries.end(),
                       [type](const Entry& entry) { return entry.prototype->extensionType() == type; });
}

const std::string& StanzaExtensionIndex::filterString() const
{
    static const std::string filter = "/*/*";
    return filter;
}

gloox::StanzaExtension* StanzaExtensionIndex::newInstance(const gloox::Tag* tag) const
{
    // The stanza name comes from the parent, so a tag without one cannot be looked up.
    if (!tag || !tag->parent())
        return nullptr;
    const std::string& stanza = tag->parent()->name();
    std::shared_ptr<gloox::StanzaExtension> prototype;
    {
        std::lock_guard<std::mutex> lock(m_table->mutex);
        for (const Entry& entry : m_table->entries)
            if (matches(entry.pattern, stanza, *tag)) {
                // Stopping at the first hit loses nothing: add() and readFilter() refuse patterns
                // that could match the same child twice.
                prototype = entry.prototype;
                break;
            }
    }
    // Runs without the lock. The copied shared_ptr keeps the prototype alive even if another
    // thread removes it meanwhile, and parsing does not hold up other users of the table.
    return prototype ? prototype->newInstance(tag) : nullptr;
}

} // namespace velmora
