/*
 * Scans the text once for bytes that need attention and returns it as it is when there are none.
 * Otherwise it decodes sequence by sequence, copying the allowed characters from the source bytes,
 * leaving out the forbidden ones and putting U+FFFD in place of each undecodable byte.
 */
#include "workgroup/core/XmlText.h"

namespace velmora {
namespace {

    const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

    bool allowedInXml(char32_t c)
    {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
            (c >= 0x10000 && c <= 0x10FFFF);
    }

    // Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is invalid
    // (truncated, overlong, a surrogate or beyond U+10FFFF).
    std::size_t decode(const std::string& text, std::size_t i, char32_t& c)
    {
        // The cast matters where char is signed: a byte such as 0xE2 would otherwise be negative
        // and fail the comparisons below.
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        std::size_t length;
        char32_t minimum;
        if (lead < 0x80) {
            c = lead;
            return 1;
        } else if ((lead & 0xE0) == 0xC0) {
            // minimum is the smallest value that needs this length. The bytes C1 81 decode to
            // 0x41, below 0x80, and are refused as overlong.
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        } else {
            return 0;
        }
        // Checked before any continuation byte is read, so the loop stays inside the text.
        if (i + length > text.size())
            return 0;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return 0;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return 0;
        return length;
    }

} // namespace

std::string xmlText(const std::string& text)
{
    // Fast path: printable ASCII and the three allowed controls need no copy.
    bool plain = true;
    for (char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 || (b < 0x20 && b != 0x9 && b != 0xA && b != 0xD)) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;

    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = decode(text, i, c);
        if (length == 0) {
            clean += kReplacement;
            // Only one byte is skipped, so a valid character after a broken sequence survives: E2
            // 82 followed by "A" gives two U+FFFD and the "A".
            ++i;
            continue;
        }
        if (allowedInXml(c))
            clean.append(text, i, length);
        // Advances past a removed character as well, which leaves no replacement behind.
        i += length;
    }
    return clean;
}

} // namespace velmora
