#pragma once

#include <unistd.h>

// While it lives, file permissions apply to this process: root, who ignores them, acts as
// the unprivileged user "nobody" (uid and gid 65534). Tests of unwritable places use it.
class WithoutRootPrivileges {
public:
    WithoutRootPrivileges() : m_wasRoot(::geteuid() == 0)
    {
        if (m_wasRoot)
            m_dropped = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~WithoutRootPrivileges()
    {
        if (m_wasRoot) {
            (void)!::seteuid(0);
            (void)!::setegid(0);
        }
    }
    WithoutRootPrivileges(const WithoutRootPrivileges&) = delete;
    WithoutRootPrivileges& operator=(const WithoutRootPrivileges&) = delete;
    bool ok() const { return !m_wasRoot || m_dropped; }

private:
    bool m_wasRoot;
    bool m_dropped = false;
};
