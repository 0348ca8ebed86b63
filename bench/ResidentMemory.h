#pragma once
// The resident memory of this process (VmRSS), in kB; 0 when it cannot be read.
#include <QByteArray>
#include <QFile>
#include <QString>

inline long long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
