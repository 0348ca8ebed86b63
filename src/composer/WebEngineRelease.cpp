/*
 * Gives the web engine's memory back at a moment that disturbs no transcript on screen. A request
 * sets a flag and starts a timer; the timer's look either does the release, sets a later look, or
 * leaves the flag for the next transcript that leaves the screen.
 */
#include "composer/WebEngineRelease.h"

#include "composer/HeapTrim.h"
#include "composer/TranscriptWebView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWebSettings>

#include <algorithm>

namespace {

bool pending = false;
int releases = 0;
QElapsedTimer sinceRelease;
// The application object owns the timer; the pointer turns null when the timer is destroyed.
QPointer<QTimer> retry;

void release();

// The next look, after `delayMs`; one timer for every reason.
void lookAgain(long long delayMs)
{
    if (!retry) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        retry = new QTimer(app);
        retry->setSingleShot(true);
        QObject::connect(retry, &QTimer::timeout, release);
    }
    // Starting a running timer begins its wait again, so requests in quick succession end in one
    // look.
    retry->start(static_cast<int>(delayMs));
}

void release()
{
    if (!pending)
        return;
    // With 4000 ms gone since the last release, the next look comes in 6000 ms.
    if (sinceRelease.isValid() && sinceRelease.elapsed() < kWebEngineReleaseIntervalMs) {
        lookAgain(kWebEngineReleaseIntervalMs - sinceRelease.elapsed());
        return;
    }
    if (TranscriptWebView::anyShowingOnScreen())
        return; // until one leaves the screen
    pending = false;
    QWebSettings::clearMemoryCaches();
    trimHeap();
    ++releases;
    sinceRelease.start();
}

} // namespace

void requestWebEngineRelease()
{
    pending = true;
    lookAgain(kWebEngineReleaseSettleMs);
}

void transcriptLeftScreen()
{
    if (pending)
        lookAgain(kWebEngineReleaseSettleMs);
}

bool isWebEngineReleaseLookDue()
{
    return retry && retry->isActive();
}

bool isWebEngineReleasePending()
{
    return pending;
}

long long webEngineReleaseWaitMs()
{
    if (!sinceRelease.isValid())
        return 0;
    return std::max(0LL, kWebEngineReleaseIntervalMs - static_cast<long long>(sinceRelease.elapsed()));
}

int webEngineReleases()
{
    return releases;
}
