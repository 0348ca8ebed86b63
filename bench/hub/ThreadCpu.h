#pragma once
// Processor time of the benchmark's threads: the calling thread's own clock, and any thread of
// the process by its name (the connection thread runs as "GlooxClient") from /proc.

#include <QDir>
#include <QFile>
#include <QString>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace hubbench {

// Processor time of this thread, in seconds.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Processor time of the process's thread of this name (the connection thread runs as
// "GlooxClient"), in seconds; -1 when there is none.
inline double namedThreadCpuSeconds(const QString& name)
{
    const long ticks = sysconf(_SC_CLK_TCK);
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || QString::fromLatin1(comm.readAll()).trimmed() != name)
            continue;
        std::ifstream stat(QStringLiteral("/proc/self/task/%1/stat").arg(task).toStdString());
        std::string line;
        std::getline(stat, line);
        // The fields after the parenthesised name: state is field 3, utime 14, stime 15.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                utime = std::stol(field);
            if (i == 15)
                stime = std::stol(field);
        }
        return double(utime + stime) / double(ticks);
    }
    return -1;
}

} // namespace hubbench
