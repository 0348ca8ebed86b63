#include "composer/MyQuickTimePlayer.h"

#include "storage/SafeLink.h"
#include "storage/Settings.h"

#include <QDesktopServices>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPlayer, "velmora.composer")
}

MyQuickTimePlayer::MyQuickTimePlayer(QObject* parent) : QObject(parent) { }

bool MyQuickTimePlayer::play(const QString& clipUrl)
{
    const QUrl clip = checkedLink(clipUrl);
    if (!clip.isValid()) {
        qCDebug(lcPlayer) << "voice clip address refused";
        return false;
    }
    QUrl target = clip;
    const QString page = quickTimePlayPageUrl();
    if (!page.trimmed().isEmpty()) {
        // The platform's player page, the clip's address as the value of "amrurl" (encoded, so
        // that an "&" or "#" in it stays part of it).
        target = checkedLink(page.trimmed() + QStringLiteral("?amrurl=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(clipUrl.trimmed(), ":/")));
        if (!target.isValid()) {
            qCDebug(lcPlayer) << "voice player page address refused";
            return false;
        }
    }
    if (!QDesktopServices::openUrl(target))
        return false;
    emit signalClipOpened(clipUrl);
    return true;
}
