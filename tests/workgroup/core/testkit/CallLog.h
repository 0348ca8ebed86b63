#pragma once
// The calls that recording handlers received, as text: "operation(arg|arg|...)".
// JIDs are written in full, errors as "error:<condition>" (or "error:none").

#include <gloox/jid.h>

#include <string>
#include <vector>

namespace gloox {
class Error;
}

namespace wgtest {

class CallLog {
public:
    virtual ~CallLog() = default;

    const std::vector<std::string>& calls() const { return m_calls; }
    std::vector<std::string> takeCalls();
    void clearCalls() { m_calls.clear(); }

    template <class... Args>
    void record(const char* operation, const Args&... args)
    {
        std::string line = operation;
        line += '(';
        bool first = true;
        ((line += (first ? "" : "|"), line += text(args), first = false), ...);
        line += ')';
        m_calls.push_back(line);
    }

    static std::string text(const std::string& value) { return value; }
    static std::string text(const gloox::JID& jid) { return jid.full(); }
    static std::string text(const gloox::Error* error);

private:
    std::vector<std::string> m_calls;
};

} // namespace wgtest
