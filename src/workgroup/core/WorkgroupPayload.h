#pragma once
// The payload of every workgroup element: one class for all of them, its wire form
// given by the element's row. Every gloox::WorkgroupIq<Name> is this class.

#include "workgroup/core/WorkgroupElement.h"

#include <gloox/stanzaextension.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace gloox {
class Tag;
} // namespace gloox

namespace velmora {

// One value for a field constructor, by field name.
struct WorkgroupValue {
    const char* field;
    const std::string& value;
};

class WorkgroupPayload : public gloox::StanzaExtension {
public:
    // Element constructor with no element: every field empty.
    explicit WorkgroupPayload(const WorkgroupElement& element);
    // Element constructor: the fields the receiver reads, from a received element (which
    // may be null: every field stays empty).
    WorkgroupPayload(const WorkgroupElement& element, const gloox::Tag* tag);
    // Field constructor: the named fields get the given values, the others stay empty.
    // A name the element does not have throws std::logic_error.
    WorkgroupPayload(const WorkgroupElement& element, std::initializer_list<WorkgroupValue> values);
    // The same by extension type, looked up in the element table (std::logic_error when
    // the type has no row).
    explicit WorkgroupPayload(int ext);
    WorkgroupPayload(int ext, std::initializer_list<WorkgroupValue> values);

    const std::string& filterString() const override;
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
    // The element as the request writes it: the written attributes in writing order,
    // empty ones left out; then the "item" child when the request writes one; then child
    // elements with text. An element that is never sent is written as replyTag().
    gloox::Tag* tag() const override;
    gloox::StanzaExtension* clone() const override;

    // The element in the form its receiver reads it: every field the receiver reads, in
    // its place. The workgroup stand-in answers with this form.
    gloox::Tag* replyTag() const;

    const WorkgroupElement& element() const { return *m_element; }
    // The value of a field by name; std::logic_error for a name the element lacks.
    const std::string& field(const std::string& name) const;
    const std::string& operator[](std::size_t index) const { return m_values.at(index); }
    const std::vector<std::string>& values() const { return m_values; }
    void setField(const std::string& name, const std::string& value);

private:
    int indexOf(const std::string& name) const;
    gloox::Tag* build(bool requestForm) const;

    const WorkgroupElement* m_element;
    std::vector<std::string> m_values;
};

} // namespace velmora
