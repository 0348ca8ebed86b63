// The news window: it loads the configured news page from the back office (web
// addresses only), and hands links meant for a new window to the desktop's browser,
// only web and mail addresses.
#include "shell/NewsWindow.h"
#include "BackOfficeStandIn.h"
#include "OpenedUrls.h"
#include "shell/NewsWebPage.h"
#include "storage/ConfigFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// Reaches the page's navigation decision as the web view does.
class ProbePage : public NewsWebPage {
public:
    using NewsWebPage::acceptNavigationRequest;
};

} // namespace

// Tests the window in two ways: loadsTheNewsPage runs a real NewsWindow against the back office,
// linksForNewWindows asks the page for its decision directly, without loading anything.
class NewsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadsTheNewsPage_data();
    void loadsTheNewsPage();
    void linksForNewWindows_data();
    void linksForNewWindows();

private:
    backoffice::BackOfficeStandIn m_office;
    // Lists more schemes than may be opened, so that a file or script address handed to the
    // desktop by mistake would be seen in `urls`.
    OpenedUrls m_opened{{"http", "https", "mailto", "file", "javascript", "ftp"}};
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void NewsWindowTest::initTestCase()
{
    QVERIFY(m_office.start());
    m_office.setPage("/news.html", "<html><body><h1>News</h1></body></html>");
}

// Runs before each row. The window's setting is written to "./user.ini", so the current folder has
// to be the row's own one by then.
void NewsWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    m_opened.urls.clear();
}

// Leaves the temporary folder before removing it; also runs after a failed row, so the next one
// starts from the old folder.
void NewsWindowTest::cleanup()
{
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

// An address that starts with '/' is put behind the back office's address; the others, the empty
// one included, are written to the setting unchanged. `shown` is the page's plain text, empty
// where nothing may load.
void NewsWindowTest::loadsTheNewsPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("web address") << "/news.html" << "News";
    QTest::newRow("local file") << "file:///etc/hostname" << "";
    QTest::newRow("none") << "" << "";
    // clang-format on
}

void NewsWindowTest::loadsTheNewsPage()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    const QString url = address.startsWith('/') ? QString::fromStdString(m_office.baseUrl()) + address : address;
    QVERIFY(writeConfigValue("./user.ini", "pcnewswindowurl", url));
    NewsWindow window;
    // Watches before showNews(), so a load that ends during the call is counted; the check below
    // therefore looks at the count before it waits.
    QSignalSpy loaded(window.webView(), &QWebView::loadFinished);
    window.showNews();
    QVERIFY(window.isVisible());
    if (!shown.isEmpty())
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
    else // a load that is not made leaves no event: the pause can only miss one, never fail
        QTest::qWait(200);
    QCOMPARE(window.webView()->page()->mainFrame()->toPlainText().trimmed(), shown);
    const auto requests = m_office.requests();
    const long newsRequests =
        std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/news.html"; });
    // Asked just of the row that shows a page: there the text must have come with at least one
    // request to the back office.
    QVERIFY(shown.isEmpty() || newsRequests > 0);
}

// The web link appears three times: opened when it is clicked and meant for a new window, not
// opened when either of the two is missing.
void NewsWindowTest::linksForNewWindows_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<QStringList>("opened");
    // clang-format off
    QTest::newRow("web link, new window") << "https://news.test/a" << true << true << QStringList{"https://news.test/a"};
    QTest::newRow("mail link, new window") << "mailto:desk@news.test" << true << true << QStringList{"mailto:desk@news.test"};
    QTest::newRow("web link, same frame") << "https://news.test/a" << false << true << QStringList{};
    QTest::newRow("typed, new window") << "https://news.test/a" << true << false << QStringList{};
    QTest::newRow("local file, new window") << "file:///etc/passwd" << true << true << QStringList{};
    QTest::newRow("script, new window") << "javascript:alert(1)" << true << true << QStringList{};
    // clang-format on
}

void NewsWindowTest::linksForNewWindows()
{
    QFETCH(QString, link);
    QFETCH(bool, newWindow);
    QFETCH(bool, clicked);
    QFETCH(QStringList, opened);
    ProbePage page;
    // A null frame is how the web view asks about a link for a new window; the main frame stands
    // for a link followed in place.
    const bool base =
        page.acceptNavigationRequest(newWindow ? nullptr : page.mainFrame(), QNetworkRequest(QUrl(link)),
                                     clicked ? QWebPage::NavigationTypeLinkClicked : QWebPage::NavigationTypeOther);
    QVERIFY(base); // the web view's own decision is kept
    QStringList urls;
    for (const QUrl& url : m_opened.urls)
        urls << url.toString();
    // Compared straight after the call, with no event loop run, so the link must be handed over
    // within acceptNavigationRequest(). init() emptied the list, so it holds this row's links
    // alone.
    QCOMPARE(urls, opened);
}

QTEST_MAIN(NewsWindowTest)
#include "NewsWindowTest.moc"
