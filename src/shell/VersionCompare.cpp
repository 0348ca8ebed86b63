/*
 * Splits each version text into its numbers, kept as digit strings, and compares two such lists
 * position by position. Since the numbers are not converted to an integer type, a long one cannot
 * overflow. The check and both comparisons go through versionNumbers(), so they agree on what
 * counts as a version.
 */
#include "VersionCompare.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The numbers of a version without leading zeros ("007" -> "7", "0" -> ""); none
// when the text is not a version.
std::optional<QStringList> versionNumbers(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("\\A(?:BuildVersion:)?([0-9]+(?:\\.[0-9]+)*)\\z"));
    const QRegularExpressionMatch match = shape.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QStringList numbers = match.captured(1).split(QLatin1Char('.'));
    for (QString& number : numbers) {
        int zeros = 0;
        while (zeros < number.size() && number[zeros] == QLatin1Char('0'))
            ++zeros;
        number.remove(0, zeros);
    }
    return numbers;
}

// Compares two whole numbers written without leading zeros.
int compareNumbers(const QString& a, const QString& b)
{
    // Without leading zeros, more digits means a larger number: "10" is above "9" although it
    // sorts before it as text. Equal lengths can then be compared as text.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

bool isVersionText(const QString& text)
{
    return versionNumbers(text).has_value();
}

std::optional<int> compareVersions(const QString& a, const QString& b)
{
    const std::optional<QStringList> left = versionNumbers(a);
    const std::optional<QStringList> right = versionNumbers(b);
    if (!left || !right)
        return std::nullopt;
    const int count = std::max(left->size(), right->size());
    for (int i = 0; i < count; ++i) {
        // A list that has run out supplies an empty string, which is also what "0" is reduced to,
        // so "2.1" against "2.1.0" finds no difference.
        const int order =
            compareNumbers(i < left->size() ? left->at(i) : QString(), i < right->size() ? right->at(i) : QString());
        if (order != 0)
            return order;
    }
    return 0;
}

bool isNewerVersion(const QString& offered, const QString& current)
{
    const std::optional<int> order = compareVersions(offered, current);
    return order && *order > 0;
}
