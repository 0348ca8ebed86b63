// End to end against the rig (Prosody and the workgroup stand-in) under a virtual display, with
// the program's own windows and the back-office stand-in holding its upload answers until the
// test lets them go: the agent picks a picture in Anna's chat and opens Ben's chat before the
// upload is answered. The picture goes to Anna (the stand-in's record), is stored for her and
// shows when her chat is opened again; Ben receives nothing and his transcript stays as it was.
// Then the same for a WeChat visitor, whose picture goes through the WeChat endpoint and is
// sent to her own JID.
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

using standin::Stanza;
using testsupport::bareJid;
using testsupport::settleOnRig;
using testsupport::sendVisitorMessage;
using testsupport::visitorJid;
using testsupport::waitForIq;

namespace {

// Milliseconds, the longest a single wait may take. It stays below the 30 seconds for which an
// upload answer can be held.
constexpr int kWait = 10000;

// The upload endpoints answer only when the test lets them.
struct HeldAnswers {
    // Guards holding, which the test changes while an endpoint waits on it. The counter is atomic
    // instead, because the test reads it without the lock.
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    std::atomic<int> arrived{0};

    void wait()
    {
        // Counted before blocking, so the test can see that an upload has arrived while its answer
        // is still held.
        ++arrived;
        std::unique_lock<std::mutex> lock(mutex);
        // Returns at once when nothing is held, and the predicate also covers wakeups without a
        // release. The time limit keeps an endpoint from blocking for good if no release comes.
        released.wait_for(lock, std::chrono::seconds(30), [this] { return !holding; });
    }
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
        // Notified after the lock is given up, so a woken endpoint can take the mutex without
        // waiting for this thread.
        released.notify_all();
    }
};

HeldAnswers g_held;

} // namespace

// The slots run in the order they are declared and build on one another: the login, then the three
// accepted chats, then the picture once per data row in that same session. prepare() has to
// succeed first, and attach() has to come before the slots, since the window accessors go through
// m_parts.
class UploadSwitchFlowTest : public QObject {
    Q_OBJECT

public:
    bool prepare();
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void agentLogsIn();
    void threeVisitorsAreAccepted();
    void pictureGoesToTheChatItWasPickedIn_data();
    void pictureGoesToTheChatItWasPickedIn();
    // Runs after each data row, also a failed one: a check that fails between hold() and release()
    // would otherwise leave the upload held into the next row.
    void cleanup() { g_held.release(); }

private:
    SingleApplication& app() { return *appInstance(); }
    ChatWinWidget* chatWindow() { return m_parts->mainWindow()->chatWinWidget(); }
    ChatCurrentListView* listView() { return chatWindow()->leftPane()->currentList()->view(); }
    ChatMiddleWidget* area() { return chatWindow()->chatArea(); }
    std::optional<Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        return testsupport::waitForStanza(m_rig.standIn(), match, after, kWait);
    }
    // Clicks the row with this full JID, resource included, at its place in the viewport, as a
    // mouse would. Nothing happens when no row matches, so callers check the current visitor
    // afterwards.
    void clickRow(const std::string& jid)
    {
        for (int row = 0; row < listView()->model()->rowCount(); ++row) {
            const QModelIndex index = listView()->model()->index(row, 0);
            if (index.data(FullJidRole).toString() == QString::fromStdString(jid))
                QTest::mouseClick(listView()->viewport(), Qt::LeftButton, {}, listView()->visualRect(index).center());
        }
    }
    // Takes the part of the JID before "@" and gives "content|issend"; the pictures sent below are
    // expected to end in "|1".
    QStringList storedRows(const std::string& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(QString::fromStdString(user)))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }
    std::string wechatJid() const { return "o1wx@" + m_rig.weixinDomain() + "/weixin"; }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    backoffice::BackOfficeStandIn m_office;
    QTemporaryDir m_folder;
    ShellParts* m_parts = nullptr;
};

bool UploadSwitchFlowTest::prepare()
{
    // Set before the rig starts. Three is just enough for Anna, Ben and the WeChat visitor to be
    // in chat at once, and agentLogsIn checks that the number reached the application.
    m_rig.scenario().maxChats = "3";
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    if (!m_office.start())
        return false;
    m_office.setUploadEndpoint("/up/image", [](const backoffice::Upload& upload) {
        g_held.wait();
        return upload.url;
    });
    // The answer has two parts around "___": the media id, which is expected in the message to the
    // visitor, and the image tag, which is expected in the stored row.
    m_office.setUploadEndpoint("/up/weixin", [](const backoffice::Upload& upload) {
        g_held.wait();
        return "media-1___<img src='" + upload.url + "'>";
    });
    m_rig.writeUserIni(m_folder.path().toStdString());
    // Has to precede the settings below, which go to the user.ini of the current folder. The
    // test's picture is written there too, so both vanish with the temporary folder.
    QDir::setCurrent(m_folder.path());
    const QString office = QString::fromStdString(m_office.baseUrl());
    const QList<QPair<const char*, QString>> settings = {
        {"doSendWelcomeMessageOnlyOnce", "0"},
        {"welcomeMessage", QStringLiteral("欢迎光临")},
        {"doAutoAnswer", "0"},
        {"uploadimageurl", office + "/up/image"},
        {"weixinuploadpicurl", office + "/up/weixin"},
        {"weixininfourl", office + "/weixin/info"},
    };
    for (const auto& [key, value] : settings)
        if (!writeConfigValue(userIniPath(), key, value))
            return false;
    return true;
}

void UploadSwitchFlowTest::agentLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    QCOMPARE(app().maxChats(), 3);
}

void UploadSwitchFlowTest::threeVisitorsAreAccepted()
{
    // Taken before the joins are sent, so an acceptance that comes quickly still counts as later
    // than this.
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "anna"), "S-4001", "Anna", "system_info:visitor_join_chat_session");
    sendVisitorMessage(m_rig, visitorJid(m_rig, "ben"), "S-4002", "Ben", "system_info:visitor_join_chat_session");
    sendVisitorMessage(m_rig, wechatJid(), "S-4003", "Wei", "system_info:visitor_join_chat_session");
    for (const std::string& user : {bareJid(m_rig, "anna"), bareJid(m_rig, "ben")})
        QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", user));
    QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", "o1wx@" + m_rig.weixinDomain()));
    // Gives Ben's chat an ordinary message, so that the later check that his transcript is
    // unchanged has some content to compare.
    sendVisitorMessage(m_rig, visitorJid(m_rig, "ben"), "S-4002", "Ben", "Hello, Ben here");
    QTRY_COMPARE_WITH_TIMEOUT(listView()->model()->rowCount(), 3, kWait);
}

void UploadSwitchFlowTest::pictureGoesToTheChatItWasPickedIn_data()
{
    QTest::addColumn<bool>("wechat"); // the first chat is a WeChat visitor's
    QTest::newRow("a web visitor") << false;
    QTest::newRow("a WeChat visitor") << true;
}

void UploadSwitchFlowTest::pictureGoesToTheChatItWasPickedIn()
{
    QFETCH(bool, wechat);
    const std::string first = wechat ? wechatJid() : visitorJid(m_rig, "anna");
    // The history is asked for by this part alone: "anna" or "o1wx".
    const std::string firstUser = first.substr(0, first.find('@'));
    const std::string ben = visitorJid(m_rig, "ben");
    clickRow(first);
    QCOMPARE(area()->currentVisitor(), QString::fromStdString(first));
    const QStringList rowsBefore = storedRows(firstUser);

    // The picture is picked in the first chat; the upload is held.
    g_held.hold();
    // The counter is not reset between data rows, so the second row starts from the first one's
    // count and waits for it to grow.
    const int arrived = g_held.arrived;
    const long officeBefore = m_office.lastSequence();
    area()->toolbar()->findChild<QPushButton*>("pictureButton")->click();
    QFile picture(QDir::currentPath() + "/parcel.png");
    QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write("png") == 3);
    // Closed before the dialog takes the file, so that the three bytes are on disk when the upload
    // reads them.
    picture.close();
    QFileDialog* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = area()->toolbar()->findChild<QFileDialog*>()) && dialog->isVisible(), kWait);
    dialog->selectFile(picture.fileName());
    // QFileDialog declares accept() protected while QDialog has it public; the call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    // From here on the upload is on its way with its answer outstanding, which is the moment the
    // test needs for changing chats.
    QTRY_VERIFY_WITH_TIMEOUT(g_held.arrived > arrived, kWait);

    // Ben's chat is opened before the answer comes.
    clickRow(ben);
    QCOMPARE(area()->currentVisitor(), QString::fromStdString(ben));
    // Ben's chat is recorded after it is opened and before the release, so a difference found
    // later can only have come with or after the answer.
    const int shownOfBen = area()->records()->messageCount();
    const QString documentOfBen = area()->records()->document();
    const QStringList rowsOfBen = storedRows("ben");
    // Also taken before the release, so that the picture's message is sure to have a higher
    // sequence number.
    const long after = m_rig.standIn().lastSequence();
    g_held.release();

    // The sequence bound keeps the second data row from finding the first row's upload.
    const auto posted = m_office.waitFor(
        [officeBefore](const backoffice::HttpRequest& r) { return r.method == "POST" && r.sequence > officeBefore; },
        kWait);
    QVERIFY(posted);
    QCOMPARE(posted->path, std::string(wechat ? "/up/weixin" : "/up/image"));
    const std::string url = posted->uploads.at(0).url;
    std::optional<Stanza> sent;
    if (wechat) {
        // To the WeChat visitor's own JID, as a WeChat picture message.
        sent = waitFor([&](const Stanza& s) { return s.kind == "message" && s.to == first; }, after);
        QVERIFY(sent);
        QVERIFY2(sent->body.find("\"media_id\":\"media-1\"") != std::string::npos, sent->body.c_str());
        const QString shown = "<img src='" + QString::fromStdString(url) + "'>|1";
        QTRY_VERIFY_WITH_TIMEOUT(storedRows(firstUser).contains(shown), kWait);
    } else {
        // Through the workgroup service, with Anna's session and subject.
        sent = waitFor([&](const Stanza& s) { return s.kind == "message" && s.body == url; }, after);
        QVERIFY(sent);
        QCOMPARE(sent->to, m_rig.workgroupJid());
        QCOMPARE(sent->id, std::string("S-4001"));
        QCOMPARE(sent->subject, bareJid(m_rig, "anna"));
        QTRY_VERIFY_WITH_TIMEOUT(storedRows(firstUser).contains(QString::fromStdString(url) + "|1"), kWait);
    }
    // Ben received nothing; his chat on view is as it was.
    QVERIFY(settleOnRig(m_rig.standIn()) > 0);
    // Both routes are covered: through the workgroup Ben would be named in the subject, and
    // directly he would be the receiver.
    const auto toBen = m_rig.standIn().received([&](const Stanza& s) {
        return s.sequence > after && s.kind == "message" && (s.subject == bareJid(m_rig, "ben") || s.to == ben);
    });
    QVERIFY(toBen.empty());
    QCOMPARE(area()->currentVisitor(), QString::fromStdString(ben));
    QCOMPARE(area()->records()->messageCount(), shownOfBen);
    QCOMPARE(area()->records()->document(), documentOfBen);
    QCOMPARE(storedRows("ben"), rowsOfBen);
    // The first chat shows the picture when it is opened again.
    clickRow(first);
    QVERIFY(area()->records()->document().contains(QString::fromStdString(url)));
    // Together with the check for the picture's row above, this shows that the history grew and
    // that no old row was replaced.
    QVERIFY(storedRows(firstUser).size() > rowsBefore.size());
    // The kind of visitor is part of the file name, so the second data row does not overwrite the
    // first one's picture of the window.
    QVERIFY(m_parts->mainWindow()->grab().save(testsupport::artifactFolder("chat") + "/e2e-upload-switch-" +
                                               (wechat ? "wechat" : "web") + "-zh.png"));
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<UploadSwitchFlowTest>(argc, argv);
}

#include "UploadSwitchFlowTest.moc"
