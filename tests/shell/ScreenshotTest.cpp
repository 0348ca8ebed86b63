// Screenshots of the login dialog and the main window, in English and with the
// Chinese translation loaded, saved under the test artifacts; and a check that
// the Chinese texts really reach the widgets.
#include "FakeShellHub.h"
#include "RecordingNotifier.h"
#include "basics/XmppLogger.h"
#include "shell/BalloonWindow.h"
#include "shell/LoginDialog.h"
#include "shell/MainWindow.h"
#include "shell/NotifDialog.h"
#include "shell/NotificationWindow.h"
#include "shell/SystemTray.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"
#include "storage/MemoryCredentialStore.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <gloox/gloox.h>

// Renders the shell's windows in English and in Chinese, saves pictures of them, and compares
// chosen texts, sizes and colours with expected ones. Qt Test calls initTestCase first, which sets
// the style sheet and the output folder that both tests use; the _data functions then give windows
// and notifications one row per language. A row's translators are installed before its widgets are
// built and removed after those widgets are gone. FakeShellHub takes the place of the program
// behind the windows: the test puts inputs into it and reads back the balloons raised.
class ScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windows_data();
    void windows();
    void notifications_data();
    void notifications();

private:
    // Set once in initTestCase and read by both tests; it has no trailing slash, so the file name
    // patterns supply their own.
    QString m_artifacts;
};

void ScreenshotTest::initTestCase()
{
    QFile sheet(":/qss/velmora");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Set on the application, so windows built later in either test take the look without further
    // calls.
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    m_artifacts = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
    // An unset variable reads as an empty string, so a run by hand writes below the system's
    // temporary folder instead.
    if (m_artifacts.isEmpty())
        m_artifacts = QDir::tempPath();
    m_artifacts += "/shell";
    // mkpath also succeeds when the folder exists already, so repeated runs overwrite the earlier
    // pictures.
    QVERIFY(QDir().mkpath(m_artifacts));
}

void ScreenshotTest::windows_data()
{
    // The language chooses the translators and ends the picture names; the other two columns are
    // button texts that must appear on screen.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("loginText");
    QTest::addColumn<QString>("pageText");
    // clang-format off
    QTest::newRow("en") << "en" << "login" << "knowledge base";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("登录") << QString::fromUtf8("知识库");
    // clang-format on
}

void ScreenshotTest::windows()
{
    QFETCH(QString, language);
    QFETCH(QString, loginText);
    QFETCH(QString, pageText);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The "./user.ini" paths below resolve against the current folder, so the settings land in the
    // temporary folder and not where the test was started. The previous folder is put back at the
    // end.
    QDir::setCurrent(dir.path());
    // Declared ahead of the window blocks so that they outlive the widgets using them. The English
    // row leaves both empty and shows the source texts.
    QTranslator application, toolkit;
    if (language == "zh") {
        QVERIFY(application.load(":/qm/velmora_zh"));
        QVERIFY(toolkit.load(":/qm/qt_zh_CN"));
        qApp->installTranslator(&application);
        qApp->installTranslator(&toolkit);
    }
    QVERIFY(writeConfigValue("./user.ini", "recentLoginAccount", "agent1"));
    QVERIFY(writeConfigValue("./user.ini", "adminpcbaseeurl", "https://office.velmora.test/admin/"));
    // Passwords stay in memory here, so the test needs no desktop keyring.
    auto credentials = std::make_shared<velmora::MemoryCredentialStore>();
    auto* accounts = new AccountsCache(credentials, dir.filePath("accounts.xml"));
    accounts->load();
    accounts->addAccount("agent1", "secret");
    accounts->addAccount("agent2", "secret2");

    FakeShellHub hub;
    {
        LoginDialog login(hub, accounts);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        // Credential operations finish through the event loop; a picture taken before the count
        // reaches zero could miss the password.
        QTRY_COMPARE(accounts->pendingOperations(), 0); // the remembered password is shown
        QCOMPARE(login.findChild<QPushButton*>("loginGreenButton")->text(), loginText);
        // The two-argument arg() fills both places in one pass, so a percent sign in the folder's
        // path is not taken for a placeholder.
        QVERIFY(login.grab().save(QString("%1/login-dialog-%2.png").arg(m_artifacts, language)));
        // Without a tray host, why the login fails shows on the status line.
        login.showNotice(QCoreApplication::translate("LoginDialog", "network lost, trying to login again"));
        QVERIFY(login.findChild<QLabel*>("loginNoticeLabel")->isVisible());
        QVERIFY(login.grab().save(QString("%1/login-dialog-notice-%2.png").arg(m_artifacts, language)));
        // The session's windows could not be loaded: the dialog says so and stays ready.
        login.reportSessionNotLoaded();
        QVERIFY(login.notice().startsWith(language == "zh" ? QString::fromUtf8("主窗口缺失")
                                                           : QString("main window missing")));
        QVERIFY(login.grab().save(QString("%1/login-dialog-no-session-%2.png").arg(m_artifacts, language)));
        // A stream error whose text the server filled with lines, an override and a megabyte: the
        // balloon shows one bounded line of it.
        hub.streamError = QStringLiteral("Your session was closed by the administrator.\nCall ") + QChar(0x202E) +
            QStringLiteral("5550100 now ") + QStringLiteral("or never ").repeated(1 << 17);
        login.slotDisconnected(gloox::ConnStreamError);
        QVERIFY(!hub.balloons.isEmpty());
        // The fake hub keeps a balloon as one string with its parts joined by '|'; the second part
        // is shown as title and the third as text. Exactly three parts also means that the
        // server's text brought no separator of its own.
        const QStringList balloonParts = hub.balloons.last().split(QLatin1Char('|'));
        QCOMPARE(balloonParts.size(), 3);
        BalloonWindow balloon;
        balloon.showBalloon(balloonParts.at(1), balloonParts.at(2));
        QVERIFY(QTest::qWaitForWindowExposed(&balloon));
        QVERIFY(balloon.grab().save(QString("%1/login-balloon-stream-error-%2.png").arg(m_artifacts, language)));
        // Emptied so that the next isEmpty() check can pass only through a balloon raised by the
        // second disconnection.
        hub.balloons.clear();
        // A stream error of the longest kind shown, without a space: it wraps inside the window,
        // every character of it within the label's width and height.
        hub.streamError = QStringLiteral("see-other-host:xmpp-node-07.eu-west.velmora.test:5222/")
                              .append(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").repeated(4))
                              .left(120);
        login.slotDisconnected(gloox::ConnStreamError);
        QVERIFY(!hub.balloons.isEmpty());
        const QStringList longParts = hub.balloons.last().split(QLatin1Char('|'));
        QCOMPARE(longParts.size(), 3);
        QCOMPARE(longParts.at(2), outsideText(hub.streamError)); // whole: 120 characters are shown
        BalloonWindow longBalloon;
        longBalloon.showBalloon(longParts.at(1), longParts.at(2));
        QVERIFY(QTest::qWaitForWindowExposed(&longBalloon));
        QCOMPARE(longBalloon.messageText(), longParts.at(1) + QLatin1Char('\n') + longParts.at(2));
        const auto* label = longBalloon.findChild<QLabel*>("messageLabel");
        const QRect inside = label->contentsRect();
        // Measures the text as the label would wrap it. The result can be larger than the given
        // rectangle: a piece that cannot be broken makes it wider, too many lines make it higher,
        // so both sides are compared.
        const QRect needed = label->fontMetrics().boundingRect(inside, Qt::TextWordWrap, label->text());
        QVERIFY2(needed.width() <= inside.width() && needed.height() <= inside.height(),
                 qPrintable(QString("%1x%2 needed in %3x%4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(inside.width())
                                .arg(inside.height())));
        QVERIFY(longBalloon.grab().save(
            QString("%1/login-balloon-long-stream-error-%2.png").arg(m_artifacts, language)));
        hub.balloons.clear();
    }
    {
        RecordingNotifier notifier;
        MainWindow window(hub, notifier);
        window.resize(1000, 756);
        window.slotRoleType("0");
        window.slotConnected();
        window.showAndRestoreStatus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // findChildren searches nested widgets too, so the page button is found by its text
        // wherever the layout puts it.
        bool found = false;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            found = found || button->text() == pageText;
        QVERIFY(found);
        const QImage shot = window.grab().toImage();
        QVERIFY(shot.save(QString("%1/main-window-%2.png").arg(m_artifacts, language)));
        // The feedback link on the blue title band is drawn in light text, never dark.
        QPushButton* feedback = nullptr;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->objectName() == QLatin1String("titleLinkButton") && button->isVisible())
                feedback = button;
        QVERIFY(feedback);
        // The button's position is relative to its parent; mapTo turns it into window coordinates,
        // which the picture of the whole window uses.
        const QRect area(feedback->mapTo(&window, QPoint(0, 0)), feedback->size());
        int darkest = 255, lightest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                // On a scaled display the picture has more pixels than the window has units: with
                // a window 1000 wide and a picture 2000 wide, x = 10 reads pixel 10 * 2000 / 1000
                // = 20. Multiplying before dividing keeps the integer division from losing the
                // position.
                const int gray =
                    qGray(shot.pixel(x * shot.width() / window.width(), y * shot.height() / window.height()));
                darkest = qMin(darkest, gray);
                lightest = qMax(lightest, gray);
            }
        // Black text would bring the darkest value close to 0 and fail here. The second check
        // needs some pixel above 200, so a band on which no text was drawn fails as well.
        QVERIFY2(darkest > 80, qPrintable(QString::number(darkest)));
        QVERIFY(lightest > 200);
    }
    // Removing a translator that was never installed, as in the English row, does nothing.
    qApp->removeTranslator(&application);
    qApp->removeTranslator(&toolkit);
    QDir::setCurrent(previous);
}

void ScreenshotTest::notifications_data()
{
    QTest::addColumn<QString>("language");
    // exitText is expected on the tray menu's last entry and acceptText on the transfer pop-up's
    // button; nickname and message are what the visitor appears to send.
    QTest::addColumn<QString>("exitText");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("acceptText");
    // clang-format off
    QTest::newRow("en") << "en" << "exit" << "Ann" << "Hello, is anybody there? I have a question about my order." << "accept";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("退出") << QString::fromUtf8("小明") << QString::fromUtf8("你好，请问我的订单什么时候发货？") << QString::fromUtf8("接入");
    // clang-format on
}

// The tray menu, the new-message pop-up, the transfer invitation and the log window.
void ScreenshotTest::notifications()
{
    QFETCH(QString, language);
    QFETCH(QString, exitText);
    QFETCH(QString, nickname);
    QFETCH(QString, message);
    QFETCH(QString, acceptText);
    QTranslator application;
    if (language == "zh") {
        QVERIFY(application.load(":/qm/velmora_zh"));
        qApp->installTranslator(&application);
    }
    // QVERIFY returns from the lambda alone, so a picture that cannot be saved marks the test as
    // failed while the later windows are still drawn.
    auto save = [&](QWidget* widget, const char* name) {
        QVERIFY(widget->grab().save(QString("%1/%2-%3.png").arg(m_artifacts, QLatin1String(name), language)));
    };
    FakeShellHub hub;
    {
        SystemTray tray(hub);
        QMenu* menu = tray.menu();
        // popup() returns at once, whereas exec() would hold the test in the menu's own event loop
        // until the menu closed.
        menu->popup(QPoint(100, 100));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(menu->actions().last()->text(), exitText);
        save(menu, "tray-menu");
        menu->hide();
    }
    {
        NotifDialog popUp(hub);
        popUp.setMessage("v1@velmora.test/web", nickname, message);
        popUp.showAndShake();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        save(&popUp, "pop-up-message");
    }
    {
        // The roster names agent2: the pop-up names the colleague so, the comment under the nickname.
        hub.colleagueNicknames.insert("agent2@velmora.test", language == "zh" ? QString::fromUtf8("李莉") : "Lily");
        NotificationWindow popUp(hub);
        popUp.showInvitationButtons();
        popUp.setTransferInvitation("v1@velmora.test/web", nickname, "agent2@velmora.test/pc", message, "S1", "wg1");
        popUp.showAndShake();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        QCOMPARE(popUp.findChild<QPushButton*>("acceptButton")->text(), acceptText);
        save(&popUp, "pop-up-transfer");
    }
    {
        BalloonWindow balloon;
        balloon.showBalloon(QCoreApplication::translate("LoginDialog", "promotion"),
                            QCoreApplication::translate("LoginDialog", "network lost, trying to login again"));
        QVERIFY(QTest::qWaitForWindowExposed(&balloon));
        save(&balloon, "pop-up-balloon");
    }
    {
        XmppLogger logger;
        logger.resize(760, 520);
        // The last of these lines carries a token attribute, whose value must not turn up in what
        // the logger keeps.
        for (const char* line :
             {"<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGFnZW50MQBzZWNyZXQ=</auth>",
              "<success xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>",
              "<iq type='result' id='q1' from='workgroup.velmora.test'><query-workgroup "
              "xmlns='http://jabber.org/protocol/workgroup' jid='wg1@workgroup.velmora.test' max_chats='5' "
              "token='T0K3N' type='0'/></iq>"})
            logger.log(QString::fromLatin1(line));
        // Built from QString parts, not through fromLatin1 like the lines above, because the
        // Chinese row's nickname and message lie outside Latin-1.
        logger.log("<message from='v1@velmora.test/web' type='chat' id='S1'><subject>" + nickname + "</subject><body>" +
                   message + "</body></message>");
        logger.show();
        QVERIFY(QTest::qWaitForWindowExposed(&logger));
        // Joining the lines lets one search cover the whole log.
        QVERIFY(!logger.lines().join('\n').contains("T0K3N"));
        save(&logger, "log-window");
    }
    qApp->removeTranslator(&application);
}

// Widgets need the full QApplication that this macro creates; the guiless variant would not do.
QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
