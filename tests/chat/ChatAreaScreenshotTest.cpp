// Screenshots of the chat area in English and in Chinese, saved under the test artifacts
// ("chat/"): an open chat with the visitor's and the agent's messages (a hostile one among
// them), the remark and statistics lines and a typing preview; the waiting queue with three
// visitors; the close and the block dialogs; the chat area once the open chat is closed, and that chat opened
// again from the closed chats, for reading. Each checks that its texts are in its language. In a closed chat every
// button of the input toolbar looks off (grey), the record-voice button too, and so do the close and send buttons.
#include "Screenshots.h"
#include "support/ChatFakeHub.h"

#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "shell/ChatWinWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>

#include <limits>

using namespace chattest;

class ChatAreaScreenshotTest : public QObject {
    Q_OBJECT

    QString m_artifacts;
    bool save(QWidget& widget, const QString& name, const QString& language)
    {
        return widget.grab().save(m_artifacts + QStringLiteral("/%1-%2.png").arg(name, language));
    }

private slots:
    void initTestCase();
    void chatArea_data();
    void chatArea();
    void closedChatButtonsLookOff_data();
    void closedChatButtonsLookOff();
};

void ChatAreaScreenshotTest::initTestCase()
{
    QVERIFY(testsupport::useApplicationStyleSheet());
    m_artifacts = testsupport::artifactFolder("chat");
    QVERIFY(logInAllowing(2));
}

void ChatAreaScreenshotTest::chatArea_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sendText");
    QTest::addColumn<QString>("acceptText");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("blockText");
    // clang-format off
    QTest::newRow("en") << "en" << "send" << "accept" << "send rate?" << "block";
    QTest::newRow("zh") << "zh" << "发送" << "接入" << "请求评价？" << "拉黑";
    // clang-format on
}

void ChatAreaScreenshotTest::chatArea()
{
    QFETCH(QString, language);
    QFETCH(QString, sendText);
    QFETCH(QString, acceptText);
    QFETCH(QString, rateText);
    QFETCH(QString, blockText);
    QVERIFY(testsupport::useLanguage(language));

    ChatWinWidget window;
    window.resize(1200, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ChatLeftWidget* left = window.leftPane();
    ChatMiddleWidget* area = window.chatArea();

    // Two chats (the limit), then three visitors who wait.
    const QString lina = QStringLiteral("lina-%1@xmpp.test/web").arg(language);
    const QString ben = QStringLiteral("ben-%1@xmpp.test/android").arg(language);
    emit app().signalWebUserJoinChat(lina, "S-lina", "Lina Park", "10.0.0.7", "Harbour City");
    // Lina's messages come through the connection, so they are stored and her transcript shows them.
    QVERIFY(deliver({visitorMessage(lina.toStdString(), "S-lina", "Lina Park", "Hello, where is my parcel? [微笑]"),
                     visitorMessage(lina.toStdString(), "S-lina", "Lina Park",
                                    "&lt;script&gt;alert(1)&lt;/script&gt;&lt;img src=x onerror=alert(2)&gt;")}));
    emit app().signalMessageWithIdReceived(ben, "S-ben", "Ben", "Hi", velmora::MessageKind::Ordinary);
    const QStringList waiting{"cleo", "dan", "eve"};
    for (const QString& who : waiting) {
        const QString jid = QStringLiteral("%1-%2@xmpp.test/iphone").arg(who, language);
        emit app().signalMessageWithIdReceived(jid, "S-" + who, who.at(0).toUpper() + who.mid(1),
                                               "Is anybody there? I have a question about delivery.", velmora::MessageKind::Ordinary);
    }
    QCOMPARE(window.waitingQueue()->table()->rowCount(), 3);
    for (QPushButton* button : left->findChildren<QPushButton*>("waitingButton"))
        if (!button->property("countName").isValid()) // the queue's button, not the unevaluated one
            QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window.waitingQueue()->isVisible());

    // The agent opens Lina's chat and answers.
    ChatCurrentListView* view = left->currentList()->view();
    QModelIndex linaRow;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data(FullJidRole).toString() == lina)
            linaRow = view->model()->index(row, 0);
    QVERIFY(linaRow.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(linaRow).center());
    QCOMPARE(area->currentVisitor(), lina);
    QCOMPARE(area->records()->messageCount(), 2); // the visitor's two stored messages
    area->records()->appendOwnMessage("Let me check the tracking number for you.", "10:02:11");
    emit app().signalRemarkReceived(lina.left(lina.indexOf('/')), "prefers e-mail", "Lina (VIP)");
    emit app().signalStats(lina.left(lina.indexOf('/')), "Zoe", "4", "2026-12-01 10:00:00");
    emit app().signalMsgPreKnow(lina, "the order number is 4711");
    QTest::keyClicks(area->input(), "Your parcel left the warehouse today.");
    runPostedEvents();
    QCOMPARE(area->bottomBar()->sendButton()->text(), sendText);
    QCOMPARE(window.waitingQueue()->acceptButton(QStringLiteral("cleo-%1@xmpp.test/iphone").arg(language))->text(),
             acceptText);
    QVERIFY(save(window, "chat-area", language));
    QVERIFY(save(*window.waitingQueue(), "waiting-queue", language));

    // The close dialog and the block dialog.
    area->bottomBar()->closeButton()->click();
    ChatCloseChatDialog* close = area->closeDialog();
    QVERIFY(QTest::qWaitForWindowExposed(close));
    QCOMPARE(close->rateCheckBox()->text(), rateText);
    QVERIFY(save(*close, "close-dialog", language));
    close->cancelButton()->click();
    emit area->toolbar()->signalBlockUserClicked();
    ChatBlockDialog* block = area->blockDialog();
    QVERIFY(QTest::qWaitForWindowExposed(block));
    block->reasonEdit()->setPlainText(language == "zh" ? QStringLiteral("多次发送广告") : QStringLiteral("spam"));
    QCOMPARE(block->blockButton()->text(), blockText);
    QVERIFY(save(*block, "block-dialog", language));
    block->cancelButton()->click();

    // Lina's chat is closed: no row stays chosen and the chat area shows no chat.
    area->bottomBar()->closeButton()->click();
    close->rateCheckBox()->setChecked(false);
    close->closeButton()->click();
    QTRY_VERIFY(area->currentVisitor().isEmpty());
    QVERIFY(!view->selectionModel()->hasSelection());
    QCOMPARE(area->records()->messageCount(), 0);
    QVERIFY(save(window, "chat-area-closed", language));

    // Lina's chat opened again from the closed chats, for reading: the toolbar, the record-voice
    // button among it, is off.
    area->slotClosedChatTableViewRowClicked(lina, "Lina Park", "S-lina", false, std::numeric_limits<int>::max());
    QVERIFY(!area->toolbar()->findChild<QPushButton*>("switchChatButton")->isEnabled());
    QVERIFY(save(window, "chat-area-closed-chat", language));
    QVERIFY(save(*area->toolbar(), "toolbar-closed-chat", language));
}

void ChatAreaScreenshotTest::closedChatButtonsLookOff_data()
{
    QTest::addColumn<QString>("button"); // its object name; "close" and "send": the bottom bar's
    QTest::newRow("faces") << "emotionButton";
    QTest::newRow("picture") << "pictureButton";
    QTest::newRow("record voice") << "switchChatButton";
    QTest::newRow("capture") << "captureButton";
    QTest::newRow("block") << "blockButton";
    QTest::newRow("calculator") << "calcButton";
    QTest::newRow("message records") << "messageRecordsButton";
    QTest::newRow("close") << "close";
    QTest::newRow("send") << "send";
}

// Off is grey: no pixel of a toolbar or bottom-bar button of a closed chat has a colour of its own.
void ChatAreaScreenshotTest::closedChatButtonsLookOff()
{
    QFETCH(QString, button);
    QVERIFY(testsupport::useLanguage("en"));
    ChatMiddleWidget area;
    area.resize(900, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.slotClosedChatTableViewRowClicked("fred@xmpp.test/web", "Fred", "S-fred", false,
                                           std::numeric_limits<int>::max());
    QPushButton* shown = button == QLatin1String("close") ? area.bottomBar()->closeButton()
        : button == QLatin1String("send")                 ? area.bottomBar()->sendButton()
                                                          : area.toolbar()->findChild<QPushButton*>(button);
    QVERIFY(shown && shown->isVisible());
    QVERIFY(!shown->isEnabled());
    const QImage face = shown->grab().toImage();
    int saturation = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            saturation = qMax(saturation, QColor(face.pixel(x, y)).hsvSaturation());
    QVERIFY2(saturation < 60, qPrintable(QString::number(saturation)));
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatAreaScreenshotTest)
#include "ChatAreaScreenshotTest.moc"
