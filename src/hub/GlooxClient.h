#pragma once
// The connection to the server, as the GUI thread sees it. The XMPP library is touched in one
// thread only, the connection thread: a plain QThread, started on the first login, in which a
// ConnectionWorker holds the thread's whole state (the login under way, its client and everything
// the client owns). This object lives in the GUI thread and holds the GUI thread's side: the
// credentials, the login queued behind a running one, whether a login is under way, and what the
// worker last reported. The two share nothing: each operation below converts its arguments and
// posts the work to the worker (a queued call), where it runs after everything posted before, on
// the live client; the worker's reports (connected, TLS, disconnected with the error and the
// stream error text, its client counts) come back as queued signals, are applied here, and are
// emitted again from the GUI thread as this object's signals. Work posted while no connection is
// up is dropped: a request made while the stream is down is neither sent nor kept for later. The
// one exception is the acknowledgement of a stored message (postAcknowledgement), which waits for
// the agent's next ready stream. The acknowledgements posted while an AcknowledgementBatch lives
// go to the worker together, as one queued call (one wake-up of the connection thread), when the
// outermost batch ends, or before anything else the GUI thread posts meanwhile: the order of the
// work is kept.
//
// Every method is for the GUI thread, except disposeMessageSession and post (also from the
// connection thread's callbacks).

#include "hub/ConnectionParameters.h"
#include "hub/WorkgroupRequests.h"
#include "workgroup/tools/Client.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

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
class PendingGuiWork;
class ConnectionWorker;
} // namespace velmora

// Whether a stream error text says that the same account logged in elsewhere: it starts, after
// white space, with "Replaced by new connection" (letter case as written).
bool isReplacedByNewConnectionText(const QString& streamErrorText);

class GlooxClient : public QObject, public WorkgroupRequests {
    Q_OBJECT
public:
    explicit GlooxClient(QObject* parent = nullptr);
    // Ends a running connection and waits for the thread (stop(3000), unless a stop has waited for
    // it already); a thread that does not end in time (inside a blocking connect) is left to end
    // with the process, with its worker.
    ~GlooxClient() override;

    // The credentials of the next login.
    void setUsername(const QString& username);
    void setPassword(const QString& password);
    QString username() const override;
    QString password() const;

    // What each new client gets, in the connection thread, before it connects: the
    // application as connection listener (told before the worker reports the event) and the
    // rest of its handlers (log, messages, workgroup replies, room invitations), with the number
    // of its login (the one loginStarted gave); and the gate of the handlers' work for the GUI
    // thread, whose hand-overs the connection thread then paces (GuiWorkPace).
    void setApplication(gloox::ConnectionListener* listener, std::function<void(velmora::Client&, quint64)> attach,
                        velmora::PendingGuiWork* guiWork = nullptr);
    // Where the answers to `ping` go.
    void setPingHandler(gloox::EventHandler* handler);
    // How the logins reach the server (TcpConnectionFactory unless set); set it before the
    // first login.
    void setConnectionFactory(std::unique_ptr<velmora::ConnectionFactory> factory);
    // How long a login attempt may take from its connect to the bound stream (30 s): an attempt
    // still unfinished then is abandoned and ends as a lost network (gloox::ConnIoError). For
    // the logins started after the call.
    void setLoginTimeout(int milliseconds) { m_loginTimeoutMs = milliseconds; }

    // Starts a login with the stored credentials: the worker builds a new client. Does nothing
    // (false) while a login is connecting or connected. The connection settings are read here.
    bool startLogin();
    // A login with these credentials: at once when no connection is starting or up. Otherwise
    // they wait: when the agent had already asked that connection to end (disconnectFromServer:
    // a cancel during a slow connect, say), startQueuedLogin starts the login with them once it
    // has ended (false: queued); else they are dropped with its end. The stored credentials (the
    // user name of the agent whose session is open) change only when a login starts.
    bool login(const QString& username, const QString& password);
    // After a connection has ended: starts the login queued during it when that connection was
    // ended on request. False when nothing was started.
    bool startQueuedLogin();
    // Whether such a login waits to start when the connection has ended.
    bool isLoginQueuedToStart() const { return m_startQueued && !m_active; }
    // True from the start of a login until its end has been reported (connecting, connected).
    bool isConnectionActive() const;
    // True from the start of a login until the worker has reported its client destroyed.
    bool isRunning() const;
    // True when the connection thread does not run (before the first login, after stop).
    bool isFinished() const;
    // Ends the connection (a login in progress too), then the connection thread, and waits up to
    // timeoutMs for the thread. The thread is asked and waited for once: when it outlived that
    // wait (inside a blocking connect), a later stop returns false at once.
    bool stop(int timeoutMs);
    // How many times stop has asked the connection thread to end and waited for it.
    int stopWaits() const { return m_stopWaits; }
    // How many clients the connection thread has built, and how many exist now (0 or 1), as last
    // reported.
    int clientsBuilt() const { return m_clientsBuilt; }
    int clientsAlive() const { return m_clientsAlive; }

    // --- On the live connection --------------------------------------------------------------
    void setOnline();
    void setAway();
    void queryItems();
    void queryRoster();
    void ping();
    void disconnectFromServer();
    // Hands a message session back to the client, which deletes it; null, or a session the
    // client does not hold, is ignored. In the connection thread (a callback) at once, from
    // another thread posted.
    void disposeMessageSession(gloox::MessageSession* session);
    // Asks for a vCard with the live connection's vCard manager; the card reaches handler.
    void fetchVCard(const QString& jid, gloox::VCardHandler* handler);
    // Joins a chat room (room@service/nick) on the live client, once.
    bool joinRoom(const QString& roomWithNick, gloox::MUCRoomHandler* handler,
                  gloox::MUCRoomConfigHandler* configHandler);
    // Leaves a joined chat room (its bare JID) on the live client: the agent's unavailable
    // presence goes to the room. A later join joins it again.
    void leaveRoom(const QString& roomJid) override;

    // The text of the server's last stream error, and whether it says that the same account
    // logged in elsewhere ("Replaced by new connection" at its start, after white space).
    QString streamErrorText() const { return m_streamErrorText; }
    bool isReplacedByNewConnection() const;

    // The workgroup request methods (`sendWorkgroup<Name>`) and the chat sends come from
    // WorkgroupRequests: the first argument is the workgroup JID; a request without one is not
    // sent (it would go to the agent's own account).

    // Whether the stream of the current login is up, as the GUI thread last heard (from the
    // connected report to the disconnected one): what is sent now goes out on it.
    bool isStreamUp() const { return m_streamUp; }
    // Runs work on the live client in the connection thread, after everything posted before.
    // `what` names the work in the debug log when it is dropped. False, and dropped at once,
    // while the stream is not up (isStreamUp).
    bool post(std::function<void(velmora::Client&)> work, const char* what) override;
    // The same for a workgroup request: dropped at once when the addressee is empty.
    bool postRequest(const QString& to, std::function<void(velmora::Client&)> work, const char* what) override;
    // An acknowledgement owed for a stored row: posted whether or not a connection is up, and
    // kept by the connection thread until a stream of the same agent is ready
    // (ConnectionWorker::acknowledge); without an addressee, until that agent's workgroup is
    // known (workgroupKnown).
    void postAcknowledgement(const QString& to, std::function<void(velmora::Client&, const std::string& to)> work,
                             const char* what) override;
    // The identity reply of the current login has named the agent's workgroup: the
    // acknowledgements owed to the agent without an addressee go to it.
    void workgroupKnown(const QString& workgroupJid);

    // While one lives (GUI thread), acknowledgements are held and go to the connection thread in
    // one queued call when the outermost batch ends (see above).
    class AcknowledgementBatch {
    public:
        explicit AcknowledgementBatch(GlooxClient& client);
        ~AcknowledgementBatch();
        AcknowledgementBatch(const AcknowledgementBatch&) = delete;
        AcknowledgementBatch& operator=(const AcknowledgementBatch&) = delete;

    private:
        GlooxClient& m_client;
    };
    // The queued calls posted to the connection thread so far (each a wake-up of that thread).
    unsigned long handOverCount() const { return m_handOvers.load(std::memory_order_relaxed); }

signals:
    // Emitted in the GUI thread, in the order the connection thread reported them.
    void loginStarted(quint64 login); // startLogin has posted the login of this number
    void tlsConnected();
    void connected();
    void disconnected(int error); // once per login; the state above is already updated
    void loginFinished(); // its client is destroyed

private:
    bool postToSession(std::function<void(velmora::ConnectionSession&)> work, const char* what);
    // Posts `call` to the worker, after the acknowledgements held so far (GUI thread).
    void postToWorker(std::function<void(velmora::ConnectionWorker&)> call);
    // The acknowledgements held by the batches, in one queued call.
    void postHeldAcknowledgements();
    void queueToWorker(std::function<void(velmora::ConnectionWorker&)> call);
    // The worker's reports (queued).
    void workerTlsConnected(quint64 login);
    void workerConnected(quint64 login);
    void workerDisconnected(quint64 login, int error, const QString& streamErrorText);
    void workerLoginFinished(quint64 login);
    void workerClientsCounted(int built, int alive);

    QThread* m_thread = nullptr; // the connection thread
    velmora::ConnectionWorker* m_worker = nullptr; // lives in m_thread
    // The GUI thread's side.
    QString m_username;
    QString m_password;
    QString m_streamErrorText;
    gloox::EventHandler* m_pingHandler = nullptr;
    quint64 m_login = 0; // the number of the last login started
    bool m_active = false; // m_login has started and its end is not yet reported
    bool m_streamUp = false; // m_login has reported connected and not yet its end
    bool m_running = false; // m_login has started and its client is not yet reported destroyed
    bool m_endRequested = false; // the running connection was asked to end
    bool m_loginQueued = false; // a login came while the connection was starting or up
    bool m_startQueued = false; // ... after the end was asked for: it starts when it has ended
    QString m_queuedUsername;
    QString m_queuedPassword;
    int m_clientsBuilt = 0;
    int m_clientsAlive = 0;
    int m_stopWaits = 0;
    int m_loginTimeoutMs = 30000;
    bool m_stopOutlived = false; // the thread did not end within the wait of stop
    int m_acknowledgementBatches = 0; // AcknowledgementBatch objects alive (GUI thread)
    std::vector<std::function<void(velmora::ConnectionWorker&)>> m_heldAcknowledgements; // (GUI thread)
    std::atomic<unsigned long> m_handOvers{0};
};
