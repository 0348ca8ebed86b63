#include "ParserDepthProbe.h"

#include <gloox/tag.h>

namespace wgtest {
namespace {

    // The parser's current element and held-back bytes, each named through an explicit
    // instantiation (which may name a private member) that defines a friend function returning the
    // member's pointer.
    struct ParserCurrent {
        using Member = gloox::Tag* gloox::Parser::*;
        friend Member memberOf(ParserCurrent);
    };
    struct ParserBackBuffer {
        using Member = std::string gloox::Parser::*;
        friend Member memberOf(ParserBackBuffer);
    };

    template <class Key, typename Key::Member member>
    struct MemberOf {
        friend typename Key::Member memberOf(Key) { return member; }
    };

    template struct MemberOf<ParserCurrent, &gloox::Parser::m_current>;
    template struct MemberOf<ParserBackBuffer, &gloox::Parser::m_backBuffer>;

} // namespace

ParserDepthProbe::ParserDepthProbe() : m_parser(std::make_unique<gloox::Parser>(this)) { }

ParserDepthProbe::~ParserDepthProbe() = default;

int ParserDepthProbe::depth() const
{
    return m_depth;
}

std::size_t ParserDepthProbe::pending() const
{
    return m_failed ? 0 : ((*m_parser).*memberOf(ParserBackBuffer())).size();
}

bool ParserDepthProbe::feed(char byte)
{
    return feed(std::string(1, byte));
}

bool ParserDepthProbe::feed(const std::string& bytes)
{
    if (m_failed)
        return false;
    std::string copy = bytes; // the parser may add what it held back to it
    if (m_parser->feed(copy) >= 0) {
        m_failed = true;
        m_current = nullptr;
        m_depth = 0;
        return false;
    }
    // After one byte the depth is counted again only when the element changed: an element made where
    // a deleted one was is still seen as new, as the parser deletes its tree and starts a new one in
    // different bytes. After more bytes it is counted again anyway.
    const gloox::Tag* current = (*m_parser).*memberOf(ParserCurrent());
    if (current != m_current || bytes.size() > 1) {
        m_current = current;
        m_depth = 0;
        for (const gloox::Tag* tag = current; tag; tag = tag->parent())
            ++m_depth;
        if (m_depth > m_deepest)
            m_deepest = m_depth;
    }
    return true;
}

void ParserDepthProbe::handleTag(gloox::Tag*)
{
    ++m_completed;
}

} // namespace wgtest
