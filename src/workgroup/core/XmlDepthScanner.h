#pragma once
// Counts how deeply the elements of a received XML stream nest, as the bytes come, before the
// library's parser sees them. The library builds every stanza as a tree and walks it recursively
// (writing it out for the log, copying it, deleting it): a stanza nested tens of thousands of
// elements deep exhausts the connection thread's stack. No real stanza needs more than a few
// dozen levels; a stream that opens more than maxDepth elements at once is ended before the
// parser reads the element too many.
//
// The scanner follows the library parser's reading of the stream, so that nothing it reads as an
// element escapes the count: start tags (also `< name`), end tags, self-closing tags (`/` then
// optional white space before `>`), attribute values (a value opened with `"` ends at `"`; one
// opened with `'` ends at `'` or `"`, as the parser has it; quotes count only after `=`, so `'` in
// a name is a name character), CDATA sections, processing instructions (read as tags that nest
// nothing), and a new stream header (`<stream:stream>` outside every stanza opens the stream
// again at depth 1: the library restarts its stream after TLS and after authentication).
// Comments and declarations (`<!--`, `<!DOCTYPE`) are errors to the parser, which then ends the
// stream; they are skipped to their end here. Input may arrive split anywhere.

#include <cstddef>
#include <string>

namespace velmora {

class XmlDepthScanner {
public:
    // Elements open at once, the stream's own among them.
    static constexpr int defaultMaxDepth = 256;

    explicit XmlDepthScanner(int maxDepth = defaultMaxDepth) : m_maxDepth(maxDepth) { }

    // Reads the next bytes of the stream. Returns the length of the part that may reach the
    // parser: all of it, or the bytes before the one that would open an element deeper than the
    // bound. Once over the bound the scanner reads nothing more (0) until reset.
    std::size_t feed(const char* data, std::size_t size);
    std::size_t feed(const std::string& data) { return feed(data.data(), data.size()); }

    bool exceeded() const { return m_exceeded; }
    int depth() const { return m_depth; }
    int maxDepth() const { return m_maxDepth; }
    // A new connection: nothing open.
    void reset();

private:
    enum class State {
        Text,
        TagOpen, // after '<'
        StartTag, // a start tag or processing instruction, outside attribute values
        Value, // an attribute value
        EndTag,
        Bang, // after "<!"
        CData,
        Skipped, // a comment or declaration, to its '>'
    };
    bool openElement();

    int m_maxDepth;
    State m_state = State::Text;
    int m_depth = 0;
    bool m_exceeded = false;
    // The start tag being read.
    std::string m_name; // its first characters, enough to tell "stream:stream"
    bool m_inName = false;
    bool m_instruction = false; // "<?...?>": nests nothing
    bool m_afterEquals = false; // a value may open
    char m_last = 0; // the last character outside white space
    char m_quote = 0;
    // "<!" and what follows it, and the end of a CDATA section.
    std::size_t m_matched = 0;
    int m_brackets = 0;
};

} // namespace velmora
