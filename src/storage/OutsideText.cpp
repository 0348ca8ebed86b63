#include "storage/OutsideText.h"

#include "storage/HtmlEscape.h"

#include <QTextBoundaryFinder>

namespace {

constexpr ushort kLre = 0x202A, kRlo = 0x202E;
constexpr ushort kLri = 0x2066, kFsi = 0x2068, kPdi = 0x2069;
constexpr ushort kEllipsis = 0x2026;
// The end of a file name that a cut name keeps in sight (its extension among it).
constexpr int kFileNameEnd = 16;
// The characters of an outside text that a place of one line looks at: enough for
// `outsideTextLength` characters with all their marks, and a few more to find where a character
// ends, so that what a place costs stays small whatever the text's length.
constexpr int kLooked = outsideTextLength * (outsideMarksPerCharacter + 1) + 8;

// An embedding, an override, an isolate or the end of one.
bool isDirectionControl(ushort c)
{
    return (c >= kLre && c <= kRlo) || (c >= kLri && c <= kPdi);
}

// A combining mark, or a zero-width joiner or non-joiner (which hold marks to their character).
bool isMark(uint code)
{
    if (code == 0x200C || code == 0x200D)
        return true;
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

QString withoutDirectionControls(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text) {
        if (!isDirectionControl(ch.unicode()))
            kept += ch;
    }
    return kept;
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

// One line (no break inside, no direction control) inside first-strong isolates, the ellipsis of a
// cut text after it.
QString isolatedLine(const QString& line, bool cut)
{
    QString shown;
    shown.reserve(line.size() + 3);
    shown += QChar(kFsi);
    shown += line;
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

QString boundedMarks(const QString& text)
{
    QString bounded; // written once a mark is left out; until then the text is as it came
    bool leftOut = false;
    int marks = 0; // the marks after the latest base character
    for (int at = 0; at < text.size();) {
        uint code = text.at(at).unicode();
        int width = 1;
        if (QChar::isHighSurrogate(code) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
            width = 2;
        }
        marks = isMark(code) ? marks + 1 : 0;
        if (marks > outsideMarksPerCharacter) {
            if (!leftOut) {
                leftOut = true;
                bounded.reserve(at + 1 + (text.size() - at) / 2);
                bounded = text.left(at);
            }
            if (marks == outsideMarksPerCharacter + 1)
                bounded += QChar(excessMarksSign);
        } else if (leftOut) {
            bounded.append(text.constData() + at, width);
        }
        at += width;
    }
    return leftOut ? bounded : text;
}

QString outsideText(const QString& text)
{
    const int looked = text.size() > kLooked ? kLooked - (text.at(kLooked - 1).isHighSurrogate() ? 1 : 0) : text.size();
    const QString kept = withoutDirectionControls(boundedMarks(text.left(looked)));
    bool cut = false;
    const QString shown = shownPart(kept, &cut);
    // Beyond what was looked at, there is more than is shown (unless marks left out end it).
    if (looked < text.size() && !shown.endsWith(QChar(excessMarksSign)))
        cut = true;
    return isolatedLine(breaksAsSpaces(shown), cut);
}

QString outsideFileName(const QString& name)
{
    QString kept = withoutDirectionControls(name);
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
