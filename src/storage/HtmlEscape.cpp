/*
 * Copies a text one UTF-16 unit at a time, putting an entity in place of each of the five markup
 * characters.
 */
#include "storage/HtmlEscape.h"

QString htmlEscaped(const QString& text)
{
    QString escaped;
    // An eighth more room, so 80 characters reserve 90; a text with more entities just makes the
    // string grow.
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
