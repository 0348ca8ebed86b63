#pragma once

#include <QNetworkAccessManager>

// The network access of a back-office view. Every request to the back office's
// origin (page, frame, picture, script, form or XMLHttpRequest) carries the agent's
// web token in the header "Authorization: Bearer <token>" (the token percent-encoded
// as a query value would be; no header while the token is empty); a request to any
// other origin carries no token and no "Referer". The origin and the token are read
// at each request.
class BackOfficeNetworkAccess : public QNetworkAccessManager {
    Q_OBJECT

public:
    explicit BackOfficeNetworkAccess(QObject* parent = nullptr);

    static QByteArray tokenHeaderValue(const QString& token);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;
};
