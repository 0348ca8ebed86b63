/*
 * Waits for a window's first paint event, then writes the process's memory map to a file, queues
 * the program's quit, or does both, as two environment variables ask.
 */
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintProbe : public QObject {
public:
    // The window is the probe's parent, so the probe is deleted with it and needs no owner of its
    // own.
    FirstPaintProbe(QWidget* window, bool quit, QString mapsFile)
        : QObject(window), m_quit(quit), m_mapsFile(std::move(mapsFile))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the event before the window does, so the quit is queued with a zero
        // timer and this paint can finish first. m_done makes later repaints pass without effect.
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            if (!m_mapsFile.isEmpty())
                writeMaps();
            if (m_quit)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    void writeMaps() const
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        QFile out(m_mapsFile);
        if (maps.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(maps.readAll()); // a file of /proc reads as one
    }

    bool m_quit;
    QString m_mapsFile;
    bool m_done = false;
};

} // namespace

void quitWhenShownIfAsked(QWidget* window)
{
    const bool quit = qEnvironmentVariableIsSet("VELMORA_QUIT_WHEN_SHOWN");
    const QString mapsFile = qEnvironmentVariable("VELMORA_MAPS_WHEN_SHOWN");
    if (window && (quit || !mapsFile.isEmpty()))
        new FirstPaintProbe(window, quit, mapsFile);
}
