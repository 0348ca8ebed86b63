#pragma once
// Whether the agent may quit or change the account: never while sessions wait to be
// evaluated (unless the agent switched the evaluation reminder off), and never while
// visitors wait in the queue.

#include <QString>

enum class QuitDecision {
    Allow,
    RefuseUnevaluated, // warn about the evaluation and bring the unevaluated-sessions dialog to the front
    RefuseWaiting, // warn about the waiting visitors
};

// doShowEvaluateDialog: the "doShowEvaluateDialog" setting, "1" when the key is missing.
// The unevaluated sessions are tested first; the queue only when none is unevaluated.
QuitDecision decideQuit(int unevaluatedCount, int waitingCount, const QString& doShowEvaluateDialog);
