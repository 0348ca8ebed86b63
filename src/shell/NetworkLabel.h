#pragma once

#include <QLabel>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// A label that shows a picture fetched from a web address. The fetch runs in
// the background: only http and https addresses are fetched, the reply must be
// a success, at most `maximumBytes` long and arrive within the time-out, and
// `hasPicture` turns true only once a picture has been decoded and shown.
class NetworkLabel : public QLabel {
    Q_OBJECT

public:
    explicit NetworkLabel(QWidget* parent = nullptr);

    void setImageUrl(const QString& url);
    bool hasPicture() const { return m_hasPicture; }

    // How long a fetch may take before it is given up (default 15 s).
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    static constexpr qint64 maximumBytes = 4 * 1024 * 1024;

signals:
    // The fetch started by `setImageUrl` ended; `shown` tells whether a picture is shown.
    void signalImageLoaded(bool shown);

private:
    void finish(QNetworkReply* reply);

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_hasPicture = false;
    int m_timeoutMs = 15000;
};
