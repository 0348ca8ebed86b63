#pragma once
// The real workstation program in a run against the rig: a throw-away Prosody and the workgroup
// stand-in, the program started in a folder of its own with "user.ini" pointing at them, the
// agent's login made by the login dialog itself (its demo credentials from the environment), and
// visitors chatting with the agent. Every visitor message carries a token of its own; the run
// keeps the list of what the stand-in sent, follows the program's acknowledgements and in the end
// counts each token in the program's local store.

#include "RigFixture.h"
#include "RigProcess.h"

#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace reliability {

// One visitor message the stand-in sent.
struct SentMessage {
    std::string id; // the stanza id, which the acknowledgement names
    std::string token; // unique to the message; its body holds it
    std::string visitor; // the visitor's user part
    std::string body; // holds the token
    bool inFlight = false; // sent right before the server went away: it may be lost, never doubled
};

// What the store holds of the sent messages.
struct StoreCount {
    int expected = 0; // sent while the connection was up, acknowledged or not
    int storedOnce = 0;
    int missing = 0; // of the expected ones
    int duplicated = 0; // any message stored more than once
    int inFlight = 0;
    int inFlightStored = 0;
    int acknowledgedNotStored = 0; // the program said it had a message that its store lacks
    std::vector<std::string> faults; // one line per missing or doubled message
};

class WorkstationRun {
public:
    struct Options {
        std::string program; // the workstation program
        int visitors = 10;
        // Whether a visitor's messages carry its chat session id as their stanza id, as the
        // platform sends them (then every acknowledgement of a visitor's messages names that
        // session); otherwise each message has an id of its own, so that each acknowledgement
        // names one message.
        bool sessionIds = false;
    };

    explicit WorkstationRun(Options options);
    ~WorkstationRun();

    // Starts the rig and the program, which logs in by itself; false (with error()) on failure.
    bool start();
    // The two halves of start(). startProgram runs the program in a fresh folder (seeded as the
    // launcher seeds it, "user.ini" pointing at the rig); with login false the login dialog
    // waits for the agent.
    bool startRig();
    bool startProgram(bool login = true);
    // The two halves of startProgram: a fresh folder, seeded; the program started in the folder
    // prepared last (which earlier runs of the program may have warmed).
    bool prepareProgram();
    bool launchProgram(bool login);
    // The program with the agent's account and password typed into the login dialog, which
    // waits for its login button.
    bool launchProgramFilledIn();
    // start() and the program's first login, within a minute; error() holds the program's output
    // when it did not log in.
    bool startLoggedIn();
    // Ends the program (SIGTERM, then by force).
    void stopProgram();
    const std::string& error() const { return m_error; }

    testsupport::RigFixture& rig() { return m_rig; }
    pid_t programPid() const { return m_program.pid(); }
    bool programRunning() { return m_program.running(); }
    // "the program is running", or how it ended (its exit status or signal).
    std::string programState();
    std::string programLog() const;
    // The process id Prosody wrote into its pid file (-1 when none).
    pid_t serverPid() const;

    // Logins the program has completed: the identity queries of its JID answered and followed
    // by the status word. Waits until there are `count` of them; when not, error() says whether
    // the program ended or the time ran out.
    int completedLogins() const;
    bool waitForLogins(int count, int timeoutMs);

    // Each visitor announces itself (a web join), so that the chat workspace lists its chat.
    void joinVisitors();
    // Sends perVisitor messages from each visitor, spread over spreadMs; returns their stanza ids
    // (with session ids, each visitor's session id once per message).
    std::vector<std::string> sendBurst(const std::string& label, int perVisitor, int spreadMs, bool inFlight);
    // Waits until the program has acknowledged every id as many times as the list holds it;
    // false on timeout.
    bool waitForAcknowledgements(const std::vector<std::string>& ids, int timeoutMs) const;
    // Acknowledgements the stand-in received per message id.
    std::map<std::string, int> acknowledgements() const;

    // Restarts Prosody (orderly stop, start with the same ports and accounts) and connects the
    // stand-in again, as the platform's workgroup service reconnects to its server.
    bool restartServer();
    // Connects the stand-in again after the server came back from a stop.
    bool reconnectStandIn();

    // Counts the tokens of the sent messages in the program's store (after stopProgram).
    StoreCount countStore() const;
    // The program's store file ("velmora.db" in its folder).
    QString storeFile() const;
    const std::vector<SentMessage>& sent() const { return m_sent; }

private:
    bool launchProgramWith(const std::map<std::string, std::string>& environment);
    std::string visitorJid(int visitor) const;
    static std::string sessionId(int visitor);

    Options m_options;
    mutable testsupport::RigFixture m_rig; // its getters are not const
    rig::RigProcess m_program;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::vector<SentMessage> m_sent;
    std::set<std::string> m_joins; // stanza ids of the joins sent (acknowledged like messages)
    std::string m_error;
    int m_serial = 0;
};

// Milliseconds since the first call.
long long elapsedMs();
// Median of a list of values (0 when empty).
double median(std::vector<double> values);

} // namespace reliability
