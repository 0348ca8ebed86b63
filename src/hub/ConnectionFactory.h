#pragma once
// How each login's client reaches its server: the seam between the connection thread and the
// network. For every login the connection thread builds a new client and asks the factory to
// give it its transport and encryption before it connects; once connected, it watches the
// descriptor the factory names and lets the client read whenever it becomes readable.
//
// The program uses TcpConnectionFactory (TCP to the server of the settings, TLS required, the
// certificate verified). Tests and benchmarks use FakeConnectionFactory (src/hub/testing): a
// connection without a network whose server side the test plays.
//
// Every operation runs in the connection thread, for one login at a time.

#include <functional>
#include <memory>

class QObject;

namespace velmora {

class Client;
struct ConnectionParameters;

class ConnectionFactory {
public:
    virtual ~ConnectionFactory() = default;

    // Before the client connects: its transport (gloox::ConnectionBase) and encryption. False
    // when the login cannot be made with these parameters (no server, an unusable CA file): the
    // login then ends at once.
    virtual bool prepare(velmora::Client& client, const ConnectionParameters& parameters) = 0;
    // After prepare: reaches the server without blocking the thread, so that the client's connect
    // then returns at once. done(gloox::ConnNoError) when it may connect, done(error) when the
    // server cannot be reached. The object returned is the reach under way (none when done was
    // called before returning): destroying it gives the reach up, and done is not called then.
    // By default the client's own connect reaches the server: done at once. The error is the
    // library's connection error (0, its "no error", when the server was reached): an int here, so
    // that what includes this header (the application object's, every widget's) sees no header of
    // the library.
    using Reached = std::function<void(int error)>;
    virtual std::unique_ptr<QObject> reach(velmora::Client&, const ConnectionParameters&, Reached done)
    {
        done(0);
        return nullptr;
    }
    // After the client has connected: a descriptor that is readable whenever data for the
    // client waits; -1 when there is none (the login ends).
    virtual int readableDescriptor(velmora::Client& client) = 0;
    // After each read of the client (the TCP connection acknowledges at once).
    virtual void afterRead(int descriptor) { }
    // After each read: true when what the client sent still waits in the connection, beyond a
    // bound, for the server to take it. The client then reads no more until the server has caught
    // up, so that what it answers (above all the acknowledgements of stored messages) reaches the
    // server before the next messages are read and stored; the factory calls resume from the
    // event loop once the server has caught up (told by the connection, never polled), and not
    // once the client is gone. By default never.
    virtual bool pauseReading(velmora::Client& client, std::function<void()> resume) { return false; }
};

} // namespace velmora
