#pragma once
// The agent's status words, as sent with the change-status request.

#include <QString>

namespace AgentStatus {
inline const char Online[] = "online";
inline const char Invisible[] = "invisible";
inline const char LeaveSeat[] = "leaveseat";
inline const char NoNewCome[] = "nonewcome";
inline const char OutForEat[] = "outforeat";
inline const char HaveARest[] = "havearest";
inline const char Quit[] = "quit";
} // namespace AgentStatus

// What a login announces, decided from the stored "loginStatus".
struct LoginStatusChoice {
    QString word; // the status word sent to the workgroup
    bool away; // presence away (else available)
};

// "invisible", "leaveseat", "nonewcome", "outforeat" and "havearest" (any letter case) give
// away presence and that word, in lower case; anything else gives available presence and "online".
LoginStatusChoice loginStatusChoice(const QString& storedLoginStatus);
