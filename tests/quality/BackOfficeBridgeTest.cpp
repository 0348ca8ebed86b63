// The back office's pages in their views and the script bridge, with real pages over HTTP
// from the back-office stand-in (its own port is the back office's origin, its second port a
// foreign one) and a hub logged in over the fake connection: when pages load and with what,
// where the web token goes, where the bridge is and is not, what a page can call with what.
#include "support/BackOfficeTestKit.h"

#include "BridgeProbePage.h"
#include "quality/BackOfficeTabView.h"
#include "quality/BackOfficeTabWidget.h"
#include "quality/CooperationTaskBridge.h"
#include "quality/NotificationBridge.h"
#include "quality/QualityAgentBridge.h"
#include "quality/QualityCheckerBridge.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

using namespace backofficetest;
using backoffice::BridgeCall;
using backoffice::BridgeProbe;

namespace {

// The characters & = # + and the space each have a meaning in a query string, so a token that is
// not encoded would arrive split or changed. The workgroup answer set up in initTestCase carries
// the same value, with & written as &amp;, and the two must stay equal.
const QString kToken = QStringLiteral("S3cr3t&tok=en #+x");
// Page names go without folder and suffix; probeAddress turns this one into
// "/admin/checkerquerychatsessions.php", the path where setProbe puts the probe.
const char* const kProbePage = "checkerquerychatsessions";
const char* const kPlainPage = "crmcrm";

// Every message and debug line of the process while the test runs.
QMutex g_logMutex;
// Guarded by g_logMutex. It collects over the whole run and is read by tokenNeverInTheLog, so no
// test may clear it in between.
QStringList g_log;

// Qt calls the handler on the thread that logs, hence the lock. Messages are only stored and not
// handed on to the previous handler, so they do not show on the console during the run.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_logMutex);
    g_log << message;
}

// A page widget with a page whose script calls the workstation (tab 0) and one whose does
// not (tab 1); it records what its bridges pass on.
class ProbeTabWidget : public BackOfficeTabWidget {
public:
    ProbeTabWidget()
    {
        addPageTab(new BackOfficeTabView(QString::fromLatin1(kProbePage)), QStringLiteral("probe"));
        addPageTab(new BackOfficeTabView(QString::fromLatin1(kPlainPage)), QStringLiteral("plain"));
    }

    QStringList calls;
    int bridgesMade = 0;

protected:
    // Returning null leaves a page without a script object, which is what tab 1 expects. The
    // bridge is made without a parent; bridgeOnTheBackOfficeOrigin later looks for it below the
    // web view.
    BackOfficeBridge* createBridge(int index, QWebView*) override
    {
        if (index != 0)
            return nullptr;
        // Counted so that a test can tell a reload that keeps its bridge from one that builds a
        // second.
        ++bridgesMade;
        auto* bridge = new QualityCheckerBridge;
        // Each signal becomes one line, its short name and the arguments joined by "|": a chat
        // session call with visitor-1, web and S1 is stored as "chatSession|visitor-1|web|S1". The
        // data rows of pageArguments spell out the same form, so a change here has to be made
        // there too.
        connect(bridge, &QualityCheckerBridge::signalCallChatSessionFromJavascript,
                [this](const QString& u, const QString& c, const QString& s) {
                    calls << "chatSession|" + u + "|" + c + "|" + s;
                });
        // The three s in "Messsage" belong to the name. Page scripts call the matching slot by its
        // text, so correcting the spelling on one side alone would break the call.
        connect(bridge, &QualityCheckerBridge::signalCallLeaveMesssageFromJavascript,
                [this](const QString& u, const QString& c, const QString& s, const QString& content, const QString& t) {
                    calls << "leaveMessage|" + u + "|" + c + "|" + s + "|" + content + "|" + t;
                });
        connect(bridge, &QualityCheckerBridge::signalCallQualityCheckFromJavascript,
                [this](const QString& u, const QString& c, const QString& s) {
                    calls << "qualityCheck|" + u + "|" + c + "|" + s;
                });
        connect(bridge, &QualityCheckerBridge::signalCallViewQualityCheckFromJavascript,
                [this](const QString& u, const QString& c, const QString& s) {
                    calls << "viewQualityCheck|" + u + "|" + c + "|" + s;
                });
        return bridge;
    }
};

// A page widget of one tab whose view gets the bridge that `make` builds.
class AnyBridgeTabWidget : public BackOfficeTabWidget {
public:
    explicit AnyBridgeTabWidget(std::function<BackOfficeBridge*()> make) : m_make(std::move(make))
    {
        addPageTab(new BackOfficeTabView(QString::fromLatin1(kProbePage)), QStringLiteral("probe"));
    }
    BackOfficeBridge* bridge = nullptr;
    // Stays null until createBridge has run and found a signal with the name in `watch`.
    std::unique_ptr<QSignalSpy> spy; // on the signal named by `watch`
    // Must be set before the tab is loaded, because createBridge reads it when it builds the
    // bridge.
    QByteArray watch;

protected:
    // The spy is attached before the bridge is handed over, so even the first call made by the
    // page's script is counted.
    BackOfficeBridge* createBridge(int, QWebView*) override
    {
        bridge = m_make();
        const QMetaObject* meta = bridge->metaObject();
        // The signal is looked up at run time because it differs from one data row to the next.
        // Only the name is compared, without parameter types; with no match the spy stays null and
        // everyBridgeMethod fails on that.
        for (int i = 0; i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == watch)
                spy = std::make_unique<QSignalSpy>(bridge, meta->method(i));
        return bridge;
    }

private:
    std::function<BackOfficeBridge*()> m_make;
};

// The caller owns the result, which has no parent yet. "notice" has no branch of its own: whatever
// is not one of the three names gives a NotificationBridge, so a misspelt kind in a data row would
// quietly test that one.
BackOfficeBridge* makeBridge(const QString& kind)
{
    if (kind == "checker")
        return new QualityCheckerBridge;
    if (kind == "agent")
        return new QualityAgentBridge;
    if (kind == "task")
        return new CooperationTaskBridge;
    return new NotificationBridge;
}

} // namespace

class BackOfficeBridgeTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;
    QStringList m_opened; // what reached the desktop's URL opener
    QtMessageHandler m_previousHandler = nullptr;

    // Both ports use the same path, so a test can switch the origin and keep the page the same.
    std::string probeAddress(bool foreign, const char* page = kProbePage) const
    {
        return (foreign ? m_office.foreignBaseUrl() : m_office.baseUrl()) + "/admin/" + page + ".php";
    }
    void setProbe(const BridgeProbe& probe)
    {
        // setPage takes a path, so the base address is cut off the front again. The page is served
        // on the foreign port as well, which the tests with a foreign origin rely on.
        m_office.setPage(probeAddress(false).substr(m_office.baseUrl().size()), backoffice::bridgeProbePage(probe));
    }

    // The report of the next probe page that reports from `port` after request `after`.
    QString nextReport(int port, long after, int timeoutMs = 10000)
    {
        // The sequence check keeps a report left by an earlier load, or an earlier test, from
        // being taken for the new one.
        const RequestMatch match = [port, after](const HttpRequest& r) {
            return r.port == port && r.path == "/beacon" && r.sequence > after;
        };
        // A timeout comes back as text, since the QVERIFY macros cannot return from a function
        // with a result. The callers compare the start or a part of the report, so this text makes
        // them fail, in many places with the text printed.
        if (!waitForRequests(m_office, match, 1, timeoutMs))
            return QStringLiteral("no report");
        for (const HttpRequest& r : m_office.requests())
            if (match(r))
                return QString::fromStdString(r.param("report"));
        return {};
    }

    // Loads the probe into tab 0 of `widget` and returns its report.
    QString loadProbe(ProbeTabWidget& widget, const BridgeProbe& probe)
    {
        setProbe(probe);
        // Taken after the page is set and before the load, so the report of this load is sure to
        // have a higher number.
        const long after = m_office.lastSequence();
        if (!widget.loadPageTab(0))
            return QStringLiteral("not loaded");
        return nextReport(m_office.port(), after);
    }

private slots:
    // Qt Test runs the private slots in the order they are declared here, apart from initTestCase,
    // init and cleanupTestCase, which it calls at fixed points. Two tests depend on their place:
    // the first needs a process that has not logged in, the log test needs the others to have run.
    void initTestCase();
    void init();
    void nothingLoadsBeforeTheIdentity();
    void pageAddressAndTokenOnTheWire();
    void bridgeOnTheBackOfficeOrigin();
    void pageArguments_data();
    void pageArguments();
    void everyBridgeMethod_data();
    void everyBridgeMethod();
    void methodsOfEachBridge_data();
    void methodsOfEachBridge();
    void noBridgeOnAnotherPort();
    void noBridgeAfterNavigatingAway();
    void noBridgeInAForeignFrame();
    void noTokenToAnotherOrigin();
    void callRefusedOnceTheDocumentLeftTheOrigin();
    void exportStaysOnTheDataAddress_data();
    void exportStaysOnTheDataAddress();
    void noNewWindow();
    void tokenNeverInTheLog();
    void cleanupTestCase();
};

void BackOfficeBridgeTest::initTestCase()
{
    g_log.clear();
    // Debug lines are switched on so that the log test looks at the most detailed output the
    // categories can give.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*.debug=true"));
    m_previousHandler = qInstallMessageHandler(captureMessage);
    // The application's own log lines come by this signal and not through the message handler, so
    // they are collected separately into the same list.
    connect(&testkit::app(), &SingleApplication::signalLogMsg, this, [](const QString& line) {
        QMutexLocker lock(&g_logMutex);
        g_log << line;
    });
    // Replaces the desktop's opener for the whole run, so an export leaves an entry in m_opened
    // and no browser starts. The fully encoded form makes the comparison with the expected address
    // exact.
    BackOfficeBridge::setUrlOpener([this](const QUrl& url) { m_opened << url.toString(QUrl::FullyEncoded); });
    // The answer the hub gives to the workgroup query at login. The part of the jid before the @,
    // "wg+1#a=b", also holds characters that need encoding in a query, and &amp; is XML for the &
    // in kToken.
    testkit::server().setAnswer(
        "<query-workgroup",
        "<iq type='result' id='{id}' from='workgroup.xmpp.test'><query-workgroup "
        "xmlns='http://jabber.org/protocol/workgroup'><item jid='wg+1#a=b@workgroup.xmpp.test' max_chats='5' "
        "nickname='Support' token='S3cr3t&amp;tok=en #+x' type='1'/></query-workgroup></iq>");
    // The server has to run before useBackOffice writes its address into the configuration,
    // because the port is part of that address.
    QVERIFY(m_office.start());
    backoffice::installDemoAdminPages(m_office);
    QVERIFY(useBackOffice(m_office));
}

void BackOfficeBridgeTest::init()
{
    // Logs in once, before the first test that needs it, and again only if the workgroup is empty.
    // This also lets a single test be run by name. The one exception is the test that checks the
    // state before login and logs in itself.
    if (qstrcmp(QTest::currentTestFunction(), "nothingLoadsBeforeTheIdentity") != 0 &&
        testkit::app().workgroupJid().isEmpty())
        QVERIFY(logIn());
}

void BackOfficeBridgeTest::nothingLoadsBeforeTheIdentity()
{
    ProbeTabWidget widget;
    QVERIFY(!widget.loadPageTab(0));
    QVERIFY(!widget.loadPageTab(1));
    // Gives a request that should not exist time to arrive before the count below; checked at
    // once, a late one would be missed.
    settle(200);
    // No web view exists either: it is made by a load that goes through and not by adding the tab.
    QVERIFY(widget.findChildren<QWebView*>().isEmpty());
    // Counts every request since the server started, which works only because this test comes
    // first.
    QCOMPARE(int(m_office.requests().size()), 0);

    QVERIFY(logIn());
    // Shows that the token came out of the XML whole, with &amp; turned back into &. The later
    // tests compare with kToken on this basis.
    QCOMPARE(testkit::app().token(), kToken);
}

void BackOfficeBridgeTest::pageAddressAndTokenOnTheWire()
{
    ProbeTabWidget widget;
    QVERIFY(widget.loadPageTab(1));
    QVERIFY(waitForRequests(m_office, pageRequest(m_office, kPlainPage)));
    const HttpRequest request = m_office.requests().back();
    // Compared as raw text, to see the encoding itself. The workgroup name is the jid up to the @,
    // so "wg+1#a=b" becomes "wg%2B1%23a%3Db". In the token & becomes %26, = becomes %3D, the space
    // %20, # becomes %23 and + becomes %2B; a bare + would be read as a space by many servers.
    QCOMPARE(request.query, std::string("toviname=agent1&wgname=wg%2B1%23a%3Db&token=S3cr3t%26tok%3Den%20%23%2Bx"));
    QCOMPARE(request.param("wgname"), std::string("wg+1#a=b"));
    // The back office reads the token from the query, whole, as one value.
    QCOMPARE(QString::fromStdString(request.param("token")), kToken);
    // An & left as it is would have ended the value at "S3cr3t" and started a second parameter
    // named "tok".
    QCOMPARE(int(request.params.count("token")), 1);
    QVERIFY(request.headers.count("authorization") == 0);
    QCOMPARE(widget.findChildren<QWebView*>().size(), 1);
    QCOMPARE(widget.bridgesMade, 0); // this page gets no script object
}

void BackOfficeBridgeTest::bridgeOnTheBackOfficeOrigin()
{
    ProbeTabWidget widget;
    BridgeProbe probe;
    probe.calls = {{"slotCallChatSessionFromJavascript", {"visitor-1", "web", "S1"}},
                   {"slotCallQualityCheckFromJavascript", {"visitor-2", "android", "S2"}}};
    const QString report = loadProbe(widget, probe);
    // The object shows the page its listed slots and nothing of QObject: deleteLater, close,
    // objectName and the destroyed signal are undefined, and trying to call deleteLater throws.
    // The method list is compared in order, so a new slot on the checker's bridge must be added
    // here and in methodsOfEachBridge_data.
    QVERIFY2(report.startsWith(
                 "bridge=object;deleteLater=undefined;close=undefined;objectName=undefined;"
                 "destroyed=undefined;methods=slotCallChatSessionFromJavascript,slotCallQualityCheckFromJavascript,"
                 "slotCallCheckerRecordsExport,slotCallLeaveMesssageFromJavascript,"
                 "slotCallViewQualityCheckFromJavascript;leak=none;"
                 "calls=2/0;deleteLaterCall=threw"),
             qPrintable(report));
    // The two calls arrive in the order the script made them, each with its own arguments.
    QCOMPARE(widget.calls, (QStringList{"chatSession|visitor-1|web|S1", "qualityCheck|visitor-2|android|S2"}));

    // Every new document gets the object again; the bridge outlived the page's attempts.
    widget.calls.clear();
    // A second load in the same tab makes a new document with a new script context, so the object
    // has to be put in again. The checks below show that it is still the same bridge: one made,
    // one found below the view.
    QVERIFY(loadProbe(widget, probe).startsWith("bridge=object;"));
    QCOMPARE(widget.calls.size(), 2);
    QCOMPARE(widget.bridgesMade, 1);
    QCOMPARE(widget.pageTab(0)->webView()->findChildren<QualityCheckerBridge*>().size(), 1);
}

void BackOfficeBridgeTest::pageArguments_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("passedOn"); // empty: refused
    const QString text = QString::fromUtf8("<b>hi</b> & 你好 'x' \"y\"");
    // clang-format off
    QTest::newRow("session") << "slotCallChatSessionFromJavascript" << QStringList{"visitor-1", "web", "S1"} << "chatSession|visitor-1|web|S1";
    QTest::newRow("view check") << "slotCallViewQualityCheckFromJavascript" << QStringList{"v1", "ios", "S9"} << "viewQualityCheck|v1|ios|S9";
    // The text goes through without being escaped, so whoever shows it has to treat it as plain
    // text.
    QTest::newRow("markup and chinese passed on as they are") << "slotCallLeaveMesssageFromJavascript" << QStringList{"v1", "web", "S1", text, "2024-01-05 09:30:00"} << "leaveMessage|v1|web|S1|" + text + "|2024-01-05 09:30:00";
    // In a jid the @ ends the user's part and the / begins the resource, so a user name containing
    // either would point to a different address once a jid is built from it.
    QTest::newRow("user name with @") << "slotCallChatSessionFromJavascript" << QStringList{"a@b", "web", "S1"} << "";
    QTest::newRow("user name with /") << "slotCallChatSessionFromJavascript" << QStringList{"a/b", "web", "S1"} << "";
    QTest::newRow("empty user name") << "slotCallQualityCheckFromJavascript" << QStringList{"", "web", "S1"} << "";
    QTest::newRow("client with a path") << "slotCallChatSessionFromJavascript" << QStringList{"v1", "web/../x", "S1"} << "";
    // The explicit length of 4 keeps the NUL. Without it the string would end at "web" and the row
    // would test an allowed value.
    QTest::newRow("client with NUL") << "slotCallChatSessionFromJavascript" << QStringList{"v1", QString::fromLatin1("web\0", 4), "S1"} << "";
    QTest::newRow("empty session id") << "slotCallChatSessionFromJavascript" << QStringList{"v1", "web", ""} << "";
    // Refused as a whole, so nothing is passed on with the missing argument left empty.
    QTest::newRow("too few arguments") << "slotCallChatSessionFromJavascript" << QStringList{"v1", "web"} << "";
    QTest::newRow("extra arguments dropped") << "slotCallChatSessionFromJavascript" << QStringList{"v1", "web", "S1", "more"} << "chatSession|v1|web|S1";
    // 64 KiB is 65536 characters here, so 65537 is the smallest length that is too long.
    QTest::newRow("content over 64 KiB") << "slotCallLeaveMesssageFromJavascript" << QStringList{"v1", "web", "S1", QString(65537, QLatin1Char('x')), "t"} << "";
    // A line break is refused in the time, whereas the notice's content in everyBridgeMethod_data
    // may have one. The rule depends on the argument.
    QTest::newRow("time with a line break") << "slotCallLeaveMesssageFromJavascript" << QStringList{"v1", "web", "S1", "c", "t\nX"} << "";
    // clang-format on
}

void BackOfficeBridgeTest::pageArguments()
{
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(QString, passedOn);
    ProbeTabWidget widget;
    BridgeCall call{method.toStdString(), {}};
    for (const QString& argument : arguments)
        call.arguments.push_back(argument.toStdString());
    const QString report = loadProbe(widget, BridgeProbe{{call}, {}, {}, {}});
    // The report reads the same for a refused call as for one passed on: the page made one call
    // and learns nothing of a refusal. What became of it is seen only in widget.calls.
    QVERIFY2(report.contains("calls=1/0"), qPrintable(report));
    QCOMPARE(widget.calls, passedOn.isEmpty() ? QStringList() : QStringList{passedOn});
}

void BackOfficeBridgeTest::everyBridgeMethod_data()
{
    QTest::addColumn<QString>("bridge");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("passedOn");
    // Eight arguments, of which the last is empty. The rows that pass show that an empty value is
    // allowed there, while the first, the id, must not be empty.
    const QStringList task{
        "12", "13800000000", "billing", "finance", "urgent", "2024-01-06 18:00:00", QString::fromUtf8("退款 <b>&</b>"),
        ""};
    // The same valid task with only the id removed, so a refusal can have no other cause.
    QStringList taskWithoutId = task;
    taskWithoutId[0] = "";
    // clang-format off
    QTest::newRow("checker: leave-message") << "checker" << "slotCallLeaveMesssageFromJavascript" << QStringList{"v1", "web", "S1", "text", "2024-01-05"} << true;
    QTest::newRow("checker: view check") << "checker" << "slotCallViewQualityCheckFromJavascript" << QStringList{"v1", "web", "S1"} << true;
    QTest::newRow("checker: view check of a@b") << "checker" << "slotCallViewQualityCheckFromJavascript" << QStringList{"a@b", "web", "S1"} << false;
    QTest::newRow("agent: session") << "agent" << "slotCallChatSessionFromJavascript" << QStringList{"v1", "android", "S1"} << true;
    QTest::newRow("agent: check record") << "agent" << "slotCallQualityCheckFromJavascript" << QStringList{"v1", "ios", "S2"} << true;
    // The agent's slot has the same name as the checker's but takes eight strings where that one
    // takes five, so a page written for one bridge does not fit the other.
    QTest::newRow("agent: leave-message") << "agent" << "slotCallLeaveMesssageFromJavascript" << QStringList{"v1", "web", "S3", "2024-01-05", "138", "hi", "0", "agent1"} << true;
    QTest::newRow("agent: leave-message view") << "agent" << "slotCallLeaveMessageViewFromJavascript" << QStringList{"v1", "web", "S3", "2024-01-05", "138", "hi", "1", "answered", "agent1"} << true;
    QTest::newRow("agent: leave-message of a/b") << "agent" << "slotCallLeaveMesssageFromJavascript" << QStringList{"a/b", "web", "S3", "t", "m", "c", "r", "n"} << false;
    // The length of 3 keeps the NUL in the middle of "a\0b". It sits in the eighth of nine
    // arguments, so the check has to reach past the names at the front.
    QTest::newRow("agent: view with a NUL in the reply") << "agent" << "slotCallLeaveMessageViewFromJavascript" << QStringList{"v1", "web", "S3", "t", "m", "c", "r", QString::fromLatin1("a\0b", 3), "n"} << false;
    QTest::newRow("task: undone") << "task" << "slotCallUndoneCooperFromJavascript" << task << true;
    QTest::newRow("task: done") << "task" << "slotCallDoneCooperFromJavascript" << task << true;
    QTest::newRow("task: without id") << "task" << "slotCallUndoneCooperFromJavascript" << taskWithoutId << false;
    // The id may be negative: "-1" is passed on like any other.
    QTest::newRow("notice: send") << "notice" << "slotSendNow" << QStringList{"-1"} << true;
    QTest::newRow("notice: update") << "notice" << "slotUpdateRecord" << QStringList{"7", "title", "line 1\nline 2", "1"} << true;
    QTest::newRow("notice: view") << "notice" << "slotViewRecord" << QStringList{"7", "title", "content", "0"} << true;
    QTest::newRow("notice: delete") << "notice" << "slotDeleteRecord" << QStringList{"7"} << true;
    QTest::newRow("notice: delete without id") << "notice" << "slotDeleteRecord" << QStringList{""} << false;
    // The one slot without arguments. The list received from the spy is then empty and equals the
    // empty list of this row.
    QTest::newRow("notice: refresh") << "notice" << "slotRefresh" << QStringList{} << true;
    // clang-format on
}

void BackOfficeBridgeTest::everyBridgeMethod()
{
    QFETCH(QString, bridge);
    QFETCH(QString, method);
    QFETCH(QStringList, arguments);
    QFETCH(bool, passedOn);
    // The kind is captured by value because the function is kept in the widget and called later,
    // when the tab is loaded.
    AnyBridgeTabWidget widget([bridge] { return makeBridge(bridge); });
    // Slot and signal are paired by name: "slotSendNow" without its first four characters is
    // "SendNow", which gives "signalSendNow". A bridge whose signal breaks this pattern fails at
    // the check of the spy below.
    widget.watch = "signal" + method.mid(4).toLatin1();
    BridgeCall call{method.toStdString(), {}};
    for (const QString& argument : arguments)
        call.arguments.push_back(argument.toStdString());
    setProbe(BridgeProbe{{call}, {}, {}, {}});
    const long after = m_office.lastSequence();
    QVERIFY(widget.loadPageTab(0));
    const QString report = nextReport(m_office.port(), after);
    QVERIFY2(report.contains("calls=1/0"), qPrintable(report));
    // Without this a signal that was not found would be a null access in the next line.
    QVERIFY(widget.spy);
    QCOMPARE(widget.spy->count(), passedOn ? 1 : 0);
    if (passedOn) {
        QStringList received;
        // Beyond the count, the values must come out in the same order and with the same text as
        // the script passed them in.
        for (const QVariant& value : widget.spy->at(0))
            received << value.toString();
        QCOMPARE(received, arguments);
    }
}

void BackOfficeBridgeTest::methodsOfEachBridge_data()
{
    QTest::addColumn<QString>("bridge");
    // Signatures in the form Qt gives them, without spaces after the commas. Order counts as well,
    // since whole lists are compared.
    QTest::addColumn<QStringList>("methods");
    const QString three = "(QString,QString,QString)";
    const QString eight = "(QString,QString,QString,QString,QString,QString,QString,QString)";
    // clang-format off
    QTest::newRow("checker") << "checker" << QStringList{"slotCallChatSessionFromJavascript" + three, "slotCallQualityCheckFromJavascript" + three, "slotCallCheckerRecordsExport(QString)", "slotCallLeaveMesssageFromJavascript(QString,QString,QString,QString,QString)", "slotCallViewQualityCheckFromJavascript" + three};
    QTest::newRow("agent") << "agent" << QStringList{"slotCallChatSessionFromJavascript" + three, "slotCallQualityCheckFromJavascript" + three, "slotCallCheckerRecordsExport(QString)", "slotCallLeaveMesssageFromJavascript" + eight, "slotCallLeaveMessageViewFromJavascript(QString,QString,QString,QString,QString,QString,QString,QString,QString)"};
    QTest::newRow("task") << "task" << QStringList{"slotCallUndoneCooperFromJavascript" + eight, "slotCallDoneCooperFromJavascript" + eight};
    QTest::newRow("notice") << "notice" << QStringList{"slotSendNow(QString)", "slotUpdateRecord(QString,QString,QString,QString)", "slotViewRecord(QString,QString,QString,QString)", "slotDeleteRecord(QString)", "slotRefresh()"};
    // clang-format on
}

void BackOfficeBridgeTest::methodsOfEachBridge()
{
    QFETCH(QString, bridge);
    QFETCH(QStringList, methods);
    // No widget takes this bridge over, so the test itself has to delete it.
    std::unique_ptr<BackOfficeBridge> object(makeBridge(bridge));
    QCOMPARE(object->methodSignatures(), methods);
}

void BackOfficeBridgeTest::noBridgeOnAnotherPort()
{
    BridgeProbe probe;
    probe.calls = {{"slotCallChatSessionFromJavascript", {"visitor-1", "web", "S1"}}};
    setProbe(probe);

    // The back office's view refuses to show a page of another origin at all.
    ProbeTabWidget widget;
    long after = m_office.lastSequence();
    // load returns true although the page will not be shown, so its result says nothing about the
    // origin rule. Only the missing requests do.
    QVERIFY(widget.pageTab(0)->load(QUrl(QString::fromStdString(probeAddress(true)))));
    settle();
    QCOMPARE(countRequests(m_office, [&](const HttpRequest& r) { return r.sequence > after; }), 0);

    // A view without that rule shows it, but the bridge does not go in.
    QWebView view;
    int passedOn = 0;
    // The view is the bridge's parent and deletes it. With a plain QWebView nothing blocks the
    // page itself, so what is tested here is the bridge's own check.
    auto* bridge = new QualityCheckerBridge(&view);
    connect(bridge, &QualityCheckerBridge::signalCallChatSessionFromJavascript, [&] { ++passedOn; });
    bridge->attach(view.page()->mainFrame());
    // Noted again, because the report awaited next has to come from this load.
    after = m_office.lastSequence();
    view.load(QUrl(QString::fromStdString(probeAddress(true))));
    const QString report = nextReport(m_office.foreignPort(), after);
    // The host is the same and only the port differs, which is enough to make another origin. The
    // page runs and reports, but finds no object.
    QVERIFY2(report.startsWith("bridge=undefined;"), qPrintable(report));
    QVERIFY(report.contains("leak=none"));
    QCOMPARE(passedOn, 0);
    // ... and the same view, back on the origin, has it again.
    after = m_office.lastSequence();
    view.load(QUrl(QString::fromStdString(probeAddress(false))));
    QVERIFY(nextReport(m_office.port(), after).startsWith("bridge=object;"));
    // One attach serves both documents: the call made on the foreign port was not counted, the one
    // made after the return was.
    QCOMPARE(passedOn, 1);
}

void BackOfficeBridgeTest::noBridgeAfterNavigatingAway()
{
    const std::string foreign = probeAddress(true);
    // The page itself moves to the other origin: the view stays where it is.
    {
        ProbeTabWidget widget;
        BridgeProbe probe;
        probe.navigateTo = foreign;
        // Noted before loadProbe, so that a request sent during the load is counted too, and not
        // only those made after the report.
        const long after = m_office.lastSequence();
        QVERIFY(loadProbe(widget, probe).startsWith("bridge=object;"));
        settle();
        QCOMPARE(
            countRequests(m_office,
                          [&](const HttpRequest& r) { return r.sequence > after && r.port == m_office.foreignPort(); }),
            0);
        // The address is checked as well as the requests, as the view must still show the back
        // office's page.
        QCOMPARE(widget.pageTab(0)->webView()->url().port(), m_office.port());
    }
    // A view without that rule follows, and the new document has no bridge.
    {
        QWebView view;
        auto* bridge = new QualityCheckerBridge(&view);
        bridge->attach(view.page()->mainFrame());
        BridgeProbe probe;
        probe.navigateTo = foreign;
        setProbe(probe);
        const long after = m_office.lastSequence();
        view.load(QUrl(QString::fromStdString(probeAddress(false))));
        QVERIFY(nextReport(m_office.port(), after).startsWith("bridge=object;"));
        // The same starting number serves for both reports, since they are told apart by port.
        const QString report = nextReport(m_office.foreignPort(), after);
        QVERIFY2(report.startsWith("bridge=undefined;"), qPrintable(report));
    }
    // A redirect of the back office to the other origin is not followed either.
    {
        m_office.setRedirect("/admin/moved.php", foreign);
        ProbeTabWidget widget;
        const long after = m_office.lastSequence();
        QVERIFY(widget.pageTab(0)->load(QUrl(QString::fromStdString(m_office.baseUrl() + "/admin/moved.php"))));
        // Waits until the redirect has really been asked for. Without this the count of zero below
        // could also mean that the load had not begun.
        QVERIFY(waitForRequests(
            m_office, [&](const HttpRequest& r) { return r.sequence > after && r.path == "/admin/moved.php"; }));
        settle();
        QCOMPARE(
            countRequests(m_office,
                          [&](const HttpRequest& r) { return r.sequence > after && r.port == m_office.foreignPort(); }),
            0);
    }
}

void BackOfficeBridgeTest::noBridgeInAForeignFrame()
{
    ProbeTabWidget widget;
    BridgeProbe probe;
    probe.frameSource = probeAddress(true);
    const long after = m_office.lastSequence();
    QVERIFY(loadProbe(widget, probe).startsWith("bridge=object;"));
    const QString inner = nextReport(m_office.foreignPort(), after);
    QVERIFY2(inner.startsWith("bridge=undefined;"), qPrintable(inner));
    // Two outcomes are accepted for the frame's look at the object of the page around it: access
    // is blocked, or there is nothing to be seen.
    QVERIFY2(inner.contains(";parent=blocked;") || inner.contains(";parent=undefined;"), qPrintable(inner));
    QVERIFY(widget.calls.isEmpty());
    // The frame's requests carry neither the token nor the address of the page around it.
    int foreignRequests = 0;
    for (const HttpRequest& r : m_office.requests()) {
        if (r.sequence <= after || r.port != m_office.foreignPort())
            continue;
        ++foreignRequests;
        QVERIFY2(r.headers.count("authorization") == 0, r.path.c_str());
        // A Referer would hold the address of the outer page, and the token is part of that
        // address.
        QVERIFY2(r.headers.count("referer") == 0, r.path.c_str());
    }
    // Keeps the loop from passing just because it found no request to check.
    QVERIFY(foreignRequests >= 2); // the frame's page and its report
}

void BackOfficeBridgeTest::noTokenToAnotherOrigin()
{
    // A back-office page that reaches the other origin every way a page can: a script, a
    // style sheet, pictures (one through a redirect of the back office), a frame whose
    // script reports its referrer and its parent's address, an XMLHttpRequest, a link and
    // a form (both refused). Only the page's own request carries the token.
    const std::string foreign = m_office.foreignBaseUrl() + "/admin/";
    m_office.setPage("/admin/leak.js", "var leakScript = 1;", "application/javascript");
    m_office.setPage("/admin/leak.css", "body { color: black; }", "text/css");
    // Reading the parent's address across origins throws, which leaves 'blocked' in place. The
    // report goes to a relative address, so it arrives at whichever origin served the frame.
    const std::string frame =
        "<html><body><script>var parentAddress = 'blocked';"
        "try { parentAddress = String(parent.location.href); } catch (e) {}"
        "new Image().src = '/beacon?report=' + encodeURIComponent('referrer=' + "
        "document.referrer + ';parent=' + parentAddress) + '&page=' + location.pathname;</script></body></html>";
    m_office.setPage("/admin/leak-frame.html", frame);
    // The same content under a second name, so that the frame reached through the redirect can be
    // told from the direct one by its path.
    m_office.setPage("/admin/leak-frame-moved.html", frame);
    m_office.setRedirect("/admin/moved-picture.php", foreign + "leak-moved.png");
    m_office.setRedirect("/admin/moved-frame.php", foreign + "leak-frame-moved.html");
    // "{f}" stands for the other origin's "/admin/".
    const QString html =
        QStringLiteral("<html><head><title>leak</title><script src='{f}leak.js'></script>"
                       "<link rel='stylesheet' href='{f}leak.css'></head><body>"
                       "<img src='{f}leak.png'><img src='/admin/moved-picture.php'>"
                       "<iframe src='{f}leak-frame.html'></iframe><iframe src='/admin/moved-frame.php'></iframe>"
                       "<a id='away' href='{f}leak-link.html'>away</a>"
                       "<form id='post' method='post' action='{f}leak-form.php'><input name='f' value='1'></form>"
                       "<script>var x = new XMLHttpRequest(); x.open('GET', '{f}leak-xhr.txt'); x.send();"
                       "document.title = 'leak loaded';"
                       "setTimeout(function () { document.getElementById('away').click();"
                       "document.getElementById('post').submit(); }, 300);</script></body></html>");
    // The replacement works on a copy, as QString::replace changes the string it is called on. The
    // page becomes tab "tokenleak" below and gets the token in its query like any other page.
    m_office.setPage("/admin/tokenleak.php",
                     QString(html).replace(QStringLiteral("{f}"), QString::fromStdString(foreign)).toStdString());

    BackOfficeTabWidget widget;
    widget.addPageTab(new BackOfficeTabView(QStringLiteral("tokenleak")), QStringLiteral("leak"));
    const long after = m_office.lastSequence();
    QVERIFY(widget.loadPageTab(0));
    const int foreignPort = m_office.foreignPort();
    // The inner function copies the number, the port and the path pointer, because it is used
    // after this lambda has returned. The paths are string literals, so the pointers stay valid.
    const auto foreignPath = [&](const char* path) {
        return [=](const HttpRequest& r) { return r.sequence > after && r.port == foreignPort && r.path == path; };
    };
    for (const char* path : {"/admin/leak.js", "/admin/leak.png", "/admin/leak-moved.png", "/admin/leak-frame.html",
                             "/admin/leak-frame-moved.html", "/admin/leak-xhr.txt"})
        QVERIFY2(waitForRequests(m_office, foreignPath(path)), path);
    QVERIFY(waitForRequests(m_office, foreignPath("/beacon"), 2)); // each frame's report
    // The page waits 300 ms before it uses the link and the form, so this pause has to stay longer
    // than that.
    settle(700); // the link and the form would have gone by now

    // The back office got the token in its page's query, as one value.
    const RequestMatch page = pageRequest(m_office, "tokenleak");
    QCOMPARE(countRequests(m_office, page), 1);
    for (const HttpRequest& r : m_office.requests())
        if (page(r))
            QCOMPARE(QString::fromStdString(r.param("token")), kToken);

    // The other origin saw no token anywhere, and no Referer at all.
    const QStringList forms = {kToken, QString::fromLatin1(QUrl::toPercentEncoding(kToken)), QStringLiteral("S3cr3t"),
                               QStringLiteral("token=")};
    int seen = 0;
    for (const HttpRequest& r : m_office.requests()) {
        if (r.sequence <= after || r.port != foreignPort)
            continue;
        ++seen;
        // Method, path, raw query, body, headers and decoded parameters are put into one text, so
        // the token is found wherever it turns up and in either form.
        QString everything = QString::fromStdString(r.method + " " + r.path + "?" + r.query + "\n" + r.body);
        for (const auto& [name, value] : r.headers)
            everything += QString::fromStdString("\n" + name + ": " + value);
        for (const auto& [name, value] : r.params)
            everything += QString::fromStdString("\n" + name + "=" + value);
        // Case is ignored because an escape may be written %2b as well as %2B.
        for (const QString& form : forms)
            QVERIFY2(!everything.contains(form, Qt::CaseInsensitive), qPrintable(everything));
        QVERIFY2(r.headers.count("referer") == 0, r.path.c_str());
        QVERIFY2(r.path != "/admin/leak-link.html" && r.path != "/admin/leak-form.php", r.path.c_str());
    }
    // Six paths waited for above and two frame reports make eight. With fewer the loop would have
    // looked at too little to prove anything.
    QVERIFY(seen >= 8);
}

void BackOfficeBridgeTest::callRefusedOnceTheDocumentLeftTheOrigin()
{
    // The slots are called from C++ here, without a page script. This shows that the check is made
    // at the time of each call and does not rest only on when the object was put into the page.
    QWebView view;
    auto* bridge = new QualityCheckerBridge(&view);
    int passedOn = 0;
    connect(bridge, &QualityCheckerBridge::signalCallChatSessionFromJavascript, [&] { ++passedOn; });
    // Not bound to any frame yet.
    bridge->slotCallChatSessionFromJavascript("v1", "web", "S1");
    QCOMPARE(passedOn, 0);
    bridge->attach(view.page()->mainFrame());
    // The second argument becomes the document's address, so the view is on the other origin
    // without a request being sent.
    view.setHtml("<p>foreign</p>", QUrl(QString::fromStdString(probeAddress(true))));
    QTRY_COMPARE(view.url().port(), m_office.foreignPort());
    bridge->slotCallChatSessionFromJavascript("v1", "web", "S1");
    QCOMPARE(passedOn, 0);
    view.setHtml("<p>back office</p>", QUrl(QString::fromStdString(probeAddress(false))));
    QTRY_COMPARE(view.url().port(), m_office.port());
    // The same bridge accepts the call once the document is back on the origin, so an earlier
    // refusal does not disable it.
    bridge->slotCallChatSessionFromJavascript("v1", "web", "S1");
    QCOMPARE(passedOn, 1);
}

void BackOfficeBridgeTest::exportStaysOnTheDataAddress_data()
{
    QTest::addColumn<QString>("dataBase"); // "<office>" stands for the stand-in's address
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    // clang-format off
    QTest::newRow("relative address") << "<office>/admin/data/" << "export.php?id=7" << "<office>/admin/data/export.php?id=7";
    QTest::newRow("empty opens the data address") << "<office>/admin/data/" << "" << "<office>/admin/data/";
    // Data address and argument are joined as text. After an @ everything before it counts as user
    // name and password, and evil.example would be the host.
    QTest::newRow("@ changes the host") << "<office>" << "@evil.example/x" << "";
    QTest::newRow(". changes the host") << "<office>" << ".evil.example/x" << "";
    // Only a scheme is configured, so the page's part would supply the whole host.
    QTest::newRow("// after a scheme only") << "http:" << "//evil.example/x" << "";
    // With an empty data address the page's text would be the complete address, and there is
    // nothing it could be compared with.
    QTest::newRow("file address with no data address") << "" << "file:///etc/passwd" << "";
    // A digit after the port makes another port: 5000 followed by "0/x" would be port 50000.
    QTest::newRow("other port") << "<office>" << "0/x" << "";
    // clang-format on
}

void BackOfficeBridgeTest::exportStaysOnTheDataAddress()
{
    QFETCH(QString, dataBase);
    QFETCH(QString, url);
    QFETCH(QString, opened);
    const QString office = QString::fromStdString(m_office.baseUrl());
    QVERIFY(writeConfigValue(userIniPath(), "adminpcbasedataurl", QString(dataBase).replace("<office>", office)));
    m_opened.clear();
    ProbeTabWidget widget;
    const QString report =
        loadProbe(widget, BridgeProbe{{{"slotCallCheckerRecordsExport", {url.toStdString()}}}, {}, {}, {}});
    QVERIFY2(report.contains("calls=1/0"), qPrintable(report));
    // A refusal is seen only as an empty list, because the page's report is the same in both
    // cases. m_opened was cleared first, so entries of earlier rows do not count.
    QCOMPARE(m_opened, opened.isEmpty() ? QStringList() : QStringList{QString(opened).replace("<office>", office)});
    QVERIFY(useBackOffice(m_office));
}

void BackOfficeBridgeTest::noNewWindow()
{
    ProbeTabWidget widget;
    BridgeProbe probe;
    probe.openWindow = probeAddress(true);
    // Taken after the widget has been made, since that is itself a top-level widget; hidden ones
    // are counted too.
    const int windows = QApplication::topLevelWidgets().size();
    const long after = m_office.lastSequence();
    const QString report = loadProbe(widget, probe);
    QVERIFY2(report.contains(";window=none"), qPrintable(report));
    settle();
    QCOMPARE(
        countRequests(m_office,
                      [&](const HttpRequest& r) { return r.sequence > after && r.port == m_office.foreignPort(); }),
        0);
    // The script's answer alone would not show a window that was created but not handed to it, so
    // the widgets are counted as well.
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void BackOfficeBridgeTest::tokenNeverInTheLog()
{
    // Everything above logged at debug level; the token appears nowhere, neither as it is
    // nor encoded.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(kToken));
    QMutexLocker lock(&g_logMutex);
    // An empty log would pass the loop below without a single line having been checked.
    QVERIFY(!g_log.isEmpty());
    for (const QString& line : g_log) {
        QVERIFY2(!line.contains(kToken), qPrintable(line));
        QVERIFY2(!line.contains(encoded), qPrintable(line));
        // Finds a part of the token too, for example one cut off at the &.
        QVERIFY2(!line.contains(QStringLiteral("S3cr3t")), qPrintable(line));
    }
    // Proves that the bridges' own lines reach this log, so the absence of the token means
    // something. The line comes from calls refused in the tests before, and this test therefore
    // needs them to have run.
    QVERIFY(g_log.filter(QStringLiteral("bridge call refused")).size() > 0);
}

void BackOfficeBridgeTest::cleanupTestCase()
{
    // Put back before the program ends, because Qt can still log while static objects such as
    // g_log are being destroyed.
    qInstallMessageHandler(m_previousHandler);
    m_office.stop();
}

VELMORA_FAKE_HUB_TEST_MAIN(BackOfficeBridgeTest)
#include "BackOfficeBridgeTest.moc"
