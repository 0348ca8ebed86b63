#pragma once
// The library's own XML parser (gloox::Parser, as the client reads the server's stream with it),
// fed byte by byte, with the depth of the element it has open after each byte: what the depth
// scanner must never count less than. The parser keeps that element, and the bytes it holds back
// until it can read them (an entity before its ';', the start of a CDATA section), to itself; the
// probe reads them through the members' pointers, which an explicit instantiation may name.

#include <gloox/parser.h>
#include <gloox/taghandler.h>

#include <memory>
#include <string>

namespace wgtest {

class ParserDepthProbe : public gloox::TagHandler {
public:
    ParserDepthProbe();
    ~ParserDepthProbe() override;

    // Reads one more byte. False once the parser has found an error (it then reads nothing more):
    // the client ends the stream there.
    bool feed(char byte);
    // Reads the bytes at once (the depth is then known only after them). False as above.
    bool feed(const std::string& bytes);
    // Elements open in the parser now, and the most it had open at once since the start.
    int depth() const;
    int deepest() const { return m_deepest; }
    bool failed() const { return m_failed; }
    // Of the bytes fed, those the parser holds back, unread yet.
    std::size_t pending() const;
    // Top-level elements the parser completed (the stream header, stanzas).
    int completed() const { return m_completed; }

    void handleTag(gloox::Tag* tag) override;

private:
    std::unique_ptr<gloox::Parser> m_parser;
    const gloox::Tag* m_current = nullptr; // the parser's element after the last byte, and its depth
    int m_depth = 0;
    int m_deepest = 0;
    int m_completed = 0;
    bool m_failed = false;
};

} // namespace wgtest
