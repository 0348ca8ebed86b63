/*
 * Runs a private Prosody out of one temporary folder and decides from /proc and the server's log
 * whether it is really up. start() works in a fixed order: the configuration needs the ports,
 * secrets and certificate paths, prosodyctl needs the configuration, and launch() comes last.
 * restart() goes straight to launch(), so it reuses all of that. A step that fails leaves its
 * reason in m_error, and a non-empty m_folder marks an object whose one start() has been used.
 */
#include "ProsodyServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace rig {

// Binds a socket to port 0, reads back the number the kernel chose and closes the socket. Nothing
// reserves the port after that, which is why start() may have to choose again. Returns 0 when no
// port could be had.
int freeLocalPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    // sin_port is still 0 here, which asks the kernel for a port; getsockname then overwrites addr
    // with the real one, in network byte order.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// Tries to connect about every 20 ms, with a new socket each time. The deadline is checked after
// the attempt, so even a timeout of 0 makes one try. Success only shows that some process accepts
// there; listensOn() tells which.
bool waitForPort(int port, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (ok)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Joins two views of /proc: the socket tables lead from the port to inodes, the fd folder from the
// process to the inodes it holds. A process that has gone gives false.
bool listensOn(pid_t pid, int port)
{
    // The process's listening TCP sockets on that port (state 0A), by inode ...
    std::vector<std::string> inodes;
    // These tables cover the whole network namespace of the process, other programs' sockets
    // included, so a match here is not yet proof.
    for (const char* table : {"tcp", "tcp6"}) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/net/" + table);
        std::string line;
        std::getline(in, line); // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            // The inode is the tenth blank-separated column; the pairs joined by a colon
            // (addresses, queues, timer) count as one column each.
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            const auto colon = local.rfind(':');
            // The port is the hexadecimal number after the last colon: "0100007F:1466" gives
            // 0x1466, which is 5222.
            if (state == "0A" && colon != std::string::npos &&
                std::strtol(local.c_str() + colon + 1, nullptr, 16) == port)
                inodes.push_back("socket:[" + inode + "]");
        }
    }
    if (inodes.empty())
        return false;
    // ... and one of them open in the process itself, not in another one on the same port.
    const std::string fdFolder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fdFolder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        char target[64] = {};
        const std::string link = fdFolder + "/" + entry->d_name;
        // readlink adds no terminating zero, so the length n bounds the comparison. Entries that
        // are no links, "." and "..", give -1 and are passed over; a long path is cut to 63
        // characters and matches no inode.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::find(inodes.begin(), inodes.end(), std::string(target, size_t(n))) != inodes.end()) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string randomToken(int bytes)
{
    std::random_device device;
    std::ostringstream out;
    static const char* digits = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        // One byte makes two digits: 0x3f gives '3' from the high half and 'f' from the low. With
        // hexadecimal digits alone, a token needs no quoting in the Lua configuration.
        const unsigned v = device() & 0xff;
        out << digits[v >> 4] << digits[v & 15];
    }
    return out.str();
}

ProsodyServer::ProsodyServer() : ProsodyServer(Options{}) { }

ProsodyServer::ProsodyServer(Options options) : m_options(std::move(options)) { }

// The server stops before its folder is deleted, so that it does not write into it meanwhile.
// VELMORA_RIG_KEEP keeps the folder for a look at the logs; being set is enough, whatever its
// value.
ProsodyServer::~ProsodyServer()
{
    stop();
    if (!m_folder.empty() && std::getenv("VELMORA_RIG_KEEP") == nullptr)
        RigProcess::run({"rm", "-rf", m_folder}, {}, "/dev/null");
}

std::string ProsodyServer::componentSecret(const std::string& prefix) const
{
    const auto it = m_secrets.find(prefix);
    return it == m_secrets.end() ? std::string() : it->second;
}

// Keyed by full domain, unlike m_secrets: "workgroup" becomes "workgroup.velmora.test" with the
// default domain. Empty until start() has made the secrets.
std::map<std::string, std::string> ProsodyServer::componentSecrets() const
{
    std::map<std::string, std::string> out;
    for (const auto& [prefix, secret] : m_secrets)
        out[componentDomain(prefix)] = secret;
    return out;
}

// Empty for an account that was never registered successfully.
std::string ProsodyServer::password(const std::string& user) const
{
    const auto it = m_passwords.find(user);
    return it == m_passwords.end() ? std::string() : it->second;
}

std::map<std::string, std::string> ProsodyServer::childEnvironment() const
{
    // Marks every process of the rig, so a leftover check can find it.
    return {{"VELMORA_RIG_DIR", m_folder}};
}

bool ProsodyServer::start()
{
    // m_folder is set only once the folder exists, so a start() that failed in mkdtemp may be
    // repeated; one that failed later may not.
    if (!m_folder.empty()) {
        m_error = "already started once; use restart()";
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-rig.XXXXXX";
    // mkdtemp replaces the XXXXXX inside pattern itself, which afterwards holds the folder's real
    // name.
    if (!::mkdtemp(pattern.data())) {
        m_error = "cannot create a temporary folder";
        return false;
    }
    m_folder = pattern;
    RigProcess::run({"mkdir", "-p", m_folder + "/data", m_folder + "/certs"}, {}, "/dev/null");

    // Ports, secrets and certificates must all be there before writeConfig(), which writes them or
    // their paths into the file.
    choosePorts();
    for (const auto& prefix : m_options.componentPrefixes)
        m_secrets[prefix] = randomToken();
    if (!m_certs.create(m_folder + "/certs", m_options.domain, m_folder + "/openssl.log")) {
        m_error = "cannot create the test certificates (see " + m_folder + "/openssl.log)";
        return false;
    }
    if (!writeConfig())
        return false;
    // Accounts are registered before the server runs; prosodyctl finds the data folder through the
    // configuration just written.
    for (const auto& user : m_options.users)
        if (addUser(user).empty())
            return false;
    // A port found free a moment ago may have been taken since by a process of another test:
    // then ports are chosen again, unless the options fixed them.
    const bool fixedPorts = m_options.clientPort != 0 || m_options.componentPort != 0;
    // At most five launches, and only a taken port earns another one. The file has to be rewritten
    // then because it names the ports; accounts, secrets and certificates stay as they are.
    for (int attempt = 1;; ++attempt) {
        if (launch())
            return true;
        if (!m_portTaken || fixedPorts || attempt == 5)
            return false;
        choosePorts();
        if (!writeConfig())
            return false;
    }
}

void ProsodyServer::choosePorts()
{
    m_clientPort = m_options.clientPort != 0 ? m_options.clientPort : freeLocalPort();
    m_componentPort = m_options.componentPort != 0 ? m_options.componentPort : freeLocalPort();
    // The first probe's socket is closed by now, so the kernel may hand out the same number twice;
    // only the component port is drawn again.
    while (m_options.componentPort == 0 && m_componentPort == m_clientPort)
        m_componentPort = freeLocalPort();
}

// Replaces the whole file at each call, so a retry leaves no old port behind. Needs the secrets
// and m_certs filled in.
bool ProsodyServer::writeConfig()
{
    const bool asRoot = ::geteuid() == 0;
    std::ofstream cfg(m_folder + "/prosody.cfg.lua");
    // Order matters in this file: settings ahead of the VirtualHost line are global, those below a
    // VirtualHost or Component line belong to that host alone. Plain passwords without encryption
    // are allowed only when the server offers no TLS.
    cfg << "run_as_root = " << (asRoot ? "true" : "false") << "\n"
        << "pidfile = \"" << m_folder << "/prosody.pid\"\n"
        << "data_path = \"" << m_folder << "/data\"\n"
        << "log = { { levels = { min = \"" << m_options.logLevel << "\" }, to = \"file\", filename = \"" << logFile()
        << "\" } }\n"
        << "interfaces = { \"127.0.0.1\" }\n"
        << "c2s_ports = { " << m_clientPort << " }\n"
        << "c2s_direct_tls_ports = { }\nlegacy_ssl_ports = { }\ns2s_ports = { }\n"
        << "component_interfaces = { \"127.0.0.1\" }\n"
        << "component_ports = { " << m_componentPort << " }\n"
        << "modules_enabled = { \"roster\", \"saslauth\", " << (m_options.requireTls ? "\"tls\", " : "")
        << "\"disco\", \"ping\", \"posix\", \"version\", \"time\", \"vcard\" }\n"
        << "modules_disabled = { \"s2s\", \"offline\" }\n"
        << "authentication = \"internal_hashed\"\nstorage = \"internal\"\nallow_registration = false\n"
        << "c2s_require_encryption = " << (m_options.requireTls ? "true" : "false") << "\n"
        << "allow_unencrypted_plain_auth = " << (m_options.requireTls ? "false" : "true") << "\n"
        << "certificates = \"" << m_folder << "/certs\"\n"
        << "VirtualHost \"" << m_options.domain << "\"\n"
        << "  ssl = { key = \"" << m_certs.serverKeyFile << "\", certificate = \"" << m_certs.serverCertFile << "\" }\n"
        << "Component \"" << conferenceDomain() << "\" \"muc\"\n"
        << "  muc_room_locking = false\n"
        << "  restrict_room_creation = false\n";
    // Without the address check a component may send stanzas from addresses outside its own
    // domain.
    for (const auto& prefix : m_options.componentPrefixes)
        cfg << "Component \"" << componentDomain(prefix) << "\"\n"
            << "  component_secret = \"" << m_secrets[prefix] << "\"\n"
            << "  validate_from_addresses = false\n";
    if (!cfg) {
        m_error = "cannot write the Prosody configuration";
        return false;
    }
    return true;
}

// An empty result means failure, with the reason in m_error. For an existing account this sets a
// new password.
std::string ProsodyServer::addUser(const std::string& user)
{
    const std::string pw = randomToken();
    return setPassword(user, pw) ? pw : std::string();
}

// "register" creates the account, or replaces the password of an existing one.
bool ProsodyServer::setPassword(const std::string& user, const std::string& password)
{
    const int rc = RigProcess::run(
        {"prosodyctl", "--config", m_folder + "/prosody.cfg.lua", "register", user, m_options.domain, password},
        childEnvironment(), m_folder + "/prosodyctl.log");
    if (rc != 0) {
        m_error = "prosodyctl register " + user + " failed (see " + m_folder + "/prosodyctl.log)";
        return false;
    }
    // Recorded only after prosodyctl succeeded, so after a failure password() still gives the
    // previous one.
    m_passwords[user] = password;
    return true;
}

// One attempt to run the server with the configuration as it stands. Sets m_portTaken, from which
// start() decides whether other ports are worth a try.
bool ProsodyServer::launch()
{
    std::streamoff logSize = 0; // what earlier runs wrote to the log is not this run's
    {
        // Opening at the end makes tellg() the file's size; before the first launch there is no
        // log and the offset stays 0.
        std::ifstream log(logFile(), std::ios::ate);
        if (log)
            logSize = log.tellg();
    }
    // With -F Prosody stays in the foreground, so m_process.pid() is the server itself, the
    // process listensOn() must examine.
    if (!m_process.start({"prosody", "--config", m_folder + "/prosody.cfg.lua", "-F"}, childEnvironment(),
                         m_folder + "/prosody.stdout")) {
        m_error = "cannot start prosody";
        return false;
    }
    // Up once this very process listens on both ports: a port that merely accepts may be
    // another program's (another test's server took it first, and this one could not bind it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool up = false;
    std::string text;
    m_portTaken = false;
    // Ends when both ports are open, the log reports a taken port, the process ends or 20 seconds
    // pass.
    while (!up && !m_portTaken && m_process.running() && std::chrono::steady_clock::now() < deadline) {
        up = listensOn(m_process.pid(), m_clientPort) && listensOn(m_process.pid(), m_componentPort);
        text = logSince(logSize);
        m_portTaken = text.find("Failed to open server port") != std::string::npos;
        if (!up && !m_portTaken)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // As root, Prosody refuses to run unless told to, and then may hang or serve anyway.
    if (!up || m_portTaken || text.find("Refusing to run as root") != std::string::npos) {
        m_error = "prosody did not open its ports " + std::to_string(m_clientPort) + " and " +
            std::to_string(m_componentPort) + (m_portTaken ? " (another program has one of them)" : "") + " (see " +
            logFile() + "):\n" + text;
        // A half-started server may hang, so it is killed at once. This also frees m_process,
        // which refuses a new start while it holds a process.
        m_process.stop(SIGKILL, 1000);
        return false;
    }
    return true;
}

std::string ProsodyServer::logSince(std::streamoff offset) const
{
    std::ifstream log(logFile());
    log.seekg(offset);
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

// Allows five seconds for an orderly end before the kill; does nothing when the server is not
// running.
void ProsodyServer::stop()
{
    if (m_process.running())
        m_process.stop(SIGTERM, 5000);
}

// Neither chooses ports nor writes the configuration, so clients find the server where it was. A
// port taken meanwhile makes it fail, without another attempt.
bool ProsodyServer::restart()
{
    if (m_folder.empty()) {
        m_error = "never started";
        return false;
    }
    stop();
    return launch();
}

bool ProsodyServer::running()
{
    return m_process.running();
}

// The ports read 0 until start() has chosen them.
std::string ProsodyServer::describe() const
{
    std::ostringstream out;
    out << "XMPP_DOMAIN=" << m_options.domain << "\n"
        << "XMPP_HOST=127.0.0.1\n"
        << "XMPP_C2S_PORT=" << m_clientPort << "\n"
        << "XMPP_COMPONENT_PORT=" << m_componentPort << "\n"
        << "XMPP_MUC_DOMAIN=" << conferenceDomain() << "\n"
        << "XMPP_CA_FILE=" << m_certs.caFile << "\n";
    for (const auto& [prefix, secret] : m_secrets)
        out << "COMPONENT_" << componentDomain(prefix) << "=" << secret << "\n";
    return out.str();
}

// Replaces an earlier rig.env; an empty result means the stream had failed.
std::string ProsodyServer::writeEnvironmentFile() const
{
    const std::string path = m_folder + "/rig.env";
    std::ofstream out(path);
    out << describe();
    ::chmod(path.c_str(), 0600);
    return out ? path : std::string();
}

} // namespace rig
