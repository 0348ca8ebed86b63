/*
 * Matches a stored status against five words, ignoring case, and returns the word's own spelling
 * with true; anything else gives Online with false.
 */
#include "hub/AgentStatus.h"

LoginStatusChoice loginStatusChoice(const QString& storedLoginStatus)
{
    for (const char* word : {AgentStatus::Invisible, AgentStatus::LeaveSeat, AgentStatus::NoNewCome,
                             AgentStatus::OutForEat, AgentStatus::HaveARest}) {
        if (storedLoginStatus.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(word), true};
    }
    return {QString::fromLatin1(AgentStatus::Online), false};
}
