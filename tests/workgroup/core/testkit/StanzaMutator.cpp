/*
 * Damages stanzas by editing their text, not a parsed tree, so the result need not be well-formed.
 * mutate() runs one to three rounds of applyOne(), each on the output of the round before, and
 * collects the names of the damages in m_description. applyOne() finds the attributes afresh each
 * time, because the last round moved their offsets. Random choices go through pick() and advance
 * one generator, so the result depends on the seed and on the calls made before.
 */
#include "StanzaMutator.h"

namespace wgtest {
namespace {

    // Every "name='value'" of the stanza, as offsets.
    struct Attribute {
        // For "<iq id='7'/>" start is 3, end 10, valueStart 8 and valueEnd 9.
        std::size_t start; // of the blank before the name
        std::size_t end; // after the closing quote
        std::size_t valueStart;
        std::size_t valueEnd;
    };

    bool nameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
            c == '.' || c == '-';
    }

    // Tags are not tracked, so text between elements that looks like an attribute is listed too.
    // Values in double quotes are not.
    std::vector<Attribute> attributesOf(const std::string& xml)
    {
        std::vector<Attribute> attributes;
        for (std::size_t i = 0; i < xml.size(); ++i) {
            if (xml[i] != ' ')
                continue;
            std::size_t j = i + 1;
            while (j < xml.size() && nameCharacter(xml[j]))
                ++j;
            // j may equal the size here, which compare() accepts. A blank with no name after it is
            // skipped.
            if (j == i + 1 || xml.compare(j, 2, "='") != 0)
                continue;
            const std::size_t close = xml.find('\'', j + 2);
            // With no quote left in the rest of the text, no later attribute can be complete
            // either.
            if (close == std::string::npos)
                break;
            attributes.push_back({i, close + 1, j + 2, close});
            // Goes on after the closing quote, so blanks inside a value do not start an attribute.
            i = close;
        }
        return attributes;
    }

    // Removes the first occurrence of the element "<name .../>" (an empty element).
    std::string removeFirstEmptyElement(const std::string& xml, const std::string& name)
    {
        // Matches by prefix: "item" finds "<items" as well.
        const std::size_t at = xml.find("<" + name);
        if (at == std::string::npos)
            return xml;
        const std::size_t end = xml.find("/>", at);
        if (end == std::string::npos)
            return xml;
        return xml.substr(0, at) + xml.substr(end + 2);
    }

    std::string replaceAttribute(const std::string& xml, const char* name, const std::string& value)
    {
        // The leading blank keeps "id" from matching the end of a longer name. The first match in
        // the text counts, whichever element it is in.
        const std::string key = std::string(" ") + name + "='";
        const std::size_t at = xml.find(key);
        if (at == std::string::npos)
            return xml;
        const std::size_t valueStart = at + key.size();
        const std::size_t valueEnd = xml.find('\'', valueStart);
        if (valueEnd == std::string::npos)
            return xml;
        // The value goes in unescaped, so a quote in it ends the attribute early.
        return xml.substr(0, valueStart) + value + xml.substr(valueEnd);
    }

} // namespace

const std::vector<std::string>& StanzaMutator::foreignSenders()
{
    // Some entries hold the same host name at the start, at the end or after the slash, so a
    // comparison by prefix, suffix or substring would accept them.
    static const std::vector<std::string> senders = {"evil.test",
                                                     "agent2@xmpp.test/pc",
                                                     "visitor1@xmpp.test/web",
                                                     "workgroup.xmpp.test.evil.test",
                                                     "x.workgroup.xmpp.test",
                                                     "workgroup@evil.test/workgroup.xmpp.test",
                                                     "xmpp.test",
                                                     "conference.xmpp.test"};
    return senders;
}

std::size_t StanzaMutator::pick(std::size_t count)
{
    // Without the test, count - 1 would wrap round for 0. The 0 returned then is no valid index,
    // so callers check for empty lists first.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
}

std::string StanzaMutator::mutate(const std::string& stanza)
{
    m_description.clear();
    std::string result = stanza;
    const std::size_t rounds = 1 + pick(3);
    for (std::size_t i = 0; i < rounds; ++i)
        result = applyOne(result);
    return result;
}

std::string StanzaMutator::applyOne(const std::string& xml)
{
    const std::vector<Attribute> attributes = attributesOf(xml);
    // Some cases note their name before finding that they cannot apply, which gives descriptions
    // such as "entity, unchanged".
    const auto note = [this](const char* what) {
        m_description += m_description.empty() ? "" : ", ";
        m_description += what;
    };
    // A new case needs a higher number here, and that changes what existing seeds produce.
    switch (pick(16)) {
    case 0: {
        note("truncated");
        // The length is at most size - 1, so at least one byte is lost unless the text is already
        // empty.
        return xml.substr(0, pick(xml.size()));
    }
    case 1: {
        if (attributes.empty())
            break;
        note("attribute removed");
        const Attribute& a = attributes[pick(attributes.size())];
        return xml.substr(0, a.start) + xml.substr(a.end);
    }
    case 2: {
        if (attributes.empty())
            break;
        note("attribute duplicated");
        const Attribute& a = attributes[pick(attributes.size())];
        // The copied range includes the blank before the name: "<iq id='7'/>" becomes "<iq id='7'
        // id='7'/>".
        return xml.substr(0, a.end) + xml.substr(a.start, a.end - a.start) + xml.substr(a.end);
    }
    case 3: {
        note("huge value");
        // From 65536 to 66559 copies of one lowercase letter.
        const std::string huge(64 * 1024 + pick(1024), static_cast<char>('a' + pick(26)));
        if (attributes.empty())
            break;
        const Attribute& a = attributes[pick(attributes.size())];
        return xml.substr(0, a.valueStart) + huge + xml.substr(a.valueEnd);
    }
    case 4: {
        if (attributes.empty())
            break;
        note("invalid UTF-8");
        static const char* const bad[] = {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe4\xb8", "\xf8\x88\x80\x80\x80",
                                          "\x01"};
        const Attribute& a = attributes[pick(attributes.size())];
        // The + 1 allows the place after the last character, and makes an empty value usable.
        const std::size_t at = a.valueStart + pick(a.valueEnd - a.valueStart + 1);
        return xml.substr(0, at) + bad[pick(6)] + xml.substr(at);
    }
    case 5: {
        note("IQ type changed");
        static const char* const types[] = {"get", "set", "result", "error", "", "chat", "GET"};
        return replaceAttribute(xml, "type", types[pick(7)]);
    }
    case 6: {
        note("foreign sender");
        return replaceAttribute(xml, "from", foreignSenders()[pick(foreignSenders().size())]);
    }
    case 7: {
        note("sender removed");
        for (const Attribute& a : attributes) {
            // The blank, the name, the equals sign and the quote make the 7 characters compared.
            if (xml.compare(a.start, 7, " from='") == 0)
                return xml.substr(0, a.start) + xml.substr(a.end);
        }
        break;
    }
    case 8: {
        note("namespace changed");
        static const char* const namespaces[] = {"http://jabber.org/protocol/workgroup#roster",
                                                 "http://jabber.org/protocol/workgroup",
                                                 "http://jabber.org/protocol/tag",
                                                 "",
                                                 "jabber:client",
                                                 "http://jabber.org/protocol/cuw"};
        const std::size_t at = xml.find(" xmlns='");
        if (at == std::string::npos)
            break;
        const std::size_t end = xml.find('\'', at + 8);
        if (end == std::string::npos)
            break;
        return xml.substr(0, at + 8) + namespaces[pick(6)] + xml.substr(end);
    }
    case 9: {
        note("item duplicated");
        const std::size_t at = xml.find("<item");
        if (at == std::string::npos)
            break;
        const std::size_t end = xml.find("/>", at);
        if (end == std::string::npos)
            break;
        const std::string item = xml.substr(at, end + 2 - at);
        // Three copies go in before the original, which makes four in all.
        return xml.substr(0, at) + item + item + item + xml.substr(at);
    }
    case 10: {
        note("item removed");
        return removeFirstEmptyElement(xml, "item");
    }
    case 11: {
        note("children added");
        const std::size_t at = xml.find("/></iq>");
        if (at == std::string::npos)
            break;
        // Reopens the empty last child by dropping its "/>", then ends it under a name that does
        // not match.
        return xml.substr(0, at) + "><item a='1'/><item/><x xmlns='urn:x'><item b='2'/></x>text<remark>r</remark></" +
            "element-closed-wrongly" + xml.substr(at + 2);
    }
    case 12: {
        note("byte flipped");
        if (xml.empty())
            break;
        std::string copy = xml;
        // The new byte is any of 256 values and may equal the old one.
        copy[pick(copy.size())] = static_cast<char>(pick(256));
        return copy;
    }
    case 13: {
        note("deep nesting");
        const std::size_t at = xml.find("</iq>");
        if (at == std::string::npos)
            break;
        // 50 to 249 levels, opened and closed evenly, so the nesting itself stays balanced.
        const std::size_t depth = 50 + pick(200);
        std::string open, close;
        for (std::size_t i = 0; i < depth; ++i) {
            open += "<n>";
            close += "</n>";
        }
        return xml.substr(0, at) + open + close + xml.substr(at);
    }
    case 14: {
        note("entity");
        static const char* const entities[] = {"&bogus;", "&#0;",          "&#xD800;",      "&#1114112;",
                                               "&amp",    "<![CDATA[x]]>", "&lt;&gt;&quot;"};
        if (attributes.empty())
            break;
        const Attribute& a = attributes[pick(attributes.size())];
        return xml.substr(0, a.valueStart) + entities[pick(7)] + xml.substr(a.valueStart);
    }
    case 15: {
        note("id changed");
        static const char* const ids[] = {"", "s-100", "x'y", "&amp;", "\xe4\xb8\xad"};
        return replaceAttribute(xml, "id", ids[pick(5)]);
    }
    }
    // Reached only through break, when the chosen damage found nothing to work on.
    note("unchanged");
    return xml;
}

} // namespace wgtest
