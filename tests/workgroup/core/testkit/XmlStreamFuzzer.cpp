/*
 * Produces random XML streams for a depth test and learns from the results. next() either builds a
 * stream from the fixed pieces or damages one that was kept earlier, cuts() splits it into reads,
 * and deepest() takes the parser's depth back and decides whether the stream is kept. All choices
 * are drawn from one generator, so a run repeats for a seed if the calls come in the same order
 * with the same arguments.
 */
#include "XmlStreamFuzzer.h"

#include <algorithm>

namespace wgtest {
namespace {

    // The limit of the kept pool, and the length in bytes beyond which damaged() cuts a stream
    // off.
    constexpr std::size_t kKept = 64;
    constexpr std::size_t kLongest = 8192;

    const char kHeader[] = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                           "xmlns:stream='http://etherx.jabber.org/streams' id='s1' version='1.0'>";

    // Single characters that steer the parser's reading.
    const char kSteering[] = "<>/'\"=?!:[] \t\nsa&;-";

} // namespace

XmlStreamFuzzer::XmlStreamFuzzer(unsigned seed, int bound) : m_random(seed), m_bound(bound) { }

const std::vector<std::string>& XmlStreamFuzzer::pieces()
{
    // Pieces are chosen by position, so adding, removing or moving one changes the streams a given
    // seed produces.
    static const std::vector<std::string> all = {
        // Start tags.
        "<a>", "<b x='1'>", "<c y=\"2\">", "< d>", "<e\n>", "<p:q>", "<p:q xmlns:p='urn:p'>", "<a k='>'>",
        "<a k=\"'>\">", "<a k='\"'>", "<a k=\"a'b\">", "<a='>", "<a k='/>'>", "<a k=\"/>\">", "<a'>", "<a k = 'v' >",
        "<message from='w@x.test' type='chat'>", "<body>",
        // Stream headers and their names.
        kHeader, "<stream:stream>", "<stream>", "<stream:x>", "<x:stream>", "<stream:features>",
        "<stream:stream xmlns:stream='http://etherx.jabber.org/streams'>",
        // Processing instructions.
        "<?a x='1'?>", "<?a>", "< ?a>", "<?a?>", "<?a/>", "<?xml version='1.0'?>", "<?xml>", "<?stream?>", "<?stream/>",
        "<?a x='?>'?>",
        // End tags.
        "</a>", "</b>", "</c>", "</p:q>", "</stream:stream>", "</stream>", "</x:stream>", "</stream:x>", "</ a>",
        "</a >", "</message>", "</body>", "</d>", "</e>",
        // Self-closing tags.
        "<a/>", "<a />", "<a/ >", "<a\t/\n>", "<stream/>", "<stream:stream/>", "<x:stream/>", "<b k='/>'/>",
        "<b k=\"/>\" />", "<a k='x'/>",
        // Text.
        "text", "a > b", "&amp;", "&lt;", ">", "]]>", " ", "\n", "/>", "?>", "'", "\"", "=",
        // CDATA sections, comments and declarations.
        "<![CDATA[", "<![CDATA[a]b]c>d<e>]]>", "<![CDATA[<a></a>]]]>", "<![CDATA[]]>", "]", "]]", "< ![CDATA[x]]>",
        "<!-- <a> -->", "<!DOCTYPE a>", "<!x>", "<![CDAT>"};
    return all;
}

std::size_t XmlStreamFuzzer::pick(std::size_t count)
{
    // Gives 0 to count - 1. The distribution's range is closed, hence the minus one, and a count
    // of 0 is answered first because 0 - 1 would wrap around to the largest size. The standard
    // leaves the distribution's algorithm open, so another standard library may give other streams
    // for the same seed.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
}

std::string XmlStreamFuzzer::fresh()
{
    const std::vector<std::string>& all = pieces();
    std::string stream;
    if (pick(3) == 0)
        stream = kHeader;
    const std::size_t count = 1 + pick(24);
    for (std::size_t i = 0; i < count && stream.size() < kLongest; ++i) {
        // A run: one to three pieces, repeated past the bound now and then.
        std::string run;
        for (std::size_t k = 1 + pick(3); k > 0; --k)
            run += all[pick(all.size())];
        // One run in six on average is repeated 1 to m_bound + 3 + 1 times: with a bound of 10, up
        // to 14 times. If the run opens an element without closing it, that can pass the bound.
        const std::size_t times = pick(6) == 0 ? 1 + pick(static_cast<std::size_t>(m_bound) + 4) : 1;
        // The length is tested before each run is added, so the result can exceed kLongest by part
        // of one run.
        for (std::size_t k = 0; k < times && stream.size() < kLongest; ++k)
            stream += run;
    }
    return stream;
}

std::string XmlStreamFuzzer::damaged(std::string stream)
{
    const std::vector<std::string>& all = pieces();
    for (std::size_t rounds = 1 + pick(4); rounds > 0; --rounds) {
        // May equal the size, which means the end of the stream; inserting there appends.
        const std::size_t at = pick(stream.size() + 1);
        switch (pick(6)) {
        case 0: // a byte changed to one that steers the reading, or to any byte
            // An empty stream has no byte to change. A position at the end is moved back to the
            // last byte. The minus one on kSteering's size leaves out its closing zero.
            if (!stream.empty())
                stream[std::min(at, stream.size() - 1)] =
                    pick(4) == 0 ? static_cast<char>(pick(256)) : kSteering[pick(sizeof kSteering - 1)];
            break;
        case 1: // a piece put in
            stream.insert(at, all[pick(all.size())]);
            break;
        case 2: { // a stretch cut out
            // The length is limited to what remains: at position 8 of 10 bytes, a drawn length of
            // 16 becomes 2.
            const std::size_t length = std::min(stream.size() - std::min(at, stream.size()), 1 + pick(16));
            stream.erase(std::min(at, stream.size()), length);
            break;
        }
        case 3: { // a stretch doubled, or repeated past the bound
            const std::size_t start = std::min(at, stream.size());
            const std::string stretch = stream.substr(start, 1 + pick(24));
            // One time in three the stretch is repeated m_bound to m_bound + 7 times, otherwise it
            // is inserted once, which doubles it.
            const std::size_t times = pick(3) == 0 ? static_cast<std::size_t>(m_bound) + pick(8) : 1;
            std::string repeated;
            for (std::size_t k = 0; k < times && stream.size() + repeated.size() < kLongest; ++k)
                repeated += stretch;
            stream.insert(start, repeated);
            break;
        }
        case 4: // a character put in
            stream.insert(at, 1, kSteering[pick(sizeof kSteering - 1)]);
            break;
        case 5: // two streams spliced
            if (!m_kept.empty()) {
                const std::string& other = m_kept[pick(m_kept.size())];
                // Joins the front of this stream to the tail of a kept one. The kept stream is
                // unchanged, as stream is the function's own copy.
                stream = stream.substr(0, at) + other.substr(pick(other.size() + 1));
            }
            break;
        }
    }
    // The insertions and the splice above can overshoot, so the limit is enforced once, at the
    // end.
    if (stream.size() > kLongest)
        stream.resize(kLongest);
    return stream;
}

std::string XmlStreamFuzzer::next()
{
    // Until something has been kept there is nothing to damage further. After that about a third
    // of the streams are new, half of them damaged, and the rest grow from kept ones.
    if (m_kept.empty() || pick(3) == 0)
        return pick(2) == 0 ? fresh() : damaged(fresh());
    return damaged(m_kept[pick(m_kept.size())]);
}

std::vector<std::size_t> XmlStreamFuzzer::cuts(std::size_t size)
{
    std::vector<std::size_t> out;
    // A stream of 0 or 1 bytes has no inner position to cut at.
    if (size < 2)
        return out;
    switch (pick(4)) {
    case 0:
        break; // whole
    case 1:
        out.push_back(1 + pick(size - 1));
        break;
    case 2:
        for (std::size_t k = 1 + pick(8); k > 0; --k)
            out.push_back(1 + pick(size - 1));
        break;
    case 3: // small reads
        // Steps of 1 to 7 bytes: for a size of 10, the draws 3, 4 and 5 give cuts at 3 and 7, and
        // the next position, 12, ends the loop.
        for (std::size_t at = 1 + pick(7); at < size; at += 1 + pick(7))
            out.push_back(at);
        break;
    }
    // Several random cuts can come unordered or coincide; a repeated position would mean an empty
    // read.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void XmlStreamFuzzer::deepest(const std::string& stream, int parserDepth)
{
    // Keeps streams from two levels below the bound upwards: with a bound of 10, a depth of 8 is
    // kept and 7 is not. Once 64 are held, a random one is replaced, whatever its own depth was.
    if (parserDepth < m_bound - 2)
        return;
    if (m_kept.size() < kKept)
        m_kept.push_back(stream);
    else
        m_kept[pick(kKept)] = stream;
}

} // namespace wgtest
