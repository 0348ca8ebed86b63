#pragma once

#include "RigProcess.h"
#include "TestCertificates.h"

#include <ios>
#include <map>
#include <string>
#include <vector>

namespace rig {

// A throw-away Prosody on 127.0.0.1: its own folder, free ports, a per-run CA,
// accounts with generated passwords, a chat-room service and external-component
// domains with generated secrets. Nothing is written outside its folder.
class ProsodyServer {
public:
    struct Options {
        std::string domain = "velmora.test";
        std::vector<std::string> users = {"agent1", "agent2"};
        // Sub-domains served by external components (the stand-in), each with its own secret.
        std::vector<std::string> componentPrefixes = {"workgroup", "weixin", "weixinopen", "tag"};
        std::string conferencePrefix = "conference";
        std::string logLevel = "info";
        bool requireTls = true; // false: a server that offers no TLS at all
        // 0: a free port, chosen again if another program takes it before the server binds it.
        int clientPort = 0;
        int componentPort = 0;
    };

    ProsodyServer();
    explicit ProsodyServer(Options options);
    ~ProsodyServer();
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    // Creates the folder, certificates, configuration and accounts, then starts the
    // server and waits until it listens on both ports itself. On failure, error() says why.
    bool start();
    // Stops the server (orderly, then by force); the folder stays until destruction.
    void stop();
    // Starts the stopped server again with the same ports, accounts and data.
    bool restart();
    bool running();
    pid_t pid() const { return m_process.pid(); }

    const std::string& error() const { return m_error; }
    const std::string& folder() const { return m_folder; }
    const std::string& domain() const { return m_options.domain; }
    std::string host() const { return "127.0.0.1"; }
    int clientPort() const { return m_clientPort; }
    int componentPort() const { return m_componentPort; }
    std::string conferenceDomain() const { return m_options.conferencePrefix + "." + m_options.domain; }
    // "workgroup" -> "workgroup.<domain>"
    std::string componentDomain(const std::string& prefix) const { return prefix + "." + m_options.domain; }
    std::string componentSecret(const std::string& prefix) const;
    // Every component domain with its secret.
    std::map<std::string, std::string> componentSecrets() const;
    std::string password(const std::string& user) const;
    std::string jid(const std::string& user) const { return user + "@" + m_options.domain; }
    const TestCertificates& certificates() const { return m_certs; }
    std::string logFile() const { return m_folder + "/prosody.log"; }

    // Adds an account while the server runs or before start(); returns its password.
    std::string addUser(const std::string& user);
    // Gives an account another password while the server runs (as the platform does when an
    // agent changes it); false when it could not.
    bool setPassword(const std::string& user, const std::string& password);

    // KEY=VALUE lines describing the server (secrets included), for the stand-in program.
    std::string describe() const;
    // Writes describe() to rig.env in the folder (readable by the owner only); returns its path.
    std::string writeEnvironmentFile() const;

private:
    void choosePorts();
    bool writeConfig();
    bool launch();
    std::string logSince(std::streamoff offset) const;
    std::map<std::string, std::string> childEnvironment() const;

    Options m_options;
    std::string m_folder;
    std::string m_error;
    int m_clientPort = 0;
    int m_componentPort = 0;
    bool m_portTaken = false;
    std::map<std::string, std::string> m_passwords;
    std::map<std::string, std::string> m_secrets;
    TestCertificates m_certs;
    RigProcess m_process;
};

// A free TCP port on 127.0.0.1 at the moment of the call.
int freeLocalPort();
// Blocks until 127.0.0.1:port accepts a connection or timeoutMs passes.
bool waitForPort(int port, int timeoutMs);
// Whether the process itself has a socket listening on the TCP port.
bool listensOn(pid_t pid, int port);
// A random token of 2 * bytes hexadecimal characters.
std::string randomToken(int bytes = 12);

} // namespace rig
