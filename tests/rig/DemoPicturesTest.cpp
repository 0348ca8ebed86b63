// The demo's shift as a new user sees it, in pictures, against the rig under a virtual display
// with the program's own windows. The shift runs ten times faster than the demo's (visitors
// join every 2 s instead of 20 s, the first transfer and notice come at 4 s and 7 s instead of
// 40 s and 70 s), so the pictures of the demo at 30 s, 90 s and 5 min are taken at 3 s, 9 s and
// 30 s: the chat page with two visitors, each with a card of its own; the agent's records of a
// chat with the visitor's lines on the visitor's side and the agent's on the agent's; the
// received-notices page with the notice just received. The language is English when
// VELMORA_DEMO_LANGUAGE is "en", else Chinese; pictures under test-artifacts/demo/.
#include "BackOfficeStandIn.h"
#include "CoreStandIn.h"
#include "DemoBackOffice.h"
#include "DemoLedger.h"
#include "DemoRigOptions.h"
#include "DemoShift.h"
#include "DemoShiftRecord.h"
#include "DemoVisitors.h"
#include "RigFixture.h"
#include "ShellFlow.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatListItemRole.h"
#include "chat/ChatMiddleWidget.h"
#include "collab/ChatNotificationTabWidget.h"
#include "collab/ChatNotificationWidget.h"
#include "composer/BackOfficeTabView.h"
#include "composer/ChatMsgRecordsWidget.h"
#include "shell/ChatWinWidget.h"
#include "shell/MainWindow.h"
#include "storage/ConfigFile.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {
constexpr int kScale = 10; // the shift runs this many times faster than the demo's
constexpr int kWait = 10000;

std::chrono::milliseconds scaled(int demoMilliseconds)
{
    return std::chrono::milliseconds(demoMilliseconds / kScale);
}
} // namespace

class DemoPicturesTest : public QObject {
    Q_OBJECT

public:
    bool prepare();
    void attach(ShellParts* parts) { m_parts = parts; }

private slots:
    void initTestCase();
    void at30Seconds() { takePictures("30s"); }
    void at90Seconds() { takePictures("90s"); }
    void at5Minutes() { takePictures("5min"); }
    void cleanupTestCase();

private:
    MainWindow* window() { return m_parts->mainWindow(); }
    ChatWinWidget* chatWindow() { return window()->chatWinWidget(); }
    ChatCurrentListView* currentList() { return chatWindow()->leftPane()->currentList()->view(); }
    void waitUntilDemoTime(int demoSeconds)
    {
        const qint64 at = qint64(demoSeconds) * 1000 / kScale;
        while (m_clock.elapsed() < at)
            QTest::qWait(50);
    }
    void save(QWidget* widget, const QString& name)
    {
        QCoreApplication::processEvents();
        QVERIFY(widget->grab().save(testsupport::artifactFolder("demo") + "/demo-" + name + "-" + m_language + ".png"));
    }
    void takePictures(const QString& moment);
    QString selectChat(int row);

    testsupport::RigFixture m_rig;
    std::unique_ptr<standin::CoreStandIn> m_core;
    std::unique_ptr<standin::DemoLedger> m_ledger;
    std::unique_ptr<backoffice::BackOfficeStandIn> m_office;
    std::unique_ptr<standin::DemoVisitors> m_visitors;
    std::unique_ptr<standin::DemoShift> m_shift;
    QTemporaryDir m_folder;
    ShellParts* m_parts = nullptr;
    QString m_language;
    QElapsedTimer m_clock;
};

bool DemoPicturesTest::prepare()
{
    m_language = qgetenv("VELMORA_DEMO_LANGUAGE") == "en" ? QStringLiteral("en") : QStringLiteral("zh");
    if (!m_rig.start()) {
        qWarning("rig: %s", m_rig.error().c_str());
        return false;
    }
    m_core = std::make_unique<standin::CoreStandIn>(m_rig.standIn());
    m_core->install();
    m_ledger = std::make_unique<standin::DemoLedger>("agent1", m_rig.domain());
    m_ledger->attach(m_core.get());
    m_office = std::make_unique<backoffice::BackOfficeStandIn>();
    if (!m_office->start())
        return false;
    const auto addresses = backoffice::installDemoBackOffice(*m_office);
    installDemoWeixinInfo(*m_office);
    backoffice::BackOfficeStandIn* office = m_office.get();
    m_ledger->setListener([office](const standin::DemoLedger::Snapshot& shift) {
        backoffice::installDemoShiftPages(*office, "agent1", demoShiftRecord(shift));
    });
    m_rig.writeUserIni(m_folder.path().toStdString());
    QDir::setCurrent(m_folder.path());
    for (const auto& [key, address] : addresses)
        if (!writeConfigValue(userIniPath(), QString::fromStdString(key), QString::fromStdString(address)))
            return false;
    return writeConfigValue(userIniPath(), "enterToSend", "1");
}

void DemoPicturesTest::initTestCase()
{
    QVERIFY(testsupport::useLanguage(m_language));
    QVERIFY(testsupport::useApplicationStyleSheet());
    QVERIFY(testsupport::logInThroughTheDialog(*m_parts, m_rig, "agent1"));
    window()->resize(1280, 800);

    standin::DemoVisitors::Options visitors = testsupport::demoVisitorOptions(m_rig);
    visitors.firstJoin = scaled(3000);
    visitors.joinInterval = scaled(20000);
    visitors.lineInterval = scaled(6000);
    visitors.ledger = m_ledger.get();
    m_visitors = std::make_unique<standin::DemoVisitors>(m_rig.standIn(), visitors);
    standin::DemoShift::Options shift = testsupport::demoShiftOptions(m_rig);
    shift.firstTransfer = scaled(40000);
    shift.firstNotice = scaled(70000);
    shift.cycle = scaled(240000);
    shift.lineInterval = scaled(7000);
    shift.ledger = m_ledger.get();
    m_shift = std::make_unique<standin::DemoShift>(m_rig.standIn(), shift);
    m_clock.start();
    m_visitors->start();
    m_shift->start();
}

void DemoPicturesTest::cleanupTestCase()
{
    m_shift->stop();
    m_visitors->stop();
    m_ledger->setListener(nullptr);
    m_office->stop();
}

// Clicks the chat of this row of the current chats; its visitor.
QString DemoPicturesTest::selectChat(int row)
{
    ChatCurrentListView* view = currentList();
    const QModelIndex index = view->model()->index(row, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return index.data(FullJidRole).toString();
}

void DemoPicturesTest::takePictures(const QString& moment)
{
    const int demoSeconds = moment == "30s" ? 30 : moment == "90s" ? 90 : 300;
    waitUntilDemoTime(demoSeconds);
    QMetaObject::invokeMethod(window(), "slotSwitchChatWindowButtonClicked");
    QTRY_VERIFY_WITH_TIMEOUT(currentList()->model()->rowCount() >= 2, kWait);
    ChatRightWidget* pane = chatWindow()->visitorPane();
    ChatRightUtilEvaluateWidget* card = pane->tabs()->noteTab();
    pane->tabs()->setCurrentWidget(card);

    // Two visitors, two cards.
    QStringList names;
    for (int row : {0, 1}) {
        const QString visitor = selectChat(row);
        QCOMPARE(chatWindow()->chatArea()->currentVisitor(), visitor);
        auto* name = card->findChildren<QLineEdit*>().value(0);
        QVERIFY(name);
        QTRY_VERIFY_WITH_TIMEOUT(!name->text().isEmpty(), kWait);
        names << name->text();
        save(window(), moment + "-chat" + QString::number(row + 1));
    }
    QVERIFY2(names[0] != names[1], qPrintable(names.join('|')));
    // The second visitor's user information: its language in words, as the service gives it.
    ChatRightUtilInfoWidget* info = pane->tabs()->infoTab();
    pane->tabs()->setCurrentWidget(info);
    QTRY_VERIFY_WITH_TIMEOUT(!info->values().value(4).isEmpty(), kWait);
    QVERIFY2(!info->values().value(4).contains('_'), qPrintable(info->values().value(4)));
    save(window(), moment + "-userinfo");
    pane->tabs()->setCurrentWidget(card);

    // The agent answers the first visitor; the records of their chat.
    const QString visitor = selectChat(0);
    const QString reply = m_language == "en" ? QStringLiteral("Thank you, I am looking into it.")
                                             : QStringLiteral("您好，我马上为您查询。");
    chatWindow()->chatArea()->input()->insertPlainText(reply);
    QTest::keyClick(chatWindow()->chatArea()->input(), Qt::Key_Return);
    QTest::qWait(600); // the service takes the reply down
    // The agent's own records of this chat ("mine message" of the records button).
    QVERIFY(QMetaObject::invokeMethod(chatWindow()->chatArea(), "slotShowMessageRecordsButtonClicked"));
    QTRY_VERIFY_WITH_TIMEOUT(pane->records()->recordCount() >= 2, kWait);
    save(window(), moment + "-records");
    Q_UNUSED(visitor);

    // The received notices, from the notice just received on (none before the first).
    QMetaObject::invokeMethod(window(), "slotSwitchInternalChatButtonClicked");
    auto* notices = window()->findChild<ChatNotificationWidget*>();
    QVERIFY(notices);
    if (auto* tabs =
            qobject_cast<QTabWidget*>(notices->parentWidget() ? notices->parentWidget()->parentWidget() : nullptr))
        tabs->setCurrentWidget(notices);
    QTest::mouseClick(notices->receivedNotifButton(), Qt::LeftButton);
    ChatNotificationTabWidget* pages = notices->tabWidget();
    const auto shown = [&] {
        BackOfficeTabView* tab = pages->pageTab(pages->currentIndex());
        return tab && tab->webView() ? tab->webView()->page()->mainFrame()->toPlainText() : QString();
    };
    const auto ledger = m_ledger->snapshot();
    const QString expected = ledger.notices.empty() ? QStringLiteral("Notices I received")
                                                    : QString::fromStdString(ledger.notices.back().title);
    QTRY_VERIFY_WITH_TIMEOUT(shown().contains(expected), kWait);
    save(window(), moment + "-notices");
    QMetaObject::invokeMethod(window(), "slotSwitchChatWindowButtonClicked");
}

int main(int argc, char* argv[])
{
    return testsupport::runShellFlowTest<DemoPicturesTest>(argc, argv);
}

#include "DemoPicturesTest.moc"
