/*
 * Builds a page that shows only markup handed to it. Script, plug-ins, Java and DNS prefetch are
 * turned off in this page's own settings, and the three overrides turn down new windows, plug-in
 * objects and navigation.
 */
#include "composer/ViewImagePage.h"

#include "composer/PictureFetch.h"
#include "composer/PictureNetworkAccess.h"

#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

ViewImagePage::ViewImagePage(QObject* parent) : QWebPage(parent)
{
    settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    settings()->setAttribute(QWebSettings::JavaEnabled, false);
    settings()->setAttribute(QWebSettings::DnsPrefetchEnabled, false);
    setNetworkAccessManager(new PictureNetworkAccess(PictureFetch::viewerBox(), this));
}

QWebPage* ViewImagePage::createWindow(WebWindowType)
{
    return nullptr;
}

QObject* ViewImagePage::createPlugin(const QString&, const QUrl&, const QStringList&, const QStringList&)
{
    return nullptr;
}

bool ViewImagePage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    // The viewer's own content (set with an empty base address) is the only load.
    const QUrl url = request.url();
    // A clicked link or submitted form comes with another type, and a subframe is not the main
    // frame, so both are refused even for about:blank.
    return frame && frame == mainFrame() && type == NavigationTypeOther &&
        (url.isEmpty() || url == QUrl(QStringLiteral("about:blank")));
}
