// Screenshots of the chat page with visitors of every kind (web, app, WeChat; online, offline,
// transferred in; unread counts, a downloaded avatar, a selected row) and of the closed chats,
// in English and in Chinese, saved under the test artifacts ("chat/"); and a check that the
// texts really are in the language of the screenshot.
#include "Screenshots.h"
#include "support/ChatFakeHub.h"

#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "shell/ChatWinWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTranslator>

using namespace chattest;

namespace {

// Draws an orange disc with a white head and shoulders and returns it PNG-encoded, so the row is
// given encoded bytes as a downloaded file would supply them. The shoulders ellipse runs from y 58
// to 108, past the 96-pixel image, which cuts it off at the bottom.
QByteArray avatarPicture()
{
    QImage picture(96, 96, QImage::Format_ARGB32);
    // A QImage built from a size starts with undefined pixels; the fill also keeps the corners
    // outside the disc transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 150, 60));
    painter.drawEllipse(2, 2, 92, 92);
    painter.setBrush(Qt::white);
    painter.drawEllipse(30, 18, 36, 36);
    painter.drawEllipse(18, 58, 60, 50);
    // Painting must be finished before the image is read for encoding.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Looks the text up with the translator installed at the time of the call, so it must run after
// useLanguage(). Without a translation it returns the source text itself.
QString systemText(const char* source)
{
    return QCoreApplication::translate("ChatCurrentListViewWidget", source);
}

} // namespace

// Both language rows share one login and one artifact folder, set up once in initTestCase(); each
// row builds its own window.
class ChatScreenshotTest : public QObject {
    Q_OBJECT

    QString m_artifacts;

private slots:
    void initTestCase();
    void chatPage_data();
    void chatPage();
};

void ChatScreenshotTest::initTestCase()
{
    QVERIFY(testsupport::useApplicationStyleSheet());
    m_artifacts = testsupport::artifactFolder("chat");
    // Ten leaves room for the five visitors a row announces.
    QVERIFY(logInAllowing(10));
}

// Pairs each language with the exact label texts expected. The counter says 4 although five chats
// are listed at that moment, so it is not simply the number of rows.
void ChatScreenshotTest::chatPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("pager");
    // clang-format off
    QTest::newRow("en") << "en" << "accept 4 chat,0 invalid" << "all 25 msg, curpage 1/3";
    QTest::newRow("zh") << "zh" << "已接4会话,0无效会话" << "共有25条,当前页面1/3";
    // clang-format on
}

void ChatScreenshotTest::chatPage()
{
    QFETCH(QString, language);
    QFETCH(QString, counter);
    QFETCH(QString, pager);
    // Comes before the window is built, so that texts set during construction are already in the
    // right language.
    QVERIFY(testsupport::useLanguage(language));

    ChatWinWidget window;
    window.resize(1100, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ChatLeftWidget* left = window.leftPane();
    ChatCurrentListViewWidget* current = left->currentList();

    // Visitors of every kind, as the hub announces them.
    const QString lina = QStringLiteral("lina-%1@xmpp.test/web").arg(language);
    const QString ben = QStringLiteral("ben-%1@xmpp.test/android").arg(language);
    const QString wei = QStringLiteral("oWx3Kq-%1@weixin.xmpp.test/weixin").arg(language);
    const QString kai = QStringLiteral("kai-%1@xmpp.test/iphone").arg(language);
    const QString tom = QStringLiteral("tom-%1@xmpp.test/web").arg(language);
    emit app().signalWebUserJoinChat(lina, "S-lina", "Lina Park", "10.0.0.7", "Harbour City");
    emit app().signalMessageWithIdReceived(ben, "S-ben", "Ben", systemText("system:visitor come"), velmora::MessageKind::Join);
    emit app().signalMessageWithIdReceived(ben, "S-ben", "Ben", "Is the order shipped yet?", velmora::MessageKind::Ordinary);
    // Ben leaves but his chat is not closed: his row still counts among the five below.
    emit app().signalMessageWithIdReceived(ben, "S-ben", "Ben", systemText("system:visitor leave"), velmora::MessageKind::Leave);
    // No join comes first here; the ordinary message alone gets this visitor listed.
    emit app().signalMessageWithIdReceived(wei, "S-wei", "微信访客", "你好,我想问一下退货的流程", velmora::MessageKind::Ordinary);
    emit app().signalMessageWithIdReceived(kai, "S-kai", "Kai", systemText("system:visitor come"), velmora::MessageKind::Join);
    emit app().signalMessageWithIdReceived(kai, "S-kai", "Kai", "<img src='http://media.test/p/1.png'>", velmora::MessageKind::Ordinary);
    // Lina's chat is not open, so these messages stay unread. They do not move her row up either:
    // Kai is still found at index 1 afterwards.
    for (int i = 0; i < 12; ++i)
        emit app().signalMessageWithIdReceived(
            lina, "S-lina", "Lina Park",
            QStringLiteral("A rather long question about the invoice, part %1").arg(i + 1), velmora::MessageKind::Ordinary);
    // A transferred visitor is listed without a join message. The session id is the fourth
    // argument here, not the second as in the message signals.
    emit app().signalTransferChatAccept(tom, "Tom", "agent2@xmpp.test", "S-tom", "wants a refund");
    QVERIFY(current->model()->change(wei.section(QLatin1Char('/'), 0, 0),
                                     [](ChatCurrentRow& row) {
                                         row.avatarUrl = "http://office.test/avatars/wei.png";
                                         row.setAvatarData(avatarPicture());
                                     }));
    QCOMPARE(current->currentChatCount(), 5);
    left->slotWaitingCountChanged("2");
    emit app().signalUnevaluatedCount("3");
    // The agent opens Kai's chat.
    const QModelIndex kaiRow = current->view()->model()->index(1, 0);
    QCOMPARE(kaiRow.data(NicknameRole).toString(), QString("Kai"));
    // The click goes to the viewport because visualRect() is in viewport coordinates.
    QTest::mouseClick(current->view()->viewport(), Qt::LeftButton, {}, current->view()->visualRect(kaiRow).center());
    // Waiting for the counter text also ensures that the picture is taken with the right language
    // and count on view.
    QTRY_COMPARE(window.findChild<QLabel*>("chatCounterLabel")->text(), counter);
    QVERIFY(window.grab().save(m_artifacts + QStringLiteral("/chat-page-%1.png").arg(language)));

    // The closed chats.
    emit app().signalHistoryConversationReceivedCount("25");
    // Only three chats are delivered although 25 were announced; the pager text checked below
    // reflects the announced total.
    emit app().signalHistoryConversationReceived("ann@xmpp.test/web", "Ann", "2024-06-01 09:12:44", "S-ann");
    emit app().signalHistoryConversationReceived("oQ81@weixin.xmpp.test/weixin", "微信用户", "2024-06-01 08:40:02",
                                                 "S-q");
    emit app().signalHistoryConversationReceived("li@xmpp.test/android", "Li Wei", "2024-05-31 17:05:10", "S-li");
    // The switch buttons share one object name, so the property tells them apart, whatever the
    // language of their captions.
    for (QPushButton* button : left->findChildren<QPushButton*>("switchChatButton"))
        if (button->property("switchName").toString() == "history")
            QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(left->historyList()->findChild<QLabel*>("historyPagerLabel")->text(), pager);
    QVERIFY(window.grab().save(m_artifacts + QStringLiteral("/chat-closed-%1.png").arg(language)));

    // Back in the current chats, Kai's chat is closed from the list: the chat area and the visitor
    // pane show nobody.
    for (QPushButton* button : left->findChildren<QPushButton*>("switchChatButton"))
        if (button->property("switchName").toString() == "current")
            QTest::mouseClick(button, Qt::LeftButton);
    // The action works on the row selected earlier, Kai's, so the selection has to survive the
    // switch to the closed chats and back. Five chats then become four.
    current->view()->contextAction()->trigger();
    QTRY_COMPARE(current->currentChatCount(), 4);
    runPostedEvents(); // the panes hear of the closed chat
    QVERIFY(window.chatArea()->currentVisitor().isEmpty());
    // The joined string is empty only if each value is, so one leftover field fails the check.
    QVERIFY(window.visitorPane()->tabs()->infoTab()->values().join(QString()).isEmpty());
    QVERIFY(window.grab().save(m_artifacts + QStringLiteral("/chat-page-none-%1.png").arg(language)));
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatScreenshotTest)
#include "ChatScreenshotTest.moc"
