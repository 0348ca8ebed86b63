/*
 * Hands clicked links that leave the main frame to the desktop, then lets QWebPage decide on the
 * navigation itself.
 */
#include "NewsWebPage.h"

#include "storage/SafeLink.h"

#include <QDesktopServices>
#include <QNetworkRequest>
#include <QWebFrame>

NewsWebPage::NewsWebPage(QObject* parent) : QWebPage(parent) { }

bool NewsWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    // A request for a new window comes with a null frame, so it passes this test too.
    if (type == NavigationTypeLinkClicked && frame != mainFrame()) {
        const QUrl url = checkedLink(request.url().toString(), {QStringLiteral("mailto")});
        if (url.isValid())
            QDesktopServices::openUrl(url);
    }
    return QWebPage::acceptNavigationRequest(frame, request, type);
}
