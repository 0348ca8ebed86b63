#pragma once
// The connection thread's side of GlooxClient: the one object of that thread, made in the GUI
// thread and moved to the connection thread before it starts. It holds the thread's whole state
// (the login under way, its phase, the connection session with its XMPP client, rooms and vCard
// manager, the stream's last error text, the counts of clients) and touches it only in that
// thread: the GUI thread reaches it by queued calls alone (GlooxClient posts each operation), and
// it answers with its signals, which reach GlooxClient queued. No member is read or written from
// another thread, so nothing here is locked.
//
// Each login carries the number GlooxClient gave it; every report names the login it belongs to.
// A login's connect step is posted behind the start, so a logout posted right after the login
// ends it before any client is built (as a logout).

#include "hub/ConnectionParameters.h"
#include "hub/SettingsWorkgroupDomains.h"

#include <QObject>
#include <QString>

#include <gloox/connectionlistener.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gloox {
class MessageSession;
}

namespace velmora {

class Client;
class ConnectionFactory;
class ConnectionSession;
class GuiWorkPace;
class PendingGuiWork;

class ConnectionWorker : public QObject, private gloox::ConnectionListener {
    Q_OBJECT
public:
    ConnectionWorker();
    // Destroys a session still held (the thread has ended by then).
    ~ConnectionWorker() override;

    // --- Queued calls from the GUI thread, in the order they were posted ------------------------
    // The application's listener (told first, in this thread, of every connection event) and the
    // rest of its handlers, given to each new client before it connects, with the number of its
    // login; and, when given, the gate of the handlers' work for the GUI thread, whose hand-overs
    // are then paced (GuiWorkPace): the work held goes before each report of this object.
    void setApplication(gloox::ConnectionListener* listener, std::function<void(velmora::Client&, quint64)> attach,
                        PendingGuiWork* guiWork = nullptr);
    // How the logins reach their server.
    void setConnectionFactory(std::unique_ptr<velmora::ConnectionFactory> factory);
    // A login: the client is built and connects in a step posted behind this call.
    void startLogin(quint64 login, velmora::ConnectionParameters parameters);
    // Ends the login under way: one not yet connecting ends at once as a logout; a live stream is
    // closed (ConnectionSession::disconnectFromServer).
    void disconnectFromServer();
    // Ends the login under way, then the thread's event loop once its session is gone.
    void shutdown();
    // Runs work on the session of the login under way; dropped (debug log) when there is none.
    void execute(const std::function<void(velmora::ConnectionSession&)>& work, const char* what);
    // An acknowledgement the service is owed for a row the GUI thread has stored, sent by `work`
    // to the workgroup it is given: `to`, or, when that is empty (the GUI thread did not know the
    // workgroup yet), the workgroup this login's identity reply named. Sent at once on a ready
    // stream. Otherwise (a row stored while the stream was still being set up, or after it had
    // ended, or before the workgroup was known) it is kept for the agent of the login under way
    // or the last one, and sent as soon as a stream of that agent is ready and its workgroup
    // known, in the order owed; never capped, never dropped with a login. A ready stream of
    // another agent sends none of it: it stays owed to its own agent's next stream (the service
    // would otherwise send those messages again, and they would be stored twice).
    using Acknowledgement = std::function<void(velmora::Client&, const std::string& to)>;
    void acknowledge(const std::string& to, const Acknowledgement& work, const char* what);
    // The identity reply of the login under way named its workgroup: what is owed to its agent
    // without an addressee goes there.
    void workgroupKnown(const std::string& workgroup);

    // --- From the library's callbacks, in this thread --------------------------------------------
    // Hands a message session back to the live client, which deletes it.
    void disposeMessageSession(gloox::MessageSession* session);

signals:
    // Reports to the GUI thread (GlooxClient connects them queued). `login` names the login.
    void tlsConnected(quint64 login);
    void connected(quint64 login);
    // The login has ended (once per login): the library's reason, and the server's stream error
    // text (empty when it sent none). The session is destroyed in a step posted before this.
    void disconnected(quint64 login, int error, const QString& streamErrorText);
    // The login's session and client are destroyed.
    void loginFinished(quint64 login);
    // How many clients this thread has built, and how many exist now (0 or 1).
    void clientsCounted(int built, int alive);

private:
    enum class Phase { Idle, Starting, Live };
    struct OwedWork {
        std::string agent; // bare JID
        std::string to; // the workgroup; empty until the agent's identity reply names it
        Acknowledgement work;
        const char* what;
    };

    void connectNow();
    void cancelStart();
    void tearDown();
    void sendOwed();
    // Before each report to the GUI thread, and before the thread ends.
    void beforeReport();

    // The session tells these after its own bookkeeping; the application's listener is told first.
    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;

    gloox::ConnectionListener* m_listener = nullptr;
    std::function<void(velmora::Client&, quint64)> m_attach;
    std::unique_ptr<GuiWorkPace> m_pace;
    std::unique_ptr<velmora::ConnectionFactory> m_factory;
    velmora::SettingsWorkgroupDomains m_domains;

    Phase m_phase = Phase::Idle;
    quint64 m_login = 0;
    velmora::ConnectionParameters m_parameters; // of the login waiting for its connect step
    std::unique_ptr<velmora::ConnectionSession> m_session;
    std::string m_streamErrorText;
    std::string m_agent; // the bare JID of the session's login, kept after it has gone
    std::string m_workgroup; // the workgroup the identity reply of that login named
    std::vector<OwedWork> m_owed; // acknowledgements waiting for a ready stream of their agent
    bool m_quitting = false; // shutdown asked: the event loop ends once the session is gone
    int m_clientsBuilt = 0;
    int m_clientsAlive = 0;
};

} // namespace velmora
