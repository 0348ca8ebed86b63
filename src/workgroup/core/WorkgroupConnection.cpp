/*
 * Carries workgroup requests out and routes what comes back. A request is looked up in the element
 * table by extension type, addressed, sent as an IQ and remembered when a receiver is attached for
 * its type. Attaching a receiver puts its element into the prototype shared by its namespace,
 * registers the IQ handler and counts its discovery feature; detaching undoes this, but leaves the
 * namespace itself in place. Incoming bytes pass a depth scanner once they are plain text, and a
 * stream that nests too deep is ended.
 */
#include "workgroup/core/WorkgroupConnection.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupErrorRouter.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupReceiverBase.h"

#include <gloox/capabilities.h>
#include <gloox/delayeddelivery.h>
#include <gloox/disco.h>
#include <gloox/error.h>
#include <gloox/iq.h>
#include <gloox/softwareversion.h>
#include <gloox/tag.h>

#include <algorithm>
#include <stdexcept>

namespace velmora {
namespace {

    // Folds ASCII letters only, whatever the locale: "Chat.Example" becomes "chat.example", while
    // the bytes of a multi-byte UTF-8 character stay as they are.
    std::string lowered(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
        return text;
    }

    bool sameDomain(const std::string& domain, const std::string& configured)
    {
        // Two empty texts must not count as equal, or a domain that is not configured would match
        // a sender without a server part.
        return !configured.empty() && !domain.empty() && lowered(domain) == lowered(configured);
    }

} // namespace

WorkgroupConnection::WorkgroupConnection(const gloox::JID& jid, const std::string& password,
                                         const WorkgroupDomains& domains, int port)
    : gloox::Client(jid, password, port)
    , m_domains(domains)
    , m_errorRouter(std::make_unique<WorkgroupErrorRouter>(*this))
    , m_extensionIndex(new velmora::StanzaExtensionIndex(gloox::ExtStanzaExtensionIndex))
    , m_overlapIndex(new velmora::StanzaExtensionIndex(gloox::ExtStanzaExtensionOverlapIndex))
{
    // The library owns both indexes from here on; the raw members only serve to fill them later.
    // The two need different extension types, since registering a type again replaces the earlier
    // prototype.
    registerStanzaExtension(m_extensionIndex);
    registerStanzaExtension(m_overlapIndex);
    // The library's own prototypes that the indexes can stand for: the error goes into the
    // second, its "/iq/error" (any namespace) overlapping every workgroup namespace's "/iq/*".
    // The others keep their filters: ping, service discovery's information and resource binding
    // (no public constructor; the binding's goes once the stream is bound, dropBindingPrototype).
    registerIndexed(new gloox::SoftwareVersion());
    registerIndexed(new gloox::Capabilities());
    registerIndexed(new gloox::Disco::Items());
    registerIndexed(new gloox::Error());
    registerIndexed(new gloox::DelayedDelivery());
}

// Defined here, where WorkgroupErrorRouter is a complete type; the header only forward-declares
// it, and the unique_ptr needs the full type to delete it.
WorkgroupConnection::~WorkgroupConnection() = default;

std::string WorkgroupConnection::sendWorkgroup(int ext, const std::string& to,
                                               std::initializer_list<velmora::WorkgroupValue> values,
                                               const std::string& idArgument)
{
    // A missing row or a row that is only received is a mistake in the calling code and throws,
    // whereas a bad addressee or a lost connection can happen at run time and gives an empty id.
    const velmora::WorkgroupElement* element = velmora::WorkgroupElementTable::instance().find(ext);
    if (!element || !element->isSent())
        throw std::logic_error("no workgroup request is registered for type " + std::to_string(ext));

    std::string addressee;
    switch (element->addressee()) {
    case velmora::WorkgroupAddressee::Argument:
        addressee = to;
        break;
    case velmora::WorkgroupAddressee::WorkgroupDomain:
        addressee = m_domains.workgroupDomain();
        break;
    case velmora::WorkgroupAddressee::TagDomain:
        addressee = m_domains.tagDomain();
        break;
    }
    // Refers to the cached member, so it holds only until the next call of preparedAddressee.
    const gloox::JID& recipient = preparedAddressee(addressee);
    if (addressee.empty() || !recipient) {
        logInstance().warn(gloox::LogAreaUser,
                           "workgroup: \"" + element->name() + "\" not sent: no valid addressee \"" + addressee + "\"");
        return {};
    }
    if (state() != gloox::StateConnected) {
        logInstance().dbg(gloox::LogAreaUser, "workgroup: \"" + element->name() + "\" not sent: not connected");
        return {};
    }

    const std::string id = element->idFromArgumentRule() && !idArgument.empty() ? idArgument : getID();
    gloox::IQ iq(element->requestType(), recipient, id);
    // The IQ takes ownership of the payload and deletes it with itself.
    iq.addExtension(new velmora::WorkgroupPayload(*element, values));
    send(iq);
    // Without a receiver no reply of this type would be taken, so the id is not kept waiting.
    // Remembering after the send is early enough, because the same thread does the receiving.
    if (receiverFor(ext))
        m_requests.remember(id, ext);
    return id;
}

const gloox::JID& WorkgroupConnection::preparedAddressee(const std::string& addressee)
{
    // The text is the key, so a changed domain setting is prepared anew at the next request. An
    // invalid JID is kept as well; the caller tests it each time. At the start both members are
    // empty, which agrees with an empty addressee.
    if (addressee != m_lastAddressee) {
        m_lastRecipient = gloox::JID(addressee);
        m_lastAddressee = addressee;
    }
    return m_lastRecipient;
}

bool WorkgroupConnection::isTrustedSender(const gloox::JID& from, velmora::WorkgroupTrust trust) const
{
    // Only the server part decides; the user name and the resource of the sender play no role.
    const std::string& domain = from.server();
    switch (trust) {
    case velmora::WorkgroupTrust::TagService:
        return sameDomain(domain, m_domains.tagDomain());
    case velmora::WorkgroupTrust::WorkgroupService:
        // Either domain is enough. Until setWorkgroupJid has been called the second one is empty
        // and matches nobody.
        return sameDomain(domain, m_domains.workgroupDomain()) || sameDomain(domain, workgroupJidDomain());
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

void WorkgroupConnection::setWorkgroupJid(const gloox::JID& jid)
{
    std::lock_guard<std::mutex> lock(m_workgroupJidMutex);
    m_workgroupJidDomain = jid.server();
}

std::string WorkgroupConnection::workgroupJidDomain() const
{
    // Returns a copy made under the lock, so that the caller holds no reference to a text that
    // setWorkgroupJid may replace.
    std::lock_guard<std::mutex> lock(m_workgroupJidMutex);
    return m_workgroupJidDomain;
}

void WorkgroupConnection::attachReceiver(velmora::WorkgroupReceiverBase& receiver)
{
    const velmora::WorkgroupElement& element = receiver.element();
    // One receiver per extension type: a second one throws here, before any handler or feature is
    // registered for it.
    if (!m_receivers.emplace(element.ext(), &receiver).second)
        throw std::logic_error("a receiver for \"" + element.name() + "\" is already attached");

    auto it = m_namespaces.find(element.xmlns());
    if (it == m_namespaces.end()) {
        // Types are numbered by arrival: the first namespace gets ExtWorkgroupNamespaceFirst, the
        // third gets that plus 2. This stays unique only because entries are never erased from
        // m_namespaces, not even when their last element is detached.
        const int ownType = gloox::ExtWorkgroupNamespaceFirst + static_cast<int>(m_namespaces.size());
        if (ownType > gloox::ExtWorkgroupNamespaceLast)
            throw std::logic_error("too many workgroup namespaces");
        NamespaceEntry entry{ownType, std::make_shared<velmora::WorkgroupNamespacePrototype::ElementsByName>()};
        // The prototype shares the element map with the entry, so elements attached later are
        // added to the map without registering another prototype.
        registerIndexed(new velmora::WorkgroupNamespacePrototype(ownType, element.xmlns(), entry.elements));
        it = m_namespaces.emplace(element.xmlns(), entry).first;
    }
    (*it->second.elements)[element.name()] = &element;

    registerIqHandler(&receiver, element.ext());
    addFeature(element.discoFeature());
}

void WorkgroupConnection::detachReceiver(velmora::WorkgroupReceiverBase& receiver)
{
    const velmora::WorkgroupElement& element = receiver.element();
    removeFeature(element.discoFeature());
    removeIqHandler(&receiver, element.ext());
    // Also drops handlers registered for single IQ ids, so that the library keeps no pointer to
    // the receiver.
    removeIDHandler(&receiver);
    const auto it = m_namespaces.find(element.xmlns());
    if (it != m_namespaces.end())
        it->second.elements->erase(element.name());
    m_receivers.erase(element.ext());
}

velmora::WorkgroupReceiverBase* WorkgroupConnection::receiverFor(int ext) const
{
    const auto it = m_receivers.find(ext);
    return it == m_receivers.end() ? nullptr : it->second;
}

void WorkgroupConnection::acknowledge(const gloox::IQ& push)
{
    gloox::IQ ack(gloox::IQ::Result, push.from(), push.id());
    send(ack);
}

void WorkgroupConnection::registerIndexed(gloox::StanzaExtension* prototype)
{
    const int type = prototype->extensionType();
    // A type may have one prototype only, so an earlier one leaves both indexes before the new one
    // is offered.
    m_extensionIndex->remove(type);
    m_overlapIndex->remove(type);
    // The second index is tried only when the first refuses. Once an index has the prototype, the
    // library's own of that type must go, or a stanza would be read by both.
    if (m_extensionIndex->add(prototype) || m_overlapIndex->add(prototype))
        removeStanzaExtension(type); // the library's prototype of the type, if any
    else
        registerStanzaExtension(prototype);
}

void WorkgroupConnection::dropBindingPrototype()
{
    removeStanzaExtension(gloox::ExtResourceBind);
}

void WorkgroupConnection::handleConnect(const gloox::ConnectionBase* connection)
{
    // Done before the base class starts the stream, so that no depth left from an earlier stream
    // is counted.
    m_depthScanner.reset(); // a new stream
    gloox::Client::handleConnect(connection);
}

std::string WorkgroupConnection::boundedByDepth(const std::string& data, bool& exceeded)
{
    const bool before = m_depthScanner.exceeded();
    const std::size_t length = m_depthScanner.feed(data);
    // True only in the call that crosses the bound, so the stream is ended once and not again for
    // data that follows.
    exceeded = m_depthScanner.exceeded() && !before;
    // If the scanner accepts 40 of 100 bytes, the parser gets those 40 and the rest is dropped.
    return length == data.size() ? data : data.substr(0, length);
}

void WorkgroupConnection::endTooDeepStream()
{
    logInstance().err(gloox::LogAreaClassParser,
                      "the server's stream nests elements more than " +
                          std::to_string(m_depthScanner.maxDepth()) +
                          " deep; no real stanza does: the stream is ended before the element too many is read");
    if (state() == gloox::StateDisconnected)
        return; // what came before it ended the stream already
    auto* error = new gloox::Tag("stream:error");
    // The child belongs to the error tag, and send takes ownership of that tag, so neither is
    // deleted here.
    new gloox::Tag(error, "policy-violation", "xmlns", gloox::XMLNS_XMPP_STREAM);
    send(error);
    gloox::ClientBase::disconnect(gloox::ConnParseError); // as the library does on a parse error
}

// The library hands the bytes to the parser through one of these three, by what the stream
// carries at the moment; only plain text is scanned.
void WorkgroupConnection::handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data)
{
    // Encrypted or compressed bytes are not XML, and scanning them would count meaningless depth.
    // They come back as readable text through one of the two methods below.
    if ((m_encryption && m_encryptionActive) || (m_compression && m_compressionActive)) {
        gloox::Client::handleReceivedData(connection, data); // decrypted or decompressed first
        return;
    }
    parseWithinDepth(data, [&](const std::string& bounded) { gloox::Client::handleReceivedData(connection, bounded); });
}

void WorkgroupConnection::handleDecryptedData(const gloox::TLSBase* base, const std::string& data)
{
    // Compression lies inside the encryption, so decrypted data may still be compressed; it is
    // then scanned in handleDecompressedData instead, and no byte is counted twice.
    if (m_compression && m_compressionActive) {
        gloox::Client::handleDecryptedData(base, data); // decompressed first
        return;
    }
    parseWithinDepth(data, [&](const std::string& bounded) { gloox::Client::handleDecryptedData(base, bounded); });
}

void WorkgroupConnection::handleDecompressedData(const std::string& data)
{
    parseWithinDepth(data, [&](const std::string& bounded) { gloox::Client::handleDecompressedData(bounded); });
}

void WorkgroupConnection::logDebug(const std::string& text)
{
    logInstance().dbg(gloox::LogAreaUser, text);
}

// Each distinct feature is advertised once, however many receivers name it: a feature
// listed twice makes service discovery ill-formed and the capabilities hash wrong. The
// library's reply names disco#info and disco#items by itself, so those two are never added.
bool WorkgroupConnection::isLibraryFeature(const std::string& feature)
{
    return feature == gloox::XMLNS_DISCO_INFO || feature == gloox::XMLNS_DISCO_ITEMS;
}

void WorkgroupConnection::addFeature(const std::string& feature)
{
    if (feature.empty() || isLibraryFeature(feature))
        return;
    // With two receivers naming one feature the count goes from 0 to 1, which advertises it, and
    // then from 1 to 2, which does not.
    if (m_featureUses[feature]++ == 0)
        disco()->addFeature(feature);
}

void WorkgroupConnection::removeFeature(const std::string& feature)
{
    if (feature.empty() || isLibraryFeature(feature))
        return;
    const auto it = m_featureUses.find(feature);
    if (it == m_featureUses.end())
        return;
    // The feature is withdrawn with its last user: from 2 to 1 it stays advertised, from 1 to 0 it
    // goes, together with its entry.
    if (--it->second == 0) {
        m_featureUses.erase(it);
        disco()->removeFeature(feature);
    }
}

} // namespace velmora
