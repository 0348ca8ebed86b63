#pragma once
// The connection thread: the one thread that touches the XMPP library. Each login runs it
// again; the thread builds a new client for the stored credentials, connects it and drives
// it from its own event loop until the connection ends, then destroys it. Every callback of
// the library runs in this thread.
//
// The operations below may be called from any thread (the application calls them from the
// GUI thread): each converts its arguments and posts the work to the connection thread,
// where it runs after everything posted before, on the live client. Work posted while no
// connection is up is dropped: a request made while the stream is down is neither sent nor
// kept for later.

#include "hub/ConnectionParameters.h"
#include "hub/SettingsWorkgroupDomains.h"
#include "hub/WorkgroupRequests.h"
#include "workgroup/tools/Client.h"

#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

namespace gloox {
class ConnectionListener;
class EventHandler;
class MessageSession;
class MUCRoomConfigHandler;
class MUCRoomHandler;
class VCardHandler;
} // namespace gloox

namespace velmora {
class ConnectionFactory;
class ConnectionSession;
} // namespace velmora

// Whether a stream error text says that the same account logged in elsewhere: it starts, after
// white space, with "Replaced by new connection" (letter case as written).
bool isReplacedByNewConnectionText(const QString& streamErrorText);

class GlooxClient : public QThread, public WorkgroupRequests {
    Q_OBJECT
public:
    explicit GlooxClient(QObject* parent = nullptr);
    // Ends a running connection and waits for the thread.
    ~GlooxClient() override;

    // The credentials of the next login; set before starting the thread.
    void setUsername(const QString& username);
    void setPassword(const QString& password);
    QString username() const override;
    QString password() const;

    // What each new client gets, in the connection thread, before it connects: the
    // application as connection listener (told after the thread's own bookkeeping) and the
    // rest of its handlers (log, messages, workgroup replies, room invitations).
    void setApplication(gloox::ConnectionListener* listener, std::function<void(velmora::Client&)> attach);
    // Where the answers to `ping` go.
    void setPingHandler(gloox::EventHandler* handler);
    // How the logins reach the server (TcpConnectionFactory unless set); set it before the
    // first login.
    void setConnectionFactory(std::unique_ptr<velmora::ConnectionFactory> factory);

    // Starts a login with the stored credentials in priority InheritPriority: the thread builds
    // a new client. Does nothing (false) while a login is connecting or connected; waits for
    // the thread of an ended connection to finish first.
    bool startLogin();
    // A login with these credentials: at once when no connection is starting or up. Otherwise
    // they replace the stored credentials once that connection has ended (its own stay while it
    // runs); when the agent had already asked that connection to end (disconnectFromServer: a
    // cancel during a slow connect, say), startQueuedLogin starts the login then (false:
    // queued).
    bool login(const QString& username, const QString& password);
    // After a connection has ended: starts the login queued during it when that connection was
    // ended on request. False when nothing was started.
    bool startQueuedLogin();
    // True from the start of a login until its connection has ended (connecting, connected).
    bool isConnectionActive() const;
    // Ends the connection (a login in progress too) and waits up to timeoutMs for the thread.
    bool stop(int timeoutMs);
    // How many clients the thread has built, and how many exist now (0 or 1).
    int clientsBuilt() const;
    int clientsAlive() const;

    // --- On the live connection --------------------------------------------------------------
    void setOnline();
    void setAway();
    void queryItems();
    void queryRoster();
    void ping();
    void disconnectFromServer();
    // Hands a message session back to the client, which deletes it; null, or a session the
    // client does not hold, is ignored. Sessions live in the connection thread: call it there.
    void disposeMessageSession(gloox::MessageSession* session);
    // Asks for a vCard with the live connection's vCard manager; the card reaches handler.
    void fetchVCard(const QString& jid, gloox::VCardHandler* handler);
    // Joins a chat room (room@service/nick) on the live client, once.
    void joinRoom(const QString& roomWithNick, gloox::MUCRoomHandler* handler,
                  gloox::MUCRoomConfigHandler* configHandler);
    // Leaves a joined chat room (its bare JID) on the live client: the agent's unavailable
    // presence goes to the room. A later join joins it again.
    void leaveRoom(const QString& roomJid) override;

    // The text of the server's last stream error, and whether it says that the same account
    // logged in elsewhere ("Replaced by new connection" at its start, after white space).
    QString streamErrorText() const;
    bool isReplacedByNewConnection() const;

    // The workgroup request methods (`sendWorkgroup<Name>`) and the chat sends come from
    // WorkgroupRequests: the first argument is the workgroup JID; a request without one is not
    // sent (it would go to the agent's own account).

    // Runs work on the live client in the connection thread, after everything posted before.
    // `what` names the work in the debug log when it is dropped.
    void post(std::function<void(velmora::Client&)> work, const char* what) override;
    // The same for a workgroup request: dropped at once when the addressee is empty.
    void postRequest(const QString& to, std::function<void(velmora::Client&)> work, const char* what) override;

protected:
    void run() override;

private:
    void connectionEnded();
    void postToSession(std::function<void(velmora::ConnectionSession&)> work, const char* what);

    mutable std::mutex m_mutex; // guards everything below
    QString m_username;
    QString m_password;
    QString m_streamErrorText;
    gloox::ConnectionListener* m_listener = nullptr;
    std::function<void(velmora::Client&)> m_attach;
    gloox::EventHandler* m_pingHandler = nullptr;
    enum class Phase { Idle, Starting, Live, Ending };
    Phase m_phase = Phase::Idle;
    velmora::ConnectionSession* m_session = nullptr; // lives in the connection thread while a login runs
    bool m_cancelStart = false; // a disconnect came before the session existed
    bool m_endRequested = false; // the running connection was asked to end
    bool m_loginQueued = false; // a login came while the connection was starting or up
    bool m_startQueued = false; // ... after the end was asked for: it starts when it has ended
    QString m_queuedUsername;
    QString m_queuedPassword;
    int m_clientsBuilt = 0;
    int m_clientsAlive = 0;
    velmora::SettingsWorkgroupDomains m_domains;
    std::unique_ptr<velmora::ConnectionFactory> m_factory; // used by the connection thread while a login runs
};
