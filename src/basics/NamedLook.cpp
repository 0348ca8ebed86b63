/*
 * Splits the program's style sheet into rules filed by object name and gives a widget only its
 * own. The sheet is read at the first lookup and kept.
 */
#include "basics/NamedLook.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

namespace {

// The sheet's rules by the object name of their selectors; a rule with two named selectors is
// filed under both, each with its own selector.
QHash<QString, QString> readLooks()
{
    QHash<QString, QString> looks;
    QFile file(QStringLiteral(":/qss/velmora"));
    if (!file.open(QIODevice::ReadOnly))
        return looks;
    QString sheet = QString::fromUtf8(file.readAll());
    // Comments go first, since a brace or comma inside one would upset the splitting below.
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression named(QStringLiteral("#([A-Za-z0-9_]+)"));
    for (const QString& rule : sheet.split(QLatin1Char('}'), Qt::SkipEmptyParts)) {
        const int open = rule.indexOf(QLatin1Char('{'));
        if (open < 0)
            continue;
        const QString body = rule.mid(open).trimmed() + QLatin1String(" }\n");
        for (const QString& selector : rule.left(open).split(QLatin1Char(','))) {
            // Takes the first name in the selector. From "#a:hover, #b { x }", "a" gets "#a:hover
            // { x }" and "b" gets "#b { x }".
            const QRegularExpressionMatch match = named.match(selector);
            if (match.hasMatch())
                looks[match.captured(1)] += selector.trimmed() + QLatin1Char(' ') + body;
        }
    }
    return looks;
}

} // namespace

QString namedLookRules(const QString& name)
{
    // Filled once, so a sheet that could not be opened stays empty for the whole run.
    static const QHash<QString, QString> looks = readLooks();
    return looks.value(name);
}

void setNamedLook(QWidget* widget, const QString& name)
{
    // The filed selectors match by object name, so without this the rules would not apply.
    widget->setObjectName(name);
    const QString rules = namedLookRules(name);
    if (!rules.isEmpty())
        widget->setStyleSheet(rules);
}
