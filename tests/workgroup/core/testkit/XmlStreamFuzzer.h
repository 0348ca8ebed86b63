#pragma once
// Random XML streams for the depth scanner's differential runs: built from the pieces the
// library's parser reads in ways of its own (processing instructions in every form, stream
// headers, closes and self-closes of "stream", prefixes, both quote kinds, '>' and "/>" in values,
// quotes in names, comments and declarations, CDATA sections with runs of ']', white space after
// '<', text with '>'), with runs of a piece repeated to go past the bound, then damaged (bytes
// changed, pieces put in, cut out, doubled) and the damaged ones kept that go deepest, to be
// damaged further. The same seed gives the same streams.

#include <random>
#include <string>
#include <vector>

namespace wgtest {

class XmlStreamFuzzer {
public:
    XmlStreamFuzzer(unsigned seed, int bound);

    // The next stream: a new one or a damaged one. Up to a few times the bound's worth of
    // openings, a few kilobytes at most.
    std::string next();
    // Positions to cut the stream at (none, one, a few, or many), ascending.
    std::vector<std::size_t> cuts(std::size_t size);
    // Tells how deep the library's parser went on the last stream: the deepest streams are kept
    // and damaged again.
    void deepest(const std::string& stream, int parserDepth);
    // The stream (a stanza, say) damaged as the streams are: bytes changed, pieces put in, cut out,
    // doubled or repeated past the bound.
    std::string damage(const std::string& stream) { return damaged(stream); }

    static const std::vector<std::string>& pieces();

private:
    std::string fresh();
    std::string damaged(std::string stream);
    std::size_t pick(std::size_t count);

    std::mt19937 m_random;
    int m_bound;
    std::vector<std::string> m_kept; // streams that took the parser deep
};

} // namespace wgtest
