/*
 * Wraps escaped text in a span whose pre style keeps its spaces and line breaks.
 */
#include "chat/PlainToolTip.h"

#include "storage/HtmlEscape.h"

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return QStringLiteral("<span style='white-space:pre'>") + htmlEscaped(text) + QStringLiteral("</span>");
}
