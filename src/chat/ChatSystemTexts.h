#pragma once

#include <QString>

// The texts that the hub puts in place of the server's system messages, translated in a
// widget's own translation context (the same source texts as the hub's, so the same words
// in the same language). A body is recognised by its beginning (case-sensitive).
struct ChatSystemTexts {
    QString come; // "system:visitor come"
    QString leave; // "system:visitor leave"
    QString close; // "system:visitor close chat session"
    QString autoClose; // "system:auto close chat session"
    QString rated; // "system:visitor rated"

    static ChatSystemTexts translated(const char* context);

    bool isCome(const QString& body) const { return startsWith(body, come); }
    bool isRated(const QString& body) const { return startsWith(body, rated); }
    // Leave, close or auto-close: the visitor's chat has ended.
    bool isLeaving(const QString& body) const;
    // Any of the five.
    bool isSystem(const QString& body) const;

private:
    static bool startsWith(const QString& body, const QString& text) { return body.startsWith(text); }
};

// The preview of a message body in a chat list row: "voice" for a stored voice clip (a body
// that begins with the media-storage address, "mediastorageurl", and ends with ".amr"; with
// no such setting, any checked http/https address ending with ".amr"), "picture" for a body
// that begins with "<img", else the body; `previous` for a blank body.
QString chatMessagePreview(const QString& body, const QString& previous, const QString& pictureText,
                           const QString& voiceText);

bool isBlank(const QString& text);
