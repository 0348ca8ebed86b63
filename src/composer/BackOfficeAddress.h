#pragma once

#include <QString>
#include <QUrl>

// Addresses of the back office's pages.
//
// A page address is the base address ("adminpcbaseeurl", taken exactly as stored: no
// slash is added or removed), the page name, ".php?toviname=" and the agent's login
// user name, "&wgname=" and the user part of the workgroup JID, "&token=" and the
// agent's web token. Each value is one percent-encoded query value: everything but
// letters, digits, "-", ".", "_" and "~" is encoded, so "&", "=", "#", "+", blanks and
// line breaks reach the page as part of the value.
//
// The token is a secret of the back office: an address is only made when it lies on
// the back office's own origin (the scheme, host and port of the base). A base without
// a path ("https://office.test") joined to a page name names another host
// ("office.testcrmcrm.php"): such an address is not made, so the token never goes to
// it. Requests of a page to other origins carry no Referer (`BackOfficeNetworkAccess`).

// The address text from explicit values.
QString adminPageAddress(const QString& base, const QString& page, const QString& username, const QString& workgroupJid,
                         const QString& token);

// The address from explicit values as a URL, or an empty (not valid) URL when the base
// is not an http or https address with a host or the address leaves the base's origin.
QUrl adminPageUrlFor(const QString& base, const QString& page, const QString& username, const QString& workgroupJid,
                     const QString& token);

// The address of a page built now from the setting and the application object's
// login user name, workgroup JID and web token (nothing is cached). It is empty (not
// valid) while it cannot be loaded: before the workgroup identity is known, and when
// `adminPageUrlFor` makes none.
QUrl adminPageUrl(const QString& page);

// Whether the application object knows the workgroup identity (a workgroup JID).
bool isWorkgroupIdentityKnown();

// The address that a page's export hands to the desktop browser: the data base
// address ("adminpcbasedataurl") followed by the relative address the page gave.
// Empty (not valid) unless the base and the joined address pass the link check
// (`checkedLink`: http or https with a host, no blank or control character inside)
// and the joined address stays on the base's scheme, host and port, with no user
// name; a relative address with a backslash is refused.
QUrl backOfficeExportUrl(const QString& dataBase, const QString& relative);
