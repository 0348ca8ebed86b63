#pragma once
// Psi's state folders in the run's private home ($XDG_CONFIG_HOME/psi, $XDG_DATA_HOME/psi,
// $XDG_CACHE_HOME/psi; Psi shows its import wizard instead of its main window when they are
// missing) and its one account, an account of the rig's Prosody on 127.0.0.1, connecting at start
// or not.

#include "RigFixture.h"

#include <string>

namespace footprint {

class PsiProfile {
public:
    explicit PsiProfile(testsupport::RigFixture& rig);
    // Writes the folders and the account; with login the account connects when Psi starts.
    void prepare(bool login);
    const std::string& jid() const { return m_jid; }
    std::string logFile() const;

private:
    testsupport::RigFixture& m_rig;
    std::string m_jid;
    std::string m_password;
};

} // namespace footprint
