// The bar under a chat's input box and the close and block dialogs: the send-key mode from
// "enterToSend" and its menu, the rating choice kept as "sendRate", and the block request on
// the wire with the reason the agent typed for that visitor.
#include "support/ChatFakeHub.h"

#include "chat/ChatBlockDialog.h"
#include "chat/ChatBottomWidget.h"
#include "chat/ChatCloseChatDialog.h"
#include "storage/ConfigFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

using namespace chattest;

namespace {

// The marker stays in place when the key is missing, which tells an absent key from one stored
// with an empty value.
QString setting(const char* key)
{
    QString value = QStringLiteral("<absent>");
    readConfigValue(userIniPath(), QLatin1String(key), value);
    return value;
}

} // namespace

// The bar and the close dialog take their settings from the user's file when they are built, so
// the tests prepare the file first and construct the widget afterwards. Signals are counted with
// spies, and requests are read from what the fake server received.
class ChatBottomAndDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The block tests need a logged-in connection, since they read the request, or its absence, at
    // the server.
    void initTestCase() { QVERIFY(logInAllowing(2)); }
    void sendKeyModeFromTheSetting_data();
    void sendKeyModeFromTheSetting();
    void menuChoosesAndStoresTheSendKey();
    void hiddenCloseButton();
    void closeDialogRemembersTheRatingChoice();
    void cancelSendsAndWritesNothing();
    void blockButtonNeedsAReason();
    void blankReasonIsRefused();
    void blockRequestOnTheWire();
};

// Only "0" selects Ctrl+Enter; an absent key and every other value in the table mean Enter.
void ChatBottomAndDialogsTest::sendKeyModeFromTheSetting_data()
{
    QTest::addColumn<QString>("value"); // "<absent>": no key in the file
    QTest::addColumn<bool>("enterToSend");
    QTest::addColumn<QString>("toolTip");
    // clang-format off
    QTest::newRow("absent") << "<absent>" << true << "按Enter键发送消息";
    QTest::newRow("1") << "1" << true << "按Enter键发送消息";
    QTest::newRow("0") << "0" << false << "按Ctrl+Enter键发送消息";
    QTest::newRow("anything else") << "yes" << true << "按Enter键发送消息";
    // clang-format on
}

// Checks that one setting shows the same way in all its places: the mode, the two menu actions,
// which are never both checked, and the tooltip.
void ChatBottomAndDialogsTest::sendKeyModeFromTheSetting()
{
    QFETCH(QString, value);
    QFETCH(bool, enterToSend);
    QFETCH(QString, toolTip);
    // Writing an empty value would leave the key in the file, so the absent case removes it.
    if (value == QLatin1String("<absent>"))
        removeSetting("enterToSend");
    else
        QVERIFY(writeConfigValue(userIniPath(), "enterToSend", value));
    ChatBottomWidget bar;
    QCOMPARE(bar.enterToSend(), enterToSend);
    QCOMPARE(bar.enterAction()->isChecked(), enterToSend);
    QCOMPARE(bar.ctrlEnterAction()->isChecked(), !enterToSend);
    QCOMPARE(bar.sendButton()->toolTip(), toolTip);
    QCOMPARE(bar.height(), 30);
    QCOMPARE(setting("enterToSend"), value); // reading writes nothing
}

void ChatBottomAndDialogsTest::menuChoosesAndStoresTheSendKey()
{
    // Starts from the default, Enter, so that the first trigger below is a real change.
    removeSetting("enterToSend");
    ChatBottomWidget bar;
    QSignalSpy send(&bar, &ChatBottomWidget::signalSendMessageButtonClicked);
    QSignalSpy close(&bar, &ChatBottomWidget::signalCloseSessionButtonClicked);
    bar.ctrlEnterAction()->trigger();
    QCOMPARE(setting("enterToSend"), QString("0"));
    QVERIFY(!bar.enterToSend());
    QVERIFY(!bar.enterAction()->isChecked());
    QCOMPARE(bar.sendButton()->toolTip(), QString("按Ctrl+Enter键发送消息"));
    // Choosing the mode already chosen keeps it.
    bar.ctrlEnterAction()->trigger();
    // A checkable action on its own would uncheck itself when triggered a second time, leaving the
    // menu with no mode chosen.
    QVERIFY(bar.ctrlEnterAction()->isChecked());
    QCOMPARE(setting("enterToSend"), QString("0"));
    bar.enterAction()->trigger();
    QCOMPARE(setting("enterToSend"), QString("1"));
    QVERIFY(bar.enterToSend());
    QVERIFY(!bar.ctrlEnterAction()->isChecked());
    QCOMPARE(bar.sendButton()->toolTip(), QString("按Enter键发送消息"));

    // The spies have listened since before the menu was used, so counts of one also show that
    // choosing a mode neither sends a message nor closes the session.
    bar.sendButton()->click();
    bar.closeButton()->click();
    QCOMPARE(send.count(), 1);
    QCOMPARE(close.count(), 1);
}

// The bar is shown first because a child of a window never shown reports itself as not visible,
// and the checks on the two remaining buttons would fail.
void ChatBottomAndDialogsTest::hiddenCloseButton()
{
    ChatBottomWidget bar;
    bar.show();
    bar.hideCloseButton();
    QVERIFY(!bar.closeButton()->isVisible());
    QVERIFY(bar.sendButton()->isVisible());
    QVERIFY(bar.menuButton()->isVisible());
}

// The first dialog lives in a block of its own and is destroyed before the next is built, so the
// second can know the choice only from the stored setting.
void ChatBottomAndDialogsTest::closeDialogRemembersTheRatingChoice()
{
    removeSetting("sendRate");
    {
        ChatCloseChatDialog dialog;
        QVERIFY(dialog.rateCheckBox()->isChecked()); // absent reads as "1"
        QSignalSpy withRate(&dialog, &ChatCloseChatDialog::signalCloseChatSessionWithRate);
        QSignalSpy withoutRate(&dialog, &ChatCloseChatDialog::signalCloseChatSessionWithOutRate);
        dialog.showForChat("v1@xmpp.test/web", "Anna", "S1");
        QCOMPARE(dialog.fulljid(), QString("v1@xmpp.test/web"));
        QCOMPARE(dialog.chatsessionid(), QString("S1"));
        dialog.rateCheckBox()->setChecked(false);
        // The close button stores the choice and sends one of two signals, depending on the box.
        // Here the box is cleared, so the signal without a rating goes out and "0" is stored.
        dialog.closeButton()->click();
        QCOMPARE(withRate.count(), 0);
        QCOMPARE(withoutRate.count(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(setting("sendRate"), QString("0"));
    }
    ChatCloseChatDialog next;
    QVERIFY(!next.rateCheckBox()->isChecked());
    QSignalSpy withRate(&next, &ChatCloseChatDialog::signalCloseChatSessionWithRate);
    next.showForChat("v2@xmpp.test/web", "Bob", "S2");
    // The opposite choice replaces the stored "0", so the setting follows the latest close and not
    // the first.
    next.rateCheckBox()->setChecked(true);
    next.closeButton()->click();
    QCOMPARE(withRate.count(), 1);
    QCOMPARE(setting("sendRate"), QString("1"));
}

// Both dialogs are filled in before they are cancelled, so there is something that could wrongly
// be stored or sent.
void ChatBottomAndDialogsTest::cancelSendsAndWritesNothing()
{
    QVERIFY(writeConfigValue(userIniPath(), "sendRate", "1"));
    ChatCloseChatDialog close;
    QSignalSpy withRate(&close, &ChatCloseChatDialog::signalCloseChatSessionWithRate);
    QSignalSpy withoutRate(&close, &ChatCloseChatDialog::signalCloseChatSessionWithOutRate);
    close.showForChat("v1@xmpp.test/web", "Anna", "S1");
    close.rateCheckBox()->setChecked(false);
    close.cancelButton()->click();
    QVERIFY(!close.isVisible());
    // Counts cannot be negative, so a sum of zero means that neither signal went out.
    QCOMPARE(withRate.count() + withoutRate.count(), 0);
    QCOMPARE(setting("sendRate"), QString("1"));

    const std::size_t before = server().sentCount();
    ChatBlockDialog block;
    QSignalSpy blocked(&block, &ChatBlockDialog::signalUserBlocked);
    block.showForUser("v1@xmpp.test/web", "Anna");
    block.reasonEdit()->setPlainText("spam");
    block.cancelButton()->click();
    QVERIFY(!block.isVisible());
    // Lets a request that might be under way arrive, so that finding none means something.
    QVERIFY(settle());
    QVERIFY(sentSince(before, "<block").empty());
    QCOMPARE(blocked.count(), 0);
}

// The button follows the text of the reason as it is typed and cleared, and opening the dialog for
// another visitor empties the text and disables the button again.
void ChatBottomAndDialogsTest::blockButtonNeedsAReason()
{
    ChatBlockDialog dialog;
    QVERIFY(!dialog.blockButton()->isEnabled());
    dialog.showForUser("v1@xmpp.test/web", "Anna");
    QVERIFY(dialog.reasonEdit()->toPlainText().isEmpty()); // the hint is no reason
    QVERIFY(!dialog.blockButton()->isEnabled());
    QTest::keyClicks(dialog.reasonEdit(), "x");
    QVERIFY(dialog.blockButton()->isEnabled());
    dialog.reasonEdit()->clear();
    QVERIFY(!dialog.blockButton()->isEnabled());
    QTest::keyClicks(dialog.reasonEdit(), "rude words");
    // The next visitor starts without the previous visitor's reason.
    dialog.showForUser("v2@xmpp.test/web", "Bob");
    QVERIFY(dialog.reasonEdit()->toPlainText().isEmpty());
    QVERIFY(!dialog.blockButton()->isEnabled());
    QCOMPARE(dialog.fulljid(), QString("v2@xmpp.test/web"));
    QCOMPARE(dialog.nickname(), QString("Bob"));
    dialog.close();
}

// The check for a blank reason comes at the click and not at the button: three blanks enable the
// button, but the click then sends nothing.
void ChatBottomAndDialogsTest::blankReasonIsRefused()
{
    const std::size_t before = server().sentCount();
    ChatBlockDialog dialog;
    QSignalSpy blocked(&dialog, &ChatBlockDialog::signalUserBlocked);
    dialog.showForUser("v1@xmpp.test/web", "Anna");
    QTest::keyClicks(dialog.reasonEdit(), "   ");
    QVERIFY(dialog.blockButton()->isEnabled()); // blanks count for the button
    dialog.blockButton()->click();
    // The click has returned while the box is still open, so the test can look at it and at the
    // dialog behind it.
    QMessageBox* box = openInformationBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QString("拉黑理由不能为空"));
    // The dialog stays open, so the agent can still type a reason.
    QVERIFY(dialog.isVisible());
    QVERIFY(settle());
    QVERIFY(sentSince(before, "<block").empty());
    QCOMPARE(blocked.count(), 0);
    closeInformationBoxes();
    dialog.close();
}

// The reason loses its outer blanks but keeps the inner one, and quotes and markup characters are
// escaped in the attributes. The JID goes out with its resource and its capital V unchanged.
void ChatBottomAndDialogsTest::blockRequestOnTheWire()
{
    const std::size_t before = server().sentCount();
    ChatBlockDialog dialog;
    QSignalSpy blocked(&dialog, &ChatBlockDialog::signalUserBlocked);
    dialog.showForUser("V1@xmpp.test/web", "Anna <&>");
    QTest::keyClicks(dialog.reasonEdit(), "  spam 'again'  ");
    dialog.blockButton()->click();
    QCOMPARE(blocked.count(), 1);
    QVERIFY(!dialog.isVisible());
    // The blank after the name keeps out elements whose names merely begin with block.
    const std::string sent = server().waitForSent("<block ");
    QCOMPARE(
        QString::fromStdString(hubtesting::FakeServer::withoutId(sent)),
        QString(
            "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
            "xmlns='jabber:client'><block xmlns='http://jabber.org/protocol/workgroup' "
            "userjid='V1@xmpp.test/web' nickname='Anna &lt;&amp;&gt;' blockreason='spam &apos;again&apos;'/></iq>"));
    // One click makes one request; a second one would not be noticed by the wait above.
    QCOMPARE(sentSince(before, "<block ").size(), std::size_t(1));
}

// The .moc file is included after this because the class with Q_OBJECT is defined in this source
// file and not in a header.
VELMORA_FAKE_HUB_TEST_MAIN(ChatBottomAndDialogsTest)
#include "ChatBottomAndDialogsTest.moc"
