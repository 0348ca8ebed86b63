#pragma once
// The answer a transcript page or the picture viewer gets for a resource it asks for: a picture
// of an allowed host from the picture fetch (PNG bytes, at most the box), or a refusal (an
// error, no connection made). Either way it finishes later than it is made, as a network
// answer does. GUI thread only.

#include <QByteArray>
#include <QNetworkReply>
#include <QSize>

class PictureReply : public QNetworkReply {
    Q_OBJECT
public:
    // A picture from the picture fetch.
    PictureReply(const QNetworkRequest& request, const QSize& box, QObject* parent = nullptr);
    // A refusal: finishes with `ContentAccessDenied`.
    PictureReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation, QObject* parent = nullptr);
    ~PictureReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void serve(const QByteArray& png);
    void fail(NetworkError code, const QString& text);

    QByteArray m_data;
    qint64 m_read = 0;
};
