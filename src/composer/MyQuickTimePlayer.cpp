#include "composer/MyQuickTimePlayer.h"

#include "storage/SafeLink.h"

#include <QDesktopServices>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcPlayer, "velmora.composer")
}

MyQuickTimePlayer::MyQuickTimePlayer(QObject* parent) : QObject(parent) { }

bool MyQuickTimePlayer::play(const QString& clipUrl)
{
    const QUrl url = checkedLink(clipUrl);
    if (!url.isValid()) {
        qCDebug(lcPlayer) << "voice clip address refused";
        return false;
    }
    if (!QDesktopServices::openUrl(url))
        return false;
    emit signalClipOpened(clipUrl);
    return true;
}
