#pragma once

#include <QString>

// The one escaping of text that goes into HTML or XML: a page, a transcript,
// a rich-text label, a stanza written by hand. "&", "<", ">", '"' and "'"
// become entities, so the result stands as plain text both in element
// content and inside a quoted attribute value (single or double quotes).
// Everything else, non-ASCII letters included, is kept as it is.
QString htmlEscaped(const QString& text);
