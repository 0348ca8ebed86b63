#pragma once

#include <QRegularExpression>
#include <QString>

// The search of the internal lists: the typed text as a case-insensitive regular expression
// matched against the rows' display texts; a text that is no valid expression is searched
// for as it stands.
inline QRegularExpression internalSearchPattern(const QString& text)
{
    QRegularExpression pattern(text, QRegularExpression::CaseInsensitiveOption);
    if (!pattern.isValid())
        pattern.setPattern(QRegularExpression::escape(text));
    return pattern;
}
