#pragma once
// The depth scanner beside the library's parser, on the same bytes: the scanner reads the input in
// the pieces given, the parser reads what the scanner let through, byte by byte, and a second
// scanner reads the same bytes one by one beside it. After every byte the parser may have no more
// elements open than the scanner counted, and so never more than the bound.

#include <cstddef>
#include <string>
#include <vector>

namespace wgtest {

struct DepthReading {
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t passed = 0; // bytes the scanner let through (read in pieces)
    bool exceeded = false;
    int scannerDepth = 0; // at the end
    // The same read byte by byte: what it let through and its depth at the end.
    std::size_t passedByteByByte = 0;
    int scannerDepthByteByByte = 0;
    // The parser on the bytes let through: the most elements it had open at once, and the bytes it
    // read before it found an error (all of them when it found none).
    int parserDeepest = 0;
    bool parserFailed = false;
    std::size_t parserRead = 0;
    // The first byte after which the parser had more open than the scanner counted (none: never).
    std::size_t firstBelow = none;
    int parserDepthThere = 0;
    int scannerDepthThere = 0;

    bool piecesAgree() const { return passed == passedByteByByte && scannerDepth == scannerDepthByteByByte; }
    // What the guard promises: the parser never past the bound, never deeper than counted, and the
    // same reading however the bytes come.
    bool holds(int bound) const { return parserDeepest <= bound && firstBelow == none && piecesAgree(); }
    std::string describe() const;
};

// Reads input with a scanner of this bound, cut before each position of cuts (ascending).
DepthReading readDepth(const std::string& input, int bound, const std::vector<std::size_t>& cuts = {});

} // namespace wgtest
