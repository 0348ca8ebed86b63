/*
 * Sets up a web page with restricted settings and its own network access, then decides on each
 * navigation by the frame it is meant for. A refusal is logged and ends there; an accepted address
 * still goes to the base class, which has the last word.
 */
#include "BackOfficeWebPage.h"

#include "quality/BackOfficeLogging.h"
#include "quality/BackOfficeNetworkAccess.h"
#include "quality/BackOfficeOrigin.h"
#include "storage/SafeLink.h"

#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

BackOfficeWebPage::BackOfficeWebPage(QObject* parent) : QWebPage(parent)
{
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
    bool accepted = false;
    // QtWebKit passes a null frame when the navigation would open a new window, so this test must
    // come before the comparison with the main frame.
    if (!frame) { // a new window
        accepted = false;
    } else if (frame == mainFrame()) {
        accepted = BackOfficeOrigin::configured().contains(url);
    } else {
        // Frames inside the page may leave the back office's origin, unlike the main frame;
        // "about:blank" is let through as the usual address of an empty frame.
        const QString scheme = url.scheme().toLower();
        accepted = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            url.toString() == QLatin1String("about:blank");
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
