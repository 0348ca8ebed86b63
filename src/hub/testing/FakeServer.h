#pragma once
// The server side of the hub's fake connection, played by a test: no network, no Prosody. The
// workstation logs in over it as over TCP (stream header and features, SASL PLAIN, resource
// binding, session; no TLS), and then every stanza it sends is recorded literally, as the
// library wrote it, while the test injects the server's stanzas, which go through the
// client's own parser and dispatch in the connection thread.
//
//   auto server = std::make_shared<hubtesting::FakeServer>();
//   server->writeUserIni(QDir::currentPath().toStdString());
//   SingleApplication app(argc, argv, std::make_unique<RecordingParts>(),
//                         std::make_unique<hubtesting::FakeConnectionFactory>(server));
//   ... log in (slotLogin), then:
//   server->send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
//                "<body>hello</body></message>");
//   const std::string ack = server->waitForSent("<message-ack");
//
// By default the server answers the workgroup identity query (the workgroup JID
// "wg1@workgroup.xmpp.test", five chats, role "1"), the workgroup roster query (the agent alone,
// nickname "Agent One", no avatar) and every XMPP ping; setAnswer changes the answers. The test thread may call everything here; the waits keep its event loop running.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hubtesting {

class FakeChannel;

class FakeServer {
public:
    explicit FakeServer(std::string domain = "xmpp.test");
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    // --- Addresses and settings ---------------------------------------------------------------
    const std::string& domain() const { return m_domain; }
    std::string workgroupDomain() const { return "workgroup." + m_domain; }
    std::string conferenceDomain() const { return "conference." + m_domain; }
    std::string tagDomain() const { return "tag." + m_domain; }
    std::string weixinDomain() const { return "weixin." + m_domain; }
    std::string workgroupJid() const { return "wg1@" + workgroupDomain(); }
    // The agent's full JID as bound on this server: user@domain/pc.
    std::string agentJid(const std::string& user = "agent1") const { return user + "@" + m_domain + "/pc"; }
    // Writes "user.ini" in folder with this server's domains, the login status "online" and
    // the message sound on; returns its path (empty when it cannot be written).
    std::string writeUserIni(const std::string& folder) const;

    // --- Logins -----------------------------------------------------------------------------------
    // Only this password is accepted for the user (any user and password when none is set);
    // another fails with "not-authorized".
    void setAccount(const std::string& user, const std::string& password);
    // While held, a connection attempt waits in its connect, as a slow TCP connect does.
    void holdConnects(bool hold);
    // How many connections the client has tried to open (also those held), how many it has
    // opened, and whether the last one is up (logged in and not closed by either side).
    int connectAttempts() const;
    int connectionCount() const;
    bool isLoggedIn() const;
    // Waits until the client has opened count connections and the last one has logged in.
    bool waitForLogin(int count = 1, int timeoutMs = 5000) const;
    // The network goes away under the last connection (the client reads an I/O error). The stanza
    // given, when there is one, is the last the server sent: the client reads it and the I/O error
    // in one read, so its connection ends before the GUI thread can act on the stanza.
    void dropConnection(const std::string& lastStanza = {});
    // At the next resource binding, the server sends the stanza right after the binding's result
    // and then freezes (freeze(true)) before the session's result: the client reads the stanza
    // on a stream that is bound but not yet ready. freeze(false) lets the login finish.
    void holdAfterBinding(const std::string& stanza);
    // While frozen the server reads and records what the client writes but answers nothing (not
    // even the stream header), as a stopped server process whose connections stay open: a
    // connect still succeeds, and the login then hangs. Unfrozen, it answers what it read meanwhile, in order.
    void freeze(bool frozen);

    // --- Stanzas ----------------------------------------------------------------------------------
    // Sends raw XML to the client of the last connection, as the server.
    void send(const std::string& xml);
    // What the client sent on every connection, one stanza (or stream header) per entry, in
    // order, as written by the library.
    std::vector<std::string> sent() const;
    std::vector<std::string> takeSent();
    // Waits until the client has sent a stanza that matches (contains the text) after the
    // position `from` of sent(); returns it, or an empty text on timeout.
    std::string waitForSent(const std::function<bool(const std::string&)>& match, int timeoutMs = 5000,
                            std::size_t from = 0) const;
    std::string waitForSent(const std::string& text, int timeoutMs = 5000, std::size_t from = 0) const;
    std::size_t sentCount() const;
    // How many of the stanzas from position `from` of sent() to its end contain the text;
    // `*end` (when given) gets the end counted to, to go on from there without counting again.
    std::size_t countSent(const std::string& text, std::size_t from = 0, std::size_t* end = nullptr) const;

    // Answers: whenever the client sends a stanza that contains `match`, the server sends reply,
    // with "{id}" replaced by the stanza's id and "{from}" by the client's full JID. An empty
    // reply removes the answer. The default answers: "<query-workgroup" (the identity reply),
    // "<query-roster2" (the agent's own entry) and "urn:xmpp:ping" (an empty result).
    void setAnswer(const std::string& match, const std::string& reply);
    // Back to the default answers only.
    void resetAnswers();

    // The stanza's "id" attribute replaced by "?", for comparing stanzas whose id the client
    // draws itself.
    static std::string withoutId(const std::string& stanza);
    // The value of the stanza's first attribute of this name (empty when there is none).
    static std::string attribute(const std::string& stanza, const std::string& name);

    // --- For the fake connection (connection thread) --------------------------------------------
    std::shared_ptr<FakeChannel> openChannel(); // a new connection; may wait while connects are held
    void received(const std::shared_ptr<FakeChannel>& channel, const std::string& data); // what the client wrote

private:
    void answer(FakeChannel& channel, const std::string& data);

    const std::string m_domain;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::string m_user;
    std::string m_password;
    bool m_hold = false;
    bool m_frozen = false;
    std::vector<std::pair<std::shared_ptr<FakeChannel>, std::string>> m_unanswered; // read while frozen
    std::string m_afterBinding; // sent after the next binding's result, which freezes the server
    int m_attempts = 0;
    int m_connections = 0;
    std::shared_ptr<FakeChannel> m_channel; // the last connection
    std::vector<std::string> m_sent;
    std::vector<std::pair<std::string, std::string>> m_answers;
};

} // namespace hubtesting
