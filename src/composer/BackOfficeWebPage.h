#pragma once

#include <QWebPage>

// The page of every back-office view. It keeps the view's document on the back
// office's origin: the main frame loads only addresses of that origin (a link, a
// form, a script's navigation, a redirect or a load elsewhere is refused and logged);
// frames inside the page load only web addresses, and a frame of another origin opened
// from a back-office document is opened again without a referrer (its document.referrer
// would be the page's address, web token included); a form sent there from such a
// document is refused. It opens no window (a script's window.open, a link with a target
// of its own) and runs no plug-in. Requests go through `BackOfficeNetworkAccess` (no
// Referer to other origins).
class BackOfficeWebPage : public QWebPage {
    Q_OBJECT

public:
    explicit BackOfficeWebPage(QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
    QWebPage* createWindow(WebWindowType type) override;
};
