#pragma once
// Masking of the secrets that the XMPP library's log shows: the library logs every
// stanza it sends and receives, and some of them carry secrets that must never reach the
// log window or any other log (the agent's passwords of a change-password request and
// of its echoed result, the SASL exchange that carries the login password, the web
// token of the identity reply).

#include <string>

namespace velmora {

// The log line with the secrets replaced by "***":
// - the value of every attribute whose name ends in "password" (any letter case), and
//   of every attribute named "token", in either quote style;
// - the text of every SASL "auth", "response" and "challenge" element.
// Everything else is left as it was. A line cut off inside a secret is cut at the mask.
std::string maskLogSecrets(const std::string& logLine);

} // namespace velmora
