/*
 * Turns what the application asks of its windows into text lines a test can compare. Creating a
 * part adds to the created list, while later events, including the connected signal, add to calls
 * in order of arrival.
 */
#include "RecordingParts.h"

#include "hub/SingleApplication.h"

void RecordingParts::createLoginDialog(SingleApplication& app)
{
    created << QStringLiteral("login dialog");
    // With m_receiver as context, the connection ends when this object's members are destroyed, so
    // the lambda does not outlive the lists.
    QObject::connect(&app, &SingleApplication::signalConnected, &m_receiver,
                     [this] { calls << QStringLiteral("login dialog: connected"); });
}

void RecordingParts::createMainWindow(SingleApplication& app)
{
    created << QStringLiteral("main window");
    QObject::connect(&app, &SingleApplication::signalConnected, &m_receiver,
                     [this] { calls << QStringLiteral("main window: connected"); });
}

void RecordingParts::showTrayBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                     int milliseconds)
{
    // Every icon other than Warning and Critical, NoIcon included, is recorded as "Information".
    const char* kind = icon == QSystemTrayIcon::Warning ? "Warning"
        : icon == QSystemTrayIcon::Critical             ? "Critical"
                                                        : "Information";
    calls << QStringLiteral("balloon %1|%2|%3|%4").arg(QLatin1String(kind), title, text).arg(milliseconds);
}

QStringList RecordingParts::callsStartingWith(const QString& prefix) const
{
    QStringList found;
    for (const QString& call : calls)
        if (call.startsWith(prefix))
            found << call;
    return found;
}
