#pragma once

#include <QLabel>
#include <QPointer>
#include <QSize>

class QNetworkAccessManager;
class QNetworkReply;

// A label that shows a picture fetched from a web address. The fetch runs in the
// background (nothing waits for it, `LimitedFetch`): only addresses that pass the link
// check are fetched, the reply must be a success, at most `maximumBytes` long and arrive
// within the time-out. When a fetch ends, whatever its outcome, the label shows
// what could be decoded (nothing, when nothing could or the picture was refused) and
// `hasPicture` turns true: the label has had its try, so the profile page, which loads the avatar only
// while `hasPicture` is false, does not fetch a missing picture again and again.
// A refused address ends the same way, without a request.
class NetworkLabel : public QLabel {
    Q_OBJECT

public:
    explicit NetworkLabel(QWidget* parent = nullptr);

    // Starts fetching; a fetch still running for an earlier address is dropped.
    void setImageUrl(const QString& url);
    bool hasPicture() const { return m_hasPicture; }
    // Drops the picture and any fetch still running: the label is as new (hasPicture false).
    void clearPicture();

    // How long a fetch may take before it is given up (default 15 s).
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    static constexpr qint64 maximumBytes = 4 * 1024 * 1024;
    // A picture is decoded no larger than this (`PictureThumbnail`: the pixel size read first,
    // a picture of too many pixels refused), then stretched to the label.
    static constexpr QSize pictureBox{512, 512};

signals:
    // The fetch started by the latest `setImageUrl` ended; `shown` tells whether a
    // picture is shown.
    void signalImageLoaded(bool shown);

private:
    // Forgets the fetch under way (aborted, its answer ignored); the number of the next request.
    int dropFetch();
    void showFetched(const QPixmap& picture);

    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_request = 0; // the latest setImageUrl or clearPicture
    bool m_hasPicture = false;
    int m_timeoutMs = 15000;
};
