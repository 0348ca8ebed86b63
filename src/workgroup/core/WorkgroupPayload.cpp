/*
 * Turns a received tag into a list of strings and back, guided by the element's row. Values are
 * held by position, parallel to the row's field list, so parsing, access by name and writing all
 * share one index. Both written forms go through build(), which differs only in the field order,
 * the names and the rule for the "item" child.
 */
#include "workgroup/core/WorkgroupPayload.h"

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/XmlText.h"

#include <gloox/tag.h>

#include <stdexcept>

namespace velmora {

using namespace gloox;
namespace {

    // The returned reference stays valid because rows live as long as the process; the row must
    // have been added before a payload is made by type.
    const WorkgroupElement& rowOf(int ext)
    {
        const WorkgroupElement* row = WorkgroupElementTable::instance().find(ext);
        if (!row)
            throw std::logic_error("no workgroup element is registered for type " + std::to_string(ext));
        return *row;
    }

} // namespace

// Sizes the values to the field list, which every other constructor relies on by delegating here
// before it fills anything.
WorkgroupPayload::WorkgroupPayload(const WorkgroupElement& element)
    : StanzaExtension(element.ext())
    , m_element(&element)
    , m_values(element.fieldList().size())
{
}

WorkgroupPayload::WorkgroupPayload(const WorkgroupElement& element, const Tag* tag) : WorkgroupPayload(element)
{
    if (!tag)
        return;
    // Null when there is no such direct child; the item fields then stay empty.
    const Tag* item = tag->findChild("item");
    const auto& fields = element.fieldList();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const WorkgroupField& field = fields[i];
        // A field that is not read keeps its empty slot, so later indexes still line up with the
        // field list.
        if (!field.read)
            continue;
        switch (field.place) {
        case WorkgroupPlace::Attribute:
            m_values[i] = tag->findAttribute(field.wireNameRead());
            break;
        case WorkgroupPlace::ItemAttribute:
            if (item)
                m_values[i] = item->findAttribute(field.wireNameRead());
            break;
        case WorkgroupPlace::ChildText:
            if (const Tag* child = tag->findChild(field.wireNameRead()))
                m_values[i] = child->cdata();
            break;
        }
    }
}

WorkgroupPayload::WorkgroupPayload(const WorkgroupElement& element, std::initializer_list<WorkgroupValue> values)
    : WorkgroupPayload(element)
{
    // If a name is given twice, the later value wins.
    for (const WorkgroupValue& value : values)
        m_values[indexOf(value.field)] = value.value;
}

WorkgroupPayload::WorkgroupPayload(int ext) : WorkgroupPayload(rowOf(ext)) { }

WorkgroupPayload::WorkgroupPayload(int ext, std::initializer_list<WorkgroupValue> values)
    : WorkgroupPayload(rowOf(ext), values)
{
}

const std::string& WorkgroupPayload::filterString() const
{
    return m_element->filterString();
}

StanzaExtension* WorkgroupPayload::newInstance(const Tag* tag) const
{
    // A null tag yields a payload with empty fields here, not a null result as in
    // WorkgroupNamespacePrototype.
    return new WorkgroupPayload(*m_element, tag);
}

StanzaExtension* WorkgroupPayload::clone() const
{
    return new WorkgroupPayload(*this);
}

Tag* WorkgroupPayload::tag() const
{
    // An element the workstation only receives is written in its received form.
    return build(m_element->isSent());
}

Tag* WorkgroupPayload::replyTag() const
{
    return build(false);
}

// The caller owns the returned tag, and through it the children attached below.
Tag* WorkgroupPayload::build(bool requestForm) const
{
    const auto& fields = m_element->fieldList();
    std::vector<int> order;
    bool item = false;
    if (requestForm) {
        order = m_element->writeOrder();
        item = m_element->writesItem();
    } else {
        order = m_element->receivedOrder();
        // The received form has no item flag of its own, so one field placed in the item is enough
        // to call for the child.
        for (int i : order)
            item = item || fields[i].place == WorkgroupPlace::ItemAttribute;
    }
    // A field may have one name in requests and another in replies; replies must use the name the
    // parsing constructor looks for, or the value would be lost on reading.
    const auto wireName = [&](int i) -> const std::string& {
        return requestForm ? fields[i].name : fields[i].wireNameRead();
    };

    // Tag::addAttribute already leaves out attributes with empty values.
    Tag* element = new Tag(m_element->name());
    element->setXmlns(m_element->xmlns());
    for (int i : order) {
        if (fields[i].place == WorkgroupPlace::Attribute)
            element->addAttribute(wireName(i), velmora::xmlText(m_values[i]));
    }
    // The child is written even when all its attributes turn out empty. Passing the parent to the
    // Tag constructor attaches it.
    if (item) {
        Tag* itemTag = new Tag(element, "item");
        for (int i : order) {
            if (fields[i].place == WorkgroupPlace::ItemAttribute)
                itemTag->addAttribute(wireName(i), velmora::xmlText(m_values[i]));
        }
    }
    for (int i : order) {
        // Unlike attributes, an empty child would be written as an empty element, so it is skipped
        // here explicitly.
        if (fields[i].place == WorkgroupPlace::ChildText && !m_values[i].empty())
            new Tag(element, wireName(i), velmora::xmlText(m_values[i]));
    }
    return element;
}

const std::string& WorkgroupPayload::field(const std::string& name) const
{
    return m_values[indexOf(name)];
}

void WorkgroupPayload::setField(const std::string& name, const std::string& value)
{
    m_values[indexOf(name)] = value;
}

int WorkgroupPayload::indexOf(const std::string& name) const
{
    // Turns the negative "not found" index into an exception before it can be used to subscript
    // the values.
    const int index = m_element->fieldIndex(name);
    if (index < 0)
        throw std::logic_error("workgroup element \"" + m_element->name() + "\" has no field \"" + name + "\"");
    return index;
}

} // namespace velmora
