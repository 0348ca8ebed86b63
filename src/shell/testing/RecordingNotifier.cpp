/*
 * Records each notification as a line of text instead of showing it. A line opens with the kind of
 * call, followed by its fields with "|" between them, so linesStartingWith can pick out one kind,
 * in the order of the calls.
 */
#include "RecordingNotifier.h"

void RecordingNotifier::showBalloon(const QString& title, const QString& text, QSystemTrayIcon::MessageIcon icon,
                                    int milliseconds)
{
    static const char* const icons[] = {"NoIcon", "Information", "Warning", "Critical"};
    // An icon value outside 0 to 3 is recorded as "NoIcon". Warning is 2, which gives "balloon
    // Warning|title|text".
    const int index = int(icon) >= 0 && int(icon) < 4 ? int(icon) : 0;
    lines << QStringLiteral("balloon %1|%2|%3").arg(QLatin1String(icons[index]), title, text);
    // The duration is not part of the line, and only the latest one is kept.
    lastBalloonMs = milliseconds;
}

void RecordingNotifier::popUpVisitorMessage(const QString& fulljid, const QString& nickname, const QString& body)
{
    lines << QStringLiteral("visitor|%1|%2|%3").arg(fulljid, nickname, body);
}

void RecordingNotifier::popUpInternalMessage()
{
    lines << QStringLiteral("internal");
}

void RecordingNotifier::popUpGroupMessage()
{
    lines << QStringLiteral("group");
}

void RecordingNotifier::popUpTransferInvitation(const TransferInvitation& invitation)
{
    // An empty field still keeps its place between two bars, so the later fields do not shift.
    lines << QStringList{QStringLiteral("transfer"), invitation.userjid, invitation.usernickname, invitation.agentjid,
                         invitation.sessionid,       invitation.comment, invitation.workgroup}
                 .join(QLatin1Char('|'));
}

QStringList RecordingNotifier::linesStartingWith(const QString& prefix) const
{
    QStringList matching;
    for (const QString& line : lines)
        if (line.startsWith(prefix))
            matching << line;
    return matching;
}
