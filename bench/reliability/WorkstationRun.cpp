#include "WorkstationRun.h"

#include "storage/DatabaseManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace reliability {

namespace {

    using standin::Stanza;
    using standin::WorkgroupStandIn;

    // Copies the seed files of a fresh data folder, as the launcher does.
    void seedFolder(const QString& folder)
    {
        const QString source = QStringLiteral(VELMORA_SOURCE_FOLDER);
        const QString build = QStringLiteral(VELMORA_BUILD_FOLDER);
        QFile::copy(source + "/resources/defaults/user.ini", folder + "/user.ini");
        QFile::copy(build + "/resources/emotion.ini", folder + "/emotion.ini");
        QFile::copy(build + "/resources/type.wav", folder + "/type.wav");
    }

} // namespace

long long elapsedMs()
{
    // Set once, on the first call, so the first result is about 0 and only differences between
    // results carry meaning. The steady clock keeps deadlines right when the system time is
    // changed.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Takes its list by value, so sorting leaves the caller's order alone. An even count averages the
// two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

WorkstationRun::WorkstationRun(Options options) : m_options(std::move(options)) { }

// The program goes first, so that it shuts down while its server is still there.
WorkstationRun::~WorkstationRun()
{
    stopProgram();
    m_rig.stop();
}

bool WorkstationRun::start()
{
    return startRig() && startProgram(true);
}

bool WorkstationRun::startLoggedIn()
{
    if (!start())
        return false;
    if (!waitForLogins(1, 60000)) {
        // The program's own log is appended here because waitForLogins reports only that it ended
        // or that time ran out.
        m_error = "the program did not log in: " + m_error + "\n" + programLog();
        return false;
    }
    return true;
}

bool WorkstationRun::startRig()
{
    // The chat limit follows the number of visitors, so that one agent can hold all their chats at
    // once; it is set before the rig starts and applied afterwards.
    m_rig.scenario().maxChats = std::to_string(m_options.visitors);
    if (!m_rig.start()) {
        m_error = "rig: " + m_rig.error();
        return false;
    }
    m_rig.applyScenario();
    return true;
}

bool WorkstationRun::startProgram(bool login)
{
    return prepareProgram() && launchProgram(login);
}

bool WorkstationRun::prepareProgram()
{
    // Replacing m_folder deletes the previous temporary folder with its store and log, so a
    // program still working in it has to end first. Whoever needs the old store must read it
    // before this call.
    stopProgram();
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_error = "no temporary folder";
        return false;
    }
    // Seeding precedes writeUserIni because QFile::copy does not replace an existing file: in the
    // other order the default user.ini would not be copied.
    seedFolder(m_folder->path());
    if (m_rig.writeUserIni(m_folder->path().toStdString()).empty()) {
        m_error = "cannot write user.ini";
        return false;
    }
    return true;
}

bool WorkstationRun::launchProgram(bool login)
{
    std::map<std::string, std::string> environment;
    // Without login the map stays empty, so none of the demo variables are passed on.
    if (login)
        environment = {{"VELMORA_DEMO_ACCOUNT", "agent1"},
                       {"VELMORA_DEMO_PASSWORD", m_rig.server().password("agent1")},
                       {"VELMORA_DEMO_AUTOLOGIN", "1"}};
    return launchProgramWith(environment);
}

bool WorkstationRun::launchProgramFilledIn()
{
    return launchProgramWith(
        {{"VELMORA_DEMO_ACCOUNT", "agent1"}, {"VELMORA_DEMO_PASSWORD", m_rig.server().password("agent1")}});
}

bool WorkstationRun::launchProgramWith(const std::map<std::string, std::string>& environment)
{
    stopProgram();
    // A folder is made only when there is none yet; a later launch reuses the existing one,
    // including the store an earlier program left there.
    if (!m_folder && !prepareProgram())
        return false;
    // The program runs in its folder, as the launcher starts it.
    const QString here = QDir::currentPath();
    // The child inherits the current folder of this process, which is therefore switched just for
    // the start and put back whether or not the start succeeded.
    QDir::setCurrent(m_folder->path());
    const bool started =
        m_program.start({m_options.program}, environment, m_folder->path().toStdString() + "/program.log");
    QDir::setCurrent(here);
    if (!started) {
        m_error = "cannot start " + m_options.program + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void WorkstationRun::stopProgram()
{
    // The check makes repeated calls harmless, which the destructor, prepareProgram and
    // launchProgramWith rely on.
    if (m_program.running())
        m_program.stop(SIGTERM, 10000);
}

std::string WorkstationRun::programLog() const
{
    if (!m_folder)
        return {};
    std::ifstream in(m_folder->path().toStdString() + "/program.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t WorkstationRun::serverPid() const
{
    std::ifstream in(m_rig.server().folder() + "/prosody.pid");
    long pid = -1;
    in >> pid;
    // The stream is tested rather than the number, because a failed read of non-numeric text sets
    // pid to 0 instead of leaving it at -1.
    return in ? static_cast<pid_t>(pid) : -1;
}

int WorkstationRun::completedLogins() const
{
    const std::string agent = m_rig.agentFullJid("agent1");
    return static_cast<int>(m_rig.standIn()
                                .received([&](const Stanza& s) {
                                    // The status word comes last in a login, so counting it alone
                                    // counts finished logins; the sender check keeps out stanzas
                                    // from other JIDs.
                                    return s.kind == "iq" && s.element == "change-status" && s.from == agent;
                                })
                                .size());
}

bool WorkstationRun::waitForLogins(int count, int timeoutMs)
{
    const long long until = elapsedMs() + timeoutMs;
    // count is compared with the total from completedLogins, not with logins since this call. The
    // total is looked at before the program's state, so a program that logged in and then ended
    // still passes.
    while (completedLogins() < count) {
        if (!m_program.running()) {
            m_error = "the program ended (" + m_program.howItEnded() + ") before its login completed";
            return false;
        }
        if (elapsedMs() > until) {
            m_error = "no completed login within " + std::to_string(timeoutMs) + " ms (" +
                      std::to_string(completedLogins()) + " of " + std::to_string(count) + " so far)";
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

std::string WorkstationRun::programState()
{
    if (m_program.running())
        return "the program is running";
    // An empty ending means that no program has run yet.
    return m_program.howItEnded().empty() ? "the program was not started"
                                          : "the program ended (" + m_program.howItEnded() + ")";
}

std::string WorkstationRun::sessionId(int visitor)
{
    return "session-" + std::to_string(visitor);
}

std::string WorkstationRun::visitorJid(int visitor) const
{
    // The part before the @ must match SentMessage::visitor, as countStore looks up the chat
    // history by it.
    return "reliability" + std::to_string(visitor) + "@" + m_rig.domain() + "/web";
}

void WorkstationRun::joinVisitors()
{
    for (int v = 0; v < m_options.visitors; ++v) {
        standin::xml::ChatMessage join;
        join.from = visitorJid(v);
        join.to = m_rig.agentFullJid("agent1");
        join.id = sessionId(v);
        join.subject = "Visitor " + std::to_string(v) + "__10.0.0." + std::to_string(v + 1) + "__Hangzhou";
        join.body = "system_info:visitor_join_chat_session2";
        m_rig.standIn().sendMessage(join);
        // Remembered because a join is acknowledged under the same session id as the visitor's
        // messages; waitForAcknowledgements and countStore both allow for it.
        m_joins.insert(join.id);
    }
}

std::vector<std::string> WorkstationRun::sendBurst(const std::string& label, int perVisitor, int spreadMs,
                                                   bool inFlight)
{
    std::vector<std::string> ids;
    const int total = perVisitor * m_options.visitors;
    for (int n = 0; n < total; ++n) {
        // Visitors take turns: with 3 visitors and 2 messages each, the order is 0, 1, 2, 0, 1, 2.
        const int v = n % m_options.visitors;
        SentMessage message;
        // The serial runs on across bursts, so tokens stay unique even when a label is used again.
        message.token = label + "-" + std::to_string(++m_serial);
        message.id = m_options.sessionIds ? sessionId(v) : message.token;
        message.visitor = "reliability" + std::to_string(v);
        message.body = "message " + message.token + " of visitor " + std::to_string(v);
        message.inFlight = inFlight;
        m_rig.standIn().sendMessage({visitorJid(v), m_rig.agentFullJid("agent1"), message.id,
                                     "Visitor " + std::to_string(v), "", message.body});
        ids.push_back(message.id);
        // The move comes last because it may empty message, whose id is still needed for the
        // returned list.
        m_sent.push_back(std::move(message));
        // The pause is an equal share of the spread, in microseconds: 20 messages over 1000 ms
        // wait 50000 each. A spread of 0 sends them back to back.
        if (spreadMs > 0 && total > 1)
            QThread::usleep(static_cast<unsigned long>(spreadMs) * 1000 / static_cast<unsigned long>(total));
    }
    return ids;
}

std::map<std::string, int> WorkstationRun::acknowledgements() const
{
    std::map<std::string, int> acks;
    for (const Stanza& s : m_rig.standIn().received(WorkgroupStandIn::iqElement("message-ack")))
        ++acks[s.field("msgpacketid")];
    return acks;
}

bool WorkstationRun::waitForAcknowledgements(const std::vector<std::string>& ids, int timeoutMs) const
{
    std::map<std::string, int> wanted;
    for (const std::string& id : ids)
        ++wanted[id];
    // With session ids, a visitor that joined and sent 3 messages must reach 4 acknowledgements;
    // with an id per message the count stays 1.
    for (auto& [id, count] : wanted)
        count += static_cast<int>(m_joins.count(id)); // a join names its session too
    const long long until = elapsedMs() + timeoutMs;
    for (;;) {
        const std::map<std::string, int> acks = acknowledgements();
        // Extra acknowledgements do not fail the wait; countStore is where a surplus shows up. An
        // empty list is satisfied at once.
        if (std::all_of(wanted.begin(), wanted.end(), [&](const auto& id) {
                const auto ack = acks.find(id.first);
                return ack != acks.end() && ack->second >= id.second;
            }))
            return true;
        if (elapsedMs() > until)
            return false;
        QThread::msleep(20);
    }
}

bool WorkstationRun::reconnectStandIn()
{
    m_rig.standIn().stop();
    return m_rig.standIn().start();
}

bool WorkstationRun::restartServer()
{
    if (!m_rig.server().restart()) {
        m_error = "prosody: " + m_rig.server().error();
        return false;
    }
    if (!reconnectStandIn()) {
        m_error = "the stand-in did not connect again";
        return false;
    }
    return true;
}

QString WorkstationRun::storeFile() const
{
    return m_folder ? m_folder->path() + "/velmora.db" : QString();
}

StoreCount WorkstationRun::countStore() const
{
    DatabaseManager store([] { return QStringLiteral("agent1"); }, m_folder->path() + "/velmora.db");
    std::map<std::string, std::map<std::string, int>> stored; // visitor -> body -> rows
    for (int v = 0; v < m_options.visitors; ++v) {
        const std::string visitor = "reliability" + std::to_string(v);
        // Rows are counted by exact body, which contains the token, so a body seen twice means one
        // message stored twice.
        for (const auto& row : store.chatHistory(QString::fromStdString(visitor)))
            ++stored[visitor][row.content.toStdString()];
    }
    const std::map<std::string, int> acks = acknowledgements();
    std::map<std::string, int> storedPerId; // stanza id -> its messages found in the store
    StoreCount count;
    for (const SentMessage& m : m_sent) {
        const auto visitor = stored.find(m.visitor);
        int rows = 0;
        if (visitor != stored.end()) {
            const auto body = visitor->second.find(m.body);
            rows = body == visitor->second.end() ? 0 : body->second;
        }
        // A doubled message still adds only 1, so its extra row cannot hide another message under
        // the same id that was acknowledged but lost.
        storedPerId[m.id] += rows > 0 ? 1 : 0;
        if (rows > 1) {
            ++count.duplicated;
            count.faults.push_back(m.token + " stored " + std::to_string(rows) + " times");
        }
        // Placed after the duplicate check and before the missing one: an in-flight message may be
        // absent without fault, but a doubled one is still reported.
        if (m.inFlight) {
            ++count.inFlight;
            count.inFlightStored += rows > 0 ? 1 : 0;
            continue;
        }
        ++count.expected;
        // A message with several rows is neither stored once nor missing, so those two need not
        // add up to expected.
        if (rows == 1)
            ++count.storedOnce;
        if (rows == 0) {
            ++count.missing;
            count.faults.push_back(m.token + " not stored");
        }
    }
    // Acknowledgements beyond the stored messages they can name (the joins are not counted:
    // their session ids are acknowledged too, but they are not among the sent messages).
    for (const auto& [id, storedCount] : storedPerId) {
        const auto ack = acks.find(id);
        const int joins = static_cast<int>(m_joins.count(id));
        // Example: session-0 has a join and 3 messages, 2 of them stored, and 4 acknowledgements.
        // Taking off the join leaves 3, one more than stored, so acknowledgedNotStored grows by 1.
        const int acknowledged = ack == acks.end() ? 0 : ack->second - joins;
        if (acknowledged > storedCount) {
            count.acknowledgedNotStored += acknowledged - storedCount;
            count.faults.push_back(id + ": " + std::to_string(acknowledged - storedCount) +
                                   " acknowledged but not stored");
        }
    }
    return count;
}

} // namespace reliability
