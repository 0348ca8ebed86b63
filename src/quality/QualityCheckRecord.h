#pragma once

#include <QString>

// Whether a check or re-check result holds a record: the service answers a session
// without one with its session id alone.
bool isCheckRecord(const QString& checkedAgentname, const QString& timestamp, const QString& totalScore);
