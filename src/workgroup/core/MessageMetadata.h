#pragma once
// The five metadata children that an extended send adds to a reply to a visitor, in this
// order: "msgid", "type" (a child element, unrelated to the message's own "type"
// attribute), "userjid", "version" (always "3") and "timestamp". They serve outgoing
// messages only: none is registered with the client, so received children of these
// names are not parsed.

#include "workgroup/core/MessageTextElement.h"
#include "workgroup/core/WorkgroupExtTypes.h"

namespace gloox {

class Msgid : public velmora::MessageTextElement {
public:
    explicit Msgid(const std::string& text = {}) : velmora::MessageTextElement(ExtMsgid, "msgid", text) { }
};

class Msgtype : public velmora::MessageTextElement {
public:
    explicit Msgtype(const std::string& text = {}) : velmora::MessageTextElement(ExtMsgtype, "type", text) { }
};

class Msguserjid : public velmora::MessageTextElement {
public:
    explicit Msguserjid(const std::string& text = {}) : velmora::MessageTextElement(ExtMsguserjid, "userjid", text) { }
};

class Msgversion : public velmora::MessageTextElement {
public:
    explicit Msgversion(const std::string& text = {}) : velmora::MessageTextElement(ExtMsgversion, "version", text) { }
};

class Msgtimestamp : public velmora::MessageTextElement {
public:
    explicit Msgtimestamp(const std::string& text = {})
        : velmora::MessageTextElement(ExtMsgtimestamp, "timestamp", text)
    {
    }
};

} // namespace gloox
