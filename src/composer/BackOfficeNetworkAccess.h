#pragma once

#include <QNetworkAccessManager>

// The network access of a back-office view. The agent's web token travels only in the
// back office's page addresses ("&token=", `adminPageUrl`), and a page's own address
// is the Referer that the web engine puts on the page's requests. A request to any
// origin other than the back office's (a picture, script, style sheet, frame,
// XMLHttpRequest or redirect target of another host, port or scheme) therefore goes
// without a "Referer". The origin is read at each request.
class BackOfficeNetworkAccess : public QNetworkAccessManager {
    Q_OBJECT

public:
    explicit BackOfficeNetworkAccess(QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;
};
