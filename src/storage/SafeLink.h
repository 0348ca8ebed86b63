#pragma once

#include <QStringList>
#include <QUrl>

// The one check of an address taken from outside (a message, a page, a server's
// reply, a setting) before it is fetched, opened in the desktop's handler or put
// into a page as a link.
//
// Accepted: an absolute "http" or "https" address with a host, and an address of
// one of the schemes in `moreSchemes` (the few a caller is meant to hand on, such
// as "mailto" or "ftp"; "ftp" needs a host too, the others something after the
// colon). Schemes compare without regard to letter case. Blanks around the text
// are ignored; a blank, a control character or an invisible formatting character
// inside it refuses the address, as does anything that is not a well-formed URL.
// "javascript:", "data:", "file:", "qrc:" and every other scheme are refused.

// The address as a URL, or an empty (invalid) URL when it is refused.
QUrl checkedLink(const QString& address, const QStringList& moreSchemes = {});
// Whether `checkedLink` accepts the address.
bool isSafeLink(const QString& address, const QStringList& moreSchemes = {});
