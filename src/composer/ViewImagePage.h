#pragma once
// The page of the picture viewer: it holds the viewer's own markup and nothing else.
// JavaScript, plug-ins and Java are off, no window is opened, and no navigation is followed
// (only the viewer's own content is set); its network (`PictureNetworkAccess`, the viewer's box)
// answers only the pictures of the allowed picture hosts, from the picture fetch. GUI thread only.

#include <QWebPage>

class ViewImagePage : public QWebPage {
    Q_OBJECT
public:
    explicit ViewImagePage(QObject* parent = nullptr);

protected:
    QWebPage* createWindow(WebWindowType type) override;
    QObject* createPlugin(const QString& classid, const QUrl& url, const QStringList& paramNames,
                          const QStringList& paramValues) override;
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;
};
