#pragma once

#include <QString>

// The preview of a message body in a chat list row: "voice" for a stored voice clip (a body
// that begins with the media-storage address, "mediastorageurl", and ends with ".amr"; with
// no such setting, any checked http/https address ending with ".amr"), "picture" for a body
// that begins with "<img", else the body; `previous` for a blank body.
QString chatMessagePreview(const QString& body, const QString& previous, const QString& pictureText,
                           const QString& voiceText);

bool isBlank(const QString& text);
