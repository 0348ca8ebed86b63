#pragma once
// Namespaces of the workgroup protocol, beside the library's own XMLNS_ constants.

#include <string>

namespace gloox {

extern const std::string XMLNS_WORKGROUP; // almost every element
extern const std::string XMLNS_WORKGROUP_ROSTER; // "presence-online", "presence-offline"
extern const std::string XMLNS_WEIXIN; // defined; no element uses it
extern const std::string XMLNS_WEIXIN_USERINFO; // "userinfo-query-result"
extern const std::string XMLNS_CUW; // canned responses
extern const std::string XMLNS_RATE; // defined; no element uses it
extern const std::string XMLNS_VALIDATE; // defined; no element uses it
extern const std::string XMLNS_TAG; // "query-user-tag2"

} // namespace gloox
