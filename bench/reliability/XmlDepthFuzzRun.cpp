// The depth scanner beside the library's own parser (gloox::Parser) on random and damaged XML
// streams, as the suite's XmlDepthScannerParserTest does on a short run: the streams are built from
// the constructs the two could read differently, repeated past the bound and damaged, and the
// deepest are kept and damaged again; each is read by the scanner in random pieces and byte by
// byte, and the parser reads what the scanner let through. Bounds 4, 8, 16 and the program's 256
// take turns. Counted: inputs past the bound (the parser deeper than the bound), inputs where the
// parser had more open than the scanner counted, readings that differ with the pieces; all must
// be 0. Meant also for the sanitizer build (see bench/README.md).
//   build-asan/bench/reliability/velmora_xml_depth_fuzz_run [INPUTS] [SEED]
#include "DepthDifferential.h"
#include "XmlStreamFuzzer.h"

#include "workgroup/core/XmlDepthScanner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BoundRun {
    int bound;
    std::unique_ptr<wgtest::XmlStreamFuzzer> fuzzer;
    long inputs = 0;
    long cut = 0; // the scanner stopped the stream at the bound
    long parserErrors = 0;
    long pastTheBound = 0;
    long belowTheParser = 0;
    long piecesDiffer = 0;
    int deepest = 0; // the deepest the parser went on what the scanner let through
};

// The stream with its control and non-ASCII bytes escaped, on one line.
std::string printable(const std::string& stream)
{
    std::string out;
    for (const char c : stream.substr(0, 2000)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f || c == '\\') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", u);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const long total = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : 20261217u;
    std::vector<BoundRun> runs;
    for (const int bound : {4, 8, 16, velmora::XmlDepthScanner::defaultMaxDepth})
        runs.push_back({bound, std::make_unique<wgtest::XmlStreamFuzzer>(seed + static_cast<unsigned>(bound), bound)});
    const auto start = std::chrono::steady_clock::now();
    unsigned long long bytes = 0, parsed = 0;
    long printed = 0;
    for (long i = 0; i < total; ++i) {
        BoundRun& run = runs[static_cast<std::size_t>(i) % runs.size()];
        const std::string stream = run.fuzzer->next();
        const wgtest::DepthReading reading = wgtest::readDepth(stream, run.bound, run.fuzzer->cuts(stream.size()));
        run.fuzzer->deepest(stream, reading.parserDeepest);
        ++run.inputs;
        bytes += stream.size();
        parsed += reading.parserRead;
        run.cut += reading.exceeded;
        run.parserErrors += reading.parserFailed;
        run.pastTheBound += reading.parserDeepest > run.bound;
        run.belowTheParser += reading.firstBelow != wgtest::DepthReading::none;
        run.piecesDiffer += !reading.piecesAgree();
        run.deepest = std::max(run.deepest, reading.parserDeepest);
        if (!reading.holds(run.bound) && printed++ < 10)
            std::printf("FAULT (bound %d): %s\n  %s\n", run.bound, reading.describe().c_str(),
                        printable(stream).c_str());
        if ((i + 1) % 100000 == 0) {
            std::printf("%ld inputs\n", i + 1);
            std::fflush(stdout);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long faults = 0;
    std::printf("inputs: %ld (%.1f MB, of which the parser read %.1f MB) in %.0f s, seed %u\n", total, bytes / 1e6,
                parsed / 1e6, seconds, seed);
    std::printf("bound | inputs | cut at the bound | parser errors | deepest parser depth let through | past the bound "
                "| parser deeper than counted | pieces read differently\n");
    for (const BoundRun& run : runs) {
        std::printf("%d | %ld | %ld | %ld | %d | %ld | %ld | %ld\n", run.bound, run.inputs, run.cut, run.parserErrors,
                    run.deepest, run.pastTheBound, run.belowTheParser, run.piecesDiffer);
        faults += run.pastTheBound + run.belowTheParser + run.piecesDiffer;
    }
    std::printf("%s\n", faults == 0 ? "RESULT: no input past the bound" : "RESULT: FAULTS FOUND");
    return faults == 0 ? 0 : 1;
}
