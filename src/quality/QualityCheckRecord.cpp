/*
 * A record counts as present once checker, time or total holds more than whitespace.
 */
#include "QualityCheckRecord.h"

bool isCheckRecord(const QString& checkedAgentname, const QString& timestamp, const QString& totalScore)
{
    return !checkedAgentname.trimmed().isEmpty() || !timestamp.trimmed().isEmpty() || !totalScore.trimmed().isEmpty();
}
