#pragma once
// One login's connection, living in the connection thread: it owns the XMPP client of that
// login, drives it from the thread's event loop (a notifier calls the client's receive whenever
// the connection factory's descriptor says that the server sent data, paused while the factory
// says that the server has not taken what was sent), runs the work that other threads post for it and
// keeps the chat rooms joined on it. Everything here runs in the connection thread; the session, its rooms and its
// client are destroyed there when the connection has ended.

#include "hub/ConnectionParameters.h"
#include "workgroup/tools/Client.h"

#include <QObject>

#include <gloox/connectionlistener.h>
#include <gloox/eventhandler.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;
class QTimer;

namespace gloox {
class MUCRoom;
class MUCRoomConfigHandler;
class MUCRoomHandler;
class VCardHandler;
class VCardManager;
} // namespace gloox

namespace velmora {

class ConnectionFactory;

class ConnectionSession : public QObject, public gloox::ConnectionListener, private gloox::EventHandler {
    Q_OBJECT
public:
    struct Hooks {
        gloox::ConnectionListener* application = nullptr; // told after the session itself, once per event
        std::function<void(velmora::Client&)> attach; // registers the application's handlers
        std::function<void()> read; // after each read of the connection
        std::function<void(const std::string& streamErrorText)> ended;
    };

    // The factory gives the client its transport; it must outlive the session.
    ConnectionSession(ConnectionParameters parameters, const velmora::WorkgroupDomains& domains,
                      ConnectionFactory& factory, Hooks hooks);
    ~ConnectionSession() override;

    // Builds the client and starts reaching the server (ConnectionFactory::reach: TCP without
    // blocking the thread); the client connects once it is reached, and TLS, authentication and
    // binding follow in the event loop. False when the attempt has already ended: the listeners
    // have been told why. An attempt whose stream is not bound within the parameters' login
    // timeout (a server that never answers the connect, or accepted the connection and then went
    // silent, a half-open connection) is abandoned: the stream is closed, or the connect given up,
    // and the end is reported as a lost network (gloox::ConnIoError), so that the next login can
    // start. A logout or quit while the server is being reached gives the connect up at once.
    bool start();
    bool hasEnded() const { return m_ended; }
    // The stream is authenticated and bound: requests may go out.
    bool isReady() const { return m_ready; }

    // Runs work on the client when the stream is ready; otherwise drops it.
    void execute(const std::function<void(velmora::Client&)>& work, const char* what);
    // Closes the stream (also while it is still being set up). On a ready stream it first
    // makes sure that the server has read everything sent before: closing a socket that still
    // holds unread data resets the connection, and the server would drop what it had not yet
    // read (the quit request, say). It pings the server and closes when the answer comes, or
    // after closeWaitMs.
    void disconnectFromServer();
    static constexpr int closeWaitMs = 2000;
    // Joins the room (room@service/nick) unless it is joined already.
    void joinRoom(const std::string& roomWithNick, gloox::MUCRoomHandler* handler,
                  gloox::MUCRoomConfigHandler* configHandler);
    // Leaves the room (its bare JID) if it is joined: the room object goes, and with it the
    // agent's presence in the room.
    void leaveRoom(const std::string& roomJid);
    // Asks for a vCard with the library's vCard manager of this connection (each client has one:
    // it advertises "vcard-temp" and parses received cards into the extended card).
    void fetchVCard(const std::string& jid, gloox::VCardHandler* handler);
    // The client, for calls made from inside its own callbacks.
    velmora::Client* client() const { return m_client.get(); }

    void onConnect() override;
    void onDisconnect(gloox::ConnectionError error) override;
    bool onTLSConnect(const gloox::CertInfo& info) override;

private:
    void handleEvent(const gloox::Event& event) override; // the answer to the closing ping
    void reached(gloox::ConnectionError error);
    void closeNow();
    void abandonLogin();
    void receive();
    void readAgain();
    void end(gloox::ConnectionError error);

    const ConnectionParameters m_parameters;
    const velmora::WorkgroupDomains& m_domains;
    ConnectionFactory& m_factory;
    const Hooks m_hooks;
    std::unique_ptr<velmora::Client> m_client;
    std::unique_ptr<QObject> m_reach; // the factory's reach of the server under way
    bool m_reaching = false;
    std::unique_ptr<gloox::VCardManager> m_vcards; // goes before the client
    std::map<std::string, std::unique_ptr<gloox::MUCRoom>> m_rooms; // by bare room JID
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_closeTimer = nullptr;
    QTimer* m_loginTimer = nullptr; // until the stream is bound
    bool m_loginAbandoned = false;
    bool m_ready = false;
    bool m_ended = false;
};

} // namespace velmora
