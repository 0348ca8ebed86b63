/*
 * Answers workgroup requests from tables of rows, driven by the protocol's element descriptions.
 * install() gives the WorkgroupStandIn a responder per request element; it takes m_mutex and calls
 * answer(), which picks reply() for elements with a reply receiver and relay() for the rest.
 * reply() filters the element's rows with fits() and has payload() fill in the fields, while
 * relay() sends an empty result followed by pushes to the agents concerned. Those private methods
 * therefore run with m_mutex held and must not call setAnswers(), answers() or
 * setTransferAnswer(), which lock the same non-recursive mutex.
 */
#include "CoreStandIn.h"

#include "StanzaXml.h"
#include "WorkgroupStandIn.h"

#include "workgroup/core/CoreClient.h"
#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupNamespaces.h"
#include "workgroup/core/WorkgroupPayload.h"

#include <gloox/tag.h>

#include <algorithm>
#include <memory>

namespace standin {
namespace {

    constexpr std::size_t kPageSize = 10;
    const char kAgentResource[] = "/pc";

    const velmora::WorkgroupElement* rowOf(int ext)
    {
        return velmora::WorkgroupElementTable::instance().find(ext);
    }

    // The request's own value of a field, from its place in the element.
    std::string requestValue(const velmora::WorkgroupElement& element, const Stanza& request, const std::string& name)
    {
        const int index = element.fieldIndex(name);
        if (index < 0)
            return {};
        // An item field is read from the first item; later items are not looked at. A field with
        // another place, an unknown name and a missing attribute give an empty string alike, so
        // callers cannot tell absent from empty.
        const velmora::WorkgroupField& field = element.fieldList()[index];
        const Attributes* values = nullptr;
        if (field.place == velmora::WorkgroupPlace::Attribute)
            values = &request.attributes;
        else if (field.place == velmora::WorkgroupPlace::ItemAttribute && !request.items.empty())
            values = &request.items.front();
        if (!values)
            return {};
        const auto it = values->find(name);
        return it == values->end() ? std::string() : it->second;
    }

    // Returns a pointer so that a field the row sets to an empty string stays distinct from one it
    // leaves out (null). It points into the row, and the first of two equal names wins.
    const std::string* rowValue(const AnswerRow& row, const std::string& name)
    {
        for (const auto& [field, value] : row) {
            if (field == name)
                return &value;
        }
        return nullptr;
    }

    std::string bareOf(const std::string& jid)
    {
        return jid.substr(0, jid.find('/'));
    }

    // Two values of a field name the same thing: equal, or JIDs of the same bare JID.
    bool sameValue(const std::string& asked, const std::string& value)
    {
        if (asked == value)
            return true;
        return asked.find('@') != std::string::npos && value.find('@') != std::string::npos &&
            bareOf(asked) == bareOf(value);
    }

    // Whether the row answers the request: every field it names that the request carries
    // (with a value) has the request's value.
    bool fits(const velmora::WorkgroupElement& element, const Stanza& request, const AnswerRow& row)
    {
        for (const auto& [field, value] : row) {
            // A field the element does not know or does not mark as written cannot rule a row out,
            // and neither can one the request leaves empty. So a row without fields fits whatever
            // is asked.
            const int index = element.fieldIndex(field);
            if (index < 0 || !element.fieldList()[index].written)
                continue;
            const std::string asked = requestValue(element, request, field);
            if (!asked.empty() && !sameValue(asked, value))
                return false;
        }
        return true;
    }

    std::string nodeOf(const std::string& jid)
    {
        const std::size_t at = jid.find('@');
        return at == std::string::npos ? std::string() : jid.substr(0, at);
    }

} // namespace

// Registers the protocol's elements but installs no responders; requests reach this object after
// install().
CoreStandIn::CoreStandIn(WorkgroupStandIn& standIn)
    : m_standIn(standIn)
    , m_answers(defaultAnswers(standIn.config().xmppDomain))
{
    velmora::CoreClient::registerElements();
}

CoreStandIn::~CoreStandIn() = default;

std::vector<std::string> CoreStandIn::elements()
{
    // Registered here too because this function is static and may run before a CoreStandIn exists.
    velmora::CoreClient::registerElements();
    std::vector<std::string> names;
    for (const auto* family : velmora::CoreClient::elementFamilies()) {
        for (const velmora::WorkgroupElement& element : *family) {
            if (element.isSent() && element.addressee() != velmora::WorkgroupAddressee::WorkgroupDomain)
                names.push_back(element.name());
        }
    }
    return names;
}

void CoreStandIn::install()
{
    for (const auto* family : velmora::CoreClient::elementFamilies()) {
        for (const velmora::WorkgroupElement& element : *family) {
            // The same test as in elements(), negated. uninstall() removes by that list, so the
            // two must change together or responders stay behind.
            if (!element.isSent() || element.addressee() == velmora::WorkgroupAddressee::WorkgroupDomain)
                continue;
            const velmora::WorkgroupElement* row = &element;
            // The responder keeps this object and the table's row by address, so both must outlive
            // it; call uninstall() before the object goes away.
            m_standIn.setResponder(element.name(), [this, row](const Stanza& request) {
                std::lock_guard<std::mutex> lock(m_mutex);
                return answer(*row, request);
            });
        }
    }
}

void CoreStandIn::uninstall()
{
    for (const std::string& name : elements())
        m_standIn.removeResponder(name);
}

void CoreStandIn::setAnswers(const std::string& element, std::vector<AnswerRow> rows)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[element] = std::move(rows);
}

std::vector<AnswerRow> CoreStandIn::answers(const std::string& element) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_answers.find(element);
    return it == m_answers.end() ? std::vector<AnswerRow>() : it->second;
}

// Relay has the same effect as no entry, so it also undoes an earlier Accept, Reject or Offline.
void CoreStandIn::setTransferAnswer(const std::string& colleagueUser, TransferAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transferAnswers[colleagueUser] = answer;
}

// Takes no lock, since it touches neither the rows nor the id counter. An element name not found
// in the workgroup namespace sends nothing and gives an empty id.
std::string CoreStandIn::push(const std::string& element, const std::string& to, const AnswerRow& values)
{
    const velmora::WorkgroupElement* row =
        velmora::WorkgroupElementTable::instance().find(element, gloox::XMLNS_WORKGROUP);
    if (!row)
        return {};
    velmora::WorkgroupPayload payload(*row);
    for (const auto& [field, value] : values)
        payload.setField(field, value);
    const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
    return m_standIn.push(to, tag->xml());
}

std::vector<std::string> CoreStandIn::answer(const velmora::WorkgroupElement& element, const Stanza& request)
{
    if (request.type != "get" && request.type != "set")
        return {};
    if (element.receiverKind() == velmora::WorkgroupReceiverKind::Reply)
        return reply(element, request);
    return relay(element, request);
}

std::vector<std::string> CoreStandIn::reply(const velmora::WorkgroupElement& element, const Stanza& request)
{
    std::vector<const AnswerRow*> fitting;
    const auto it = m_answers.find(element.name());
    if (it != m_answers.end()) {
        for (const AnswerRow& row : it->second) {
            if (fits(element, request, row))
                fitting.push_back(&row);
        }
    }
    const std::string fromIndex = requestValue(element, request, "fromindex");
    if (!fromIndex.empty()) {
        // The start is clamped to the number of fitting rows, so an index past the end leaves no
        // rows and leads to the single empty result below. With 25 fitting rows, fromindex 20
        // gives rows 20 to 24, while 30 is cut to 25 and gives none. Text that is no number counts
        // as 0.
        const std::size_t first = std::min<std::size_t>(std::strtoul(fromIndex.c_str(), nullptr, 10), fitting.size());
        const std::size_t last = std::min(fitting.size(), first + kPageSize);
        fitting = std::vector<const AnswerRow*>(fitting.begin() + first, fitting.begin() + last);
    }
    if (fitting.empty())
        return {xml::result(request)};
    std::vector<std::string> results;
    for (const AnswerRow* row : fitting)
        results.push_back(xml::result(request, payload(element, request, *row)));
    return results;
}

std::string CoreStandIn::payload(const velmora::WorkgroupElement& element, const Stanza& request, const AnswerRow& row)
{
    velmora::WorkgroupPayload values(element);
    for (const velmora::WorkgroupField& field : element.fieldList()) {
        if (!field.read)
            continue;
        std::string value;
        // A field the row names is taken even if its value is empty, so a row can suppress the
        // echo of the request's value.
        if (const std::string* given = rowValue(row, field.name))
            value = *given;
        else
            value = requestValue(element, request, field.name);
        if (value.empty() && field.name == "id")
            value = std::to_string(m_nextId++);
        values.setField(field.name, value);
    }
    const std::unique_ptr<gloox::Tag> tag(values.replyTag());
    return tag->xml();
}

std::vector<std::string> CoreStandIn::relay(const velmora::WorkgroupElement& element, const Stanza& request)
{
    std::vector<std::string> out = {xml::result(request)};
    const std::string agent = bareOf(request.from);
    // Appends to the answer instead of calling the member push(), so the pushes follow the
    // request's empty result in the order written here. An unknown element or an empty address
    // adds nothing.
    const auto push = [&](int ext, const std::string& type, const std::string& to, const AnswerRow& values) {
        const velmora::WorkgroupElement* pushed = rowOf(ext);
        if (!pushed || to.empty())
            return;
        velmora::WorkgroupPayload payload(*pushed);
        for (const auto& [field, value] : values)
            payload.setField(field, value);
        const std::unique_ptr<gloox::Tag> tag(payload.replyTag());
        out.push_back(xml::iq(type, request.to, to, tag->xml()));
    };
    const auto value = [&](const char* name) { return requestValue(element, request, name); };

    switch (element.ext()) {
    case gloox::ExtWorkgroupRemarkQuery: {
        AnswerRow remark = {{"jid", value("jid")}};
        const auto it = m_answers.find("remark-query-result");
        if (it != m_answers.end()) {
            for (const AnswerRow& row : it->second) {
                const std::string* jid = rowValue(row, "jid");
                // The first row without a jid, or with this visitor's, wins and ends the search,
                // so a general row must stand after the rows for single visitors. With no match
                // the push carries the jid alone.
                if (!jid || sameValue(value("jid"), *jid)) {
                    for (const auto& entry : row)
                        if (entry.first != "jid")
                            remark.push_back(entry);
                    break;
                }
            }
        }
        push(gloox::ExtWorkgroupRemarkQueryResult, "result", request.from, remark);
        break;
    }
    case gloox::ExtWorkgroupTransferChat: {
        const std::string colleague = bareOf(value("agentjid"));
        const auto played = m_transferAnswers.find(nodeOf(colleague));
        const TransferAnswer answer = played == m_transferAnswers.end() ? TransferAnswer::Relay : played->second;
        switch (answer) {
        case TransferAnswer::Relay:
            push(gloox::ExtWorkgroupTransferChatInvite, "set", colleague + kAgentResource,
                 {{"userjid", value("userjid")},
                  {"usernickname", value("usernickname")},
                  {"agentjid", agent},
                  {"sessionid", value("chatsessionid")},
                  {"comment", value("comment")},
                  {"workgroup", nodeOf(request.to)}});
            break;
        case TransferAnswer::Accept:
            push(gloox::ExtWorkgroupTransferChatAccept, "set", request.from,
                 {{"userjid", value("userjid")}, {"agentjid", colleague}});
            break;
        case TransferAnswer::Reject:
            push(gloox::ExtWorkgroupTransferChatReject, "set", request.from,
                 {{"jid", value("userjid")}, {"agent", colleague}, {"muc", value("comment")}});
            break;
        case TransferAnswer::Offline:
            push(gloox::ExtWorkgroupTransferChatOffline, "set", request.from,
                 {{"userjid", value("userjid")},
                  {"usernickname", value("usernickname")},
                  {"agentjid", colleague},
                  {"comment", value("comment")}});
            break;
        }
        break;
    }
    case gloox::ExtWorkgroupTransferChatAccept: {
        // Here agentjid names the agent who handed the chat over; that agent gets the push, with
        // agentjid now set to the one who accepted.
        push(gloox::ExtWorkgroupTransferChatAccept, "set", bareOf(value("agentjid")) + kAgentResource,
             {{"userjid", value("userjid")}, {"agentjid", agent}});
        // The chat's history goes to the agent who took it over.
        const auto history = m_answers.find("transfer-chat-message");
        // Rows are pushed in stored order, after the accept, and a row without a username is
        // skipped. The default answers have no rows for this element, so history appears once
        // setAnswers() supplies it.
        if (history != m_answers.end()) {
            const std::string visitor = nodeOf(value("userjid"));
            for (const AnswerRow& row : history->second) {
                const std::string* user = rowValue(row, "username");
                if (user && *user == visitor)
                    push(gloox::ExtWorkgroupTransferChatMessage, "set", request.from, row);
            }
        }
        break;
    }
    case gloox::ExtWorkgroupTransferChatReject:
        push(gloox::ExtWorkgroupTransferChatReject, "set", bareOf(value("agent")) + kAgentResource,
             {{"jid", value("jid")}, {"agent", agent}, {"muc", value("muc")}});
        break;
    default:
        break;
    }
    return out;
}

} // namespace standin
