// End to end against the rig (Prosody, the workgroup stand-in answering the chat requests, the
// back-office stand-in for the WeChat profile and avatar), under a virtual display, with the
// program's own windows: visitors come, are listed and accepted with a welcome, queued at the
// chat limit, closed when they leave before anybody wrote, kept offline when they leave after
// writing, closed by the agent from the list; the queued visitor taken when a place frees; a WeChat visitor's first
// message is accepted and the visitor's avatar fetched. Asserted on the stand-ins' records, the local store and the
// widgets.
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "hub/SingleApplication.h"
#include "shell/ChatWinWidget.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/ShellParts.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using standin::Stanza;
using standin::WorkgroupStandIn;
using testsupport::bareJid;
using testsupport::settleOnRig;
using testsupport::sendVisitorMessage;
using testsupport::visitorJid;
using testsupport::waitForIq;

namespace {

// Upper limit in milliseconds for the waits that name it. They return as soon as their condition
// holds, so a passing run does not spend this time.
constexpr int kWait = 10000;

// Encodes a small one-colour picture in memory. The WeChat case serves these bytes as the avatar
// and later compares the row's stored bytes with them, so both sides must come from a single
// call's result.
QByteArray pngBytes()
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    // A new QImage of a given size has uninitialised pixels, so it is filled before it is encoded.
    picture.fill(QColor(250, 120, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and each one starts from the
// state the one before left. With room for one chat, visitor-1 takes the place, visitor-2 queues,
// visitor-1 leaves and visitor-2 moves in, then leaves; visitor-3 and the WeChat visitor each need
// the empty place this makes. Moving a slot, or running one alone, breaks those after it.
class ChatIntakeFlowTest : public QObject {
    Q_OBJECT

public:
    // Public and not a slot, so Qt Test does not run it as a case. It returns false at the first
    // step that fails.
    bool prepare();
    // Has to be called before the first slot runs: the slots and helpers dereference m_parts
    // without checking it.
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void agentLogsIn();
    void webVisitorIsListedAcceptedAndWelcomed();
    void secondVisitorAtTheLimitIsQueued();
    void visitorLeavingBeforeAnybodyWroteIsClosed();
    void visitorLeavingAfterWritingStaysOffline();
    void weixinVisitorIsAcceptedWithItsAvatar();

private:
    SingleApplication& app() { return *appInstance(); }
    // A picture of the chat page after a step.
    bool savePicture(const char* step)
    {
        // The step becomes part of the file name: "intake-queued" is saved as
        // e2e-intake-queued-zh.png.
        return m_parts->mainWindow()->chatWinWidget()->grab().save(testsupport::artifactFolder("chat") + "/e2e-" +
                                                                   step + "-zh.png");
    }
    ChatLeftWidget* leftPane() { return m_parts->mainWindow()->chatWinWidget()->leftPane(); }
    ChatCurrentListViewWidget* currentList() { return leftPane()->currentList(); }
    // Waits, with the event loop running (the workstation works in this thread), for the first
    // stanza after `after` that matches.
    std::optional<Stanza> waitFor(const standin::StanzaPredicate& match, long after)
    {
        return testsupport::waitForStanza(m_rig.standIn(), match, after, kWait);
    }
    // Takes the user name without its domain and gives each stored message as "content|issend".
    // What the workstation sent ends in 1, as in "欢迎光临|1"; what the visitor wrote ends in 0, as in
    // "Is my order shipped?|0".
    QStringList storedRows(const QString& user)
    {
        QStringList rows;
        for (const auto& row : app().databaseManager()->chatHistory(user))
            rows << row.content + QLatin1Char('|') + row.issend;
        return rows;
    }

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    backoffice::BackOfficeStandIn m_office;
    QTemporaryDir m_folder;
    // Borrowed through attach(); this class does not delete it.
    ShellParts* m_parts = nullptr;
};

bool ChatIntakeFlowTest::prepare()
{
    // One place only, so that the second visitor has to queue. agentLogsIn() checks that the
    // workstation learned this number.
    m_rig.scenario().maxChats = "1";
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    if (!m_office.start())
        return false;
    m_rig.writeUserIni(m_folder.path().toStdString());
    // This changes the working directory of the whole process: relative paths resolve inside the
    // temporary folder from here on.
    QDir::setCurrent(m_folder.path());
    const QString office = QString::fromStdString(m_office.baseUrl());
    const QList<QPair<const char*, QString>> settings = {
        {"autoAnswer", "5"},   {"welcomeMessage", QStringLiteral("欢迎光临")}, {"doSendWelcomeMessageOnlyOnce", "0"},
        {"doAutoAnswer", "0"}, {"weixininfourl", office + "/weixin/info"},     {"mediastorageurl", office + "/files/"},
    };
    for (const auto& [key, value] : settings)
        if (!writeConfigValue(userIniPath(), key, value))
            return false;
    return true;
}

void ChatIntakeFlowTest::agentLogsIn()
{
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    MainWindow* window = m_parts->mainWindow();
    QCOMPARE(app().maxChats(), 1);
    QCOMPARE(window->currentPage(), 0);
}

void ChatIntakeFlowTest::webVisitorIsListedAcceptedAndWelcomed()
{
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-1"), "S-1001", "Lina__10.0.0.7__Harbour City",
                       "system_info:visitor_join_chat_session2");
    QTRY_COMPARE_WITH_TIMEOUT(currentList()->currentChatCount(), 1, kWait);
    const QModelIndex top = currentList()->view()->model()->index(0, 0);
    QCOMPARE(top.data(FullJidRole).toString(), QString::fromStdString(visitorJid(m_rig, "visitor-1")));
    QCOMPARE(top.data(NicknameRole).toString(), QString("Lina"));
    QVERIFY(top.data(OnlineRole).toBool());

    // Acknowledged, accepted with the session id, welcomed, in that order.
    const auto ack = waitForIq(m_rig.standIn(), "message-ack", after, "msgpacketid", "S-1001");
    QVERIFY(ack);
    const auto accept = waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "visitor-1"));
    QVERIFY(accept);
    QCOMPARE(accept->id, std::string("S-1001"));
    QCOMPARE(accept->field("chatsessionid"), std::string("S-1001"));
    QCOMPARE(accept->field("nickname"), std::string("Lina"));
    const auto welcome = waitFor([](const Stanza& s) { return s.kind == "message" && s.body == "欢迎光临"; }, after);
    QVERIFY(welcome);
    // The welcome is addressed to the workgroup, not to the visitor. The visitor is named by the
    // bare JID in the subject, and the id carries the chat session.
    QCOMPARE(welcome->to, m_rig.workgroupJid());
    QCOMPARE(welcome->id, std::string("S-1001"));
    QCOMPARE(welcome->thread, std::string("agent2"));
    QCOMPARE(welcome->subject, bareJid(m_rig, "visitor-1"));
    QVERIFY(ack->sequence < accept->sequence && accept->sequence < welcome->sequence);
    QCOMPARE(leftPane()->findChild<QLabel*>("chatCounterLabel")->text(), QString("已接1会话,0无效会话"));
    QVERIFY(storedRows("visitor-1").contains(QStringLiteral("欢迎光临|1")));
    QVERIFY(savePicture("intake-accepted"));
}

void ChatIntakeFlowTest::secondVisitorAtTheLimitIsQueued()
{
    // The spy has to exist before the message is sent, or the signal could be missed.
    QSignalSpy queued(leftPane(), &ChatLeftWidget::signalWaitingQueueMessage);
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-2", "android"), "S-1002", "Ben",
                       "system_info:visitor_join_chat_session");
    QTRY_COMPARE_WITH_TIMEOUT(queued.count(), 1, kWait);
    QCOMPARE(queued.at(0).at(0).toString(), QString::fromStdString(visitorJid(m_rig, "visitor-2", "android")));
    QCOMPARE(queued.at(0).at(1).toString(), QString("S-1002"));
    QCOMPARE(currentList()->currentChatCount(), 1);
    QVERIFY(waitForIq(m_rig.standIn(), "message-ack", after, "msgpacketid", "S-1002"));
    // The check below is for something absent, which proves nothing while stanzas may still be on
    // their way. Settling first lets them arrive.
    QVERIFY(settleOnRig(m_rig.standIn()) > 0);
    // Searches the whole record and not just what came after the mark: visitor-2 must not have
    // been accepted at any time so far.
    QVERIFY(m_rig.standIn()
                .received([&](const Stanza& s) {
                    return s.element == "accept3" && s.field("userjid") == bareJid(m_rig, "visitor-2");
                })
                .empty());
    QVERIFY(savePicture("intake-queued"));
}

void ChatIntakeFlowTest::visitorLeavingBeforeAnybodyWroteIsClosed()
{
    // Visitor-1 has already received the automatic welcome. That does not count as somebody having
    // written, so leaving still closes the chat.
    QSignalSpy closed(leftPane(), &ChatLeftWidget::signalCloseSession);
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-1"), "S-1001", "Lina",
                       "system_info:visitor_leave_chat_session");
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, kWait);
    QCOMPARE(closed.at(0).at(2).toString(), QString("S-1001"));
    // It moved to the recently closed chats.
    const QModelIndex top = leftPane()->historyList()->model()->index(0, 0);
    QCOMPARE(top.data(FullJidRole).toString(), QString::fromStdString(visitorJid(m_rig, "visitor-1")));

    // The place it left takes the queued visitor, accepted with its own session id and welcomed.
    const auto accept = waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "visitor-2"));
    QVERIFY(accept);
    QCOMPARE(accept->id, std::string("S-1002"));
    QCOMPARE(accept->field("nickname"), std::string("Ben"));
    // Both visitors get the same welcome text, so the subject is what ties this one to visitor-2.
    QVERIFY(waitFor(
        [&](const Stanza& s) {
            return s.kind == "message" && s.body == "欢迎光临" && s.subject == bareJid(m_rig, "visitor-2");
        },
        after));
    QCOMPARE(currentList()->currentChatCount(), 1);
    QCOMPARE(currentList()->view()->model()->index(0, 0).data(FullJidRole).toString(),
             QString::fromStdString(visitorJid(m_rig, "visitor-2", "android")));
    // The counter adds up accepted chats over the session: it shows 2 although only one chat is
    // listed now.
    QCOMPARE(leftPane()->findChild<QLabel*>("chatCounterLabel")->text(), QString("已接2会话,0无效会话"));

    // The queued visitor leaves before anybody wrote too: closed, the list is empty.
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-2", "android"), "S-1002", "Ben",
                       "system_info:visitor_leave_chat_session");
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 2, kWait);
    QCOMPARE(closed.at(1).at(2).toString(), QString("S-1002"));
    QCOMPARE(currentList()->currentChatCount(), 0);
    QVERIFY(savePicture("intake-left-closed"));
}

void ChatIntakeFlowTest::visitorLeavingAfterWritingStaysOffline()
{
    const long after = m_rig.standIn().lastSequence();
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-3"), "S-1003", "Kai", "system_info:visitor_join_chat_session");
    // The accept is awaited before the visitor writes, so the question belongs to a chat already
    // under way.
    QVERIFY(waitForIq(m_rig.standIn(), "accept3", after, "userjid", bareJid(m_rig, "visitor-3")));
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-3"), "S-1003", "Kai", "Is my order shipped?");
    sendVisitorMessage(m_rig, visitorJid(m_rig, "visitor-3"), "S-1003", "Kai",
                       "system_info:visitor_leave_chat_session");
    const ChatCurrentRow* row = nullptr;
    // The row is looked up again on each try, and a null result stops the condition before the
    // online flag is read.
    QTRY_VERIFY_WITH_TIMEOUT((row = currentList()->chatItem(QString::fromStdString(visitorJid(m_rig, "visitor-3")))) &&
                                 !row->online,
                             kWait);
    QCOMPARE(row->data(LastMessageRole).toString(), QString("用户已离开"));
    // Only the question counts as unread; the join and leave notices do not.
    QCOMPARE(row->data(UnreadCountRole).toInt(), 1);
    QVERIFY(storedRows("visitor-3").contains(QStringLiteral("Is my order shipped?|0")));
    QVERIFY(savePicture("chat-page"));

    // The agent closes the offline chat from the list: the plain close, with the session id.
    const long beforeClose = m_rig.standIn().lastSequence();
    ChatCurrentListView* view = currentList()->view();
    // The context action works on the current row. Visitor-3 has the only chat, so that is row 0.
    view->setCurrentIndex(view->model()->index(0, 0));
    view->contextAction()->trigger();
    const auto close =
        waitForIq(m_rig.standIn(), "close-session2", beforeClose, "userjid", bareJid(m_rig, "visitor-3"));
    QVERIFY(close);
    QCOMPARE(close->id, std::string("S-1003"));
    QCOMPARE(currentList()->currentChatCount(), 0);
    QCOMPARE(leftPane()->historyList()->model()->index(0, 0).data(FullJidRole).toString(),
             QString::fromStdString(visitorJid(m_rig, "visitor-3")));
}

void ChatIntakeFlowTest::weixinVisitorIsAcceptedWithItsAvatar()
{
    const std::string avatar = m_office.baseUrl() + "/avatars/o1wx.png";
    // Nine values joined by "__", the avatar's address last. Both pages are set before the visitor
    // writes, because the message is what sets off the fetching.
    m_office.setPage("/weixin/info", "微信访客__1__zh_CN__深圳__广东__中国__x__y__" + avatar,
                     "text/plain; charset=utf-8");
    const QByteArray picture = pngBytes();
    m_office.setPage("/avatars/o1wx.png", picture.toStdString(), "image/png");
    const std::string wechat = "o1wx@" + m_rig.weixinDomain() + "/weixin";
    const long after = m_rig.standIn().lastSequence();
    // No join text comes first: a WeChat visitor's first words alone must bring the accept.
    sendVisitorMessage(m_rig, wechat, "S-2001", "微信访客", "你好");
    const auto accept = waitForIq(m_rig.standIn(), "accept3", after, "userjid", "o1wx@" + m_rig.weixinDomain());
    QVERIFY(accept);
    QCOMPARE(accept->id, std::string("S-2001"));
    const ChatCurrentRow* row = currentList()->chatItem(QString::fromStdString(wechat));
    QVERIFY(row);
    QCOMPARE(row->data(UnreadCountRole).toInt(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(row->data(AvatarUrlRole).toString(), QString::fromStdString(avatar), kWait);
    // There is no further wait here: once the row shows the address, the bytes and the decoded
    // picture must be in it too.
    QCOMPARE(row->data(AvatarDataRole).toByteArray(), picture);
    QVERIFY(!row->data(AvatarPictureRole).value<QPixmap>().isNull());
    std::vector<backoffice::HttpRequest> profiles;
    for (const backoffice::HttpRequest& request : m_office.requests())
        if (request.path == "/weixin/info")
            profiles.push_back(request);
    // The profile must have been asked for exactly once. A mismatch leaves the slot here, so
    // profiles[0] is not read from an empty list. The openid is the part of the JID before the
    // "@".
    QCOMPARE(profiles.size(), std::size_t(1));
    QCOMPARE(profiles[0].param("openid"), std::string("o1wx"));
    QVERIFY(savePicture("intake-weixin"));
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<ChatIntakeFlowTest>(argc, argv);
}

#include "ChatIntakeFlowTest.moc"
