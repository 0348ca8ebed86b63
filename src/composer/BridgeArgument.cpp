/*
 * Checks text that a page passes to a bridge, by kind of value. `isValid` picks the limits, then
 * `isWord` handles kinds without blanks and `isText` handles free text.
 */
#include "BridgeArgument.h"

#include <cstring>

namespace {

bool isControl(QChar c)
{
    // The format category covers invisible characters such as the zero-width joiner and the
    // right-to-left override.
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

// Whether the text has between `minimum` and `maximum` characters and none that is
// a blank or a control character or one of `forbidden`.
bool isWord(const QString& text, int minimum, int maximum, const char* forbidden)
{
    if (text.size() < minimum || text.size() > maximum)
        return false;
    for (const QChar c : text) {
        // The test for codes below 128 is needed: `toLatin1` gives 0 for characters outside
        // Latin-1, and `strchr` finds 0 at the end of every string, so such letters would be
        // refused.
        if (c.isSpace() || isControl(c) || (c.unicode() < 128 && std::strchr(forbidden, c.toLatin1())))
            return false;
    }
    return true;
}

bool isText(const QString& text, int maximum, bool lineBreaks)
{
    if (text.size() > maximum)
        return false;
    for (const QChar c : text) {
        const bool allowed = lineBreaks && (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'));
        if (isControl(c) && !allowed)
            return false;
    }
    return true;
}

} // namespace

bool BridgeArgument::isValid() const
{
    switch (kind) {
    case BridgeValue::VisitorName:
        // Characters and bytes are limited separately: 400 characters of three bytes each pass the
        // first limit but make 1200 bytes and are refused.
        return isWord(value, 1, 1023, "\"&'/:<>@") && value.toUtf8().size() <= 1023;
    case BridgeValue::ClientName:
        return isWord(value, 1, 64, "\"&'/<>@\\");
    case BridgeValue::Id:
        return isWord(value, 1, 256, "\"&'<>\\");
    case BridgeValue::ShortText:
        return isText(value, 1024, false);
    case BridgeValue::LongText:
        return isText(value, 65536, true);
    case BridgeValue::RelativeAddress:
        // The minimum of 0 lets an empty address through.
        return isWord(value, 0, 2048, "\\");
    }
    return false;
}
