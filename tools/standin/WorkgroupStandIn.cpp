/*
 * Plays a set of XMPP components on one background thread. run() connects them and then loops: it
 * polls their sockets and an eventfd, runs queued work and lets gloox read, which leads to
 * receive(). That records each stanza, wakes waiting callers and sends the responder's answers.
 * Other threads never touch the components: they queue work with post() and read the record under
 * m_mutex. start() must come before anything can be sent, and stop() ends the thread but keeps the
 * record and the responders.
 */
#include "WorkgroupStandIn.h"

#include "StandInComponent.h"

#include <algorithm>
#include <chrono>
#include <gloox/tag.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace standin {
namespace {

    // rfind(x, 0) == 0 is a prefix test, so ".../workgroup#roster" matches too, while the cuw and
    // tag namespaces must match exactly.
    bool isWorkgroupNamespace(const std::string& ns)
    {
        return ns.rfind("http://jabber.org/protocol/workgroup", 0) == 0 || ns == "http://jabber.org/protocol/cuw" ||
            ns == "http://jabber.org/protocol/tag" || ns.rfind("http://jabber.org/protocol/weixin", 0) == 0;
    }

    std::string domainOf(const std::string& jid)
    {
        // The resource goes first because it may itself contain '@': "velmora.test/a@b" must give
        // "velmora.test", not "b".
        std::string rest = jid.substr(0, jid.find('/'));
        const auto at = rest.find('@');
        return at == std::string::npos ? rest : rest.substr(at + 1);
    }

} // namespace

WorkgroupStandIn::WorkgroupStandIn(Config config) : m_config(std::move(config))
{
    m_defaultResponder = [](const Stanza& request) -> std::vector<std::string> {
        if (isWorkgroupNamespace(request.xmlns))
            return {xml::result(request)};
        return {xml::error(request, "service-unavailable")};
    };
}

WorkgroupStandIn::~WorkgroupStandIn()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    stop();
}

bool WorkgroupStandIn::start(int timeoutMs)
{
    if (m_thread.joinable())
        return m_ready;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = m_ready = m_failed = false; // a stopped stand-in may start again (after a server restart)
    }
    // Non-blocking, because run() reads it on every pass, also when only a socket or the timeout
    // ended the poll. It must exist before the thread that polls it.
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_thread = std::thread([this] { run(); });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ready || m_failed; });
    // After a failure or timeout the thread keeps running until stop(), so a new attempt needs
    // stop() first.
    return m_ready;
}

void WorkgroupStandIn::stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    const uint64_t one = 1;
    (void)!::write(m_wakeFd, &one, sizeof one);
    // Join before closing: run() may still be polling the descriptor.
    m_thread.join();
    ::close(m_wakeFd);
    m_wakeFd = -1;
}

void WorkgroupStandIn::run()
{
    for (const auto& [domain, secret] : m_config.components) {
        auto component =
            std::make_unique<StandInComponent>(m_config.host, m_config.port, domain, secret,
                                               [this](StandInComponent& c, const gloox::Tag& tag) { receive(c, tag); });
        // false makes gloox return without blocking; the handshake then advances through the
        // recv() calls below.
        component->connect(false);
        component->sendWithoutDelay();
        m_components.push_back(std::move(component));
    }
    for (;;) {
        // The wake descriptor takes slot 0, so component i is found at fds[i + 1]. The 200 ms
        // limit lets the connection states be checked again even without traffic.
        std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
        for (const auto& c : m_components)
            fds.push_back({c->socket(), POLLIN, 0});
        ::poll(fds.data(), fds.size(), 200);

        // Reset the counter before taking the work. Work posted after the swap then signals again
        // and ends the next poll at once; in the reverse order its signal could be swallowed.
        uint64_t counter = 0;
        (void)!::read(m_wakeFd, &counter, sizeof counter);
        std::deque<std::function<void()>> work;
        bool stopNow = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            work.swap(m_work);
            stopNow = m_stop;
        }
        // Runs without the lock, so work may itself call functions that take m_mutex. Work queued
        // before stop() is still done, since the stop flag is acted on only afterwards.
        for (auto& w : work)
            w();
        if (stopNow)
            break;
        for (size_t i = 0; i < m_components.size(); ++i)
            if (fds[i + 1].fd >= 0 && (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)))
                m_components[i]->recv(0);

        bool all = true, failed = false;
        for (const auto& c : m_components) {
            all = all && c->isConnected();
            failed = failed || c->hasFailed();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Both flags stay set until the next start(), so a component that drops later does not
        // clear m_ready. Waiters are notified only when a flag first changes.
        if ((all && !m_ready) || (failed && !m_failed)) {
            m_ready = m_ready || all;
            m_failed = m_failed || failed;
            m_changed.notify_all();
        }
    }
    for (auto& c : m_components)
        c->disconnect();
    // Cleared on this thread, the only one that uses the list, so that a restart begins with an
    // empty one.
    m_components.clear();
}

void WorkgroupStandIn::post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Work posted while no thread runs stays queued until the first pass after the next
        // start().
        m_work.push_back(std::move(work));
    }
    const uint64_t one = 1;
    (void)!::write(m_wakeFd, &one, sizeof one);
}

void WorkgroupStandIn::receive(StandInComponent& component, const gloox::Tag& tag)
{
    Responder responder;
    Stanza stanza;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Numbering starts at 1, so waitFor() with after = 0 covers the whole record.
        stanza = stanzaFromTag(tag, component.domain(), ++m_sequence);
        m_record.push_back(stanza);
        // Past twice the limit, the older half goes (a move of the record now and then).
        if (m_recordLimit > 0 && m_record.size() >= 2 * m_recordLimit)
            m_record.erase(m_record.begin(), m_record.end() - static_cast<std::ptrdiff_t>(m_recordLimit));
        // Only get and set ask for an answer; results and errors are just recorded. The responder
        // is copied here and called after unlocking, because it may call setResponder() or
        // received(), which lock the same mutex.
        if (stanza.kind == "iq" && (stanza.type == "get" || stanza.type == "set")) {
            const auto it = m_responders.find(stanza.element);
            responder = it != m_responders.end() ? it->second : m_defaultResponder;
        }
    }
    m_changed.notify_all();
    if (responder)
        for (const auto& answer : responder(stanza))
            sendNow(answer);
}

StandInComponent* WorkgroupStandIn::componentFor(const std::string& from) const
{
    const std::string domain = domainOf(from);
    StandInComponent* fallback = nullptr;
    for (const auto& c : m_components) {
        if (c->domain() == domain)
            return c.get();
        if (c->domain() == m_config.workgroupDomain)
            fallback = c.get();
    }
    return fallback ? fallback : (m_components.empty() ? nullptr : m_components.front().get());
}

void WorkgroupStandIn::sendNow(const std::string& stanza)
{
    gloox::Tag* tag = xml::parse(stanza);
    // Text that does not parse is dropped silently. Otherwise the tag passes to send(), and is
    // deleted here only if there is no component.
    if (!tag)
        return;
    if (StandInComponent* c = componentFor(tag->findAttribute("from")))
        c->send(tag);
    else
        delete tag;
}

void WorkgroupStandIn::setResponder(const std::string& element, Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responders[element] = std::move(responder);
}

void WorkgroupStandIn::removeResponder(const std::string& element)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responders.erase(element);
}

void WorkgroupStandIn::setDefaultResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_defaultResponder = std::move(responder);
}

void WorkgroupStandIn::answerWithItems(const std::string& element, const std::string& ns,
                                       const std::vector<xml::OrderedAttributes>& items)
{
    setResponder(element, [element, ns, items](const Stanza& request) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(xml::result(request, xml::itemElement(element, ns, item)));
        // Without items, one result with an empty element still answers the request.
        if (out.empty())
            out.push_back(xml::result(request, xml::element(element, ns, {})));
        return out;
    });
}

void WorkgroupStandIn::answerWithError(const std::string& element, const std::string& condition)
{
    setResponder(element, [condition](const Stanza& request) {
        return std::vector<std::string>{xml::error(request, condition)};
    });
}

void WorkgroupStandIn::send(const std::string& stanza)
{
    post([this, stanza] { sendNow(stanza); });
}

void WorkgroupStandIn::send(const std::vector<std::string>& stanzas)
{
    // One work item for the whole list keeps other posted stanzas from slipping in between.
    post([this, stanzas] {
        for (const auto& s : stanzas)
            sendNow(s);
    });
}

std::string WorkgroupStandIn::push(const std::string& to, const std::string& payload, const std::string& type,
                                   const std::string& from)
{
    // The answer may be recorded before push() returns, so a caller that waits for it should take
    // lastSequence() before the push.
    const std::string id = xml::newId();
    send(xml::iq(type, from.empty() ? m_config.workgroupDomain : from, to, payload, id));
    return id;
}

std::vector<Stanza> WorkgroupStandIn::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_record;
}

std::vector<Stanza> WorkgroupStandIn::received(const StanzaPredicate& match) const
{
    std::vector<Stanza> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& s : m_record)
        if (match(s))
            out.push_back(s);
    return out;
}

std::optional<Stanza> WorkgroupStandIn::waitFor(const StanzaPredicate& match, int timeoutMs, long after) const
{
    // Fixed once, so stanzas that do not match cannot prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    // By sequence, not by position: the record may lose its oldest stanzas meanwhile.
    long checked = after; // every stanza up to this one has been looked at
    const auto newest = [this] { return m_record.empty() ? 0 : m_record.back().sequence; };
    for (;;) {
        // The record is sorted by sequence, so a binary search finds the first unseen stanza: with
        // checked = 5 and stanzas 3 to 9, it is number 6.
        const auto first = std::upper_bound(m_record.begin(), m_record.end(), checked,
                                            [](long sequence, const Stanza& s) { return sequence < s.sequence; });
        for (auto it = first; it != m_record.end(); ++it)
            if (match(*it))
                return *it;
        checked = std::max(checked, newest());
        // A stanza may arrive just as the time runs out; a newer sequence number then brings one
        // more scan before giving up.
        if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout && newest() <= checked)
            return std::nullopt;
    }
}

std::vector<Stanza> WorkgroupStandIn::waitForCount(const StanzaPredicate& match, size_t count, int timeoutMs) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Counted afresh over the whole record each time, so earlier stanzas count too and the
        // result may exceed count.
        std::vector<Stanza> out;
        for (const auto& s : m_record)
            if (match(s))
                out.push_back(s);
        if (out.size() >= count || std::chrono::steady_clock::now() >= deadline)
            return out;
        m_changed.wait_until(lock, deadline);
    }
}

long WorkgroupStandIn::lastSequence() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sequence;
}

void WorkgroupStandIn::clearRecord()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_record.clear();
}

void WorkgroupStandIn::setRecordLimit(std::size_t stanzas)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes effect at the next received stanza. With a limit of 100 the record grows to 200 and is
    // then cut to the latest 100.
    m_recordLimit = stanzas;
}

StanzaPredicate WorkgroupStandIn::iqElement(const std::string& element, const std::string& type)
{
    return [element, type](const Stanza& s) {
        return s.kind == "iq" && s.element == element && (type.empty() || s.type == type);
    };
}

StanzaPredicate WorkgroupStandIn::messageTo(const std::string& bareJid)
{
    // Only the received address loses its resource, so bareJid must be given without one.
    return [bareJid](const Stanza& s) { return s.kind == "message" && s.to.substr(0, s.to.find('/')) == bareJid; };
}

} // namespace standin
