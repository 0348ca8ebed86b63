#pragma once
// The reply being handed to a result or error operation in this thread: its IQ id and the key
// its request was sent with (WorkgroupConnection::labelRequest). The operations name only the
// sender and the reply's values; a handler that must know which request was answered or refused
// reads it here, during the call. Outside such an operation both are empty.

#include <string>

namespace velmora {

class WorkgroupReplyContext {
public:
    static const std::string& id();
    static const std::string& key();

    // Sets the reply for the lifetime of the scope, in the current thread; restores the previous.
    class Scope {
    public:
        Scope(const std::string& id, const std::string& key);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string m_previousId;
        std::string m_previousKey;
    };
};

} // namespace velmora
