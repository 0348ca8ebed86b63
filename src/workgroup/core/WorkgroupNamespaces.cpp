/*
 * Defines the protocol's namespace strings, which are matched character for character. The header
 * must be included here: its extern declarations give these constants external linkage, which
 * const objects at namespace scope otherwise lack.
 */
#include "workgroup/core/WorkgroupNamespaces.h"

namespace gloox {

const std::string XMLNS_WORKGROUP = "http://jabber.org/protocol/workgroup";
const std::string XMLNS_WORKGROUP_ROSTER = "http://jabber.org/protocol/workgroup#roster";
const std::string XMLNS_WEIXIN = "http://jabber.org/protocol/weixin";
const std::string XMLNS_WEIXIN_USERINFO = "http://jabber.org/protocol/weixin#userinfo";
const std::string XMLNS_CUW = "http://jabber.org/protocol/cuw";
const std::string XMLNS_RATE = "http://jabber.org/protocol/rate";
const std::string XMLNS_VALIDATE = "http://jabber.org/protocol/validate";
const std::string XMLNS_TAG = "http://jabber.org/protocol/tag";

} // namespace gloox
