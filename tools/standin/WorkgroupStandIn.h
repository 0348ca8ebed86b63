#pragma once

#include "Stanza.h"
#include "StanzaXml.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace standin {

class StandInComponent;

// Answers one request; each returned text is a complete stanza to send.
using Responder = std::function<std::vector<std::string>(const Stanza& request)>;
using StanzaPredicate = std::function<bool(const Stanza&)>;

// The workgroup service as the workstation sees it: external components of the
// test server (the workgroup service domain, the WeChat domains, the tag service)
// that record every stanza they receive, answer requests from per-element
// responders and send whatever a test scripts: pushes, visitor chat messages.
// All gloox work happens on the stand-in's own thread; every public function is
// safe to call from any thread.
class WorkgroupStandIn {
public:
    struct Config {
        std::string host = "127.0.0.1";
        int port = 0; // the server's component port
        std::string xmppDomain; // the server's own domain (agents, web visitors)
        std::string workgroupDomain; // the component that receives stanzas without a better match
        // Component domain -> secret; must include workgroupDomain.
        std::map<std::string, std::string> components;
    };

    explicit WorkgroupStandIn(Config config);
    ~WorkgroupStandIn();
    WorkgroupStandIn(const WorkgroupStandIn&) = delete;
    WorkgroupStandIn& operator=(const WorkgroupStandIn&) = delete;

    // Connects every component; true once all handshakes are done.
    bool start(int timeoutMs = 10000);
    void stop();
    const Config& config() const { return m_config; }
    std::string workgroupDomain() const { return m_config.workgroupDomain; }

    // The answer to one request element (get or set IQs naming it); replaces an earlier one.
    void setResponder(const std::string& element, Responder responder);
    void removeResponder(const std::string& element);
    // The answer to a get/set IQ whose element has no responder. By default: an empty
    // result for the workgroup namespaces, service-unavailable for anything else.
    void setDefaultResponder(Responder responder);
    // Answers element with one result IQ per item, each carrying <element><item .../></element>.
    void answerWithItems(const std::string& element, const std::string& ns,
                         const std::vector<xml::OrderedAttributes>& items);
    // Answers element with an error IQ of the given condition.
    void answerWithError(const std::string& element, const std::string& condition = "service-unavailable");

    // Sends a complete stanza through the component that serves its "from" domain
    // (addresses in the server's own domain go through the workgroup component).
    void send(const std::string& stanza);
    void send(const std::vector<std::string>& stanzas);
    // Sends a scripted visitor chat message (type chat).
    void sendMessage(const xml::ChatMessage& message) { send(xml::message(message)); }
    // Sends an IQ of the given type (a push) with payload to the agent; returns its id.
    std::string push(const std::string& to, const std::string& payload, const std::string& type = "set",
                     const std::string& from = {});

    // Everything received so far, in arrival order.
    std::vector<Stanza> received() const;
    std::vector<Stanza> received(const StanzaPredicate& match) const;
    // Waits for the first stanza (received after the sequence number `after`) that matches.
    std::optional<Stanza> waitFor(const StanzaPredicate& match, int timeoutMs = 5000, long after = 0) const;
    // Waits until count stanzas match; returns them (fewer on timeout).
    std::vector<Stanza> waitForCount(const StanzaPredicate& match, size_t count, int timeoutMs = 5000) const;
    long lastSequence() const;
    void clearRecord();
    // Keeps only about the latest `stanzas` received stanzas in the record (0, the default: every
    // one), so that a long run does not grow with its traffic; sequence numbers go on.
    void setRecordLimit(std::size_t stanzas);

    // Predicates for waitFor and received.
    static StanzaPredicate iqElement(const std::string& element, const std::string& type = {});
    static StanzaPredicate messageTo(const std::string& bareJid);

private:
    void run();
    void post(std::function<void()> work);
    void receive(StandInComponent& component, const gloox::Tag& tag);
    void sendNow(const std::string& stanza);
    StandInComponent* componentFor(const std::string& from) const;

    Config m_config;
    std::vector<std::unique_ptr<StandInComponent>> m_components;
    std::thread m_thread;
    int m_wakeFd = -1;
    bool m_stop = false;
    bool m_ready = false;
    bool m_failed = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<std::function<void()>> m_work;
    std::map<std::string, Responder> m_responders;
    Responder m_defaultResponder;
    std::vector<Stanza> m_record; // in sequence order
    std::size_t m_recordLimit = 0;
    long m_sequence = 0;
};

} // namespace standin
