#include "chat/ChatSystemTexts.h"

#include "storage/SafeLink.h"
#include "storage/Settings.h"

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString chatMessagePreview(const QString& body, const QString& previous, const QString& pictureText,
                           const QString& voiceText)
{
    if (body.endsWith(QLatin1String(".amr"))) {
        const QString storage = mediaStorageUrl();
        if (storage.isEmpty() ? isSafeLink(body) : body.startsWith(storage))
            return voiceText;
    }
    if (body.startsWith(QLatin1String("<img")))
        return pictureText;
    if (isBlank(body))
        return previous;
    return body;
}
