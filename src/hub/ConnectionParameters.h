#pragma once
// What one login connects with: read from the credentials and the settings when the
// connection thread starts.

#include <string>

namespace velmora {

struct ConnectionParameters {
    std::string jid; // user@domain/resource
    std::string password;
    std::string server; // host to connect to
    int port = 5222;
    std::string tlsName; // the name the server's certificate must carry: the XMPP domain
    std::string caFile; // CA certificates to verify against; empty: the system trust store
    // How long the attempt may take from its connect to the bound stream before it is abandoned
    // (a server that accepted the connection and then says nothing).
    int loginTimeoutMs = 30000;

    // The agent's JID and the server settings of "./user.ini" for this user name and password.
    static ConnectionParameters fromSettings(const std::string& user, const std::string& password);
};

} // namespace velmora
