#include "composer/PictureFetch.h"

#include "basics/LimitedFetch.h"
#include "basics/PictureThumbnail.h"
#include "composer/PictureHosts.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTimer>

namespace {

const int kCacheKilobytes = 32 * 1024;

} // namespace

PictureFetch::PictureFetch(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Two pictures decoded at a time at most: a chat full of pictures does not take every core.
    m_decoders.setMaxThreadCount(2);
    m_cache.setMaxCost(kCacheKilobytes);
}

PictureFetch::~PictureFetch()
{
    // No decode outlives the object its answer is posted to.
    m_decoders.clear();
    m_decoders.waitForDone();
}

PictureFetch* PictureFetch::shared()
{
    static QPointer<PictureFetch> instance;
    if (!instance)
        instance = new PictureFetch(QCoreApplication::instance());
    return instance;
}

QString PictureFetch::key(const QUrl& url, const QSize& box)
{
    return QStringLiteral("%1x%2 ").arg(box.width()).arg(box.height()) + url.toString(QUrl::FullyEncoded);
}

void PictureFetch::fetch(const QUrl& url, const QSize& box, QObject* context,
                         std::function<void(const QByteArray& png)> done)
{
    const QString name = key(url, box);
    if (const QByteArray* kept = m_cache.object(name)) {
        const QByteArray png = *kept;
        QTimer::singleShot(0, context, [png, done] { done(png); });
        return;
    }
    if (!PictureHosts::current().allows(url)) {
        QTimer::singleShot(0, context, [done] { done(QByteArray()); });
        return;
    }
    std::vector<Waiter>& waiting = m_waiting[name];
    waiting.push_back({context, std::move(done)});
    if (waiting.size() > 1)
        return; // on its way already
    const QString host = hostOf(url);
    if (m_runningPerHost.value(host) < fetchesPerHost)
        startFetch({name, url, box});
    else
        m_queuedPerHost[host].push_back({name, url, box});
}

QString PictureFetch::hostOf(const QUrl& url)
{
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    return url.scheme() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':') + QString::number(port);
}

void PictureFetch::startFetch(const Queued& fetch)
{
    const QString host = hostOf(fetch.url);
    ++m_runningPerHost[host];
    ++m_networkFetches;
    LimitedFetch limited;
    limited.maximumBytes = maximumBytes;
    limited.timeoutMs = m_deadlineMs;
    // A picture host may send the picture on to another picture host, to no other.
    limited.redirectAllowed = [](const QUrl& target) { return PictureHosts::current().allows(target); };
    const QString name = fetch.name;
    const QSize box = fetch.box;
    limited.get(*m_network, fetch.url.toString(QUrl::FullyEncoded), this,
                [this, name, box, host](bool ok, const QByteArray& bytes) {
                    fetchEnded(host);
                    fetched(name, box, ok, bytes);
                });
}

void PictureFetch::fetchEnded(const QString& host)
{
    if (--m_runningPerHost[host] <= 0)
        m_runningPerHost.remove(host);
    const auto queued = m_queuedPerHost.find(host);
    if (queued == m_queuedPerHost.end())
        return;
    const Queued next = queued->front();
    queued->pop_front();
    if (queued->empty())
        m_queuedPerHost.erase(queued);
    startFetch(next);
}

void PictureFetch::fetched(const QString& name, const QSize& box, bool ok, const QByteArray& bytes)
{
    if (!ok) {
        finish(name, QByteArray(), false);
        return;
    }
    m_decoders.start([this, name, box, bytes] {
        const QByteArray png = PictureThumbnail::png(bytes, box, &m_budget);
        // Back to the GUI thread. The destructor waits for this function, so the object is
        // still there when the answer is posted (and a posted answer goes with the object).
        QMetaObject::invokeMethod(
            this, [this, name, png] { finish(name, png, true); }, Qt::QueuedConnection);
    });
}

void PictureFetch::finish(const QString& name, const QByteArray& png, bool keep)
{
    if (keep)
        m_cache.insert(name, new QByteArray(png), int(png.size() / 1024) + 1);
    const std::vector<Waiter> waiting = m_waiting.take(name);
    for (const Waiter& waiter : waiting) {
        if (waiter.context)
            waiter.done(png);
    }
}
