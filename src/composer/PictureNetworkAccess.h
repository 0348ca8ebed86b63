#pragma once
// The network of a transcript page and of the picture viewer: it opens no connection of its
// own. A GET of an address of an allowed picture host (`PictureHosts`, the settings as they
// are at the request) is answered from the picture fetch with the picture at most the box,
// as PNG; every other request (another host, another port of an allowed host, another method,
// "file:", "qrc:", "data:", "ftp:", anything) is refused with `ContentAccessDenied`.
// GUI thread only.

#include <QNetworkAccessManager>
#include <QSize>

class PictureNetworkAccess : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit PictureNetworkAccess(const QSize& box, QObject* parent = nullptr);

    QSize box() const { return m_box; }
    // Requests refused since this object was made.
    int refusedCount() const { return m_refused; }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QSize m_box;
    int m_refused = 0;
};
