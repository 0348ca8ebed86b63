#pragma once

#include <QWebPage>

// The news window's page: a link that the agent clicks to open in a new window or in
// another frame opens in the desktop's browser instead (web and mail addresses only);
// the page's own navigation goes on as the web view decides.
class NewsWebPage : public QWebPage {
public:
    explicit NewsWebPage(QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
};
