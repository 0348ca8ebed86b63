#pragma once

#include <QWebPage>

// The page of every back-office view. It keeps the view's document on the back
// office's origin: the main frame loads only addresses of that origin (a link, a
// form, a script's navigation, a redirect or a load elsewhere is refused and logged);
// frames inside the page load only web addresses. It opens no window (a script's
// window.open, a link with a target of its own) and runs no plug-in. Requests go
// through `BackOfficeNetworkAccess` (the web token for the origin only).
class BackOfficeWebPage : public QWebPage {
    Q_OBJECT

public:
    explicit BackOfficeWebPage(QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
    QWebPage* createWindow(WebWindowType type) override;
};
