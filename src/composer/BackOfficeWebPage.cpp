/*
 * Controls where a back-office view may navigate. The engine asks `acceptNavigationRequest` before
 * a frame loads: the main frame is held to the configured origin, while inner frames may go to
 * other web addresses, sometimes by way of a second load without a referrer. Windows are refused
 * both there and in `createWindow`, and requests pass through the page's own network access.
 */
#include "BackOfficeWebPage.h"

#include "composer/BackOfficeLogging.h"
#include "composer/BackOfficeNetworkAccess.h"
#include "composer/BackOfficeOrigin.h"
#include "storage/SafeLink.h"

#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QWebFrame>
#include <QWebSettings>

BackOfficeWebPage::BackOfficeWebPage(QObject* parent) : QWebPage(parent)
{
    // Set in the constructor, before a load can start, so that no request goes through the default
    // manager.
    setNetworkAccessManager(new BackOfficeNetworkAccess(this));
    setLinkDelegationPolicy(DontDelegateLinks);
    settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    settings()->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings()->setAttribute(QWebSettings::JavascriptCanCloseWindows, false);
    settings()->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    settings()->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings()->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
}

bool BackOfficeWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    const QUrl url = request.url();
    const BackOfficeOrigin origin = BackOfficeOrigin::configured();
    bool accepted = false;
    if (!frame) { // a new window
        accepted = false;
    } else if (frame == mainFrame()) {
        accepted = origin.contains(url);
    } else {
        const QString scheme = url.scheme().toLower();
        // Of the addresses without a web scheme, only the exact "about:blank" passes;
        // "about:blank#x" does not.
        accepted = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            url.toString() == QLatin1String("about:blank");
        // A frame of another origin opened from a back-office document would get that
        // document's address (with the web token) as its document.referrer: it is opened
        // again without a referrer. A form sent there is refused (its body cannot follow).
        if (accepted && !origin.contains(url) && url.scheme() != QLatin1String("about") &&
            origin.contains(QUrl(QString::fromLatin1(request.rawHeader("Referer"))))) {
            if (type == NavigationTypeFormSubmitted || type == NavigationTypeFormResubmitted) {
                accepted = false;
            } else {
                // The frame may be removed from its document before the timer fires, in which case
                // the load is dropped.
                QPointer<QWebFrame> target(frame);
                // Deferred to the event loop because the engine is still deciding on the current
                // navigation. The new load carries no Referer, so when it comes back through this
                // method it skips this branch and is not reopened again.
                QTimer::singleShot(0, this, [target, url] {
                    if (target)
                        target->load(url);
                });
                qCDebug(backOffice) << "frame opened again without referrer:" << url.host() << url.port();
                // Cancels the original navigation; returning here also keeps it out of the
                // "navigation refused" log line.
                return false;
            }
        }
    }
    if (!accepted) {
        qCDebug(backOffice) << "navigation refused:" << url.scheme() << url.host() << url.port() << url.path();
        return false;
    }
    return QWebPage::acceptNavigationRequest(frame, request, type);
}

QWebPage* BackOfficeWebPage::createWindow(WebWindowType)
{
    qCDebug(backOffice) << "new window refused";
    return nullptr;
}
