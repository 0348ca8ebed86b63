// The depth scanner's cost on what the server sends: ordinary stanzas (bytes per second), and a
// stanza nested 60,000 deep (420 KB), which the scanner cuts off at the bound.
#include "workgroup/core/XmlDepthScanner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string ordinaryStanzas(std::size_t bytes)
{
    // Mixes what could upset a depth count: a bare > in text, a self-closed item, and a tag inside
    // CDATA, which is only character data.
    const std::string stanza = "<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                               "<subject>Nick</subject><body>hello &amp; welcome, a > b</body>"
                               "<x xmlns='urn:example'><item k=\"v\"/><![CDATA[<raw>]]></x></message>";
    std::string out = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>";
    // Only whole stanzas are added, so the result may exceed the requested size by less than one
    // stanza; the stream element stays open.
    while (out.size() < bytes)
        out += stanza;
    return out;
}

void ScanOrdinaryStanzas(benchmark::State& state)
{
    const std::string data = ordinaryStanzas(1 << 20);
    for (auto _ : state) {
        velmora::XmlDepthScanner scanner;
        // A 16384-byte chunk can end inside a tag, so one scanner takes the whole pass; the min
        // shortens the last chunk.
        for (std::size_t at = 0; at < data.size(); at += 16384)
            benchmark::DoNotOptimize(scanner.feed(data.data() + at, std::min<std::size_t>(16384, data.size() - at)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(ScanOrdinaryStanzas);

void ScanDeepStanza(benchmark::State& state)
{
    std::string data = "<stream:stream><message><x>";
    // With the three elements already open, the depth reaches 60003; 3 bytes per opening and 4 per
    // closing make 420000.
    for (int i = 0; i < 60000; ++i)
        data += "<a>";
    for (int i = 0; i < 60000; ++i)
        data += "</a>";
    for (auto _ : state) {
        velmora::XmlDepthScanner scanner;
        benchmark::DoNotOptimize(scanner.feed(data));
    }
}
BENCHMARK(ScanDeepStanza);

} // namespace

BENCHMARK_MAIN();
