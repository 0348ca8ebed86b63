#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

// Which progress reports of an upload are worth showing: the first, then at most one per
// interval, and the last (everything sent). Reports without a known total are never shown.
class UploadProgressThrottle {
public:
    explicit UploadProgressThrottle(int intervalMs = 1000) : m_intervalMs(intervalMs) { }

    // A new upload starts.
    void restart()
    {
        m_clock.invalidate();
        m_lastShown = -1;
    }

    bool shouldShow(qint64 bytesSent, qint64 bytesTotal)
    {
        if (bytesTotal <= 0 || bytesSent < 0 || bytesSent == m_lastShown)
            return false;
        const bool last = bytesSent >= bytesTotal;
        if (!last && m_clock.isValid() && m_clock.elapsed() < m_intervalMs)
            return false;
        m_clock.start();
        m_lastShown = bytesSent;
        return true;
    }

    // The percentage as the balloons show it: "42.5%".
    static QString percentText(qint64 bytesSent, qint64 bytesTotal)
    {
        const float percent = bytesTotal > 0 ? float(bytesSent) / float(bytesTotal) * 100.0f : 0.0f;
        return QStringLiteral("%1%").arg(percent);
    }

private:
    int m_intervalMs;
    QElapsedTimer m_clock;
    qint64 m_lastShown = -1;
};
