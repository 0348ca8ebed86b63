// The workstation of the demo's scripted run (demo-run-test.sh): started by velmora-demo in the
// demo's folder as the program would be, it plays the new agent. It logs in through the login
// dialog the demo filled in, then checks what the shift shows: the first visitor joined after
// the login, so her first line is stored; every visitor in the current chats has its own card
// (note, user information and device tabs and the profile) as the demo's platform knows it,
// the WeChat visitor's too; the back office serves the face pictures the face list names; a
// visitor nobody wrote to (the welcome is no answer) is still there three minutes of the demo's
// time after the welcome. Then the agent stops as the README says: the status "no new income",
// the waiting visitors ignored, the unevaluated chats ignored, and the account changed from the
// tray icon's menu to the supervisor `lead` (its password as the demo printed it), whose
// monitoring tab is filled at its first showing: the shift's chats, each once, and the agents
// online without the demo agent, whom the roster shows offline. It quits from the tray icon's
// menu; the program's own event loop ends. The language is English when VELMORA_DEMO_LANGUAGE
// is "en", else Chinese; pictures under test-artifacts/demo/.
#include "DemoPersonas.h"
#include "Screenshots.h"
#include "ShellFlow.h"

#include "chat/ChatCurrentListView.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "collab/ChatInternalMonitorLeftWidget.h"
#include "collab/ChatInternalMonitorMRWidget.h"
#include "collab/ChatInternalMonitorWidget.h"
#include "collab/ChatInternalRosterItem.h"
#include "collab/ChatInternalTabWidget.h"
#include "collab/ChatInternalWidget.h"
#include "composer/ChatVCardWidget.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/StatusMenu.h"
#include "shell/SystemTray.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "storage/StoreSeeds.h"
#include "visitor/ChatRightUtilDeviceInfoPage.h"
#include "visitor/ChatRightUtilDeviceInfoWidget.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"
#include "storage/OutsideText.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {
constexpr int kWait = 30000;

// The texts shown in a widget's line edits and text edits.
QStringList shownTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLineEdit* line : widget->findChildren<QLineEdit*>())
        texts << withoutIsolates(line->text());
    for (const QTextEdit* edit : widget->findChildren<QTextEdit*>())
        texts << edit->toPlainText();
    return texts;
}
} // namespace

class DemoRunWorkstation : public QObject {
    Q_OBJECT

public:
    bool prepare() { return true; } // velmora-demo made the folder, its user.ini and the servers
    void attach(testsupport::BalloonRecordingParts* parts) { m_parts = parts; }

private slots:
    void initTestCase();
    void theFirstVisitorsFirstLineIsStored();
    void everyVisitorHasItsCard();
    void facesAreServed();
    void aVisitorWaitsForTheAgentsOwnWords();
    void changeToTheSupervisor();
    void theSupervisorMonitorsTheShift();
    void quitFromTheTray();

private:
    MainWindow* window() { return m_parts->mainWindow(); }
    ChatWinWidget* chatWindow() { return window()->chatWinWidget(); }
    ChatCurrentListView* currentList() { return chatWindow()->leftPane()->currentList()->view(); }
    // The full JID of the current chat of this persona, or empty.
    QString chatOf(const standin::DemoPersona& persona);
    void save(QWidget* widget, const QString& name)
    {
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(testsupport::artifactFolder("demo") + "/demo-run-" + name + "-" + m_language +
                                    ".png"));
    }
    void checkCard(const standin::DemoPersona& persona);
    // Serves the waiting visitors (ignored) and the unevaluated chats (all ignored).
    void serveQueueAndEvaluations();

    testsupport::BalloonRecordingParts* m_parts = nullptr;
    QString m_language;
    int m_pace = 1; // how many times faster than the demo's own the shift goes
    QElapsedTimer m_firstWelcomed; // since the first visitor was listed (and welcomed)
    QSignalSpy* m_roster = nullptr; // the roster the supervisor's login receives
};

void DemoRunWorkstation::initTestCase()
{
    m_language = qgetenv("VELMORA_DEMO_LANGUAGE") == "en" ? QStringLiteral("en") : QStringLiteral("zh");
    m_pace = qMax(1, qEnvironmentVariableIntValue("VELMORA_DEMO_PACE"));
    QVERIFY(testsupport::useLanguage(m_language));
    // Every visitor accepted is welcomed at once.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("welcomeMessage"),
                             QStringLiteral("Welcome to the Velmora shop, how can I help?")));
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("autoAnswer"), QStringLiteral("5")));
    QVERIFY(testsupport::useApplicationStyleSheet());
    // The demo filled the login dialog in: the agent presses the login button.
    LoginDialog* dialog = m_parts->loginDialog();
    appInstance()->showLoginDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->findChild<QComboBox*>("accountBox")->currentText(), QStringLiteral("agent1"));
    QVERIFY(!dialog->findChild<QLineEdit*>("passwordEdit")->text().isEmpty());
    dialog->findChild<QCheckBox*>("rememberBox")->setChecked(false);
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!appInstance()->workgroupJid().isEmpty(), kWait);
    window()->resize(1280, 800);
}

QString DemoRunWorkstation::chatOf(const standin::DemoPersona& persona)
{
    QAbstractItemModel* model = currentList()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString jid = model->index(row, 0).data(FullJidRole).toString();
        if (jidUserPart(jid) == QString::fromStdString(persona.user))
            return jid;
    }
    return {};
}

// The visitors start after the agent's first login: the first one's join and first line reach
// the workstation, which stores the line.
void DemoRunWorkstation::theFirstVisitorsFirstLineIsStored()
{
    const standin::DemoPersona& first = standin::demoVisitorPersonas().front();
    const QString user = QString::fromStdString(first.user);
    const QString line = QString::fromStdString(first.lines.front());
    const auto stored = [&] {
        QStringList received;
        for (const MessageTableRow& row : appInstance()->databaseManager()->chatHistory(user))
            if (row.issend == QLatin1String("0"))
                received << row.content;
        return received;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!chatOf(first).isEmpty(), kWait);
    m_firstWelcomed.start();
    QTRY_VERIFY2_WITH_TIMEOUT(stored().contains(line), qPrintable(stored().join('|')), kWait);
}

// The visitor's chat, opened: the note, user information and device tabs and the profile show
// what the platform knows of the visitor.
void DemoRunWorkstation::checkCard(const standin::DemoPersona& persona)
{
    QMetaObject::invokeMethod(window(), "slotSwitchChatWindowButtonClicked");
    QTRY_VERIFY_WITH_TIMEOUT(!chatOf(persona).isEmpty(), kWait);
    const QString jid = chatOf(persona);
    QAbstractItemModel* model = currentList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(FullJidRole).toString() == jid)
            QTest::mouseClick(currentList()->viewport(), Qt::LeftButton, {},
                              currentList()->visualRect(model->index(row, 0)).center());
    QTRY_COMPARE_WITH_TIMEOUT(chatWindow()->chatArea()->currentVisitor(), jid, kWait);
    const auto field = [](const standin::DemoFields& fields, const char* name) {
        return QString::fromStdString(standin::demoField(fields, name));
    };
    const QString name = QString::fromStdString(persona.user) + "-";
    ChatRightUtilTabWidget* tabs = chatWindow()->visitorPane()->tabs();

    // The note: the card agents keep and the remark.
    tabs->setCurrentWidget(tabs->noteTab());
    for (const QString& value : {field(persona.card, "nickname"), field(persona.card, "mobile"),
                                 field(persona.card, "address"), QString::fromStdString(persona.remark)})
        QTRY_VERIFY2_WITH_TIMEOUT(shownTexts(tabs->noteTab()).contains(value),
                                  qPrintable(value + " | " + shownTexts(tabs->noteTab()).join('|')), kWait);
    save(window(), name + "note");

    // The user information: for WeChat the WeChat service's profile, else the account and the
    // tag service's; the remark beside them.
    tabs->setCurrentWidget(tabs->infoTab());
    ChatRightUtilInfoWidget* info = tabs->infoTab();
    QString account = QString::fromStdString(persona.user), nickname = QString::fromStdString(persona.nickname);
    QString city = field(persona.tags, "city");
    if (persona.wechat) {
        const QStringList profile = QString::fromStdString(persona.weixinInfo).split("__");
        account = profile.value(0);
        nickname = profile.value(2);
        city = profile.value(5);
    }
    QTRY_COMPARE_WITH_TIMEOUT(withoutIsolates(info->values().value(0)), account, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(withoutIsolates(info->values().value(1)), nickname, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(withoutIsolates(info->values().value(5)), city, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(withoutIsolates(info->values().value(9)), QString::fromStdString(persona.remark), kWait);
    save(window(), name + "userinfo");

    // The device: the app's, or the browser of a web or WeChat visitor.
    tabs->setCurrentWidget(tabs->deviceTab());
    auto* page = qobject_cast<ChatRightUtilDeviceInfoPage*>(
        tabs->deviceTab()->findChild<QStackedWidget*>()->currentWidget());
    QVERIFY(page);
    QVERIFY(!persona.device.empty());
    QTRY_COMPARE_WITH_TIMEOUT(page->value(0), QString::fromStdString(persona.device.front().second), kWait);
    save(window(), name + "device");

    // The profile: the tag service's tags and the visitor's statistics.
    QToolButton* avatar = chatWindow()->chatArea()->vcard()->findChild<QToolButton*>();
    QVERIFY(avatar);
    avatar->click();
    QDialog* profile = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((profile = chatWindow()->chatArea()->vcard()->findChild<QDialog*>()) &&
                                 profile->isVisible(),
                             kWait);
    for (const char* tag : {"sex", "language", "city", "province", "country", "other"})
        QTRY_VERIFY2_WITH_TIMEOUT(shownTexts(profile).contains(field(persona.tags, tag)),
                                  qPrintable(QString(tag) + ": " + shownTexts(profile).join('|')), kWait);
    // Its chats so far (this one at least) and the agent who served the last.
    QTRY_VERIFY2_WITH_TIMEOUT(shownTexts(profile).contains(QStringLiteral("agent1")),
                              qPrintable(shownTexts(profile).join('|')), kWait);
    save(profile, name + "profile");
    profile->close();
}

void DemoRunWorkstation::everyVisitorHasItsCard()
{
    // The first two visitors share the current chats (the workgroup's limit); the WeChat visitor
    // is one of them.
    const auto& personas = standin::demoVisitorPersonas();
    QVERIFY(personas.at(1).wechat);
    for (int i : {0, 1}) {
        checkCard(personas.at(i));
        if (QTest::currentTestFailed())
            return;
    }
}

// The back office serves the face pictures that the face list names, as pictures.
void DemoRunWorkstation::facesAreServed()
{
    QNetworkAccessManager network;
    for (int face : {1, 40, 105}) {
        const QUrl address(emotionFaceImageUrl() + velmora::seedFacePictureName(face));
        QNetworkReply* reply = network.get(QNetworkRequest(address));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kWait);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY2(!QImage::fromData(reply->readAll(), "PNG").isNull(), qPrintable(address.toString()));
        reply->deleteLater();
    }
}

// Nobody wrote to the first visitor (the welcome is the workstation's, no answer): three minutes
// of the demo's time after the welcome it is still there, waiting.
void DemoRunWorkstation::aVisitorWaitsForTheAgentsOwnWords()
{
    const standin::DemoPersona& first = standin::demoVisitorPersonas().front();
    const qint64 threeMinutes = 180000 / m_pace;
    QTRY_VERIFY_WITH_TIMEOUT(m_firstWelcomed.elapsed() >= threeMinutes, int(threeMinutes) + kWait);
    QVERIFY(!chatOf(first).isEmpty());
    QStringList received, sent;
    for (const MessageTableRow& row : appInstance()->databaseManager()->chatHistory(QString::fromStdString(first.user)))
        (row.issend == QLatin1String("1") ? sent : received) << row.content;
    QVERIFY2(sent.contains(QStringLiteral("Welcome to the Velmora shop, how can I help?")), qPrintable(sent.join('|')));
    for (const QString& line : received)
        QVERIFY2(!line.endsWith(QLatin1String("visitor leave")) && !line.endsWith(QString::fromUtf8("访客离开")),
                 qPrintable(received.join('|')));
    QVERIFY(!received.contains(QString::fromStdString(first.thanks)));
}

void DemoRunWorkstation::serveQueueAndEvaluations()
{
    ChatWaitingQueueWidget* queue = chatWindow()->waitingQueue();
    ChatUnEvaluatedDialog* unevaluated = m_parts->unEvaluatedDialog();
    QVERIFY(unevaluated);
    // Serve the queue: each waiting visitor ignored.
    while (!queue->arrivalOrder().isEmpty())
        queue->ignoreButton(queue->arrivalOrder().front())->click();
    QCOMPARE(appInstance()->waitingCount(), 0);
    // The chats not evaluated: all ignored, as the agent confirms.
    if (unevaluated->rowCount() > 0) {
        save(unevaluated, "unevaluated");
        QPushButton* ignoreAll = nullptr;
        for (QPushButton* button : unevaluated->findChildren<QPushButton*>())
            if (button->text() == QCoreApplication::translate("ChatUnEvaluatedDialog", "ignore all"))
                ignoreAll = button;
        QVERIFY(ignoreAll);
        ignoreAll->click();
        const auto openPrompt = [unevaluated]() -> QMessageBox* {
            for (QMessageBox* box : unevaluated->findChildren<QMessageBox*>("promptBox"))
                if (box->isVisible())
                    return box;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), kWait);
        openPrompt()->button(QMessageBox::Ok)->click();
        QTRY_COMPARE_WITH_TIMEOUT(unevaluated->rowCount(), 0, kWait);
    }
}

// The agent stops taking visitors, serves those waiting and changes the account to the
// supervisor's from the tray.
void DemoRunWorkstation::changeToTheSupervisor()
{
    ChatWaitingQueueWidget* queue = chatWindow()->waitingQueue();
    // The third visitor waits: the current chats are full.
    QTRY_VERIFY_WITH_TIMEOUT(!queue->arrivalOrder().isEmpty(), kWait);
    save(window(), "queue");
    // "no new income" is taken while chats are open; the platform routes nobody new.
    window()->statusMenu()->noNewIncomeAction()->trigger();
    // The agent closes the first visitor's chat: the closed chats list it with its name and last line.
    const standin::DemoPersona& first = standin::demoVisitorPersonas().front();
    const QString firstJid = chatOf(first);
    QVERIFY(!firstJid.isEmpty());
    QAbstractItemModel* model = currentList()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(FullJidRole).toString() == firstJid)
            currentList()->setCurrentIndex(model->index(row, 0));
    QMetaObject::invokeMethod(chatWindow()->leftPane()->currentList(), "slotCloseChatSession");
    QTRY_VERIFY_WITH_TIMEOUT(chatOf(first).isEmpty(), kWait);
    QMetaObject::invokeMethod(chatWindow()->leftPane(), "slotHistoryChatsButtonClicked");
    QStandardItemModel* closed = chatWindow()->leftPane()->historyList()->model();
    QVERIFY(closed->rowCount() > 0);
    QCOMPARE(closed->index(0, 0).data(FullJidRole).toString(), firstJid);
    QVERIFY(!closed->index(0, 0).data(NicknameRole).toString().isEmpty());
    QVERIFY(!closed->index(0, 0).data(LastMessageRole).toString().isEmpty());
    save(window(), "closed-chats");
    QMetaObject::invokeMethod(chatWindow()->leftPane(), "slotCurrentChatsButtonClicked");

    SystemTray* tray = m_parts->systemTray();
    QVERIFY(tray && tray->isVisible());
    QAction* change = tray->menu()->actions().at(tray->menu()->actions().size() - 2);
    QStringList refusals;
    LoginDialog* dialog = m_parts->loginDialog();
    for (int attempt = 0; attempt < 30 && !dialog->isVisible(); ++attempt) {
        serveQueueAndEvaluations();
        if (QTest::currentTestFailed())
            return;
        const int balloons = m_parts->balloons.size();
        change->trigger();
        if (m_parts->balloons.size() > balloons) {
            refusals << m_parts->balloons.mid(balloons);
            QTRY_VERIFY_WITH_TIMEOUT(appInstance()->waitingCount() > 0 || m_parts->unEvaluatedDialog()->rowCount() > 0,
                                     kWait);
        }
    }
    QVERIFY2(dialog->isVisible(), qPrintable(change->text() + ": " + refusals.join(" / ")));

    // The supervisor's password as the demo printed it.
    QFile log(qEnvironmentVariable("VELMORA_DEMO_LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString password = QRegularExpression(QStringLiteral("supervisor \"lead\", password (\\S+)"))
                                 .match(QString::fromUtf8(log.readAll()))
                                 .captured(1);
    QVERIFY(!password.isEmpty());
    // The monitor's statistics show in debug mode.
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("isdebug"), QStringLiteral("true")));
    m_roster = new QSignalSpy(appInstance(), &SingleApplication::signalWorkgroupRoster);
    dialog->findChild<QComboBox*>("accountBox")->setEditText(QStringLiteral("lead"));
    dialog->findChild<QLineEdit*>("passwordEdit")->setText(password);
    dialog->findChild<QCheckBox*>("rememberBox")->setChecked(false);
    QTest::mouseClick(dialog->findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible() && !appInstance()->workgroupJid().isEmpty(), kWait);
}

// The supervisor's monitoring tab, filled at its first showing: the shift's chats (the colleague's
// that nobody took over at least), each once, and the agents online: the colleagues and the
// supervisor, not the demo agent who left, whom the roster shows offline.
void DemoRunWorkstation::theSupervisorMonitorsTheShift()
{
    QVERIFY(m_roster);
    QMetaObject::invokeMethod(window(), "slotSwitchInternalChatButtonClicked");
    ChatInternalTabWidget* tabs = window()->chatInternalWidget()->tabWidget();
    QTRY_COMPARE_WITH_TIMEOUT(tabs->count(), 3, kWait);
    tabs->setCurrentIndex(ChatInternalTabWidget::monitorTabIndex);
    ChatInternalMonitorWidget* monitor = tabs->monitorWidget();
    QStandardItemModel* chats = monitor->monitorWidget()->model();
    const auto listed = [chats] {
        QStringList visitors;
        for (int group = 0; group < chats->rowCount(); ++group)
            for (int row = 0; row < chats->item(group)->rowCount(); ++row)
                visitors << chats->item(group)->child(row)->data(ChatInternalRosterItem::RosterJidRole).toString();
        return visitors;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!listed().isEmpty(), kWait);
    QCOMPARE(listed().removeDuplicates(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(monitor->leftWidget()->values().value(2), QStringLiteral("3"), kWait);
    QCOMPARE(monitor->leftWidget()->values().value(3), QStringLiteral("2"));
    save(window(), "monitor");
    const auto agentPresence = [this] {
        QString presence;
        for (const QList<QVariant>& row : *m_roster)
            if (jidUserPart(row.value(0).toString()) == QLatin1String("agent1"))
                presence = row.value(1).toString();
        return presence;
    };
    QTRY_COMPARE_WITH_TIMEOUT(agentPresence(), QStringLiteral("offline"), kWait);
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("isdebug"), QStringLiteral("false")));
}

// The supervisor quits from the tray.
void DemoRunWorkstation::quitFromTheTray()
{
    SystemTray* tray = m_parts->systemTray();
    QTRY_VERIFY_WITH_TIMEOUT(tray && tray->isVisible(), kWait);
    QAction* exit = tray->menu()->actions().last();
    // The tray's menu is made at the start, in Chinese, before the test picks its language.
    QVERIFY2(exit->text() == QLatin1String("exit") || exit->text() == QString::fromUtf8("退出"),
             qPrintable(exit->text()));
    ChatUnEvaluatedDialog* unevaluated = m_parts->unEvaluatedDialog();
    QStringList refusals;
    for (int attempt = 0; attempt < 30; ++attempt) {
        serveQueueAndEvaluations();
        if (QTest::currentTestFailed())
            return;
        // Quit from the tray icon's menu, within the program's event loop: a refusal says why in a
        // balloon at once; a quit ends the loop.
        QEventLoop loop;
        const int balloons = m_parts->balloons.size();
        QTimer::singleShot(0, &loop, [&] {
            exit->trigger();
            if (m_parts->balloons.size() > balloons) {
                refusals << m_parts->balloons.mid(balloons);
                loop.exit(1);
            }
        });
        if (loop.exec() == 0)
            return; // quit: velmora-demo stops its servers when the program ends
        // Refused: a visitor waits (one who came while the status was on its way) or a chat is
        // unevaluated again.
        QTRY_VERIFY_WITH_TIMEOUT(appInstance()->waitingCount() > 0 || unevaluated->rowCount() > 0, kWait);
    }
    QFAIL(qPrintable("the quit was refused: " + refusals.join(" / ")));
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<DemoRunWorkstation, testsupport::BalloonRecordingParts>(argc, argv);
}

#include "DemoRunWorkstation.moc"
