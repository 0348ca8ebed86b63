/*
 * Checks group names and builds room JIDs from them, with an empty string as the answer to
 * unusable input.
 */
#include "workgroup/tools/ChatGroupRoom.h"

#include <algorithm>

namespace velmora {

bool isChatGroupName(const std::string& groupname)
{
    if (groupname.empty() || groupname.size() > 1023)
        return false;
    return std::none_of(groupname.begin(), groupname.end(), [](char c) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and fail the test as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '&' || c == '\'' || c == '/' || c == ':' || c == '<' ||
            c == '>' || c == '@';
    });
}

std::string chatGroupRoomJid(const std::string& groupname, const std::string& atConferenceDomain)
{
    const bool domainOk = atConferenceDomain.size() > 1 && atConferenceDomain[0] == '@' &&
        atConferenceDomain.find_first_of("@/ ", 1) == std::string::npos;
    if (!domainOk || !isChatGroupName(groupname))
        return {};
    // The domain brings its own "@": "team" and "@rooms" give "team@rooms".
    return groupname + atConferenceDomain;
}

} // namespace velmora
