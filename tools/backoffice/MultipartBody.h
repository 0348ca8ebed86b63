#pragma once

#include "BackOfficeStandIn.h"

#include <string>
#include <vector>

namespace backoffice {

// The parts of a multipart/form-data body, read the way a strict server reads them: the
// boundary from the Content-Type value, each part up to the next CR LF "--" boundary, the
// field and file names taken between the quotes of the Content-Disposition header as they
// stand (no unescaping). A body that does not follow the form gives no parts.
std::vector<Upload> parseMultipartBody(const std::string& contentType, const std::string& body);

// ASCII letters in lower case (header names, media types).
std::string lowerCase(std::string text);

} // namespace backoffice
