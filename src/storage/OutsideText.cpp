#include "storage/OutsideText.h"

#include "storage/HtmlEscape.h"

#include <QTextBoundaryFinder>
#include <QVector>

namespace {

constexpr ushort kLre = 0x202A, kRle = 0x202B, kPdf = 0x202C, kLro = 0x202D, kRlo = 0x202E;
constexpr ushort kLri = 0x2066, kRli = 0x2067, kFsi = 0x2068, kPdi = 0x2069;
constexpr ushort kEllipsis = 0x2026;
// The end of a file name that a cut name keeps in sight (its extension among it).
constexpr int kFileNameEnd = 16;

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

// The characters of `text` before a boundary of its shown characters at or before `at` (a
// character and its combining marks stay together, and so do the halves of one character).
int boundaryAtOrBefore(const QString& text, int at)
{
    if (at >= text.size())
        return text.size();
    if (at <= 0)
        return 0;
    // Only the stretch around the cut is looked at, whatever the text's length.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.left(at + 8));
    finder.setPosition(at);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    if (finder.position() > 0)
        return finder.position();
    return at - (text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate() ? 1 : 0);
}

// The first characters of the text that a place shows, and whether it was cut.
QString shownPart(const QString& text, bool* cut)
{
    *cut = text.size() > outsideTextLength;
    return *cut ? text.left(boundaryAtOrBefore(text, outsideTextLength)) : text;
}

// One line (no break inside) inside first-strong isolates, its direction controls balanced, the
// ellipsis of a cut text after it.
QString isolatedLine(const QString& line, bool cut)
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
    if (cut)
        shown += QChar(kEllipsis);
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
    bool cut = false;
    const QString shown = shownPart(text, &cut);
    return isolatedLine(breaksAsSpaces(shown), cut);
}

QString outsideFileName(const QString& name)
{
    QString kept;
    kept.reserve(qMin(name.size(), 4 * outsideTextLength));
    for (const QChar ch : name) {
        if (!isDirectionControl(ch.unicode()))
            kept += ch;
    }
    if (kept.size() > outsideTextLength) {
        // The start and the end of the name, the ellipsis between them.
        const int endStart = boundaryAtOrBefore(kept, kept.size() - kFileNameEnd);
        const int start = boundaryAtOrBefore(kept, outsideTextLength - 1 - (kept.size() - endStart));
        kept = kept.left(start) + QChar(kEllipsis) + kept.mid(endStart);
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
