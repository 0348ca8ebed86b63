#pragma once
// The XMPP client with the workgroup protocol's plumbing: the seam through which the
// families send their requests and their receivers register, check senders and
// acknowledge pushes. The families (the core ones and the agent tools) are mixed into
// classes derived from it; see CoreClient.h and README.md.
//
// Like the library's client, it belongs to one thread: create it, send, receive and
// delete it in the connection thread only.

#include "workgroup/core/StanzaExtensionIndex.h"
#include "workgroup/core/WorkgroupDomains.h"
#include "workgroup/core/WorkgroupElement.h"
#include "workgroup/core/WorkgroupNamespacePrototype.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/core/WorkgroupRequestTracker.h"
#include "workgroup/core/XmlDepthScanner.h"

#include <gloox/client.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmora {

class WorkgroupErrorRouter;
class WorkgroupReceiverBase;

class WorkgroupConnection : public gloox::Client {
public:
    // domains must outlive the connection.
    WorkgroupConnection(const gloox::JID& jid, const std::string& password, const WorkgroupDomains& domains,
                        int port = -1);
    ~WorkgroupConnection() override;

    // Sends one request of the element with this extension type: an IQ of the element's
    // type to the element's addressee (the "to" argument, or a domain of the settings),
    // with a fresh id or, for the elements whose id comes from an argument, idArgument
    // when that is not empty, and the payload built from values. The reply is not
    // tracked by id; it reaches the element's receiver by type.
    // Returns the IQ id, or an empty text when nothing was sent: no addressee (an empty or
    // invalid JID: an IQ without "to" would go to the agent's own account), or no
    // connection. A type without a sent element is a programming error (std::logic_error).
    std::string sendWorkgroup(int ext, const std::string& to,
                              std::initializer_list<velmora::WorkgroupValue> values = {},
                              const std::string& idArgument = {});

    // Gives the waiting request with this IQ id (as sendWorkgroup returned it) a key of the
    // sender's choosing: a reply to it (result or error) then names the key in
    // WorkgroupReplyContext, and a result is also told to the answer listener. False when no
    // request with this id waits.
    bool labelRequest(const std::string& id, const std::string& key) { return m_requests.label(id, key); }
    // Told, after the element's own operation, of every result that answers a request sent with
    // a key: the element's extension type and the key.
    using AnswerListener = std::function<void(int ext, const std::string& key)>;
    void setAnswerListener(AnswerListener listener) { m_answerListener = std::move(listener); }
    void requestAnswered(int ext, const std::string& key) const
    {
        if (m_answerListener)
            m_answerListener(ext, key);
    }

    // Whether an IQ from this sender may be taken for an element with this trust rule.
    bool isTrustedSender(const gloox::JID& from, velmora::WorkgroupTrust trust) const;
    // The workgroup JID that the identity reply named; its domain is trusted from then on.
    void setWorkgroupJid(const gloox::JID& jid);
    std::string workgroupJidDomain() const;
    const WorkgroupDomains& domains() const { return m_domains; }

    // --- For the receivers ----------------------------------------------------------------
    void attachReceiver(velmora::WorkgroupReceiverBase& receiver);
    void detachReceiver(velmora::WorkgroupReceiverBase& receiver);
    velmora::WorkgroupReceiverBase* receiverFor(int ext) const;
    // Answers a push with an empty result of its id, to its sender.
    void acknowledge(const gloox::IQ& push);
    WorkgroupRequestTracker& requests() { return m_requests; }
    void logDebug(const std::string& text);

    // Registers a stanza extension prototype, or moves one of the library's own (a prototype
    // of a type already registered is replaced, as by registerStanzaExtension()), into the
    // connection's index prototype when its filter suits the index (or into the second index
    // when its patterns overlap those of the first), which spares every
    // received stanza a filter of its own; otherwise registers it with the library as usual.
    // What a received stanza carries is the same either way.
    void registerIndexed(gloox::StanzaExtension* prototype);
    // Once the stream is bound: the resource binding's prototype, whose filter every received
    // stanza would otherwise pay, reads nothing more (the connection binds once).
    void dropBindingPrototype();

    // --- What the server sends, on its way to the library's parser ----------------------------
    // Every byte of the stream passes the depth scanner first (the plain stream, the decrypted
    // and the decompressed one): a stream whose elements nest deeper than the bound is ended with
    // a "policy-violation" stream error and gloox::ConnParseError, and the reason is logged; the
    // parser never reads the element too many, and whatever came before it is read as usual.
    void handleConnect(const gloox::ConnectionBase* connection) override;
    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override;
    void handleDecryptedData(const gloox::TLSBase* base, const std::string& data) override;
    void handleDecompressedData(const std::string& data) override;

private:
    // The part of the data the parser may read; ends the stream when the rest nests too deeply.
    std::string boundedByDepth(const std::string& data, bool& exceeded);
    void endTooDeepStream();
    // Hands what the depth bound lets through to the parser, ends a stream that nests too deep,
    // and forgets the depth of a stream that has ended (on a parse error, say): the next stream
    // is counted from its own header.
    template <class Parse>
    void parseWithinDepth(const std::string& data, Parse parse)
    {
        bool exceeded = false;
        const std::string bounded = boundedByDepth(data, exceeded);
        if (!bounded.empty())
            parse(bounded);
        if (exceeded)
            endTooDeepStream();
        if (state() == gloox::StateDisconnected)
            m_depthScanner.reset();
    }

    // The addressee as a JID. Most requests go to the same one (the workgroup JID of every
    // acknowledgement): the last is kept, so that its preparation (stringprep, a good part of
    // sending an acknowledgement) is done once.
    const gloox::JID& preparedAddressee(const std::string& addressee);

    struct NamespaceEntry {
        int ownType;
        std::shared_ptr<velmora::WorkgroupNamespacePrototype::ElementsByName> elements;
    };
    static bool isLibraryFeature(const std::string& feature);
    void addFeature(const std::string& feature);
    void removeFeature(const std::string& feature);

    const WorkgroupDomains& m_domains;
    WorkgroupRequestTracker m_requests;
    AnswerListener m_answerListener;
    std::map<std::string, NamespaceEntry> m_namespaces;
    std::map<std::string, int> m_featureUses;
    std::map<int, velmora::WorkgroupReceiverBase*> m_receivers;
    std::unique_ptr<WorkgroupErrorRouter> m_errorRouter;
    velmora::StanzaExtensionIndex* m_extensionIndex; // registered with, and owned by, the library
    velmora::StanzaExtensionIndex* m_overlapIndex; // for those overlapping the first; the same
    velmora::XmlDepthScanner m_depthScanner;
    std::string m_lastAddressee;
    gloox::JID m_lastRecipient;
    mutable std::mutex m_workgroupJidMutex;
    std::string m_workgroupJidDomain;
};

} // namespace velmora
