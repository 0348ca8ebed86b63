#pragma once
// The one way a picture of a message reaches the workstation: fetched in the background
// (`LimitedFetch`: success only, at most `maximumBytes`, within the time limit), only from an
// allowed host (`PictureHosts`, as the settings are at the call), decoded on a worker thread
// into a box (`PictureThumbnail`: the pixel size read first, more than its reader may decode
// within the memory bound refused; the decodes of the pool take at most `decodeBytes` at once)
// and kept as PNG bytes in a bounded cache by address and box, so a chat opened again shows
// its pictures without fetching or decoding them again. A picture refused for its content
// (too large, not a picture) is remembered as refused; a failed fetch is not remembered.
// Asks for the same picture while it is on its way share the one fetch.
//
// Every fetch has a deadline (`fetchDeadline`, 15 s, counted from the moment its request goes
// out): a host that answers slowly, or a byte at a time, is cut off then and the picture is not
// shown. At most `fetchesPerHost` fetches of one host run at once (the connections the network
// keeps to a host); later pictures of that host wait here, in their order, not in the network's
// queue (where their time ran out before they were asked for), and get their whole deadline
// when they start. So a slow host holds a later picture back only while the fetches ahead of it
// run out their deadlines (the first six of them at the latest after one deadline), never for
// good; the pictures of other hosts do not wait for it.
//
// `shared()` is the one of the process (the transcript pages and the picture viewers use it).
// GUI thread only; the answer always comes later than the call, never from inside it.

#include "basics/DecodeBudget.h"
#include "basics/PictureThumbnail.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

class QNetworkAccessManager;

class PictureFetch : public QObject {
    Q_OBJECT
public:
    // The box of a picture in a transcript (the page shows pictures at most 150 by 150).
    static QSize thumbnailBox() { return QSize(150, 150); }
    // The box of the picture viewer.
    static QSize viewerBox() { return QSize(2048, 2048); }
    static constexpr qint64 maximumBytes = 10 * 1024 * 1024;
    static constexpr int fetchesPerHost = 6;
    static constexpr int defaultFetchDeadlineMs = 15000;
    // The memory the pool's decodes take at once: one of the largest, or several smaller.
    static constexpr qint64 decodeBytes = PictureThumbnail::maximumDecodeBytes;

    explicit PictureFetch(QObject* parent = nullptr);
    ~PictureFetch() override;

    // The one of the process, made on first use (a child of the application object).
    static PictureFetch* shared();

    // The picture at the address in the box: `done` gets the PNG bytes, or empty bytes when the
    // picture is refused or cannot be had; not called when `context` is gone by then.
    void fetch(const QUrl& url, const QSize& box, QObject* context, std::function<void(const QByteArray& png)> done);

    // How many fetches went to the network since this object was made (tests, the README's figures).
    int networkFetches() const { return m_networkFetches; }
    // Forgets every kept picture.
    void clearCache() { m_cache.clear(); }
    // The deadline of each fetch from now on (tests use a short one).
    void setFetchDeadline(int milliseconds) { m_deadlineMs = milliseconds; }
    int fetchDeadline() const { return m_deadlineMs; }
    // The most the decodes took at once (tests).
    qint64 decodePeakBytes() const { return m_budget.peakTaken(); }

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(const QByteArray&)> done;
    };
    struct Queued {
        QString name;
        QUrl url;
        QSize box;
    };
    static QString key(const QUrl& url, const QSize& box);
    static QString hostOf(const QUrl& url);
    void startFetch(const Queued& fetch);
    void fetchEnded(const QString& host);
    void fetched(const QString& key, const QSize& box, bool ok, const QByteArray& bytes);
    void finish(const QString& key, const QByteArray& png, bool keep);

    QNetworkAccessManager* m_network = nullptr;
    DecodeBudget m_budget{decodeBytes};
    QThreadPool m_decoders;
    QCache<QString, QByteArray> m_cache; // cost: kilobytes
    QHash<QString, std::vector<Waiter>> m_waiting;
    QHash<QString, int> m_runningPerHost;
    QHash<QString, std::deque<Queued>> m_queuedPerHost;
    int m_deadlineMs = defaultFetchDeadlineMs;
    int m_networkFetches = 0;
};
