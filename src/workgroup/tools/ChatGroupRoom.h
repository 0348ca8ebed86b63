#pragma once
// The chat room of a chat group: its node is the group name, its domain the chat-room
// service of the settings. Group names arrive from the server ("chatgroup-invite",
// "chatgroup-query"), so a name is checked before a room JID is made of it: a name
// holding "@" or "/" would otherwise name a room on another server or a room occupant.

#include <string>

namespace velmora {

// Whether the name can be the node of a room JID: not empty, at most 1023 bytes, no
// blank or control character and none of the characters " & ' / : < > @.
bool isChatGroupName(const std::string& groupname);

// groupname followed by atConferenceDomain (the "atconferencedomain" setting, "@" and the
// chat-room service's domain); empty when the name is not a room node or the setting does
// not start with "@" and name a domain.
std::string chatGroupRoomJid(const std::string& groupname, const std::string& atConferenceDomain);

} // namespace velmora
