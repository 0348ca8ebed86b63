/*
 * Builds the rows of the element table through chained setters, each returning the row itself. The
 * fields have to be set first: the setters that follow mark them or turn their names into indices,
 * and those indices are what the row stores. An unknown field name throws while the row is being
 * built. The request setters fill the write order, the receiver setters the accepted IQ types and
 * read marks.
 */
#include "workgroup/core/WorkgroupElement.h"

#include <stdexcept>

namespace velmora {

using namespace gloox;

// The filter is built from m_name, since name has been moved from by then; this relies on m_name
// being declared before m_filter.
WorkgroupElement::WorkgroupElement(int ext, std::string name, const std::string& xmlns)
    : m_ext(ext)
    , m_name(std::move(name))
    , m_xmlns(xmlns)
    , m_filter("/iq/" + m_name + "[@xmlns='" + xmlns + "']")
    , m_feature(xmlns)
{
}

WorkgroupElement& WorkgroupElement::fields(std::initializer_list<WorkgroupField> fields)
{
    // Replaces the whole list with its marks, so indices stored by an earlier call would no longer
    // fit.
    m_fields.assign(fields);
    return *this;
}

WorkgroupElement& WorkgroupElement::request(IQ::IqType type)
{
    m_requestType = type;
    m_writeOrder.clear();
    m_writesItem = false;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i].written = true;
        m_writeOrder.push_back(static_cast<int>(i));
        m_writesItem = m_writesItem || m_fields[i].place == WorkgroupPlace::ItemAttribute;
    }
    return *this;
}

// In the header's example "fromindex" is declared sixth but listed third, which gives the write
// order 0, 1, 5, 2, 3, 4; "content" is an item attribute, so writesItem becomes true.
WorkgroupElement& WorkgroupElement::request(IQ::IqType type, std::initializer_list<const char*> written)
{
    m_requestType = type;
    m_writeOrder.clear();
    m_writesItem = false;
    for (WorkgroupField& field : m_fields)
        field.written = false;
    for (const char* name : written) {
        const int index = requireField(name);
        m_fields[index].written = true;
        m_writeOrder.push_back(index);
        m_writesItem = m_writesItem || m_fields[index].place == WorkgroupPlace::ItemAttribute;
    }
    return *this;
}

WorkgroupElement& WorkgroupElement::bareRequest(IQ::IqType type)
{
    // Setting the type alone makes isSent true; the empty write order is what keeps the tag bare.
    m_requestType = type;
    m_writeOrder.clear();
    m_writesItem = false;
    for (WorkgroupField& field : m_fields)
        field.written = false;
    return *this;
}

WorkgroupElement& WorkgroupElement::idFromArgument()
{
    m_idFromArgument = true;
    return *this;
}

WorkgroupElement& WorkgroupElement::addressedTo(WorkgroupAddressee addressee)
{
    m_addressee = addressee;
    return *this;
}

WorkgroupElement& WorkgroupElement::resultPerEntry()
{
    m_resultPerEntry = true;
    return *this;
}

WorkgroupElement& WorkgroupElement::reply()
{
    m_receiver = WorkgroupReceiverKind::Reply;
    m_acceptedTypes = WorkgroupIqResult;
    for (WorkgroupField& field : m_fields)
        field.read = true;
    return *this;
}

WorkgroupElement& WorkgroupElement::reply(std::initializer_list<const char*> read)
{
    return reply(WorkgroupIqResult, read);
}

WorkgroupElement& WorkgroupElement::reply(int iqTypes, std::initializer_list<const char*> read)
{
    m_receiver = WorkgroupReceiverKind::Reply;
    m_acceptedTypes = iqTypes;
    markRead(read);
    return *this;
}

WorkgroupElement& WorkgroupElement::push(int iqTypes)
{
    m_receiver = WorkgroupReceiverKind::Push;
    m_acceptedTypes = iqTypes;
    for (WorkgroupField& field : m_fields)
        field.read = true;
    return *this;
}

WorkgroupElement& WorkgroupElement::push(int iqTypes, std::initializer_list<const char*> read)
{
    m_receiver = WorkgroupReceiverKind::Push;
    m_acceptedTypes = iqTypes;
    markRead(read);
    return *this;
}

WorkgroupElement& WorkgroupElement::swallow()
{
    m_receiver = WorkgroupReceiverKind::Swallow;
    m_acceptedTypes = WorkgroupIqAny;
    // Clears the default taken from the namespace, so nothing is advertised for an ignored
    // element; a later call of feature would set one again.
    m_feature.clear();
    return *this;
}

WorkgroupElement& WorkgroupElement::feature(const std::string& feature)
{
    m_feature = feature;
    return *this;
}

WorkgroupElement& WorkgroupElement::receivedOrder(std::initializer_list<const char*> order)
{
    m_receivedOrder.clear();
    for (const char* name : order)
        m_receivedOrder.push_back(requireField(name));
    return *this;
}

std::vector<int> WorkgroupElement::receivedOrder() const
{
    std::vector<int> order;
    if (!m_receivedOrder.empty()) {
        for (int i : m_receivedOrder) {
            // Filtered at each call, not when the order is set, so reply or push may follow
            // receivedOrder in the row. If none of the listed fields is read, the result is empty
            // and does not fall back to the declared order.
            if (m_fields[i].read)
                order.push_back(i);
        }
        return order;
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].read)
            order.push_back(static_cast<int>(i));
    }
    return order;
}

WorkgroupElement& WorkgroupElement::readFrom(const char* field, const char* wireName)
{
    // Only the wire name for reading changes; the field is still looked up and written under its
    // own name.
    m_fields[requireField(field)].readName = wireName;
    return *this;
}

WorkgroupElement& WorkgroupElement::trust(WorkgroupTrust trust)
{
    m_trust = trust;
    return *this;
}

// Compares with the declared name, not readName; of two fields with the same name the first is
// found.
int WorkgroupElement::fieldIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Turns the -1 of fieldIndex into an exception, because the callers use the result directly as a
// vector index.
int WorkgroupElement::requireField(const char* name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw std::logic_error("workgroup element \"" + m_name + "\" has no field \"" + name + "\"");
    return index;
}

void WorkgroupElement::markRead(std::initializer_list<const char*> read)
{
    // Clearing first makes the list complete: fields it does not name are not read, whatever an
    // earlier call marked.
    for (WorkgroupField& field : m_fields)
        field.read = false;
    for (const char* name : read)
        m_fields[requireField(name)].read = true;
}

} // namespace velmora
