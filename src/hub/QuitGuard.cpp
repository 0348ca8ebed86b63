/*
 * Turns two counts and a setting into a verdict, without state or side effects.
 */
#include "hub/QuitGuard.h"

QuitDecision decideQuit(int unevaluatedCount, int waitingCount, const QString& doShowEvaluateDialog)
{
    // Any text other than exactly "1", even an empty one, counts as switched off.
    if (unevaluatedCount > 0)
        return doShowEvaluateDialog == QLatin1String("1") ? QuitDecision::RefuseUnevaluated : QuitDecision::Allow;
    if (waitingCount > 0)
        return QuitDecision::RefuseWaiting;
    return QuitDecision::Allow;
}
