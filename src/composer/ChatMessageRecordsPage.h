#pragma once
// The web page of every transcript (the transcript view and the records browser install one).
// The transcript's document is set by its view and never leaves it: JavaScript, plug-ins and
// Java are off, no window is ever opened, nothing fetched is ever rendered into it. The page
// loads nothing by itself: its network (`PictureNetworkAccess`) answers only pictures of the
// allowed picture hosts, as thumbnails of at most 150 by 150 from the picture fetch, and refuses
// every other request without opening a connection. What the user follows in it:
//   - a voice clip (an http(s) address whose path ends in ".amr" or ".wav"): played, through
//     the "voiceplayer" setting: "decode" (the default; letter case aside) shows the tray note
//     "playvoice" / "decoder" and hands the clip to the page's own downloader, which stores an
//     ".amr" clip and plays it (other clips are offered for saving); any other value shows
//     "playvoice" / "quicktime" and gives the address to the hub's web voice player;
//   - a "mailto" or "ftp" address: handed to the desktop;
//   - an address the network cannot load whose scheme "WebView/externalSchemes" lists: handed
//     to the desktop when the link check accepts it with those schemes (never a script, data
//     or local file address);
//   - a form resubmission: refused without asking (a transcript has no forms);
//   - anything else: stays where it is (a detected web address asks for a new window, which is
//     refused; the transcript's context menu opens it in the desktop's browser instead).
// Downloads that the view's menu starts ("play voice", "download picture") go to the page's
// downloader. GUI thread only.

#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>
#include <QWebPage>

#include <memory>

class Downloader;
class QNetworkReply;

class ChatMessageRecordsPage : public QWebPage {
    Q_OBJECT
public:
    explicit ChatMessageRecordsPage(QObject* parent = nullptr);
    ~ChatMessageRecordsPage() override;

    // Whether the data holds one of the usual opening tags of an HTML page (byte comparison,
    // case-sensitive).
    static bool looksLikeHtml(const QByteArray& data);
    // Whether the address is a voice clip a transcript links to: http(s), path ending in
    // ".amr" or ".wav".
    static bool isVoiceClipUrl(const QUrl& url);

    // Plays the clip as the "voiceplayer" setting says (see above).
    void playVoice(const QUrl& url);

    Downloader* downloader() const { return m_downloader.get(); }
    // The last main-frame navigation the page accepted.
    QUrl loadingUrl() const { return m_loadingUrl; }

public slots:
    void slotHandleUnsupportedContent(QNetworkReply* reply);
    void slotDownloadRequest(QNetworkRequest request);

protected:
    QWebPage* createWindow(WebWindowType type) override;
    QObject* createPlugin(const QString& classid, const QUrl& url, const QStringList& paramNames,
                          const QStringList& paramValues) override;
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;

private:
    QUrl m_loadingUrl;
    std::unique_ptr<Downloader> m_downloader;
};
