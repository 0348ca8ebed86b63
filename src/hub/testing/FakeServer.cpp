/*
 * Plays an XMPP server in memory. The connection thread enters through openChannel and received;
 * received records the data, and answer takes the channel through stream header, SASL PLAIN,
 * binding and session, then falls back on a table of canned replies. The test thread steers this
 * through the account, the answers and the held or frozen states, and reads the record. Both
 * threads share the changing state under m_mutex, which is not recursive, so code holding it must
 * not call a method that locks it.
 */
#include "FakeServer.h"

#include "FakeChannel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <fstream>

namespace hubtesting {
namespace {

    bool startsWith(const std::string& text, const char* prefix)
    {
        return text.rfind(prefix, 0) == 0;
    }

    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again. The searched text must not be empty: it would be found
    // at every position and the loop would not end.
    std::string replaced(std::string text, const std::string& from, const std::string& to)
    {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }

    // The text between <name ...> and </name> (empty when absent).
    std::string elementText(const std::string& xml, const std::string& name)
    {
        // In "<resource>pc</resource>" the first ">" is at 9 and the closing tag at 12, so the 2
        // characters from 10 on are returned. The opening tag is found by its beginning, which
        // lets attributes follow the name.
        const std::size_t open = xml.find("<" + name);
        if (open == std::string::npos)
            return {};
        const std::size_t start = xml.find('>', open);
        const std::size_t end = xml.find("</" + name + ">", open);
        if (start == std::string::npos || end == std::string::npos || end < start)
            return {};
        return xml.substr(start + 1, end - start - 1);
    }

} // namespace

FakeServer::FakeServer(std::string domain) : m_domain(std::move(domain))
{
    resetAnswers();
}

void FakeServer::resetAnswers()
{
    {
        // This lock must end before the calls below, because setAnswer takes the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.clear();
    }
    setAnswer("<query-workgroup",
              "<iq type='result' id='{id}' from='" + workgroupDomain() +
                  "'><query-workgroup xmlns='http://jabber.org/protocol/workgroup'><item jid='" + workgroupJid() +
                  "' max_chats='5' nickname='Support' token='t0k' type='1'/></query-workgroup></iq>");
    // The workgroup roster names the agent who asks (as the service's roster does), nobody else.
    setAnswer("<query-roster2",
              "<iq type='result' id='{id}' from='" + workgroupDomain() +
                  "'><query-roster2 xmlns='http://jabber.org/protocol/workgroup'><item jid='{from}' presence='online' "
                  "nickname='Agent One' avatarurl='' roletype='1' workgroupname='wg1' workgroupnick='Support'/>"
                  "</query-roster2></iq>");
    setAnswer("urn:xmpp:ping", "<iq type='result' id='{id}' from='" + m_domain + "'/>");
}

FakeServer::~FakeServer() = default;

std::string FakeServer::writeUserIni(const std::string& folder) const
{
    const std::string path = folder + "/user.ini";
    std::ofstream out(path);
    out << "[config]\n"
        << "glooxdomain=" << m_domain << "\n"
        << "atglooxdomain=@" << m_domain << "\n"
        << "workgroupdomain=" << workgroupDomain() << "\n"
        << "conferencedomain=" << conferenceDomain() << "\n"
        << "atconferencedomain=@" << conferenceDomain() << "\n"
        << "tagdomain=" << tagDomain() << "\n"
        << "weixindomain=" << weixinDomain() << "\n"
        << "weixinopendomain=weixinopen." << m_domain << "\n"
        << "xmppserver=fake." << m_domain << "\n"
        << "loginStatus=online\n"
        << "doPlayMessageVoice=1\n"
        << "doShowNotificationWindow=0\n";
    return out ? path : std::string();
}

void FakeServer::setAccount(const std::string& user, const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_user = user;
    m_password = password;
}

void FakeServer::holdConnects(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hold = hold;
    }
    m_changed.notify_all();
}

int FakeServer::connectAttempts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_attempts;
}

int FakeServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connections;
}

bool FakeServer::isLoggedIn() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_channel && m_channel->state.loggedIn && !m_channel->state.closed;
}

bool FakeServer::waitForLogin(int count, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    // The count is the total since the server was made, so a test waiting for a reconnect after
    // the first login passes 2.
    while (connectionCount() < count || !isLoggedIn()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
    return true;
}

void FakeServer::dropConnection(const std::string& lastStanza)
{
    std::shared_ptr<FakeChannel> channel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        channel = m_channel;
        // Marked under the lock, so isLoggedIn turns false at once and freeze(false) skips what
        // this channel still has unanswered. m_channel stays set until the next connection
        // replaces it.
        if (channel)
            channel->state.closed = true;
    }
    if (channel)
        channel->drop(lastStanza);
}

void FakeServer::holdAfterBinding(const std::string& stanza)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_afterBinding = stanza;
}

void FakeServer::freeze(bool frozen)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frozen = frozen;
    if (frozen)
        return;
    // The backlog is answered with the mutex still held, so a stanza arriving now waits in
    // received and cannot overtake older ones. Each reply goes to the channel its stanza came
    // from.
    std::vector<std::pair<std::shared_ptr<FakeChannel>, std::string>> unanswered;
    unanswered.swap(m_unanswered);
    for (const auto& [channel, data] : unanswered)
        if (!channel->state.closed)
            answer(*channel, data);
}

void FakeServer::send(const std::string& xml)
{
    std::shared_ptr<FakeChannel> channel;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        channel = m_channel;
    }
    if (channel)
        channel->push(xml);
}

std::vector<std::string> FakeServer::sent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
}

std::vector<std::string> FakeServer::takeSent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Positions start from 0 again after this, so one kept from sentCount or countSent no longer
    // points at the same stanza.
    std::vector<std::string> sent;
    sent.swap(m_sent);
    return sent;
}

std::size_t FakeServer::sentCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent.size();
}

std::size_t FakeServer::countSent(const std::string& text, std::size_t from, std::size_t* end) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t count = 0;
    for (std::size_t i = from; i < m_sent.size(); ++i)
        count += m_sent[i].find(text) != std::string::npos ? 1 : 0;
    // With 5 entries and from at 3, entries 3 and 4 are examined and the end is 5. If takeSent has
    // left fewer entries than from, the end stays at from.
    if (end)
        *end = std::max(from, m_sent.size());
    return count;
}

std::string FakeServer::waitForSent(const std::function<bool(const std::string&)>& match, int timeoutMs,
                                    std::size_t from) const
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        {
            // The match function runs with m_mutex held, so it must not call a method of this
            // server that locks it. The lock ends before events are processed, which lets the
            // connection thread record more.
            std::lock_guard<std::mutex> lock(m_mutex);
            for (std::size_t i = from; i < m_sent.size(); ++i)
                if (match(m_sent[i]))
                    return m_sent[i];
        }
        if (timer.elapsed() > timeoutMs)
            return {};
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(200);
    }
}

std::string FakeServer::waitForSent(const std::string& text, int timeoutMs, std::size_t from) const
{
    return waitForSent([&text](const std::string& s) { return s.find(text) != std::string::npos; }, timeoutMs, from);
}

void FakeServer::setAnswer(const std::string& match, const std::string& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A changed reply keeps its entry's place, and answer uses the first entry that fits. With
    // "<query" set before "<query-roster2", the second would not be reached.
    for (auto it = m_answers.begin(); it != m_answers.end(); ++it) {
        if (it->first == match) {
            if (reply.empty())
                m_answers.erase(it);
            else
                it->second = reply;
            return;
        }
    }
    if (!reply.empty())
        m_answers.emplace_back(match, reply);
}

std::string FakeServer::attribute(const std::string& stanza, const std::string& name)
{
    // Only the first tag counts, so an id in a nested element is not taken for the stanza's own.
    // The space in the key keeps "id" from matching the end of a longer name. In "<iq id='a1'>"
    // the key is found at 3 and the value runs from 8 to the quote at 10.
    const std::size_t end = stanza.find('>');
    for (const char quote : {'\'', '"'}) {
        const std::string key = " " + name + "=" + quote;
        const std::size_t at = stanza.find(key);
        if (at == std::string::npos || at > end)
            continue;
        const std::size_t start = at + key.size();
        const std::size_t close = stanza.find(quote, start);
        if (close != std::string::npos)
            return stanza.substr(start, close - start);
    }
    return {};
}

std::string FakeServer::withoutId(const std::string& stanza)
{
    const std::string id = attribute(stanza, "id");
    if (id.empty())
        return stanza;
    const std::size_t at = stanza.find(" id='" + id + "'");
    if (at == std::string::npos)
        return stanza;
    // The 6 covers the five characters of " id='" and the closing quote. An id in double quotes is
    // not found above, and that stanza is returned unchanged.
    return stanza.substr(0, at) + " id='?'" + stanza.substr(at + 6 + id.size());
}

std::shared_ptr<FakeChannel> FakeServer::openChannel()
{
    auto channel = std::make_shared<FakeChannel>();
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counted before the wait, so a held connect shows as an attempt but not yet as a connection.
    // The wait releases the mutex, which lets the test call holdConnects(false). The earlier
    // channel counts as closed only once the new one takes over.
    ++m_attempts;
    m_changed.wait(lock, [this] { return !m_hold; });
    ++m_connections;
    if (m_channel)
        m_channel->state.closed = true;
    m_channel = channel;
    return channel;
}

void FakeServer::received(const std::shared_ptr<FakeChannel>& channel, const std::string& data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sent.push_back(data);
    if (m_frozen)
        m_unanswered.emplace_back(channel, data);
    else
        answer(*channel, data);
}

// Runs with m_mutex held by received or freeze, so it takes no lock itself. The login steps are
// tested before the table, so setAnswer cannot override them. Data that fits nothing gets no
// reply.
void FakeServer::answer(FakeChannel& channel, const std::string& data)
{
    FakeChannel::State& state = channel.state;
    // Searched for anywhere, as an XML declaration may come before the header. The client opens a
    // new stream after SASL: the first offers the mechanisms, the second bind and session. On the
    // first connection their ids are fake1-1 and fake1-2.
    if (data.find("<stream:stream") != std::string::npos) {
        ++state.streams;
        std::string reply = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                            "xmlns:stream='http://etherx.jabber.org/streams' from='" +
            m_domain + "' id='fake" + std::to_string(m_connections) + "-" + std::to_string(state.streams) +
            "' version='1.0'><stream:features>";
        if (!state.authenticated)
            reply += "<mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</mechanism></mechanisms>";
        else
            reply += "<bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
                     "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/>";
        channel.push(reply + "</stream:features>");
        return;
    }
    if (startsWith(data, "</stream:stream")) {
        state.closed = true;
        channel.push("</stream:stream>");
        return;
    }
    if (startsWith(data, "<auth")) {
        // PLAIN: authorisation id, NUL, user, NUL, password.
        const QByteArray plain = QByteArray::fromBase64(QByteArray::fromStdString(elementText(data, "auth")));
        // For user agent1 and password pw the parts are an empty one, "agent1" and "pw". Any other
        // number of parts leaves the user empty, which is refused even when no account is set.
        const QList<QByteArray> parts = plain.split('\0');
        const std::string user = parts.size() == 3 ? parts[1].toStdString() : std::string();
        const std::string password = parts.size() == 3 ? parts[2].toStdString() : std::string();
        if (user.empty() || (!m_user.empty() && (user != m_user || password != m_password))) {
            channel.push("<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><not-authorized/></failure>");
            return;
        }
        state.authenticated = true;
        state.user = user;
        channel.push("<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>");
        return;
    }
    const std::string id = attribute(data, "id");
    if (startsWith(data, "<iq") && data.find("urn:ietf:params:xml:ns:xmpp-bind") != std::string::npos) {
        std::string resource = elementText(data, "resource");
        state.jid = state.user + "@" + m_domain + "/" + (resource.empty() ? std::string("pc") : resource);
        channel.push("<iq type='result' id='" + id + "'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>" +
                     state.jid + "</jid></bind></iq>");
        // Once frozen, received only stores, so the session request after the binding waits in
        // m_unanswered and loggedIn stays false until freeze(false). Clearing the stanza makes the
        // hold work for one login only.
        if (!m_afterBinding.empty()) {
            channel.push(m_afterBinding);
            m_afterBinding.clear();
            m_frozen = true;
        }
        return;
    }
    if (startsWith(data, "<iq") && data.find("urn:ietf:params:xml:ns:xmpp-session") != std::string::npos) {
        state.loggedIn = true;
        channel.push("<iq type='result' id='" + id + "' from='" + m_domain + "'/>");
        return;
    }
    for (const auto& [match, reply] : m_answers) {
        if (data.find(match) != std::string::npos) {
            channel.push(replaced(replaced(reply, "{id}", id), "{from}", state.jid));
            return;
        }
    }
}

} // namespace hubtesting
