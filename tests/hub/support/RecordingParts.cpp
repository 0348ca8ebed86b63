/*
 * Writes a tray balloon as one line in the calls list and picks recorded lines by their first
 * characters.
 */
#include "RecordingParts.h"

void RecordingParts::showTrayBalloon(
    const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon, int milliseconds)
{
    // NoIcon is recorded as "Information" too, since only Warning and Critical are told apart.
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
