// The chat area's uploads over the hub's fake connection, uploading to the back-office stand-in,
// which holds its answers until the test lets them go: a picture, a capture or a voice clip
// started in visitor A's chat, for a web and a WeChat A, while the agent opens visitor B's chat
// before the answer comes. The upload is answered for A, sent to A (the literal stanza), stored
// for A and shown when A's chat is opened again; B receives nothing and B's transcript and
// stored rows stay as they were. When A's chat ends before the answer comes (closed here or in
// the list, transferred away), the answer is dropped: nothing is sent, stored or shown.
#include "support/ChatFakeHub.h"

#include "BackOfficeStandIn.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatMiddleWidget.h"
#include "composer/CapImageViewer.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "storage/DatabaseManager.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace chattest;

namespace {

int g_case = 0;

std::string name(const char* who)
{
    return std::string(who) + "-" + std::to_string(g_case);
}

// The stand-in's upload endpoints answer only when the test lets them.
struct HeldAnswers {
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    std::atomic<int> arrived{0};

    void hold()
    {
        std::lock_guard<std::mutex> lock(mutex);
        holding = true;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            holding = false;
        }
        released.notify_all();
    }
    // In the stand-in's thread: waits while the answers are held (at most 20 s).
    void wait()
    {
        ++arrived;
        std::unique_lock<std::mutex> lock(mutex);
        released.wait_for(lock, std::chrono::seconds(20), [this] { return !holding; });
    }
};

HeldAnswers g_held;
std::atomic<bool> g_weixinAnswers{false}; // the picture endpoints answer "<media>___<shown>"

QString writeFile(const QString& fileName, const QByteArray& content)
{
    QFile file(QDir::currentPath() + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return file.fileName();
}

// Picks the file in the toolbar's open file dialog, as its Open button does.
bool pickInDialog(ChatInputToolbarWidget* toolbar, const QString& file)
{
    for (QFileDialog* dialog : toolbar->findChildren<QFileDialog*>())
        if (dialog->isVisible()) {
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
            return true;
        }
    return false;
}

QStringList storedRows(const QString& user)
{
    QStringList rows;
    for (const MessageTableRow& row : app().databaseManager()->chatHistory(user))
        rows << row.issend + "|" + row.content;
    return rows;
}

// A stanza with its message id and time stamp replaced by "{msgid}" and "{time}".
QString normalised(const std::string& stanza)
{
    QString text = QString::fromStdString(stanza);
    text.replace(QRegularExpression(QStringLiteral("<msgid>[^<]*</msgid>")), QStringLiteral("<msgid>{msgid}</msgid>"));
    text.replace(QRegularExpression(QStringLiteral("<timestamp>[^<]*</timestamp>")),
                 QStringLiteral("<timestamp>{time}</timestamp>"));
    return text;
}

// Starts an upload in the toolbar's chat as the agent does: a picked picture, a capture that
// reaches the viewer and is sent, or a picked voice clip.
bool startUploadOfKind(ChatInputToolbarWidget* toolbar, const QString& kind)
{
    if (kind == "picture") {
        toolbar->findChild<QPushButton*>("pictureButton")->click();
        return pickInDialog(toolbar, writeFile("pic.png", "png"));
    }
    if (kind == "capture") {
        if (!QMetaObject::invokeMethod(toolbar, "slotCapturedPixmap",
                                       Q_ARG(QString, writeFile("shot.png", "captured"))))
            return false;
        toolbar->captureViewer()->sendButton()->click();
        return true;
    }
    toolbar->findChild<QPushButton*>("pickVoiceButton")->click();
    return pickInDialog(toolbar, writeFile("clip.amr", "#!AMR\n"));
}

} // namespace

class ChatAreaUploadsTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    QString officeUrl(const char* path) const { return QString::fromStdString(m_office.baseUrl()) + path; }

private slots:
    void initTestCase();
    void init() { ++g_case; }
    void cleanup()
    {
        g_held.release();
        closeInformationBoxes();
    }
    void answerGoesToTheChatItWasStartedIn_data();
    void answerGoesToTheChatItWasStartedIn();
    void answerForAnEndedChatIsDropped_data();
    void answerForAnEndedChatIsDropped();
    void captureOfAnEndedChatStaysOutOfTheVisitorsNextChat_data();
    void captureOfAnEndedChatStaysOutOfTheVisitorsNextChat();
};

void ChatAreaUploadsTest::initTestCase()
{
    QVERIFY(logInAllowing(3));
    QVERIFY(m_office.start());
    const auto picture = [](const backoffice::Upload& upload) {
        g_held.wait();
        return g_weixinAnswers ? "media-" + upload.fileName + "___<img src='" + upload.url + "'>" : upload.url;
    };
    m_office.setUploadEndpoint("/up/image", picture);
    m_office.setUploadEndpoint("/up/weixin", picture);
    m_office.setUploadEndpoint("/up/voice", [](const backoffice::Upload& upload) {
        g_held.wait();
        return upload.url;
    });
    const QList<QPair<const char*, QString>> settings = {{"uploadimageurl", officeUrl("/up/image")},
                                                         {"weixinuploadpicurl", officeUrl("/up/weixin")},
                                                         {"uploadvoiceurl", officeUrl("/up/voice")},
                                                         {"isdebug", "true"}}; // the voice clip picker
    for (const auto& [key, value] : settings)
        QVERIFY(writeConfigValue(userIniPath(), key, value));
}

void ChatAreaUploadsTest::answerGoesToTheChatItWasStartedIn_data()
{
    QTest::addColumn<QString>("kind"); // picture, capture, voice
    QTest::addColumn<bool>("weixin"); // visitor A is a WeChat visitor
    QTest::addColumn<QString>("path"); // the endpoint the upload went to
    QTest::addColumn<QString>("sent"); // the one message sent: {A} A's JID, {bareA}, {url} the stored file
    QTest::addColumn<QStringList>("stored"); // A's stored rows after the upload
    QTest::addColumn<QString>("shown"); // what A's transcript shows of it
    const QString web = "<message to='wg1@workgroup.xmpp.test' id='S-{userA}' type='chat' from='agent1@xmpp.test/pc' "
                        "xmlns='jabber:client'><body>{body}</body><subject>{bareA}</subject><thread>agent2</thread>"
                        "<msgid>{msgid}</msgid><type>txt</type><userjid>{A}</userjid><version>3</version>"
                        "<timestamp>{time}</timestamp></message>";
    // Straight to a WeChat visitor's JID, the body the WeChat message in JSON.
    const QString weixin =
        "<message to='{A}' id='S-{userA}' type='chat'><body>{body}</body><subject>{A}</subject><thread>agent2</thread>"
        "<msgid>{msgid}</msgid><type>{type}</type><userjid>{A}</userjid><version>3</version>"
        "<timestamp>{time}</timestamp></message>";
    const QString picture =
        QString("{'touser':'{openid}','msgtype':'image','image':{'media_id':'media-{file}'}}").replace("'", "&quot;");
    const QString text =
        QString("{'touser':'{openid}','msgtype':'text','text':{'content':'{url}'}}").replace("'", "&quot;");
    using L = QStringList;
    // clang-format off
    QTest::newRow("picture, web") << "picture" << false << "/up/image" << QString(web).replace("{body}", "{url}") << L{"0|hello", "1|{url}"} << "{url}";
    QTest::newRow("capture, web") << "capture" << false << "/up/image" << QString(web).replace("{body}", "{url}") << L{"0|hello", "1|{url}"} << "{url}";
    QTest::newRow("voice, web") << "voice" << false << "/up/voice" << QString(web).replace("{body}", "{url}") << L{"0|hello", "1|{url}"} << "{url}";
    QTest::newRow("picture, WeChat") << "picture" << true << "/up/weixin" << QString(weixin).replace("{body}", picture).replace("{type}", "img") << L{"0|hello", "1|media-{file}", "1|<img src='{url}'>"} << "{url}";
    QTest::newRow("capture, WeChat") << "capture" << true << "/up/image" << QString(weixin).replace("{body}", picture).replace("{type}", "img") << L{"0|hello", "1|media-{file}", "1|<img src='{url}'>"} << "{url}";
    QTest::newRow("voice, WeChat") << "voice" << true << "/up/voice" << QString(weixin).replace("{body}", text).replace("{type}", "txt") << L{"0|hello", "1|{url}"} << "{url}";
    // clang-format on
}

void ChatAreaUploadsTest::answerGoesToTheChatItWasStartedIn()
{
    QFETCH(QString, kind);
    QFETCH(bool, weixin);
    QFETCH(QString, path);
    QFETCH(QString, sent);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    g_weixinAnswers = weixin;
    const std::string a = weixin ? "Wx" + name("a") + "@weixin.xmpp.test/weixin" : name("a") + "@xmpp.test/web";
    const std::string b = name("b") + "@xmpp.test/web";
    const QString userA = QString::fromStdString(a.substr(0, a.find('@')));
    const QString userB = QString::fromStdString(name("b"));
    const QString sessionA = "S-" + userA, sessionB = "S-" + userB;
    QVERIFY(deliver({visitorMessage(a, sessionA.toStdString(), "Anna", "hello"),
                     visitorMessage(b, sessionB.toStdString(), "Ben", "hello")}));
    ChatMiddleWidget area;
    area.resize(600, 700);
    area.show();
    const QString jidA = QString::fromStdString(a), jidB = QString::fromStdString(b);
    area.slotCurrentChatTableViewRowClicked(jidA, "Anna", sessionA, true);

    // The upload starts in A's chat and is held by the stand-in.
    g_held.hold();
    const int arrived = g_held.arrived;
    const long before = m_office.lastSequence();
    ChatInputToolbarWidget* toolbar = area.toolbar();
    QVERIFY(startUploadOfKind(toolbar, kind));
    QTRY_VERIFY_WITH_TIMEOUT(g_held.arrived > arrived, 10000);

    // The agent opens B's chat before the answer comes.
    area.slotCurrentChatTableViewRowClicked(jidB, "Ben", sessionB, true);
    const int shownOfB = area.records()->messageCount();
    const QString documentOfB = area.records()->document();
    const QStringList storedOfB = storedRows(userB);
    QVERIFY(settle()); // the queries of B's opening are out
    const std::size_t sentBefore = server().sentCount();
    g_held.release();
    const auto posted = m_office.waitFor(
        [before](const backoffice::HttpRequest& r) { return r.method == "POST" && r.sequence > before; }, 10000);
    QVERIFY(posted);
    QCOMPARE(QString::fromStdString(posted->path), path);
    const QString url = QString::fromStdString(posted->uploads.at(0).url);
    const QString file = QString::fromStdString(posted->uploads.at(0).fileName);
    const auto fill = [&](QString text) {
        return text.replace("{A}", jidA)
            .replace("{bareA}", jidA.left(jidA.indexOf('/')))
            .replace("{openid}", userA)
            .replace("{userA}", userA)
            .replace("{url}", url)
            .replace("{file}", file);
    };
    QTRY_COMPARE_WITH_TIMEOUT(storedRows(userA).size(), stored.size(), 10000);
    QVERIFY(settle());

    // One message, to A, as A's upload was answered.
    const std::vector<std::string> messages = sentSince(sentBefore, "<message");
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(normalised(messages[0]), fill(sent));
    QVERIFY(sentSince(sentBefore, b.substr(0, b.find('/'))).empty());
    QStringList expectedRows;
    for (const QString& row : stored)
        expectedRows << fill(row);
    QCOMPARE(storedRows(userA), expectedRows);
    // B's chat on view is left as it was.
    QCOMPARE(area.currentVisitor(), jidB);
    QCOMPARE(area.records()->messageCount(), shownOfB);
    QCOMPARE(area.records()->document(), documentOfB);
    QCOMPARE(storedRows(userB), storedOfB);
    QVERIFY(!openInformationBox());
    // A's chat shows it when opened again.
    area.slotCurrentChatTableViewRowClicked(jidA, "Anna", sessionA, true);
    QCOMPARE(area.records()->messageCount(), stored.size());
    QVERIFY2(area.records()->document().contains(fill(shown).toHtmlEscaped()) ||
                 area.records()->document().contains(fill(shown)),
             qPrintable(area.records()->document()));
}

void ChatAreaUploadsTest::answerForAnEndedChatIsDropped_data()
{
    QTest::addColumn<QString>("kind"); // picture, capture, voice
    QTest::addColumn<bool>("weixin"); // visitor A is a WeChat visitor
    // area: closed here; list: closed or left in the list; transfer; account: a change of account
    QTest::addColumn<QString>("end");
    // clang-format off
    QTest::newRow("picture, web, closed here") << "picture" << false << "area";
    QTest::newRow("capture, web, closed in the list") << "capture" << false << "list";
    QTest::newRow("voice, web, transferred away") << "voice" << false << "transfer";
    QTest::newRow("picture, WeChat, closed in the list") << "picture" << true << "list";
    QTest::newRow("capture, WeChat, transferred away") << "capture" << true << "transfer";
    QTest::newRow("voice, WeChat, closed here") << "voice" << true << "area";
    QTest::newRow("picture, web, change of account") << "picture" << false << "account";
    QTest::newRow("voice, WeChat, change of account") << "voice" << true << "account";
    // clang-format on
}

void ChatAreaUploadsTest::answerForAnEndedChatIsDropped()
{
    QFETCH(QString, kind);
    QFETCH(bool, weixin);
    QFETCH(QString, end);
    g_weixinAnswers = weixin;
    const std::string a = weixin ? "Wx" + name("a") + "@weixin.xmpp.test/weixin" : name("a") + "@xmpp.test/web";
    const QString jidA = QString::fromStdString(a);
    const QString bareA = jidA.left(jidA.indexOf('/'));
    const QString userA = bareA.left(bareA.indexOf('@'));
    const QString sessionA = "S-" + userA;
    QVERIFY(deliver({visitorMessage(a, sessionA.toStdString(), "Anna", "hello")}));
    ChatMiddleWidget area;
    area.resize(600, 700);
    area.show();
    area.slotCurrentChatTableViewRowClicked(jidA, "Anna", sessionA, true);

    g_held.hold();
    const int arrived = g_held.arrived;
    ChatInputToolbarWidget* toolbar = area.toolbar();
    QVERIFY(startUploadOfKind(toolbar, kind));
    QTRY_VERIFY_WITH_TIMEOUT(g_held.arrived > arrived, 10000);

    // A's chat ends before the answer comes.
    if (end == "area") {
        area.bottomBar()->closeButton()->click();
        area.closeDialog()->rateCheckBox()->setChecked(false);
        area.closeDialog()->closeButton()->click();
    } else if (end == "list") {
        area.slotCloseSession(jidA, "Anna", sessionA);
    } else if (end == "transfer") {
        emit app().signalTransferChatBeAccepted(bareA, "agent2@xmpp.test", "");
    } else {
        emit app().signalAgentSessionEnded();
    }
    QVERIFY(area.currentVisitor().isEmpty());
    QVERIFY(settle()); // the close request is out
    const std::size_t sentBefore = server().sentCount();
    const QStringList storedOfA = storedRows(userA);
    g_held.release();
    QTRY_VERIFY_WITH_TIMEOUT(toolbar->findChildren<QNetworkReply*>().isEmpty(), 10000); // answered
    QVERIFY(settle());

    // Not sent, not stored, not shown, and nothing said about it.
    QVERIFY(sentSince(sentBefore, "<message").empty());
    QCOMPARE(storedRows(userA), storedOfA);
    QCOMPARE(area.records()->messageCount(), 0);
    QVERIFY(!openInformationBox());
    for (QMessageBox* box : toolbar->findChildren<QMessageBox*>())
        QVERIFY2(!box->isVisible(), qPrintable(box->text()));
    // A new chat with A takes uploads again.
    area.slotCurrentChatTableViewRowClicked(jidA, "Anna", sessionA + "-2", true);
    g_held.hold();
    g_held.release();
    QVERIFY(QMetaObject::invokeMethod(toolbar, "slotCapturedPixmap",
                                      Q_ARG(QString, writeFile("again.png", "captured again"))));
    toolbar->captureViewer()->sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(storedRows(userA).size() > storedOfA.size(), 10000);
}

void ChatAreaUploadsTest::captureOfAnEndedChatStaysOutOfTheVisitorsNextChat_data()
{
    QTest::addColumn<bool>("weixin"); // visitor A is a WeChat visitor
    // area: closed here; list: closed or left in the list; transfer: transferred away
    QTest::addColumn<QString>("end");
    QTest::newRow("web, closed here") << false << "area";
    QTest::newRow("web, closed in the list") << false << "list";
    QTest::newRow("WeChat, transferred away") << true << "transfer";
}

// A capture taken in A's chat S1 sits in the viewer; S1 ends; A comes back (S2) and the agent
// opens A's row: "send" uploads nothing and nothing reaches S2. A capture taken in S2 goes to S2.
void ChatAreaUploadsTest::captureOfAnEndedChatStaysOutOfTheVisitorsNextChat()
{
    QFETCH(bool, weixin);
    QFETCH(QString, end);
    g_weixinAnswers = weixin;
    const std::string a = weixin ? "Wx" + name("a") + "@weixin.xmpp.test/weixin" : name("a") + "@xmpp.test/web";
    const QString jidA = QString::fromStdString(a);
    const QString bareA = jidA.left(jidA.indexOf('/'));
    const QString userA = bareA.left(bareA.indexOf('@'));
    const QString s1 = "S1-" + userA, s2 = "S2-" + userA;
    QVERIFY(deliver({visitorMessage(a, s1.toStdString(), "Anna", "hello")}));
    ChatMiddleWidget area;
    area.resize(600, 700);
    area.show();
    area.slotCurrentChatTableViewRowClicked(jidA, "Anna", s1, true);
    ChatInputToolbarWidget* toolbar = area.toolbar();
    QVERIFY(QMetaObject::invokeMethod(toolbar, "slotCapturedPixmap",
                                      Q_ARG(QString, writeFile("s1.png", "captured in S1"))));
    QVERIFY(toolbar->captureViewer()->isVisible());

    if (end == "area") {
        area.bottomBar()->closeButton()->click();
        area.closeDialog()->rateCheckBox()->setChecked(false);
        area.closeDialog()->closeButton()->click();
    } else if (end == "list") {
        area.slotCloseSession(jidA, "Anna", s1);
    } else {
        emit app().signalTransferChatBeAccepted(bareA, "agent2@xmpp.test", "");
    }
    QVERIFY(area.currentVisitor().isEmpty());
    QVERIFY(deliver({visitorMessage(a, s2.toStdString(), "Anna", "back again")}));
    area.slotCurrentChatTableViewRowClicked(jidA, "Anna", s2, true);
    QVERIFY(settle());
    const std::size_t sentBefore = server().sentCount();
    const QStringList storedOfA = storedRows(userA);
    const long postsBefore = m_office.lastSequence();

    toolbar->captureViewer()->sendButton()->click();
    QVERIFY(toolbar->findChildren<QNetworkReply*>().isEmpty()); // no upload started
    QVERIFY(settle());
    QCOMPARE(sentSince(sentBefore, "<message"), std::vector<std::string>{});
    QCOMPARE(m_office.lastSequence(), postsBefore);
    QCOMPARE(storedRows(userA), storedOfA);
    QVERIFY(!openInformationBox());

    // What the agent captures in S2 goes to S2.
    QVERIFY(QMetaObject::invokeMethod(toolbar, "slotCapturedPixmap",
                                      Q_ARG(QString, writeFile("s2.png", "captured in S2"))));
    toolbar->captureViewer()->sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(storedRows(userA).size() > storedOfA.size(), 10000);
    QVERIFY(settle());
    const std::vector<std::string> sent = sentSince(sentBefore, "<message");
    QCOMPARE(sent.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(sent[0]).contains("id='" + s2 + "'"), sent[0].c_str());
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatAreaUploadsTest)
#include "ChatAreaUploadsTest.moc"
