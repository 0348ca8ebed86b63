/*
 * Cuts the packed thread and subject strings of chat messages into structs. Both parsers split the
 * text at a separator and read the parts by index, and a missing part becomes an empty string, so
 * short input fails no call.
 */
#include "workgroup/core/ChatMessageFields.h"

#include <vector>

namespace velmora {
namespace {

    // Yields at least one part: empty text gives one empty string, and neighbouring separators
    // give an empty part between them. The separator must not be empty, or start would never
    // advance and the loop would not end.
    std::vector<std::string> split(const std::string& text, const std::string& separator)
    {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const std::size_t found = text.find(separator, start);
            if (found == std::string::npos) {
                parts.push_back(text.substr(start));
                return parts;
            }
            parts.push_back(text.substr(start, found - start));
            start = found + separator.size();
        }
    }

    std::string join(const std::vector<std::string>& parts, std::size_t first, std::size_t last,
                     const std::string& separator)
    {
        std::string joined;
        for (std::size_t i = first; i < last; ++i)
            joined += (i > first ? separator : std::string()) + parts[i];
        return joined;
    }

    std::string at(const std::vector<std::string>& parts, std::size_t index)
    {
        return index < parts.size() ? parts[index] : std::string();
    }

} // namespace

NoticeThread parseNoticeThread(const std::string& thread)
{
    const std::vector<std::string> parts = split(thread, "_");
    NoticeThread notice;
    notice.level = at(parts, 1);
    notice.id = at(parts, 2);
    notice.withFile = at(parts, 3);
    // Seven or more parts mean the sender was cut too: "notice_1_17_0_an_na_99" gives 7 parts, so
    // parts 4 and 5 rejoin as "an_na" and "99" is the expiry. With six or fewer, fixed indexes
    // keep a short thread from passing off another field as the expiry.
    if (parts.size() > 6) {
        notice.sender = join(parts, 4, parts.size() - 1, "_");
        notice.expiry = parts.back();
    } else {
        notice.sender = at(parts, 4);
        notice.expiry = at(parts, 5);
    }
    return notice;
}

WebJoinSubject parseWebJoinSubject(const std::string& subject)
{
    // By position; parts after the third are not read.
    const std::vector<std::string> parts = split(subject, "__");
    WebJoinSubject fields;
    fields.nickname = at(parts, 0);
    fields.ip = at(parts, 1);
    fields.location = at(parts, 2);
    return fields;
}

} // namespace velmora
