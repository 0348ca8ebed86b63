// The workstation of the demo's scripted run (demo-run-test.sh): started by velmora-demo in the
// demo's folder as the program would be, it plays the new agent. It logs in through the login
// dialog the demo filled in, then checks what the shift shows: the first visitor joined after
// the login, so her first line is stored; every visitor in the current chats has its own card
// (note, user information and device tabs and the profile) as the demo's platform knows it,
// the WeChat visitor's too. Then it quits as the README says: the status "no new income", the
// waiting visitors ignored, the unevaluated chats ignored, and quit from the tray icon's menu;
// the program's own event loop ends. The language is English when VELMORA_DEMO_LANGUAGE is
// "en", else Chinese; pictures under test-artifacts/demo/.
#include "DemoPersonas.h"
#include "Screenshots.h"
#include "ShellFlow.h"

#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatUnEvaluatedDialog.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "composer/ChatVCardWidget.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "shell/StatusMenu.h"
#include "shell/SystemTray.h"
#include "storage/DatabaseManager.h"
#include "storage/Jid.h"
#include "visitor/ChatRightUtilDeviceInfoPage.h"
#include "visitor/ChatRightUtilDeviceInfoWidget.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"
#include "storage/OutsideText.h"

#include <QAction>
#include <QDialog>
#include <QEventLoop>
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

    testsupport::BalloonRecordingParts* m_parts = nullptr;
    QString m_language;
};

void DemoRunWorkstation::initTestCase()
{
    m_language = qgetenv("VELMORA_DEMO_LANGUAGE") == "en" ? QStringLiteral("en") : QStringLiteral("zh");
    QVERIFY(testsupport::useLanguage(m_language));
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

// The agent stops taking visitors, serves those waiting and quits from the tray.
void DemoRunWorkstation::quitFromTheTray()
{
    ChatWaitingQueueWidget* queue = chatWindow()->waitingQueue();
    // The third visitor waits: the current chats are full.
    QTRY_VERIFY_WITH_TIMEOUT(!queue->arrivalOrder().isEmpty(), kWait);
    save(window(), "queue");
    // "no new income" is taken while chats are open; the platform routes nobody new.
    window()->statusMenu()->noNewIncomeAction()->trigger();

    SystemTray* tray = m_parts->systemTray();
    QVERIFY(tray && tray->isVisible());
    QAction* exit = tray->menu()->actions().last();
    // The tray's menu is made at the start, in Chinese, before the test picks its language.
    QVERIFY2(exit->text() == QLatin1String("exit") || exit->text() == QString::fromUtf8("退出"),
             qPrintable(exit->text()));
    ChatUnEvaluatedDialog* unevaluated = m_parts->unEvaluatedDialog();
    QVERIFY(unevaluated);
    QStringList refusals;
    // Visitors in the open chats write on until they leave: a line that comes after the agent
    // ignored the chats makes the chat unevaluated again, and the next round takes it.
    for (int attempt = 0; attempt < 30; ++attempt) {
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
