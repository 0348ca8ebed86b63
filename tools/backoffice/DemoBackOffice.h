#pragma once

#include <string>
#include <utility>
#include <vector>

namespace backoffice {

class BackOfficeStandIn;

// Fills the back-office stand-in with the pages, endpoints and version of the local
// demo, and returns the "user.ini" web-address settings (key, address) that point at it.
std::vector<std::pair<std::string, std::string>> installDemoBackOffice(BackOfficeStandIn& office);

} // namespace backoffice
