#pragma once
// Counts how deeply the elements of a received XML stream nest, as the bytes come, before the
// library's parser sees them. The library builds every stanza as a tree and walks it recursively
// (writing it out for the log, copying it, deleting it): a stanza nested tens of thousands of
// elements deep exhausts the connection thread's stack. No real stanza needs more than a few
// dozen levels; a stream that opens more than maxDepth elements at once is ended before the
// parser reads the element too many.
//
// The count never falls below the parser's depth, whatever the bytes: it does not copy the
// parser's reading of each odd construct, it counts every one that can open an element and
// takes a close only where the parser surely closes.
// - Markup: outside a CDATA section every '<' begins a tag (also `< name`), and the parser allows
//   no '<' inside a tag, not even in an attribute value: a tag ends at one of the '>' before the
//   next '<'. Which one depends on the quotes, which the parser reads in ways of its own, so the
//   scanner does not follow them.
// - Openings: a start tag opens one element at its first '>' that does not follow '/' (white space
//   between allowed) or, when its name (after any prefix) is "stream", at its first '>' of any kind. Processing
//   instructions (`<?a x='1'?>`, `<?a>`, `< ?a>`), stream headers (also a second one, and one
//   inside a stanza), comments and declarations (`<!--`, `<!DOCTYPE`, which end the stream in the
//   parser) are start tags like any other.
// - Self-closing: a start tag whose every '>' follows '/' nests nothing (`<a/>`, `<a / >`,
//   `<a k='/>'/>`), unless its name is "stream" (`<stream/>`, `<stream:stream/>`): the parser
//   leaves such elements open.
// - Closes: an end tag closes one element at its '>', unless its name is "stream"
//   (`</stream:stream>`, `</stream>`): the parser does not close those.
// - CDATA sections (`<![CDATA[` ... `]]>`) hold text only.
// The stream's own elements count too: each stream header and XML declaration (the library
// restarts its stream after TLS and after authentication) holds one level for the rest of the
// connection. The price of never counting too few is a level too many now and then where the
// parser reads less (a '>' in the text after a self-closing tag, which servers write as "&gt;";
// `<x:stream/>`, which no server sends).
// Input may arrive split anywhere.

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
        TagOpen, // after '<' and white space
        StartTag, // a start tag, and after its first '>' the text up to the next '<'
        EndTag,
        Bang, // after "<!", while it may still be "<![CDATA["
        CData,
    };
    void startTag();
    // One character of a start tag; false when it would open an element over the bound.
    bool startTagCharacter(char c);
    // Adds the character to the name being read: only its part after the last ':' is kept, as far
    // as needed to tell "stream", and no '?'.
    void nameCharacter(char c);
    bool namedStream() const;

    int m_maxDepth;
    State m_state = State::Text;
    int m_depth = 0;
    bool m_exceeded = false;
    // The tag being read.
    std::string m_local; // its name after the last ':', at most one character past "stream"
    bool m_inName = false;
    bool m_afterSlash = false; // the last character outside white space was '/'
    bool m_opened = false; // the start tag's element is counted
    // "<!" and what follows it, and the end of a CDATA section.
    std::size_t m_matched = 0;
    int m_brackets = 0;
};

} // namespace velmora
