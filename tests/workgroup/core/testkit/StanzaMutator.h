#pragma once
// Damaged variants of well-formed stanzas, for robustness tests: truncated, attributes
// and items missing or duplicated, huge values, invalid UTF-8, wrong IQ types and
// namespaces, foreign senders, flipped bytes. Deterministic for a given seed.

#include <random>
#include <string>
#include <vector>

namespace wgtest {

class StanzaMutator {
public:
    explicit StanzaMutator(unsigned seed) : m_random(seed) { }

    // One to three damages applied to stanza; describe() names the last ones applied.
    std::string mutate(const std::string& stanza);
    const std::string& describe() const { return m_description; }

    // The senders that mutations put in place of the stanza's own.
    static const std::vector<std::string>& foreignSenders();

private:
    std::string applyOne(const std::string& stanza);
    std::size_t pick(std::size_t count);

    std::mt19937 m_random;
    std::string m_description;
};

} // namespace wgtest
