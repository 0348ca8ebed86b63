// The transcript page and what the user does in a transcript: where each navigation goes (a
// voice clip is played as "voiceplayer" says, mail and FTP addresses go to the desktop,
// nothing else leaves the transcript), unsupported content, downloads to the page's own
// downloader, clicks on real links, the context menu on a voice link, a web link and a
// picture, and a double click that opens the picture viewer.
#include "composer/ChatMessageRecordsPage.h"
#include "AmrFixtures.h"
#include "BackOfficeStandIn.h"
#include "FakeHub.h"
#include "MediaTestMain.h"
#include "OpenedUrls.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/Downloader.h"
#include "composer/MyQuickTimePlayer.h"
#include "composer/ViewImageWidget.h"
#include "storage/ConfigFile.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPointer>
#include <QSettings>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>

namespace {

// The page with its navigation decision open to the test.
class TestPage : public ChatMessageRecordsPage {
public:
    using ChatMessageRecordsPage::acceptNavigationRequest;
    using ChatMessageRecordsPage::createPlugin;
    using ChatMessageRecordsPage::createWindow;
};

// A finished reply as the page would be handed one.
class FakeReply : public QNetworkReply {
public:
    // The setters for address, header, error and finished state are protected in QNetworkReply, so
    // a subclass has to call them. Everything is set before the constructor returns, so whoever is
    // handed the reply finds it complete and needs no event loop.
    FakeReply(const QUrl& url, const QString& contentType, NetworkError error, const QByteArray& data) : m_data(data)
    {
        setUrl(url);
        // An empty contentType leaves the header unset, which is how the tests get a reply that
        // names no type at all.
        if (!contentType.isEmpty())
            setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        if (error != NoError)
            setError(error, QStringLiteral("failed"));
        // Without an open device QIODevice refuses to read and readData() is not reached.
        open(QIODevice::ReadOnly);
        // This sets only what isFinished() answers. No finished() signal is emitted, so a receiver
        // that waits for one would not go on.
        setFinished(true);
    }
    void abort() override { }
    // QIODevice may pull bytes into its own buffer ahead of the reader, and those count as still
    // available. With the 6 bytes of "#!AMR\n", a peek at all of them moves m_read to 6, and the
    // sum is 6 - 6 + 6 = 6, the same as before the peek.
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Bounded by what is left, so the copy stays inside m_data; once everything is read, count
        // is 0.
        const qint64 count = qMin<qint64>(maxSize, m_data.size() - m_read);
        memcpy(data, m_data.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }

private:
    QByteArray m_data;
    // Bytes of m_data already given out, from 0 up to its size.
    qint64 m_read = 0;
};

// Element geometry is in document coordinates while mouse events take widget ones, so the scroll
// offset is taken off: a centre at y 700 on a page scrolled by 300 is clicked at y 400. The
// selector has to match an element already laid out, or the point means nothing.
QPoint centreOf(ChatMessageRecordsWidget& view, const QString& selector)
{
    QWebFrame* frame = view.page()->mainFrame();
    return frame->findFirstElement(selector).geometry().center() - frame->scrollPosition();
}

} // namespace

class ChatMessageRecordsPageTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;
    // Schemes that must not get through, such as javascript and file, are listed beside the
    // permitted ones, so that the tests can compare the recorded addresses for them too.
    OpenedUrls m_desktop{{"http", "https", "mailto", "ftp", "tel", "javascript", "file"}};

    // The address is put together at run time from the running server's base; path starts with a
    // slash.
    QString url(const QString& path) const { return QString::fromStdString(m_office.baseUrl()) + path; }
    QStringList playNotes() const { return mediatest::parts().balloonTexts(QStringLiteral("playvoice")); }
    // Goes by visibility, because a closed menu can still be a child of the view. Null means no
    // menu is open, which contextMenus() also uses to wait for one to go away.
    QMenu* openMenu(ChatMessageRecordsWidget& view)
    {
        for (QMenu* menu : view.findChildren<QMenu*>())
            if (menu->isVisible())
                return menu;
        return nullptr;
    }
    // Separators become "-", so a single list comparison checks the entries, their order and their
    // grouping.
    static QStringList texts(QMenu* menu)
    {
        QStringList found;
        for (QAction* action : menu->actions())
            found << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return found;
    }
    // A transcript with a voice link, a web link and a picture, shown with the picture arrived.
    bool fill(ChatMessageRecordsWidget& view)
    {
        view.resize(420, 500);
        view.appendMessage(url("/v/clip.amr"), QStringLiteral("10:00:00"), false);
        view.appendMessage(QStringLiteral("see http://help.test/guide.html"), QStringLiteral("10:00:01"), false);
        view.appendMessage(QStringLiteral("<img src='%1'/>").arg(url("/p/photo.png")), QStringLiteral("10:00:02"),
                           false);
        view.show();
        // 140 is the width of the photo made in initTestCase(). Until it has arrived the layout
        // can still shift, and a point from centreOf() could then miss its element.
        return QTest::qWaitForWindowExposed(&view) && QTest::qWaitFor([&] {
                   return view.page()->mainFrame()->findFirstElement(QStringLiteral("img")).geometry().width() == 140;
               });
    }
    void rightClick(ChatMessageRecordsWidget& view, const QPoint& at)
    {
        // Sent directly, not posted: when sendEvent returns the view has handled the click, so
        // callers look for the menu or the desktop's address at once.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
        QCoreApplication::sendEvent(&view, &event);
    }

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each data row as well, so every row starts with
    // empty records.
    void init();
    void cleanup();
    void cleanupTestCase() { m_office.stop(); }
    void noWindowsNoPlugins();
    void navigations_data();
    void navigations();
    void voiceClipPlayedAsTheSettingSays_data();
    void voiceClipPlayedAsTheSettingSays();
    void unsupportedContent_data();
    void unsupportedContent();
    void fetchedPageIsNeverShownInTheTranscript();
    void looksLikeHtml_data();
    void looksLikeHtml();
    void downloadsGoToThePagesDownloader();
    void clickingLinks();
    void contextMenus();
    void doubleClickOpensThePicture();
};

void ChatMessageRecordsPageTest::initTestCase()
{
    // When a check fails here, Qt Test runs none of the test functions, so they can rely on the
    // server and its pages.
    QVERIFY(m_office.start());
    m_office.setPage("/v/clip.amr", amrfixtures::narrowBandTone(200).toStdString(), "audio/amr");
    QImage photo(140, 90, QImage::Format_RGB32);
    photo.fill(QColor(22, 140, 204));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    // Served under the name that fill() puts into its picture message; the 140 pixels of width are
    // what it waits for.
    m_office.setPage("/p/photo.png", png.toStdString(), "image/png");
    m_office.setPage("/page.html", "<html><body><p>remote page</p></body></html>", "");
}

void ChatMessageRecordsPageTest::init()
{
    // The play notes and the desktop's addresses outlive a single test, and the tests compare them
    // as whole lists, so leftovers would fail the next one.
    mediatest::parts().calls.clear();
    m_desktop.urls.clear();
    // Rewritten each time because voiceClipPlayedAsTheSettingSays() deletes the settings file.
    // Only this key and "picturehosts" are put back; other keys stay as a test left them.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("voiceplayer"), QStringLiteral("decode")));
    // The stand-in serves the platform's pictures.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("picturehosts"),
                             QStringLiteral("127.0.0.1:%1").arg(m_office.port())));
}

void ChatMessageRecordsPageTest::cleanup()
{
    // Runs after a failed check too, so a box or viewer left open does not reach the next test;
    // navigations() fails on a visible message box. File dialogs are not covered here, so a test
    // that opens one has to close it itself.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) || qobject_cast<ViewImageWidget*>(window))
            window->close();
}

void ChatMessageRecordsPageTest::noWindowsNoPlugins()
{
    TestPage page;
    QCOMPARE(page.createWindow(QWebPage::WebBrowserWindow), nullptr);
    QCOMPARE(page.createWindow(QWebPage::WebModalDialog), nullptr);
    QCOMPARE(page.createPlugin(QStringLiteral("clsid"), QUrl(QStringLiteral("http://x.test/a.swf")), {}, {}), nullptr);
    // QWebPage emits unsupportedContent only while this is on; otherwise the engine drops such
    // replies.
    QVERIFY(page.forwardUnsupportedContent());
    QVERIFY(page.downloader());
    // A downloader of its own means that signals spied on it come from this page's downloads
    // alone.
    QVERIFY(page.downloader() != appInstance()->downloader());
}

void ChatMessageRecordsPageTest::navigations_data()
{
    QTest::addColumn<QString>("address");
    // Held as an int, so the enum needs no registration as a meta type; navigations() casts it
    // back.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("desktop"); // what went to the desktop
    QTest::addColumn<bool>("played");
    const int link = QWebPage::NavigationTypeLinkClicked;
    // clang-format off
    QTest::newRow("mail address") << "mailto:help@shop.test" << link << true << false << "mailto:help@shop.test" << false;
    QTest::newRow("mail address with a blank") << "mailto:help@shop.test ?body=x" << link << true << false << "" << false;
    QTest::newRow("FTP address") << "ftp://files.test/a.zip" << link << true << false << "ftp://files.test/a.zip" << false;
    // Nothing listens on port 1, so the download is sure to fail, which navigations() waits for as
    // proof that it was started.
    QTest::newRow("voice clip") << "http://127.0.0.1:1/v/1.amr" << link << true << false << "" << true;
    // Counts as played because the "decoder" note comes first; that the clip cannot be decoded
    // shows only later, when it is offered for saving.
    QTest::newRow("wav clip") << "https://127.0.0.1:1/v/1.wav" << link << true << false << "" << true;
    // A plain click does not reach the desktop either; contextMenus() shows the right click that
    // does.
    QTest::newRow("web page stays out") << "http://x.test/a.html" << link << true << false << "" << false;
    QTest::newRow("script address") << "javascript:document.title=1" << link << true << false << "" << false;
    QTest::newRow("form sent") << "http://x.test/form" << int(QWebPage::NavigationTypeFormSubmitted) << true << false << "" << false;
    QTest::newRow("form sent again") << "http://x.test/form" << int(QWebPage::NavigationTypeFormResubmitted) << true << false << "" << false;
    QTest::newRow("back in history") << "http://x.test/a.html" << int(QWebPage::NavigationTypeBackOrForward) << true << false << "" << false;
    QTest::newRow("the view's own page") << "about:blank" << int(QWebPage::NavigationTypeOther) << true << true << "" << false;
    // A null frame stands for a new window. The request passes here, and createWindow() then
    // returns no window to load it.
    QTest::newRow("a new window's link") << "http://x.test/a.html" << link << false << true << "" << false;
    // clang-format on
}

void ChatMessageRecordsPageTest::navigations()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(bool, mainFrame);
    QFETCH(bool, accepted);
    QFETCH(QString, desktop);
    QFETCH(bool, played);
    TestPage page;
    page.mainFrame()->setHtml(QStringLiteral("<p>kept</p>"));
    // Set up before the request, so a failure reported early is still counted.
    QSignalSpy downloads(page.downloader(), &Downloader::signalDownloadFailed);
    const QUrl target(address);
    // The decision is called directly and nothing is loaded by it, so the page must still read
    // "kept" afterwards, in the accepted rows too.
    QCOMPARE(page.acceptNavigationRequest(mainFrame ? page.mainFrame() : nullptr, QNetworkRequest(target),
                                          QWebPage::NavigationType(type)),
             accepted);
    // An empty column has to become an empty list: a list holding one empty QUrl would not compare
    // equal to no address at all.
    QCOMPARE(m_desktop.urls, desktop.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(desktop)});
    QCOMPARE(playNotes(), played ? QStringList{"decoder"} : QStringList());
    // The address is remembered only for an accepted load of the main frame, so the row with the
    // null frame is accepted and still leaves it empty.
    QCOMPARE(page.loadingUrl(), accepted && mainFrame ? target : QUrl());
    QCOMPARE(page.mainFrame()->toPlainText(), QStringLiteral("kept"));
    // Nothing is asked (a resubmission is refused without a box).
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox*>(window) || !window->isVisible());
    // The count is looked at first because wait() needs a further signal and would time out if the
    // only one had already come.
    if (played && address.endsWith(QLatin1String(".amr"))) // to the page's downloader (nothing listens there)
        QVERIFY(downloads.count() == 1 || downloads.wait(15000));
    if (played && address.endsWith(QLatin1String(".wav"))) { // not a clip the decoder plays: offered for saving
        QFileDialog* dialog = page.downloader()->findChild<QFileDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        // cleanup() closes message boxes and picture viewers only, so the dialog is dismissed
        // here.
        dialog->reject();
    }
}

void ChatMessageRecordsPageTest::voiceClipPlayedAsTheSettingSays_data()
{
    QTest::addColumn<QString>("setting"); // empty: absent
    QTest::addColumn<QString>("playerPage"); // "quicktimeplayamrurl"; empty: absent
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("desktop"); // what went to the desktop ("clip": the clip's address)
    const QString page = QStringLiteral("http://office.test/test/testplayamr2.php");
    // clang-format off
    QTest::newRow("absent") << "" << "" << "decoder" << "";
    // A player page is configured as well, and has no effect while the setting is "decode".
    QTest::newRow("decode") << "decode" << page << "decoder" << "";
    QTest::newRow("Decode, as the settings page reads it") << "Decode" << "" << "decoder" << "";
    QTest::newRow("quicktime") << "quicktime" << "" << "quicktime" << "clip";
    QTest::newRow("anything else") << "web" << "" << "quicktime" << "clip";
    QTest::newRow("quicktime, the player page") << "quicktime" << page << "quicktime" << page + "?amrurl=clip";
    // The "quicktime" note is still made, but no address is opened and signalClipOpened is not
    // emitted.
    QTest::newRow("quicktime, a script as the player page") << "quicktime" << "javascript:alert(1)//" << "quicktime" << "";
    QTest::newRow("quicktime, a local file as the player page") << "quicktime" << "file:///tmp/player.html" << "quicktime" << "";
    // clang-format on
}

void ChatMessageRecordsPageTest::voiceClipPlayedAsTheSettingSays()
{
    QFETCH(QString, setting);
    QFETCH(QString, playerPage);
    QFETCH(QString, note);
    QFETCH(QString, desktop);
    // This also takes away what init() wrote; without it the "absent" row would really test
    // "decode".
    QFile::remove(userIniPath()); // this test's settings file holds nothing else
    if (!setting.isEmpty())
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("voiceplayer"), setting));
    if (!playerPage.isEmpty())
        QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("quicktimeplayamrurl"), playerPage));
    // Made after the settings are written, so the result does not depend on when the page reads
    // them.
    ChatMessageRecordsPage page;
    QSignalSpy stored(page.downloader(), &Downloader::signalDownloadFinished);
    QSignalSpy opened(appInstance()->quickTimePlayer(), &MyQuickTimePlayer::signalClipOpened);
    page.playVoice(QUrl(url("/v/clip.amr")));
    // Compared without waiting: the note is made inside playVoice(), before a download can have
    // finished.
    QCOMPARE(playNotes(), QStringList{note});
    if (note == QLatin1String("decoder")) {
        // Stored under "downloaded_voices" by the page's own downloader (and then played).
        QVERIFY(stored.wait(15000));
        // The signal's first argument is the clip's address, the second the path of the stored
        // file.
        QCOMPARE(QFileInfo(stored.at(0).at(1).toString()).dir().dirName(), QStringLiteral("downloaded_voices"));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(m_desktop.urls, QList<QUrl>());
    } else {
        QCOMPARE(opened.count(), desktop.isEmpty() ? 0 : 1);
        if (!desktop.isEmpty())
            QCOMPARE(opened.at(0).at(0).toString(), url("/v/clip.amr"));
        // Each "clip" in the column is replaced by the real address, known only at run time:
        // "...testplayamr2.php?amrurl=clip" ends up with "?amrurl=" and the full address of
        // /v/clip.amr. The player page's own address must therefore not contain the word.
        desktop.replace(QLatin1String("clip"), url("/v/clip.amr"));
        QCOMPARE(m_desktop.urls, desktop.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(desktop)});
        // On this branch the clip is handed over by address, so the page fetches nothing itself.
        QCOMPARE(page.downloader()->runningCount(), 0);
    }
}

void ChatMessageRecordsPageTest::unsupportedContent_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("externalSchemes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("desktop");
    // clang-format off
    QTest::newRow("a clip from the media server") << "http://127.0.0.1:1/v/x.amr" << "audio/amr" << int(QNetworkReply::NoError) << QStringList() << "decoder" << "";
    QTest::newRow("ad blocker address") << "abp:subscribe" << "text/plain" << int(QNetworkReply::NoError) << QStringList() << "" << "";
    // Same address and type as the first row; the error alone keeps it from being played.
    QTest::newRow("failed clip") << "http://127.0.0.1:1/v/x.amr" << "audio/amr" << int(QNetworkReply::ContentNotFoundError) << QStringList() << "" << "";
    QTest::newRow("scheme listed for the desktop") << "tel:+4930123" << "" << int(QNetworkReply::ProtocolUnknownError) << QStringList{"tel"} << "" << "tel:+4930123";
    QTest::newRow("scheme not listed") << "tel:+4930123" << "" << int(QNetworkReply::ProtocolUnknownError) << QStringList{"sip"} << "" << "";
    QTest::newRow("listed scheme, blank inside") << "tel:+49 30 123" << "" << int(QNetworkReply::ProtocolUnknownError) << QStringList{"tel"} << "" << "";
    QTest::newRow("listed scheme, nothing after it") << "tel:" << "" << int(QNetworkReply::ProtocolUnknownError) << QStringList{"tel"} << "" << "";
    QTest::newRow("listed script scheme") << "javascript:alert(1)" << "" << int(QNetworkReply::ProtocolUnknownError) << QStringList{"tel", "javascript"} << "" << "";
    // Being listed is not enough: local files stay in whichever letter case the list uses, as the
    // script scheme does in the row before.
    QTest::newRow("listed local files") << "file:///etc/passwd" << "" << int(QNetworkReply::ProtocolUnknownError) << QStringList{"FILE", "file"} << "" << "";
    // clang-format on
}

void ChatMessageRecordsPageTest::unsupportedContent()
{
    QFETCH(QString, address);
    QFETCH(QString, contentType);
    QFETCH(int, error);
    QFETCH(QStringList, externalSchemes);
    QFETCH(QString, note);
    QFETCH(QString, desktop);
    // Written before the page is made, and taken out again at the end so that later tests do not
    // see the list.
    QSettings().setValue(QStringLiteral("WebView/externalSchemes"), externalSchemes);
    ChatMessageRecordsPage page;
    // A null reply has to be taken without effect; a note or address caused by it would show up in
    // the comparisons below.
    page.slotHandleUnsupportedContent(nullptr);
    // The reply has no parent, and the QPointer turns null when it is deleted, which is how the
    // disposal is observed.
    QPointer<QNetworkReply> reply =
        new FakeReply(QUrl(address), contentType, QNetworkReply::NetworkError(error), QByteArray("#!AMR\n"));
    emit page.unsupportedContent(reply);
    QCOMPARE(playNotes(), note.isEmpty() ? QStringList() : QStringList{note});
    QCOMPARE(m_desktop.urls, desktop.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(desktop)});
    // The page disposes of the reply it was handed.
    QTRY_VERIFY(reply.isNull());
    QSettings().remove(QStringLiteral("WebView"));
}

void ChatMessageRecordsPageTest::fetchedPageIsNeverShownInTheTranscript()
{
    TestPage page;
    page.mainFrame()->setHtml(QStringLiteral("<p>transcript</p>"));
    const QUrl remote(url("/page.html"));
    // Accepting the request is what records the address in loadingUrl(), the state a real load is
    // in when its reply arrives.
    QVERIFY(page.acceptNavigationRequest(page.mainFrame(), QNetworkRequest(remote), QWebPage::NavigationTypeOther));
    QCOMPARE(page.loadingUrl(), remote);
    // A page without a content type arrives as unsupported content: the desktop's browser
    // gets it, the transcript stays.
    emit page.unsupportedContent(new FakeReply(remote, QString(), QNetworkReply::NoError,
                                               "<html><body><script>document.title=1</script></body></html>"));
    QCOMPARE(m_desktop.urls, QList<QUrl>{remote});
    QCOMPARE(page.mainFrame()->toPlainText(), QStringLiteral("transcript"));
    // Data that is no page goes nowhere.
    m_desktop.urls.clear();
    // Same address and again no content type: only the data differs, so the data decides whether
    // the desktop gets the address.
    emit page.unsupportedContent(new FakeReply(remote, QString(), QNetworkReply::NoError, "plain bytes"));
    QCOMPARE(m_desktop.urls, QList<QUrl>());
}

void ChatMessageRecordsPageTest::looksLikeHtml_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("html");
    // clang-format off
    QTest::newRow("doctype") << QByteArray("<!doctype html>") << true;
    // A tag counts anywhere in the data, not just at its start.
    QTest::newRow("paragraph") << QByteArray("text <p>more") << true;
    QTest::newRow("link tag") << QByteArray("x<a href=y>") << true;
    QTest::newRow("comment") << QByteArray("<!-- c -->") << true;
    QTest::newRow("capital tags do not count") << QByteArray("<HTML><BODY>") << false;
    // The last byte is a lone "<", which does not make a tag.
    QTest::newRow("plain text") << QByteArray("#!AMR\n\x3c") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // clang-format on
}

void ChatMessageRecordsPageTest::looksLikeHtml()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, html);
    QCOMPARE(ChatMessageRecordsPage::looksLikeHtml(data), html);
}

void ChatMessageRecordsPageTest::downloadsGoToThePagesDownloader()
{
    ChatMessageRecordsPage page;
    QSignalSpy stored(page.downloader(), &Downloader::signalDownloadFinished);
    // Emitted by hand in place of the engine, which uses this signal when a link is to be
    // downloaded.
    emit page.downloadRequested(QNetworkRequest(QUrl(url("/v/clip.amr"))));
    QVERIFY(stored.wait(15000));
    QCOMPARE(stored.at(0).at(0).toString(), url("/v/clip.amr"));
}

void ChatMessageRecordsPageTest::clickingLinks()
{
    ChatMessageRecordsWidget view;
    QVERIFY(fill(view));
    QSignalSpy stored(view.recordsPage()->downloader(), &Downloader::signalDownloadFinished);
    // A voice link: played where it is.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QStringLiteral("a[href$='clip.amr']")));
    QTRY_COMPARE(playNotes(), QStringList{"decoder"});
    // The clip may already have been stored while the line above was waiting for the note.
    QVERIFY(stored.count() == 1 || stored.wait(15000));
    // A web link asks for a new window, which is refused: nothing happens.
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, QStringLiteral("a[target='_blank']")));
    testkit::runPostedEvents(); // the engine asks for the window while it handles the click
    QCOMPARE(m_desktop.urls, QList<QUrl>());
    // One bubble for each message of fill(): the refused window did not replace the transcript.
    QCOMPARE(view.page()->mainFrame()->findAllElements(QStringLiteral("p.triangle-left")).count(), 3);
    // Still the single note from the voice link, so the web link was not taken for a clip.
    QCOMPARE(playNotes(), QStringList{"decoder"});
}

void ChatMessageRecordsPageTest::contextMenus()
{
    ChatMessageRecordsWidget view;
    QVERIFY(fill(view));
    // A voice link: "play voice", which downloads the clip with the page's downloader.
    rightClick(view, centreOf(view, QStringLiteral("a[href$='clip.amr']")));
    QMenu* menu = openMenu(view);
    QVERIFY(menu);
    QCOMPARE(texts(menu), QStringList({"play voice", "-", "Select All"}));
    // Spied on before the entry is triggered; the address in the signal then shows which clip was
    // fetched.
    QSignalSpy stored(view.recordsPage()->downloader(), &Downloader::signalDownloadFinished);
    menu->actions().at(0)->trigger();
    QVERIFY(stored.wait(15000));
    QCOMPARE(stored.at(0).at(0).toString(), url("/v/clip.amr"));
    menu->close();
    // A web link: to the desktop's browser, no menu.
    QTRY_VERIFY(!openMenu(view));
    rightClick(view, centreOf(view, QStringLiteral("a[target='_blank']")));
    // Checked at once, since the address is handed over while the click is being handled.
    QCOMPARE(m_desktop.urls, QList<QUrl>{QUrl(QStringLiteral("http://help.test/guide.html"))});
    QVERIFY(!openMenu(view));
    // A picture: "download picture" and "view bigger picture".
    rightClick(view, centreOf(view, QStringLiteral("img")));
    menu = openMenu(view);
    QVERIFY(menu);
    QCOMPARE(texts(menu), QStringList({"download picture", "-", "view bigger picture", "Select All"}));
    // Known as soon as the menu opens, before an entry is chosen.
    QCOMPARE(view.lastPictureUrl(), url("/p/photo.png"));
    // Separators are actions too, so the indexes are 0 for "download picture", 1 for the separator
    // and 2 for "view bigger picture".
    menu->actions().at(2)->trigger();
    QVERIFY(view.imageViewer()->isVisible());
    QCOMPARE(view.imageViewer()->pictureUrl(), url("/p/photo.png"));
    menu->close();
    // Selected text adds "copy".
    QTRY_VERIFY(!openMenu(view));
    view.triggerPageAction(QWebPage::SelectAll);
    // A point near the corner, away from the links and the picture, so the menu holds only the
    // general entries.
    rightClick(view, QPoint(2, 2));
    menu = openMenu(view);
    QVERIFY(menu);
    QCOMPARE(texts(menu), QStringList({"Select All", "copy"}));
    menu->close();
}

void ChatMessageRecordsPageTest::doubleClickOpensThePicture()
{
    ChatMessageRecordsWidget view;
    QVERIFY(fill(view));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, centreOf(view, QStringLiteral("img")));
    QCOMPARE(view.lastPictureUrl(), url("/p/photo.png"));
    // The viewer is shown while the double click is handled, so no wait is needed.
    QVERIFY(view.imageViewer()->isVisible());
    QCOMPARE(view.imageViewer()->pictureUrl(), url("/p/photo.png"));
}

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp;
// without it the class's meta-object code would be missing at link time.
VELMORA_MEDIA_TEST_MAIN(ChatMessageRecordsPageTest)
#include "ChatMessageRecordsPageTest.moc"
