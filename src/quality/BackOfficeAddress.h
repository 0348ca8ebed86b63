#pragma once

#include <QString>
#include <QUrl>

// Addresses of the back office's pages.
//
// A page address is the base address ("adminpcbaseeurl", taken exactly as stored: no
// slash is added or removed), the page name, ".php?toviname=" and the agent's login
// user name, "&wgname=" and the user part of the workgroup JID. Each value is one
// percent-encoded query value: everything but letters, digits, "-", ".", "_" and "~"
// is encoded, so "&", "=", "#", "+" and blanks reach the page as part of the value.
// The agent's web token is not in the address: `BackOfficeNetworkAccess` sends it in
// a request header to the back office's origin only.

// The address text from explicit values.
QString adminPageAddress(const QString& base, const QString& page, const QString& username,
                         const QString& workgroupJid);

// The address of a page built now from the setting and the application object's
// login user name and workgroup JID (nothing is cached). It is empty (not valid)
// while it cannot be loaded: before the workgroup identity is known, and when the
// setting is not an http or https address with a host.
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
