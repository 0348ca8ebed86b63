/*
 * A state machine that reads one byte at a time and keeps all its progress in members, so a tag or
 * CDATA marker may be split between two calls of feed. feed picks the state, startTagCharacter
 * decides when a start tag adds a level, and the end tag branch takes one away. The bound is
 * tested before the count rises, so depth never passes maxDepth. Once it is hit, feed returns 0
 * until reset.
 */
#include "workgroup/core/XmlDepthScanner.h"

namespace velmora {
namespace {

    constexpr char kCData[] = "[CDATA[";
    constexpr std::size_t kCDataLength = sizeof kCData - 1;
    constexpr char kStream[] = "stream";
    constexpr std::size_t kStreamLength = sizeof kStream - 1;

    bool isSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

} // namespace

void XmlDepthScanner::reset()
{
    m_state = State::Text;
    m_depth = 0;
    m_exceeded = false;
    m_local.clear();
    m_inName = false;
    m_afterSlash = false;
    m_opened = false;
    m_matched = 0;
    m_brackets = 0;
}

void XmlDepthScanner::startTag()
{
    m_state = State::StartTag;
    m_local.clear();
    m_inName = true;
    m_afterSlash = false;
    m_opened = false;
}

void XmlDepthScanner::nameCharacter(char c)
{
    // A colon discards the prefix, so "stream:stream" is compared as "stream". Keeping up to seven
    // characters is enough to tell a longer name apart: "streams" stays whole and "streaming"
    // becomes "streami", and neither equals "stream".
    if (c == ':')
        m_local.clear();
    else if (c != '?' && m_local.size() <= kStreamLength) // '?' begins an instruction's name
        m_local.push_back(c);
}

bool XmlDepthScanner::namedStream() const
{
    return m_local == kStream;
}

bool XmlDepthScanner::startTagCharacter(char c)
{
    if (c == '>') {
        // For `<a/>` the slash is still remembered at '>', so nothing opens; for `<a>` the depth
        // rises by one. m_opened keeps a later '>' before the next '<' from counting the same tag
        // twice.
        if (!m_opened && (!m_afterSlash || namedStream())) {
            if (m_depth >= m_maxDepth) {
                m_exceeded = true;
                return false;
            }
            ++m_depth;
            m_opened = true;
        }
        m_inName = false;
        m_afterSlash = false;
    } else if (isSpace(c)) {
        // White space ends the name but leaves m_afterSlash as it is.
        m_inName = false;
    } else {
        m_afterSlash = c == '/';
        if (c == '/')
            m_inName = false;
        else if (m_inName)
            nameCharacter(c);
    }
    return true;
}

std::size_t XmlDepthScanner::feed(const char* data, std::size_t size)
{
    if (m_exceeded)
        return 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        // Tested before the state is looked at, so a new '<' abandons whatever tag was being read;
        // only a CDATA section treats it as text.
        if (c == '<' && m_state != State::CData) {
            m_state = State::TagOpen; // a tag left unfinished ends the stream in the parser
            continue;
        }
        switch (m_state) {
        case State::Text:
            break;
        case State::TagOpen:
            if (isSpace(c))
                break;
            if (c == '/') {
                m_state = State::EndTag;
                m_local.clear();
            } else if (c == '!') {
                m_state = State::Bang;
                m_matched = 0;
            } else {
                startTag();
                // The first character goes through the same path as the rest, so `<>` opens an
                // element at once, with an empty name.
                if (!startTagCharacter(c))
                    return i; // the parser never reads the element too many
            }
            break;
        case State::StartTag:
            // With a bound of 2, `<a><b><c>` returns 8: the last '>' is held back and depth stays
            // at 2.
            if (!startTagCharacter(c))
                return i;
            break;
        case State::EndTag:
            if (c == '>') {
                // A stray end tag at depth 0 changes nothing, so the count cannot go negative.
                if (!namedStream() && m_depth > 0)
                    --m_depth;
                m_state = State::Text;
            } else if (!isSpace(c)) {
                nameCharacter(c);
            }
            break;
        case State::Bang:
            if (c == kCData[m_matched]) {
                if (++m_matched == kCDataLength) {
                    m_state = State::CData;
                    m_brackets = 0;
                }
                break;
            }
            // Not a CDATA section: read as a start tag.
            startTag();
            // The characters matched so far are not replayed. None of them is '>' or '/', so the
            // depth is unaffected, and the name stays empty.
            m_inName = false;
            if (!startTagCharacter(c))
                return i;
            break;
        case State::CData:
            // Two or more brackets directly before '>' end the section, so "]]]>" does too; any
            // other character in between starts the count again.
            if (c == '>' && m_brackets >= 2)
                m_state = State::Text;
            else
                m_brackets = c == ']' ? m_brackets + 1 : 0;
            break;
        }
    }
    return size;
}

} // namespace velmora
