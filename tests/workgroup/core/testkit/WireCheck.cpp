/*
 * Builds the stanza texts that tests expect as answers, parses sent stanzas back into tags, and
 * prepares the table columns that verifyReceived's callers fill. Parsing goes through gloox's own
 * parser, with a small handler that keeps the first finished tag.
 */
#include "WireCheck.h"

#include <gloox/parser.h>
#include <gloox/taghandler.h>

namespace wgtest {
namespace {

    // Keeps the first tag the parser delivers. It stores a clone because the parser remains the
    // owner of the tag it hands over and deletes it afterwards.
    class FirstTag : public gloox::TagHandler {
    public:
        void handleTag(gloox::Tag* tag) override
        {
            if (!m_tag && tag)
                m_tag.reset(tag->clone());
        }
        std::unique_ptr<gloox::Tag> m_tag;
    };

    const char kStanzaErrorsXmlns[] = "urn:ietf:params:xml:ns:xmpp-stanzas";

    // The values go into the text unescaped, so to and id must not contain a quote or markup.
    std::string errorAnswer(const std::string& to, const std::string& id, const std::string& condition)
    {
        return "<iq to='" + to + "' id='" + id + "' type='error' xmlns='jabber:client'><error type='cancel'><" +
            condition + " xmlns='" + kStanzaErrorsXmlns + "'/></error></iq>";
    }

} // namespace

std::string ack(const std::string& to, const std::string& id)
{
    return "<iq to='" + to + "' id='" + id + "' type='result' xmlns='jabber:client'/>";
}

std::string serviceUnavailable(const std::string& to, const std::string& id)
{
    return errorAnswer(to, id, "service-unavailable");
}

std::string featureNotImplemented(const std::string& to, const std::string& id)
{
    return errorAnswer(to, id, "feature-not-implemented");
}

std::unique_ptr<gloox::Tag> parseStanza(const std::string& xml)
{
    FirstTag handler;
    gloox::Parser parser(&handler);
    // feed() takes a non-const reference, hence the copy. It returns -1 on success and the
    // position of the error otherwise, so any value from 0 up means malformed text. Text that ends
    // before its element is closed parses without error but delivers no tag, and the result is
    // null as well.
    std::string copy = xml;
    if (parser.feed(copy) >= 0)
        return nullptr;
    return std::move(handler.m_tag);
}

std::vector<std::string> featuresOfDiscoReply(const std::string& reply)
{
    std::vector<std::string> features;
    const std::unique_ptr<gloox::Tag> iq = parseStanza(reply);
    // A reply that doesn't parse and one without a disco#info query both give an empty list.
    const gloox::Tag* query = iq ? iq->findChild("query", "xmlns", "http://jabber.org/protocol/disco#info") : nullptr;
    if (!query)
        return features;
    for (const gloox::Tag* child : query->children())
        if (child->name() == "feature")
            features.push_back(child->findAttribute("var"));
    return features;
}

bool isFreshId(const std::string& id)
{
    if (id.size() != 48)
        return false;
    for (char c : id) {
        // Uppercase digits are refused: "0a" passes this check, "0A" doesn't.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

QStringList toQStringList(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

QString receivedIq(const char* type, const char* id, const char* from, const char* payload)
{
    return QStringLiteral("<iq type='%1' id='%2' from='%3'>%4</iq>")
        .arg(QString::fromUtf8(type), QString::fromUtf8(id), QString::fromUtf8(from), QString::fromUtf8(payload));
}

QStringList answer(const std::string& stanza)
{
    return {QString::fromStdString(stanza)};
}

void addReceivedColumns()
{
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("calls");
}

} // namespace wgtest
