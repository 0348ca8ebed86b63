#include "composer/ChatMessageRecordsPage.h"

#include "composer/Downloader.h"
#include "composer/MyQuickTimePlayer.h"
#include "composer/PictureFetch.h"
#include "composer/PictureNetworkAccess.h"
#include "hub/SingleApplication.h"
#include "storage/ConfigFile.h"
#include "storage/ConfigOptions.h"
#include "storage/SafeLink.h"

#include <QDesktopServices>
#include <QNetworkReply>
#include <QSettings>
#include <QWebFrame>
#include <QWebSettings>

ChatMessageRecordsPage::ChatMessageRecordsPage(QObject* parent)
    : QWebPage(parent)
    , m_downloader(std::make_unique<Downloader>())
{
    // Transcripts are our own markup around escaped text: nothing in them may run.
    settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    settings()->setAttribute(QWebSettings::JavaEnabled, false);
    settings()->setAttribute(QWebSettings::DnsPrefetchEnabled, false);
    // The page loads nothing by itself: its only network gives pictures of the allowed hosts
    // as thumbnails from the picture fetch and refuses everything else.
    setNetworkAccessManager(new PictureNetworkAccess(PictureFetch::thumbnailBox(), this));
    setForwardUnsupportedContent(true);
    connect(this, &QWebPage::unsupportedContent, this, &ChatMessageRecordsPage::slotHandleUnsupportedContent);
    connect(this, &QWebPage::downloadRequested, this, &ChatMessageRecordsPage::slotDownloadRequest);
}

ChatMessageRecordsPage::~ChatMessageRecordsPage() = default;

bool ChatMessageRecordsPage::looksLikeHtml(const QByteArray& data)
{
    static const char* const tags[] = {"<!doctype", "<script", "<html", "<!--",   "<head", "<iframe",
                                       "<h1",       "<div",    "<font", "<table", "<a",    "<style",
                                       "<title",    "<b",      "<body", "<br",    "<p"};
    for (const char* tag : tags) {
        if (data.contains(tag))
            return true;
    }
    return false;
}

bool ChatMessageRecordsPage::isVoiceClipUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    const QString path = url.path();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        (path.endsWith(QLatin1String(".amr")) || path.endsWith(QLatin1String(".wav")));
}

QWebPage* ChatMessageRecordsPage::createWindow(WebWindowType)
{
    return nullptr;
}

QObject* ChatMessageRecordsPage::createPlugin(const QString&, const QUrl&, const QStringList&, const QStringList&)
{
    return nullptr;
}

bool ChatMessageRecordsPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                                     NavigationType type)
{
    const QUrl url = request.url();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("ftp")) {
        const QUrl checked = checkedLink(url.toString(), {QStringLiteral("mailto"), QStringLiteral("ftp")});
        if (checked.isValid())
            QDesktopServices::openUrl(checked);
        return false;
    }
    // A transcript has no forms; a resubmission is never sent.
    if (type == NavigationTypeFormResubmitted)
        return false;
    if (frame && frame == mainFrame() && type != NavigationTypeOther) {
        // The transcript stays in place: a voice clip is played from where it is, anything
        // else a link could lead to is not loaded into the transcript.
        if (type == NavigationTypeLinkClicked && isVoiceClipUrl(url))
            playVoice(url);
        return false;
    }
    const bool accepted = QWebPage::acceptNavigationRequest(frame, request, type);
    if (accepted && frame && frame == mainFrame())
        m_loadingUrl = url;
    return accepted;
}

void ChatMessageRecordsPage::playVoice(const QUrl& url)
{
    SingleApplication* app = appInstance();
    QString player = QStringLiteral("decode");
    readConfigValue(userIniPath(), QLatin1String(ConfigKey::VoicePlayer), player);
    if (player.compare(QLatin1String("decode"), Qt::CaseInsensitive) == 0) {
        if (app)
            app->showTrayMessage(QStringLiteral("playvoice"), QStringLiteral("decoder"));
        m_downloader->downloadFile(QNetworkRequest(url));
        return;
    }
    if (app)
        app->showTrayMessage(QStringLiteral("playvoice"), QStringLiteral("quicktime"));
    if (app && app->quickTimePlayer())
        app->quickTimePlayer()->play(url.toString());
}

namespace {

// The schemes of the "WebView/externalSchemes" list that may go to the desktop: all but those
// that run script or reach local files and resources.
QStringList handedOnSchemes(const QStringList& listed)
{
    static const QStringList never{QStringLiteral("javascript"), QStringLiteral("vbscript"), QStringLiteral("data"),
                                   QStringLiteral("file"),       QStringLiteral("qrc"),      QStringLiteral("about")};
    QStringList schemes;
    for (const QString& scheme : listed) {
        if (!never.contains(scheme, Qt::CaseInsensitive))
            schemes << scheme;
    }
    return schemes;
}

} // namespace

void ChatMessageRecordsPage::slotHandleUnsupportedContent(QNetworkReply* reply)
{
    if (!reply)
        return;
    // The page hands the reply over: it goes once it is of no more use here.
    const QUrl url = reply->url();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (url.scheme() == QLatin1String("abp")) {
        reply->deleteLater();
        return;
    }
    if (reply->error() == QNetworkReply::NoError && !contentType.isEmpty()) {
        reply->deleteLater();
        playVoice(url);
        return;
    }
    if (reply->error() == QNetworkReply::ProtocolUnknownError) {
        QSettings settings;
        settings.beginGroup(QStringLiteral("WebView"));
        const QStringList externalSchemes = settings.value(QStringLiteral("externalSchemes")).toStringList();
        if (externalSchemes.contains(url.scheme())) {
            reply->deleteLater();
            // The listed schemes go through the one link check too (never a script, data or
            // local file address, whatever the list says).
            const QUrl checked = checkedLink(url.toString(), handedOnSchemes(externalSchemes));
            if (checked.isValid())
                QDesktopServices::openUrl(checked);
            return;
        }
    }
    if (url.isEmpty() || url != m_loadingUrl || !mainFrame() || !contentType.isEmpty()) {
        reply->deleteLater();
        return;
    }
    // A page the transcript was led to is never shown inside it (it would stand in the
    // transcript's place): it goes to the desktop's browser.
    auto openWhenHtml = [reply] {
        const QUrl page = checkedLink(reply->url().toString());
        if (page.isValid() && looksLikeHtml(reply->readAll()))
            QDesktopServices::openUrl(page);
        reply->deleteLater();
    };
    if (reply->isFinished())
        openWhenHtml();
    else
        connect(reply, &QNetworkReply::finished, this, openWhenHtml);
}

void ChatMessageRecordsPage::slotDownloadRequest(QNetworkRequest request)
{
    m_downloader->downloadFile(request);
}
