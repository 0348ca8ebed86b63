#pragma once
// Receives what the program opens in the desktop's handlers (the browser, the mail
// program), so that a test sees what would have been opened and nothing opens.

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Takes over the desktop's handlers of the schemes.
    explicit OpenedUrls(const QStringList& schemes)
    {
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};
