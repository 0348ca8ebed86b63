#pragma once
// One prototype standing for many: the library tries every registered prototype's filter on
// every received stanza, parsing the filter text anew each time, so each prototype costs a
// few microseconds per stanza whether it matches or not. This prototype's filter ("/*/*")
// hands it every child of a stanza, and it looks the child up by stanza name, element name
// and "xmlns" attribute in a table built once from the filters of the prototypes it holds;
// a child that one of them recognises becomes that prototype's extension, exactly as when
// the library had matched the prototype's own filter.
//
// It holds only prototypes whose filter it can read exactly: alternatives of the form
// "/stanza/element" or "/stanza/element[@xmlns='ns']" ("*" for any element name), several for
// one stanza name only when they name distinct elements (none "*"), none overlapping a pattern
// of another held prototype. add() refuses any other, so the caller registers it with the
// library (or another index) as usual. One difference from the library: a stanza with children
// matching two alternatives of one prototype (a "<delay>" and a legacy "<x>" of the delay
// prototype) gets their extensions in the order of the children, where the library lists those
// of the first alternative first; both are of the prototype's one type. Thread-safe: prototypes
// may be added while stanzas are parsed.

#include <gloox/stanzaextension.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmora {

class StanzaExtensionIndex : public gloox::StanzaExtension {
public:
    explicit StanzaExtensionIndex(int ownType);

    // Takes prototype over and returns true when its filter is of the shape above; a held
    // prototype of the same type is replaced, as the library does. Otherwise returns false and
    // the prototype stays the caller's.
    bool add(gloox::StanzaExtension* prototype);
    // Drops the prototype of this type; false when none is held.
    bool remove(int type);
    bool holds(int type) const;

    const std::string& filterString() const override;
    // The extension of the held prototype whose pattern the child matches, or null.
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    gloox::Tag* tag() const override { return nullptr; }
    // Copies share the held prototypes.
    gloox::StanzaExtension* clone() const override { return new StanzaExtensionIndex(*this); }

    struct Pattern {
        std::string stanza;
        std::string element; // "*": any
        std::string xmlns;   // empty: any (no predicate)
        bool anyNamespace = true;
    };
    // The patterns of a filter, or an empty list when it is not of the shape above.
    static std::vector<Pattern> readFilter(const std::string& filter);

private:
    struct Entry {
        Pattern pattern;
        std::shared_ptr<gloox::StanzaExtension> prototype;
    };
    struct Table {
        std::mutex mutex;
        std::vector<Entry> entries;
    };
    static bool overlaps(const Pattern& a, const Pattern& b);
    static bool matches(const Pattern& pattern, const std::string& stanza, const gloox::Tag& child);

    std::shared_ptr<Table> m_table;
};

} // namespace velmora
