/*
 * Replaces secrets in an XMPP log line with a fixed mask in two passes. The first pass walks the
 * equals signs and masks quoted values of secret attributes; the second walks the opening angle
 * brackets and masks the text of SASL elements. Both copy the input piece by piece into a new
 * string, with pos marking the first character not yet copied. They scan text rather than parse
 * XML, so they also work on incomplete lines.
 */
#include "workgroup/tools/LogSecretMask.h"

#include <array>
#include <cctype>

namespace velmora {
namespace {

    // Has a fixed length, so the output doesn't show how long the secret was.
    const char kMask[] = "***";

    char lower(char c)
    {
        // The cast matters because passing a negative char to tolower is undefined behaviour.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }

    bool isSpace(char c)
    {
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    }

    bool isNameChar(char c)
    {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up count as name characters, which keeps UTF-8 names in one piece.
        return std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == ':' || u >= 0x80;
    }

    bool endsWithIgnoringCase(const std::string& text, std::size_t end, const std::string& suffix)
    {
        // Without this test the unsigned subtraction below would wrap around for a short text.
        if (end < suffix.size())
            return false;
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            // Only the text is lowered, so the suffix must be given in lower case.
            if (lower(text[end - suffix.size() + i]) != suffix[i])
                return false;
        }
        return true;
    }

    // The attribute whose name ends at nameEnd is secret.
    bool isSecretAttribute(const std::string& line, std::size_t nameStart, std::size_t nameEnd)
    {
        if (nameEnd == nameStart)
            return false;
        if (endsWithIgnoringCase(line, nameEnd, "password"))
            return true;
        // The length test demands the whole name: "token" and "Token" match, "mytoken" does not.
        return nameEnd - nameStart == 5 && endsWithIgnoringCase(line, nameEnd, "token");
    }

    // Masks attribute values: name = 'value' or name = "value".
    std::string maskAttributes(const std::string& line)
    {
        std::string out;
        out.reserve(line.size());
        std::size_t pos = 0;
        while (pos < line.size()) {
            const std::size_t eq = line.find('=', pos);
            if (eq == std::string::npos)
                break;
            std::size_t nameEnd = eq;
            while (nameEnd > pos && isSpace(line[nameEnd - 1]))
                --nameEnd;
            std::size_t nameStart = nameEnd;
            // May step back before pos; that is harmless, since the name is only read and copying
            // still starts at pos.
            while (nameStart > 0 && isNameChar(line[nameStart - 1]))
                --nameStart;
            std::size_t valueStart = eq + 1;
            while (valueStart < line.size() && isSpace(line[valueStart]))
                ++valueStart;
            const bool quoted = valueStart < line.size() && (line[valueStart] == '\'' || line[valueStart] == '"');
            if (!quoted || !isSecretAttribute(line, nameStart, nameEnd)) {
                // Copies up to the equals sign only, so the value itself is scanned for further
                // attributes.
                out.append(line, pos, eq + 1 - pos);
                pos = eq + 1;
                continue;
            }
            const char quote = line[valueStart];
            // Searches for the same quote that opened the value, so password="it's" is masked as a
            // whole and gives password="***".
            const std::size_t valueEnd = line.find(quote, valueStart + 1);
            out.append(line, pos, valueStart + 1 - pos);
            out += kMask;
            // Must return here: npos + 1 wraps to 0 and the scan would start over.
            if (valueEnd == std::string::npos)
                return out;
            out += quote;
            pos = valueEnd + 1;
        }
        out.append(line, pos, std::string::npos);
        return out;
    }

    // Masks the text content of the SASL elements that carry credentials.
    std::string maskSaslText(const std::string& line)
    {
        static const std::array<std::string, 3> kElements = {"auth", "response", "challenge"};
        std::string out;
        out.reserve(line.size());
        std::size_t pos = 0;
        while (pos < line.size()) {
            const std::size_t open = line.find('<', pos);
            if (open == std::string::npos)
                break;
            std::size_t nameEnd = open + 1;
            while (nameEnd < line.size() && isNameChar(line[nameEnd]))
                ++nameEnd;
            std::string name = line.substr(open + 1, nameEnd - open - 1);
            const std::size_t colon = name.rfind(':');
            // Drops a namespace prefix, so "sasl:auth" compares as "auth".
            if (colon != std::string::npos)
                name.erase(0, colon + 1);
            bool secret = false;
            for (const std::string& element : kElements)
                secret = secret || name == element;
            const std::size_t tagEnd = line.find('>', nameEnd);
            // A closing tag yields an empty name and is passed over here, as are self-closing
            // elements, which have no text. The npos test must come before the tagEnd index is
            // used.
            if (!secret || tagEnd == std::string::npos || line[tagEnd - 1] == '/') {
                out.append(line, pos, open + 1 - pos);
                pos = open + 1;
                continue;
            }
            out.append(line, pos, tagEnd + 1 - pos);
            const std::size_t textEnd = line.find('<', tagEnd + 1);
            // An empty element such as <auth></auth> gets no mask. A line that ends right after
            // the opening tag does get one, because textEnd is then npos.
            if (textEnd == tagEnd + 1) {
                pos = tagEnd + 1;
                continue;
            }
            out += kMask;
            if (textEnd == std::string::npos)
                return out;
            // Resumes on the bracket itself, so the closing tag is copied as it stands.
            pos = textEnd;
        }
        out.append(line, pos, std::string::npos);
        return out;
    }

} // namespace

std::string maskLogSecrets(const std::string& logLine)
{
    // The mask contains no quote, equals sign or bracket, so the second pass can't mistake it for
    // markup.
    return maskSaslText(maskAttributes(logLine));
}

} // namespace velmora
