/*
 * Splits a form-data body into uploads, all or nothing: the closing delimiter is the only way out
 * with parts, and a malformed piece drops those already read. boundaryOf finds the separator, then
 * parseMultipartBody walks from delimiter to delimiter, with `at` on the leading "--" at the start
 * of each round. Each part gets its names, media type and content here; its url is left alone.
 */
#include "MultipartBody.h"

#include <algorithm>
#include <cctype>

namespace backoffice {
namespace {

    std::string trimmed(const std::string& s)
    {
        const auto first = s.find_first_not_of(" \t");
        if (first == std::string::npos)
            return {};
        return s.substr(first, s.find_last_not_of(" \t") - first + 1);
    }

    std::string boundaryOf(const std::string& contentType)
    {
        // Found in a lower-cased copy but cut from the original, because boundaries are
        // case-sensitive; lowerCase keeps the length, so the position fits both.
        const auto at = lowerCase(contentType).find("boundary=");
        if (at == std::string::npos)
            return {};
        std::string value = contentType.substr(at + 9);
        value = trimmed(value.substr(0, value.find(';')));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }

    // The text between the quotes after `key="` in a header value.
    std::string quotedParameter(const std::string& value, const std::string& key)
    {
        const std::string opening = key + "=\"";
        std::size_t at = 0;
        // The text `name="` also occurs inside `filename="`: there the character before it is "e",
        // so the search goes on to the whole name.
        while ((at = value.find(opening, at)) != std::string::npos) {
            // A whole parameter name: at the start or after a separator.
            if (at == 0 || value[at - 1] == ' ' || value[at - 1] == ';')
                break;
            ++at;
        }
        if (at == std::string::npos)
            return {};
        const auto begin = at + opening.size();
        const auto end = value.find('"', begin);
        return end == std::string::npos ? std::string() : value.substr(begin, end - begin);
    }

} // namespace

std::vector<Upload> parseMultipartBody(const std::string& contentType, const std::string& body)
{
    const std::string boundary = boundaryOf(contentType);
    // An empty boundary would make any "--" in the body a delimiter.
    if (boundary.empty())
        return {};
    const std::string delimiter = "--" + boundary;
    std::vector<Upload> parts;
    std::size_t at = body.find(delimiter);
    if (at == std::string::npos)
        return {};
    for (;;) {
        at += delimiter.size();
        if (body.compare(at, 2, "--") == 0)
            return parts; // the closing delimiter
        if (body.compare(at, 2, "\r\n") != 0)
            return {};
        at += 2;
        const auto headerEnd = body.find("\r\n\r\n", at);
        if (headerEnd == std::string::npos)
            return {};
        Upload part;
        std::size_t line = at;
        // The last header's line end is the first half of the blank-line mark, so the headers stop
        // at headerEnd + 2.
        while (line < headerEnd + 2) {
            const auto eol = body.find("\r\n", line);
            const std::string header = body.substr(line, eol - line);
            line = eol + 2;
            const auto colon = header.find(':');
            if (colon == std::string::npos)
                return {};
            const std::string name = lowerCase(trimmed(header.substr(0, colon)));
            const std::string value = trimmed(header.substr(colon + 1));
            if (name == "content-disposition") {
                part.field = quotedParameter(value, "name");
                part.fileName = quotedParameter(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        const auto contentBegin = headerEnd + 4;
        // The line break before a delimiter belongs to the delimiter: "abc", CR LF, "--b" gives
        // the content "abc", and next + 2 puts `at` on "--b" again.
        const auto next = body.find("\r\n" + delimiter, contentBegin);
        if (next == std::string::npos)
            return {};
        part.content = body.substr(contentBegin, next - contentBegin);
        parts.push_back(std::move(part));
        at = next + 2;
    }
}

std::string lowerCase(std::string text)
{
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace backoffice
