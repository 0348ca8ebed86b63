#pragma once
// Records the sound server's null sink through its monitor as 16-bit mono samples at 8000 Hz
// while it lives (the `parec` client of the rig's sound server), so a test hears what was played.

#include <QByteArray>
#include <QProcess>

class SinkRecorder {
public:
    bool start()
    {
        m_process.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=null.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=8000"),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        return m_process.waitForStarted(5000);
    }
    QByteArray samples()
    {
        m_data += m_process.readAllStandardOutput();
        return m_data;
    }
    ~SinkRecorder()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QByteArray m_data;
};
