#pragma once

#include "Stanza.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class WorkgroupElement;
}

namespace standin {

class WorkgroupStandIn;

// One answer of the service to a request: the values of the reply's fields by name.
using AnswerRow = std::vector<std::pair<std::string, std::string>>;

// The chat-session, visitor, record and evaluation requests of the workgroup service,
// answered from the protocol's element table (the workstation's own rows), so both
// sides read and write each element alike. The identity and roster queries are the
// WorkgroupScenario's.
//
// How a request is answered:
// - an element with a reply receiver: one result IQ per answer row that fits the request
//   (a list comes as several results with the request's id), in the form the
//   workstation's receiver reads. A field takes the row's value, else the request's own
//   value of that name (so results echo the visitor, session or subject they concern),
//   else, for an "id", a new decimal id counting up from 100. A row fits when every field
//   it names that the request also carries has the request's value (a JID value: the same
//   bare JID); a request with
//   "fromindex" gets the fitting rows from that index on, ten at most. No fitting row:
//   one empty result.
// - "remark-query": an empty result, then the remark as a "remark-query-result" push (an
//   IQ of type result) to the agent.
// - the transfer requests are relayed to the colleague they name, at its "pc" resource:
//   "transfer-chat2" as "transfer-chat-invite2", "transfer-chat-accept2" and
//   "transfer-chat-reject" as the pushes of the same name; each request gets an empty result.
//   A colleague given a TransferAnswer (setTransferAnswer) is played by the stand-in: the
//   asking agent gets that colleague's "transfer-chat-accept2", "transfer-chat-reject" (with
//   the comment in "muc") or "transfer-chat-offline2" push instead. An agent who accepts a
//   transfer ("transfer-chat-accept2") is then sent the chat's history: one
//   "transfer-chat-message" push per answer row of that element whose "username" is the
//   visitor's user part.
// - any other request (accepting, closing, blocking, acknowledging, quitting, file
//   offers, saving remarks and CRM entries, rating, evaluating by visitor, replying to a
//   leave-message): an empty result.
// Every public function is safe to call from any thread; the responders run on the
// stand-in's thread.
class CoreStandIn {
public:
    // What a colleague asked to take over a chat does with it.
    enum class TransferAnswer { Relay, Accept, Reject, Offline };

    explicit CoreStandIn(WorkgroupStandIn& standIn);
    ~CoreStandIn();
    CoreStandIn(const CoreStandIn&) = delete;
    CoreStandIn& operator=(const CoreStandIn&) = delete;

    // Installs a responder for every request element of elements() (replacing earlier ones).
    void install();
    void uninstall();
    // The request elements answered, in the order of the protocol's families.
    static std::vector<std::string> elements();
    // The answers that a new stand-in gives, by element name; visitors and agents are
    // users of xmppDomain.
    static std::map<std::string, std::vector<AnswerRow>> defaultAnswers(const std::string& xmppDomain);

    // Replaces the answer rows of one element.
    void setAnswers(const std::string& element, std::vector<AnswerRow> rows);
    std::vector<AnswerRow> answers(const std::string& element) const;

    // How the colleague with this user part answers the transfers handed to it (Relay: its
    // own workstation answers).
    void setTransferAnswer(const std::string& colleagueUser, TransferAnswer answer);
    // Sends the push `element` with these field values to `to` (an agent's full JID), from
    // the workgroup service; returns the IQ id. E.g. a colleague's "transfer-chat-invite2".
    std::string push(const std::string& element, const std::string& to, const AnswerRow& values);

private:
    std::vector<std::string> answer(const velmora::WorkgroupElement& element, const Stanza& request);
    std::vector<std::string> reply(const velmora::WorkgroupElement& element, const Stanza& request);
    std::vector<std::string> relay(const velmora::WorkgroupElement& element, const Stanza& request);
    std::string payload(const velmora::WorkgroupElement& element, const Stanza& request, const AnswerRow& row);

    WorkgroupStandIn& m_standIn;
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<AnswerRow>> m_answers;
    std::map<std::string, TransferAnswer> m_transferAnswers; // by the colleague's user part
    int m_nextId = 100;
};

} // namespace standin
