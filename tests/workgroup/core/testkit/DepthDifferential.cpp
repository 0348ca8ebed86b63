/*
 * Runs one input through two depth scanners, one fed in pieces and one byte by byte, and through
 * the parser probe. The pieces go first, because the number of bytes they let through limits what
 * the parser may read. The second scanner's depth after each byte is kept, so the parser can be
 * compared at the byte it has really reached.
 */
#include "DepthDifferential.h"

#include "ParserDepthProbe.h"

#include "workgroup/core/XmlDepthScanner.h"

namespace wgtest {

std::string DepthReading::describe() const
{
    std::string text = "let through " + std::to_string(passed) + " bytes (" + std::to_string(passedByteByByte) +
        " byte by byte), scanner depth " + std::to_string(scannerDepth) + " (" +
        std::to_string(scannerDepthByteByByte) + "), parser deepest " + std::to_string(parserDeepest);
    if (parserFailed)
        text += ", parser error after " + std::to_string(parserRead) + " bytes";
    if (firstBelow != none)
        text += "; after byte " + std::to_string(firstBelow) + " the parser had " + std::to_string(parserDepthThere) +
            " open, the scanner counted " + std::to_string(scannerDepthThere);
    return text;
}

DepthReading readDepth(const std::string& input, int bound, const std::vector<std::size_t>& cuts)
{
    DepthReading reading;
    velmora::XmlDepthScanner pieces(bound);
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        // Zero, repeated and out-of-range cuts are skipped: for 5 bytes, cuts {0, 2, 2, 5} give
        // pieces of 2 and 3 bytes.
        if (cut <= at || cut >= input.size())
            continue;
        reading.passed += pieces.feed(input.data() + at, cut - at);
        at = cut;
    }
    reading.passed += pieces.feed(input.data() + at, input.size() - at);
    reading.exceeded = pieces.exceeded();
    reading.scannerDepth = pieces.depth();

    velmora::XmlDepthScanner bytes(bound);
    ParserDepthProbe parser;
    std::vector<int> counted; // the scanner's depth after each byte
    counted.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (bytes.feed(input.data() + i, 1) == 0)
            break;
        ++reading.passedByteByByte;
        counted.push_back(bytes.depth());
        // The loop goes on without the parser, since the byte-by-byte totals must still be
        // complete for piecesAgree().
        if (i >= reading.passed || parser.failed())
            continue; // the scanner in pieces stopped before this byte; the parser never reads it
        if (!parser.feed(input[i]))
            continue;
        // The parser may hold the last bytes back: its depth is that of the bytes it has read.
        const std::size_t read = i + 1 - parser.pending();
        reading.parserRead = read;
        // With i = 9 and 3 bytes pending, the parser has read 7, so its depth is held against
        // counted[6].
        const int scannerDepth = read == 0 ? 0 : counted[read - 1];
        if (parser.depth() > scannerDepth && reading.firstBelow == DepthReading::none) {
            reading.firstBelow = read - 1;
            reading.parserDepthThere = parser.depth();
            reading.scannerDepthThere = scannerDepth;
        }
    }
    reading.scannerDepthByteByByte = bytes.depth();
    reading.parserDeepest = parser.deepest();
    reading.parserFailed = parser.failed();
    return reading;
}

} // namespace wgtest
