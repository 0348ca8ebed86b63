#include "workgroup/core/XmlDepthScanner.h"

namespace velmora {
namespace {

    constexpr char kCData[] = "[CDATA[";
    constexpr std::size_t kCDataLength = sizeof kCData - 1;
    constexpr char kStream[] = "stream:stream";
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
    m_name.clear();
    m_inName = false;
    m_instruction = false;
    m_afterEquals = false;
    m_last = 0;
    m_quote = 0;
    m_matched = 0;
    m_brackets = 0;
}

bool XmlDepthScanner::openElement()
{
    // A stream header outside every stanza (re)opens the stream; inside one it is an element.
    if (m_depth <= 1 && m_name == kStream) {
        m_depth = 1;
        return true;
    }
    if (m_depth >= m_maxDepth) {
        m_exceeded = true;
        return false;
    }
    ++m_depth;
    return true;
}

std::size_t XmlDepthScanner::feed(const char* data, std::size_t size)
{
    if (m_exceeded)
        return 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        switch (m_state) {
        case State::Text:
            if (c == '<')
                m_state = State::TagOpen;
            break;
        case State::TagOpen:
            if (isSpace(c))
                break;
            if (c == '/') {
                m_state = State::EndTag;
            } else if (c == '!') {
                m_state = State::Bang;
                m_matched = 0;
            } else {
                m_state = State::StartTag;
                m_instruction = c == '?';
                m_name.assign(1, c);
                m_inName = true;
                m_afterEquals = false;
                m_last = c;
            }
            break;
        case State::StartTag:
            if (c == '>') {
                const bool selfClosing = m_instruction || m_last == '/';
                m_state = State::Text;
                if (!selfClosing && !openElement())
                    return i; // the parser never reads the element too many
                break;
            }
            if (isSpace(c)) {
                m_inName = false;
                break;
            }
            if (m_afterEquals && (c == '\'' || c == '"')) {
                m_quote = c;
                m_state = State::Value;
                m_afterEquals = false;
                m_last = c;
                break;
            }
            if (c == '/')
                m_inName = false;
            else if (m_inName && m_name.size() <= kStreamLength)
                m_name.push_back(c);
            m_afterEquals = c == '=';
            m_last = c;
            break;
        case State::Value:
            // The parser ends a value opened with ' at either quote.
            if (c == m_quote || (m_quote == '\'' && c == '"'))
                m_state = State::StartTag;
            break;
        case State::EndTag:
            if (c == '>') {
                if (m_depth > 0)
                    --m_depth;
                m_state = State::Text;
            }
            break;
        case State::Bang:
            if (c == kCData[m_matched]) {
                if (++m_matched == kCDataLength) {
                    m_state = State::CData;
                    m_brackets = 0;
                }
            } else {
                m_state = c == '>' ? State::Text : State::Skipped;
            }
            break;
        case State::CData:
            if (c == '>' && m_brackets >= 2)
                m_state = State::Text;
            else
                m_brackets = c == ']' ? m_brackets + 1 : 0;
            break;
        case State::Skipped:
            if (c == '>')
                m_state = State::Text;
            break;
        }
    }
    return size;
}

} // namespace velmora
