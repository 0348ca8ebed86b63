#pragma once
// One row of the workgroup element table: everything the wire rules need to know about
// one element, written once. The payload (WorkgroupPayload), the receivers
// (WorkgroupReceiver), the send operations and the stand-in all read these rows.
//
// A row is built like a sentence:
//
//   WorkgroupElement(ExtWorkgroupMessage, "message-record-agent", XMLNS_WORKGROUP)
//       .fields({"userjid", "agentjid", wgItem("content"), wgItem("timestamp"),
//                wgItem("sender"), "fromindex"})
//       .request(IQ::Get, {"userjid", "agentjid", "fromindex", "content", "timestamp", "sender"})
//       .reply({"userjid", "agentjid", "content", "timestamp", "sender"})
//
// fields() gives the payload's fields in declared order and where each one sits (an
// attribute of the element, an attribute of its first "item" child, or the text of a
// named child). request() says that the workstation sends the element, in which IQ type,
// and which fields its tag writes in which order; reply(), push() and swallow() say that
// a receiver takes the element, of which IQ types and which fields it reads.

#include <gloox/iq.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace velmora {

enum class WorkgroupPlace : unsigned char {
    Attribute, // an attribute of the element itself
    ItemAttribute, // an attribute of the element's first "item" child
    ChildText, // the text of the element's first child of that name
};

// What kind of receiver takes the element when it arrives.
enum class WorkgroupReceiverKind : unsigned char {
    None, // never received: no receiver
    Reply, // replies to the workstation's own requests
    Push, // sent by the server on its own: acknowledged with an empty result first
    Swallow, // taken and ignored: no answer, no handler
};

// Whose IQs carrying the element are believed.
enum class WorkgroupTrust : unsigned char {
    WorkgroupService, // the workgroup service domain, or the domain of the workgroup gloox::JID
    TagService, // the tag service domain
};

// Where a request goes.
enum class WorkgroupAddressee : unsigned char {
    Argument, // the send operation's "to" argument
    WorkgroupDomain, // the workgroup service domain of the settings
    TagDomain, // the tag service domain of the settings
};

// Bit masks of IQ types, for the types a receiver takes.
constexpr int wgIqType(gloox::IQ::IqType type)
{
    return 1 << type;
}
constexpr int WorkgroupIqGet = wgIqType(gloox::IQ::Get);
constexpr int WorkgroupIqSet = wgIqType(gloox::IQ::Set);
constexpr int WorkgroupIqResult = wgIqType(gloox::IQ::Result);
constexpr int WorkgroupIqError = wgIqType(gloox::IQ::Error);
constexpr int WorkgroupIqAny = WorkgroupIqGet | WorkgroupIqSet | WorkgroupIqResult | WorkgroupIqError;

// One field of a payload: its name (the wire name it is written under) and its place.
struct WorkgroupField {
    WorkgroupField(const char* fieldName) : name(fieldName) { } // an attribute of the element
    WorkgroupField(const char* fieldName, WorkgroupPlace fieldPlace) : name(fieldName), place(fieldPlace) { }

    std::string name;
    WorkgroupPlace place = WorkgroupPlace::Attribute;
    std::string readName; // the wire name it is read from, when that differs from name
    bool written = false; // the request's tag writes it
    bool read = false; // the receiver reads it

    const std::string& wireNameRead() const { return readName.empty() ? name : readName; }
};

inline WorkgroupField wgItem(const char* name)
{
    return {name, WorkgroupPlace::ItemAttribute};
}
inline WorkgroupField wgChild(const char* name)
{
    return {name, WorkgroupPlace::ChildText};
}

class WorkgroupElement {
public:
    WorkgroupElement(int ext, std::string name, const std::string& xmlns);

    // --- Building the row -----------------------------------------------------------
    // The payload's fields, in declared order.
    WorkgroupElement& fields(std::initializer_list<WorkgroupField> fields);
    // The workstation sends the element in an IQ of this type; its tag writes every field
    // in declared order, or the listed fields in the listed order.
    WorkgroupElement& request(gloox::IQ::IqType type);
    WorkgroupElement& request(gloox::IQ::IqType type, std::initializer_list<const char*> written);
    // The workstation sends the element bare: only its namespace, whatever its fields hold.
    WorkgroupElement& bareRequest(gloox::IQ::IqType type);
    // The request's IQ id is the send operation's id argument when that is not empty.
    WorkgroupElement& idFromArgument();
    // The request goes to a domain of the settings instead of the "to" argument.
    WorkgroupElement& addressedTo(WorkgroupAddressee addressee);
    // A reply receiver takes results carrying the element (or the listed IQ types) and
    // reads every field, or the listed ones.
    WorkgroupElement& reply();
    WorkgroupElement& reply(std::initializer_list<const char*> read);
    WorkgroupElement& reply(int iqTypes, std::initializer_list<const char*> read);
    // A request of the element is answered with one result per entry, all with its IQ id:
    // every result names the request's key (not only the first).
    WorkgroupElement& resultPerEntry();
    // A push receiver takes the element in IQs of the given types and acknowledges them.
    WorkgroupElement& push(int iqTypes);
    WorkgroupElement& push(int iqTypes, std::initializer_list<const char*> read);
    // A swallowing receiver takes the element in any IQ and does nothing.
    WorkgroupElement& swallow();
    // The service-discovery feature the receiver advertises (default: the namespace);
    // an empty text advertises none.
    WorkgroupElement& feature(const std::string& feature);
    // The order in which the received form writes the fields the receiver reads (the
    // stand-in's answers, and the tag of an element the workstation only receives);
    // default: declared order.
    WorkgroupElement& receivedOrder(std::initializer_list<const char*> order);
    // The field is read from another wire name than the one it is written under.
    WorkgroupElement& readFrom(const char* field, const char* wireName);
    WorkgroupElement& trust(WorkgroupTrust trust);

    // --- Reading the row --------------------------------------------------------------
    int ext() const { return m_ext; }
    const std::string& name() const { return m_name; }
    const std::string& xmlns() const { return m_xmlns; }
    // "/iq/<name>[@xmlns='<namespace>']"
    const std::string& filterString() const { return m_filter; }
    const std::vector<WorkgroupField>& fieldList() const { return m_fields; }
    int fieldIndex(const std::string& name) const; // -1 when the element has no such field

    bool isSent() const { return m_requestType != gloox::IQ::Invalid; }
    gloox::IQ::IqType requestType() const { return m_requestType; }
    // Indices of the fields the request writes, in writing order.
    const std::vector<int>& writeOrder() const { return m_writeOrder; }
    // The request always writes one "item" child (because it writes item fields).
    bool writesItem() const { return m_writesItem; }
    bool idFromArgumentRule() const { return m_idFromArgument; }
    WorkgroupAddressee addressee() const { return m_addressee; }

    WorkgroupReceiverKind receiverKind() const { return m_receiver; }
    bool hasResultPerEntry() const { return m_resultPerEntry; }
    bool hasReceiver() const { return m_receiver != WorkgroupReceiverKind::None; }
    // Indices of the fields the receiver reads, in the order the received form writes them.
    std::vector<int> receivedOrder() const;
    bool accepts(gloox::IQ::IqType type) const { return (m_acceptedTypes & wgIqType(type)) != 0; }
    int acceptedTypes() const { return m_acceptedTypes; }
    const std::string& discoFeature() const { return m_feature; }
    WorkgroupTrust trustRule() const { return m_trust; }

private:
    int requireField(const char* name) const;
    void markRead(std::initializer_list<const char*> read);

    int m_ext;
    std::string m_name;
    std::string m_xmlns;
    std::string m_filter;
    std::vector<WorkgroupField> m_fields;
    gloox::IQ::IqType m_requestType = gloox::IQ::Invalid;
    std::vector<int> m_writeOrder;
    std::vector<int> m_receivedOrder; // empty: declared order
    bool m_writesItem = false;
    bool m_idFromArgument = false;
    bool m_resultPerEntry = false;
    WorkgroupAddressee m_addressee = WorkgroupAddressee::Argument;
    WorkgroupReceiverKind m_receiver = WorkgroupReceiverKind::None;
    int m_acceptedTypes = 0;
    std::string m_feature;
    WorkgroupTrust m_trust = WorkgroupTrust::WorkgroupService;
};

} // namespace velmora
