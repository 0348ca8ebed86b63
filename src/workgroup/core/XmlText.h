#pragma once
// Text made fit for XML before it goes into an element or attribute.
//
// The library silently drops a whole attribute or text whose bytes are not all allowed
// in XML (a single control character in a remark would make the remark vanish). Every
// outgoing text passes through xmlText: invalid UTF-8 becomes U+FFFD, and characters
// that XML 1.0 does not allow (control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF) are removed; everything else is kept unchanged.

#include <string>

namespace velmora {

std::string xmlText(const std::string& text);

} // namespace velmora
