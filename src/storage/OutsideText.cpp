#include "storage/OutsideText.h"

#include "storage/HtmlEscape.h"

#include <QVector>

namespace {

constexpr ushort kLre = 0x202A, kRle = 0x202B, kPdf = 0x202C, kLro = 0x202D, kRlo = 0x202E;
constexpr ushort kLri = 0x2066, kRli = 0x2067, kFsi = 0x2068, kPdi = 0x2069;

bool opensEmbedding(ushort c)
{
    return c == kLre || c == kRle || c == kLro || c == kRlo;
}

bool opensIsolate(ushort c)
{
    return c == kLri || c == kRli || c == kFsi;
}

bool isDirectionControl(ushort c)
{
    return opensEmbedding(c) || opensIsolate(c) || c == kPdf || c == kPdi;
}

// Line feed, carriage return, vertical tab, form feed, the information separators that end a
// paragraph, next line, and the line and paragraph separators.
bool isBreak(ushort c)
{
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 ||
        c == 0x2029;
}

// One line (no break inside) inside first-strong isolates, its direction controls balanced.
QString isolatedLine(const QString& line)
{
    QString shown;
    shown.reserve(line.size() + 4);
    shown += QChar(kFsi);
    QVector<ushort> open; // the embeddings and isolates this line opened, innermost last
    for (const QChar ch : line) {
        const ushort c = ch.unicode();
        if (opensEmbedding(c) || opensIsolate(c)) {
            open.append(c);
        } else if (c == kPdf) {
            // Closes the innermost embedding when no isolate is open inside it; else it would close
            // nothing, and is left out.
            if (open.isEmpty() || !opensEmbedding(open.last()))
                continue;
            open.removeLast();
        } else if (c == kPdi) {
            // Closes the innermost isolate this line opened and the embeddings inside it; without
            // one it would close ours, and is left out.
            int isolate = open.size() - 1;
            while (isolate >= 0 && !opensIsolate(open.at(isolate)))
                --isolate;
            if (isolate < 0)
                continue;
            while (open.size() > isolate + 1) {
                open.removeLast();
                shown += QChar(kPdf);
            }
            open.removeLast();
        }
        shown += ch;
    }
    while (!open.isEmpty())
        shown += QChar(opensIsolate(open.takeLast()) ? kPdi : kPdf);
    shown += QChar(kPdi);
    return shown;
}

QString breaksAsSpaces(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& ch : line) {
        if (isBreak(ch.unicode()))
            ch = QLatin1Char(' ');
    }
    return line;
}

} // namespace

QString outsideText(const QString& text)
{
    return isolatedLine(breaksAsSpaces(text));
}

QString outsideFileName(const QString& name)
{
    QString kept;
    kept.reserve(name.size());
    for (const QChar ch : name) {
        if (!isDirectionControl(ch.unicode()))
            kept += ch;
    }
    return outsideText(kept);
}

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // A paragraph that keeps its white space does not wrap (a span's white-space does not hold
    // the line together: the tool tip's label would wrap it at a width of its own choosing).
    return QStringLiteral("<p style='white-space:pre'>") + htmlEscaped(outsideText(text)) + QStringLiteral("</p>");
}

QString withoutIsolates(const QString& shown)
{
    QString text = shown;
    text.remove(QChar(kFsi));
    text.remove(QChar(kPdi));
    return text;
}
