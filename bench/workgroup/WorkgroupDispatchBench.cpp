// Per-stanza cost of receiving: the stanza text goes through the library's parser, its
// stanza-extension factory (every registered prototype's filter is tried) and its
// dispatch to the handler, as on the connection thread.
//
//   ChatMessage/*        an incoming visitor chat message, delivered to a message handler
//   WorkgroupResult/*    a "pingweb" result, delivered to its handler
//   ListResult/*         a "history-conversation2" result with its item
// each through:
//   /Library             the library's client with no workgroup extension (the floor)
//   /AllFamilies         the application's client, every family registered (one
//                        prototype per namespace, as built)
//   /PerElement          the library's client with one prototype per workgroup element
//                        (the design the namespace prototypes replace, for comparison)

#include "workgroup/core/WorkgroupElementTable.h"
#include "workgroup/core/WorkgroupExtTypes.h"
#include "workgroup/core/WorkgroupPayload.h"
#include "workgroup/tools/Client.h"

#include <benchmark/benchmark.h>

#include <gloox/client.h>
#include <gloox/connectionbase.h>
#include <gloox/connectiondatahandler.h>
#include <gloox/iqhandler.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>

#include <memory>
#include <string>

namespace {

// The stream element stays open on purpose: the parser takes each later stanza as a child of it,
// so this text has to be received once before any stanza.
const char kStreamHeader[] = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                             "from='xmpp.test' id='bench' version='1.0'>";
const char kChatMessage[] =
    "<message from='wg1@workgroup.xmpp.test/visitor-1' to='agent1@xmpp.test/pc' id='session-1001' type='chat'>"
    "<subject>Tom__192.0.2.10__Shenzhen</subject><body>Hello, where is my parcel? It was due yesterday.</body>"
    "<thread>visitor</thread></message>";
// The sink counts this result only because fulljid is not empty; a stanza without it would make
// the run report an error.
const char kWorkgroupResult[] =
    "<iq type='result' id='r1' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'>"
    "<pingweb xmlns='http://jabber.org/protocol/workgroup' fulljid='visitor-1@xmpp.test'/></iq>";
const char kListResult[] =
    "<iq type='result' id='r2' from='wg1@workgroup.xmpp.test' to='agent1@xmpp.test/pc'>"
    "<history-conversation2 xmlns='http://jabber.org/protocol/workgroup' fromindex='0'><item "
    "userjid='visitor-1@xmpp.test' nickname='Tom' timestamp='2016-10-11 09:12:30' chatsessionid='session-1001'/>"
    "</history-conversation2></iq>";

// Sends nothing; received text is handed to the client.
class NullConnection : public gloox::ConnectionBase {
public:
    // connect() does nothing here, so the state is set by hand for the client to see an open
    // connection. The data handler starts as null and has to be registered before receiveData is
    // called.
    NullConnection() : gloox::ConnectionBase(nullptr) { m_state = gloox::StateConnected; }
    // Reporting success lets the client carry on as if its output had gone out.
    bool send(const std::string&) override { return true; }
    gloox::ConnectionError connect() override { return gloox::ConnNoError; }
    gloox::ConnectionError recv(int) override { return gloox::ConnNoError; }
    gloox::ConnectionError receive() override { return gloox::ConnNoError; }
    void disconnect() override { }
    gloox::ConnectionBase* newInstance() const override { return new NullConnection; }
    void getStatistics(long int& in, long int& out) override { in = out = 0; }
    void receiveData(const std::string& data) { m_handler->handleReceivedData(this, data); }
};

// Stands at the end of each path and counts arrivals. A stanza has to add exactly one to count,
// whichever handler it reaches, because receive() compares the total with the number of
// iterations.
class Sink : public gloox::MessageHandler,
             public gloox::IqHandler,
             public gloox::WorkgroupPingWebHandler,
             public gloox::WorkgroupHistoryConversationHandler {
public:
    void handleMessage(const gloox::Message& message, gloox::MessageSession*) override
    {
        // The comparison adds 1 for a message with a body and 0 for an empty one, so a message
        // that lost its text in parsing shows up as a missing count.
        count += message.body().size() > 0;
    }
    // Used by the PerElement setup, where results arrive as plain iq stanzas. The value is true
    // after the increment, which tells the library that the stanza was handled.
    bool handleIq(const gloox::IQ&) override { return ++count > 0; }
    void handleIqID(const gloox::IQ&, int) override { }
    void handleWorkgroupPingWebResult(const gloox::JID&, const std::string& fulljid) override
    {
        count += !fulljid.empty();
    }
    void handleWorkgroupPingWebError(const gloox::JID&, const gloox::Error*) override { }
    void handleWorkgroupHistoryConversationResult(const gloox::JID&, const std::string& userjid, const std::string&,
                                                  const std::string&, const std::string&) override
    {
        count += !userjid.empty();
    }
    void handleWorkgroupHistoryConversationError(const gloox::JID&, const gloox::Error*) override { }
    long count = 0;
};

enum class Setup { Library, AllFamilies, PerElement };

// Members are destroyed in reverse order, so the sink goes before the client and the destructor
// has to detach it first. domains is declared before the client that is built with it, and so
// outlives it.
struct Receiver {
    velmora::FixedWorkgroupDomains domains{"workgroup.xmpp.test", "tag.xmpp.test"};
    std::unique_ptr<gloox::Client> client;
    // Not owned here: the client takes the connection over in setConnectionImpl and deletes it.
    NullConnection* connection = nullptr;
    Sink sink;

    explicit Receiver(Setup setup)
    {
        const gloox::JID jid("agent1@xmpp.test/pc");
        if (setup == Setup::AllFamilies) {
            auto full = std::make_unique<velmora::Client>(jid, "secret", domains);
            // These registrations need the derived type, so they come before the pointer moves
            // into the base class member.
            full->registerWorkgroupPingWebHandler(&sink);
            full->registerWorkgroupHistoryConversationHandler(&sink);
            client = std::move(full);
        } else {
            client = std::make_unique<gloox::Client>(jid, "secret");
        }
        if (setup == Setup::PerElement) {
            // Called directly because this setup creates no velmora::Client.
            velmora::Client::registerElements();
            for (const velmora::WorkgroupElement* element : velmora::WorkgroupElementTable::instance().all()) {
                if (element->hasReceiver()) {
                    // The library's extension factory takes ownership of the prototype.
                    client->registerStanzaExtension(new velmora::WorkgroupPayload(*element));
                    // Registered under the element's extension type, so an iq in which that
                    // extension was parsed is passed to handleIq.
                    client->registerIqHandler(&sink, element->ext());
                }
            }
        }
        client->registerMessageHandler(&sink);
        connection = new NullConnection;
        client->setConnectionImpl(connection);
        // NullConnection was built without a handler, so without this call the stream header on
        // the next line would go through a null pointer.
        connection->registerConnectionDataHandler(client.get());
        connection->receiveData(kStreamHeader);
    }
    ~Receiver()
    {
        // The cast gives null for the Library and PerElement setups, which hold a plain library
        // client and have no workgroup handlers to clear.
        if (auto* full = dynamic_cast<velmora::Client*>(client.get())) {
            full->registerWorkgroupPingWebHandler(nullptr);
            full->registerWorkgroupHistoryConversationHandler(nullptr);
        }
        client->removeMessageHandler(&sink);
    }
};

void receive(benchmark::State& state, Setup setup, const char* stanza)
{
    // Building the client, registering and opening the stream all happen before the loop and stay
    // out of the timing.
    Receiver receiver(setup);
    const std::string text = stanza;
    for (auto _ : state)
        receiver.connection->receiveData(text);
    // Guards against measuring a stanza that is dropped early: 1000 iterations have to leave a
    // count of exactly 1000, so a double delivery fails as well.
    if (receiver.sink.count != static_cast<long>(state.iterations()))
        state.SkipWithError("the stanza did not reach its handler every time");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// clang-format off
BENCHMARK_CAPTURE(receive, ChatMessage/Library, Setup::Library, kChatMessage);
BENCHMARK_CAPTURE(receive, ChatMessage/AllFamilies, Setup::AllFamilies, kChatMessage);
BENCHMARK_CAPTURE(receive, ChatMessage/PerElement, Setup::PerElement, kChatMessage);
// The workgroup results have no Library run: that setup registers only the message handler, so the
// count would stay at 0.
BENCHMARK_CAPTURE(receive, WorkgroupResult/AllFamilies, Setup::AllFamilies, kWorkgroupResult);
BENCHMARK_CAPTURE(receive, WorkgroupResult/PerElement, Setup::PerElement, kWorkgroupResult);
BENCHMARK_CAPTURE(receive, ListResult/AllFamilies, Setup::AllFamilies, kListResult);
BENCHMARK_CAPTURE(receive, ListResult/PerElement, Setup::PerElement, kListResult);
// clang-format on

BENCHMARK_MAIN();
