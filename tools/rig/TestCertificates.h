#pragma once

#include <string>

namespace rig {

// A certificate authority made for one run, the server certificate it signs
// (names: the domain, every sub-domain of it and 127.0.0.1) and a second,
// unrelated authority that must never be trusted for that server.
struct TestCertificates {
    std::string caFile; // trust this to reach the server
    std::string serverCertFile;
    std::string serverKeyFile;
    std::string foreignCaFile; // an authority that did not sign the server certificate

    // Creates the files in folder; logFile receives openssl's output. False on failure.
    bool create(const std::string& folder, const std::string& domain, const std::string& logFile);
};

} // namespace rig
