#include "chat/ChatSystemTexts.h"

#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QCoreApplication>

ChatSystemTexts ChatSystemTexts::translated(const char* context)
{
    ChatSystemTexts texts;
    texts.come = QCoreApplication::translate(context, "system:visitor come");
    texts.leave = QCoreApplication::translate(context, "system:visitor leave");
    texts.close = QCoreApplication::translate(context, "system:visitor close chat session");
    texts.autoClose = QCoreApplication::translate(context, "system:auto close chat session");
    texts.rated = QCoreApplication::translate(context, "system:visitor rated");
    return texts;
}

bool ChatSystemTexts::isLeaving(const QString& body) const
{
    return startsWith(body, leave) || startsWith(body, close) || startsWith(body, autoClose);
}

bool ChatSystemTexts::isSystem(const QString& body) const
{
    return isCome(body) || isRated(body) || isLeaving(body);
}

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
