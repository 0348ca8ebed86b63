// The left pane and the chat window over the hub's fake connection: the counter of accepted
// and invalid chats, the waiting and unevaluated buttons, visitors accepted from the queue,
// "start chat" from the closed chats, the banner, and how the chat window wires its panes.
#include "support/ChatFakeHub.h"

#include "basics/ClickableLabel.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatHistoryListView.h"
#include "chat/ChatHistoryListViewWidget.h"
#include "chat/ChatIntake.h"
#include "chat/ChatLeftWidget.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatTopRemarkWidget.h"
#include "chat/ChatWaitingQueueWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "shell/ChatWinWidget.h"
#include "storage/ConfigFile.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>

using namespace chattest;

namespace {

// QtTest calls init() before each test function and before each data row, so the number rises for
// each of them and the first one runs with 1. The test program logs in to the hub once, so without
// the number a visitor left over from one case could be taken for the same visitor in the next.
int g_case = 0;

std::string jid(const char* name)
{
    return std::string(name) + "-" + std::to_string(g_case) + "@xmpp.test/web";
}

// Both counting buttons carry the object name "waitingButton". The one for unevaluated chats is
// told apart by its dynamic property "countName", which is not set on the queue's button. The
// result is null when no button fits, and the callers use it unchecked.
QPushButton* countButton(const ChatLeftWidget& pane, bool unevaluated)
{
    for (QPushButton* button : pane.findChildren<QPushButton*>("waitingButton"))
        if (button->property("countName").isValid() == unevaluated)
            return button;
    return nullptr;
}

// The switch buttons share one object name too, and the property "switchName" tells them apart:
// "current", "currentCompanion" or "history".
QPushButton* switchButton(const ChatLeftWidget& pane, const char* name)
{
    for (QPushButton* button : pane.findChildren<QPushButton*>("switchChatButton"))
        if (button->property("switchName").toString() == QLatin1String(name))
            return button;
    return nullptr;
}

// What the visitor pane's information tabs hold of a visitor: the user information tab's values
// and the note tab's visitor, empty ones left out.
QStringList paneShows(ChatRightWidget* pane)
{
    QStringList shown = pane->tabs()->infoTab()->values();
    shown << pane->tabs()->noteTab()->visitor();
    // A null and an empty QString compare equal, so this drops both kinds. A cleared pane
    // therefore gives an empty list, which the tests compare with QStringList().
    shown.removeAll(QString());
    return shown;
}

} // namespace

// Records the addresses the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds the handler by its name as a string, so this must stay a slot taking
    // one QUrl, in a class with Q_OBJECT.
    void open(const QUrl& url) { opened << url; }
};

class ChatLeftWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // Two chats at a time is the limit the counter rows build on: with a and b accepted, c has to
    // wait. Raising it would change what those rows expect.
    void initTestCase() { QVERIFY(logInAllowing(2)); }
    void init() { ++g_case; }
    void counters_data();
    void counters();
    void countersFollowTheKindNotTheLanguage();
    void servedVisitorsLeaveNoEntry();
    void startsEmpty();
    void waitingButtonFollowsCountAndState();
    void unevaluatedCount();
    void acceptFromTheQueue();
    void startChatFromTheClosedChats();
    void closeFromTheChatArea();
    void banner();
    void chatWindowWiring();
    void closedChatLeavesTheChatArea_data();
    void closedChatLeavesTheChatArea();
    void chosenRowOutOfSight_data();
    void chosenRowOutOfSight();
};

void ChatLeftWidgetTest::counters_data()
{
    // "join:a", "web:a", "msg:a", "leave:a", "close:a", "autoclose:a", "saysjoin:a" (the visitor
    // writes the hub's join text), "saysleave:a" (the visitor writes the hub's leave text)
    QTest::addColumn<QStringList>("steps");
    // The text holds two numbers, accepted chats first and invalid ones second. A join followed at
    // once by a leave gives 1 and 1, since the visitor was accepted but wrote nothing.
    QTest::addColumn<QString>("label");
    using L = QStringList;
    // clang-format off
    QTest::newRow("come, leave") << L{"join:a", "leave:a"} << "已接1会话,1无效会话";
    QTest::newRow("come, close") << L{"join:a", "close:a"} << "已接1会话,1无效会话";
    // A message between the join and the leave is what keeps the chat from being invalid: the same
    // steps without it give 1 invalid.
    QTest::newRow("come, message, leave") << L{"join:a", "msg:a", "leave:a"} << "已接1会话,0无效会话";
    QTest::newRow("come, automatic close") << L{"join:a", "autoclose:a"} << "已接1会话,0无效会话";
    QTest::newRow("a web join and a come") << L{"web:a", "join:b"} << "已接2会话,0无效会话";
    QTest::newRow("a web join at the limit waits: not accepted") << L{"web:a", "web:b", "web:c"} << "已接2会话,0无效会话";
    QTest::newRow("a join at the limit waits: not accepted") << L{"web:a", "join:b", "join:c"} << "已接2会话,0无效会话";
    QTest::newRow("leave of another visitor") << L{"join:a", "leave:b"} << "已接1会话,0无效会话";
    // Visitor c is third and waits, so c was never accepted and the leave changes neither number:
    // 2 accepted, 0 invalid.
    QTest::newRow("a queued visitor who leaves is no invalid chat") << L{"join:a", "join:b", "join:c", "leave:c"} << "已接2会话,0无效会话";
    QTest::newRow("an accepted visitor who leaves at once: invalid") << L{"join:a", "join:b", "join:c", "leave:a"} << "已接2会话,1无效会话";
    QTest::newRow("a web visitor who leaves at once") << L{"web:a", "leave:a"} << "已接1会话,0无效会话";
    // Accepts are counted, not visitors: the second join of the same visitor brings the number to
    // 2. The message in between keeps the first chat from being invalid.
    QTest::newRow("a join again: accepted again") << L{"join:a", "msg:a", "join:a"} << "已接2会话,0无效会话";
    // The words are the same as in the hub's notice, but they arrive as the visitor's own plain
    // text. Counting by the displayed words would make this row give 1 accepted chat.
    QTest::newRow("a visitor who writes the join text is no join") << L{"saysjoin:a"} << "已接0会话,0无效会话";
    QTest::newRow("a visitor who writes the leave text has not left") << L{"join:a", "saysleave:a"} << "已接1会话,0无效会话";
    // clang-format on
}

void ChatLeftWidgetTest::counters()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, label);
    ChatLeftWidget pane;
    std::vector<std::string> stanzas;
    for (const QString& step : steps) {
        const QString kind = step.section(':', 0, 0);
        const std::string from = jid(qPrintable(step.section(':', 1)));
        // The chain turns the kind into the stanza's body. A kind that it does not list, such as
        // "msg", ends at the last branch and becomes the ordinary message "hello", so a misspelt
        // kind would pass as a message.
        const std::string body = kind == "join" ? kJoin
            : kind == "web"                     ? kWebJoin
            : kind == "leave"                   ? kLeave
            : kind == "close"                   ? kClose
            : kind == "autoclose"               ? kAutoClose
            : kind == "saysjoin"                ? std::string("系统提示:访客进入")
            : kind == "saysleave"               ? std::string("系统提示:访客离开")
                                                : std::string("hello");
        // The session id is built from the address, so the steps of one visitor belong to one
        // session. Only the web join carries a nickname of three parts joined by double
        // underscores.
        stanzas.push_back(visitorMessage(from, "S-" + from, kind == "web" ? "Web__1.2.3.4__Town" : "Nick", body));
    }
    // The pane already exists when the stanzas arrive, because its counters begin at zero and
    // cover what comes in during its own life. The stanzas go out together, in the order of the
    // steps.
    QVERIFY(deliver(stanzas));
    QCOMPARE(pane.findChild<QLabel*>("chatCounterLabel")->text(), label);
}

// The pane is made while the application has no Chinese translation (its own texts are
// English, the hub's are Chinese): a join and a leave still count, by their kind.
void ChatLeftWidgetTest::countersFollowTheKindNotTheLanguage()
{
    const QList<QTranslator*> translators = app().findChildren<QTranslator*>();
    // Without an installed translator the pane would be English anyway and the test would show
    // nothing about the language.
    QVERIFY(!translators.isEmpty());
    for (QTranslator* translator : translators)
        QCoreApplication::removeTranslator(translator);
    auto pane = std::make_unique<ChatLeftWidget>();
    // The translators go back before the next check, because a failing QVERIFY leaves the function
    // at once and the later tests expect Chinese texts.
    for (QTranslator* translator : translators)
        QCoreApplication::installTranslator(translator);
    QVERIFY(deliver({visitorMessage(jid("en"), "S-en", "Nick", kJoin), visitorMessage(jid("en"), "S-en", "Nick", kLeave)}));
    // The label is still English although Chinese is back by now, so its wording dates from the
    // making of the pane, while the numbers follow the hub's Chinese notices.
    QCOMPARE(pane->findChild<QLabel*>("chatCounterLabel")->text(), QString("accept 1 chat,1 invalid"));
}

// The counters remember a visitor only from an accept to the visitor's next message: visitors
// served one after another (join, words, close, the chat closed) leave nothing behind; one who
// only joined is remembered.
void ChatLeftWidgetTest::servedVisitorsLeaveNoEntry()
{
    ChatLeftWidget pane;
    for (int n = 0; n < 40; ++n) {
        const std::string from = jid(qPrintable(QString("served%1").arg(n)));
        std::vector<std::string> stanzas;
        for (const std::string& body : {kJoin, std::string("hello"), kClose})
            stanzas.push_back(visitorMessage(from, "S-" + from, "Nick", body));
        QVERIFY(deliver(stanzas));
        // Closing the chat frees its place. With a limit of two, the third visitor of the loop
        // would otherwise have to wait and would not be counted as accepted.
        pane.slotCloseSession(QString::fromStdString(from), "Nick", QString::fromStdString("S-" + from));
    }
    QVERIFY(deliver({visitorMessage(jid("waiting"), "S-waiting", "Nick", kJoin)}));
    QCOMPARE(pane.findChild<QLabel*>("chatCounterLabel")->text(), QString("已接41会话,0无效会话"));
    // The label above counts 40 served visitors and the one who just joined, 41 in all, while the
    // memory holds just that last one. Were entries kept after the first message, this number
    // would grow with each visitor served.
    QCOMPARE(pane.joinedLastCount(), 1);
}

void ChatLeftWidgetTest::startsEmpty()
{
    ChatLeftWidget pane;
    QCOMPARE(pane.findChild<QLabel*>("chatCounterLabel")->text(), QString("已接0会话,0无效会话"));
    // The text is the number, a line break and the caption. The caption names what the next click
    // does, so a hidden queue reads "show".
    QCOMPARE(countButton(pane, false)->text(), QString("0\n显示排队"));
    QCOMPARE(countButton(pane, true)->text(), QString("0\n未评估会话"));
    QVERIFY(switchButton(pane, "current")->isChecked());
    QVERIFY(!switchButton(pane, "history")->isChecked());
    QCOMPARE(pane.findChild<QStackedWidget*>()->currentWidget(), pane.currentList());
}

void ChatLeftWidgetTest::waitingButtonFollowsCountAndState()
{
    ChatLeftWidget pane;
    QSignalSpy shown(&pane, &ChatLeftWidget::signalShowWaitingQueueWidget);
    QSignalSpy hidden(&pane, &ChatLeftWidget::signalHideWaitingQueueWidget);
    QPushButton* waiting = countButton(pane, false);
    QTest::mouseClick(waiting, Qt::LeftButton);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(waiting->text(), QString("0\n隐藏排队"));
    // A new count replaces the number and leaves the caption alone. The queue is shown at this
    // point, so the text goes from 0 to 4 and still offers to hide it.
    pane.slotWaitingCountChanged("4");
    QCOMPARE(waiting->text(), QString("4\n隐藏排队"));
    QTest::mouseClick(waiting, Qt::LeftButton);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(waiting->text(), QString("4\n显示排队"));
}

void ChatLeftWidgetTest::unevaluatedCount()
{
    ChatLeftWidget pane;
    // The count reaches the pane through the application object's signal. Emitting it here stands
    // for the hub's answer.
    emit app().signalUnevaluatedCount("7");
    QCOMPARE(countButton(pane, true)->text(), QString("7\n未评估会话"));
}

void ChatLeftWidgetTest::acceptFromTheQueue()
{
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", "1"));
    QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", "欢迎"));
    ChatLeftWidget pane;
    QSignalSpy welcomes(pane.currentList()->intake(), &ChatIntake::signalWelcomeSent);
    // The closed chats are brought to the front first, so that the return to the current chats
    // after the accept can be seen at all.
    QTest::mouseClick(switchButton(pane, "history"), Qt::LeftButton);
    QCOMPARE(pane.findChild<QStackedWidget*>()->currentWidget(), pane.historyList());
    const QString visitor = QString::fromStdString(jid("queued"));
    pane.slotAccept(visitor, "Queued", "S-q", "hello");
    // Back to the current chats, the visitor listed, welcomed whatever "autoAnswer" holds.
    QCOMPARE(pane.findChild<QStackedWidget*>()->currentWidget(), pane.currentList());
    QVERIFY(switchButton(pane, "currentCompanion")->isChecked());
    QVERIFY(!switchButton(pane, "history")->isChecked());
    QCOMPARE(pane.currentChatCount(), 1);
    // The spy's arguments are joined with a bar: the visitor's full address, then the configured
    // welcome text.
    QCOMPARE(spied(welcomes), QStringList{visitor + "|欢迎"});
    // Never an empty welcome.
    QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", ""));
    // The same pane now finds an empty welcome text, so the text is looked up at each accept and
    // not kept from the start. The visitor is still listed, but the number of welcomes stays at 1.
    pane.slotAccept(QString::fromStdString(jid("second")), "Second", "S-2", "hi");
    QCOMPARE(welcomes.count(), 1);
    QCOMPARE(pane.currentChatCount(), 2);
    // An accept without an address is ignored: it adds no row, and the counter checked below stays
    // at 2.
    pane.slotAccept(QString(), "Nobody", "S-3", "hi");
    QCOMPARE(pane.currentChatCount(), 2);
    // Each visitor accepted from the queue is a chat accepted.
    QCOMPARE(pane.findChild<QLabel*>("chatCounterLabel")->text(), QString("已接2会话,0无效会话"));
}

void ChatLeftWidgetTest::startChatFromTheClosedChats()
{
    ChatLeftWidget pane;
    emit app().signalHistoryConversationReceived("fred@xmpp.test/iphone", "Fred", "2024-01-01 10:00:00", "S-f");
    QTest::mouseClick(switchButton(pane, "history"), Qt::LeftButton);
    ChatHistoryListView* view = pane.historyList()->view();
    // The context action works on the current row, so the row has to be made current before the
    // action is triggered.
    view->setCurrentIndex(view->model()->index(0, 0));
    view->contextAction()->trigger();
    QCOMPARE(pane.findChild<QStackedWidget*>()->currentWidget(), pane.currentList());
    QVERIFY(switchButton(pane, "current")->isChecked());
    QCOMPARE(rowTexts(*pane.currentList()->model()), QStringList{"fred|off|0|来自历史会话|Fred"});
    // The chat moves and is not copied: with one row among the current chats, none may stay among
    // the closed ones.
    QCOMPARE(pane.historyList()->model()->rowCount(), 0);
}

void ChatLeftWidgetTest::closeFromTheChatArea()
{
    ChatLeftWidget pane;
    QSignalSpy closes(&pane, &ChatLeftWidget::signalCloseSession);
    const std::string visitor = jid("gina");
    QVERIFY(deliver({visitorMessage(visitor, "S-g", "Gina", "hello")}));
    QCOMPARE(pane.currentChatCount(), 1);
    pane.slotCloseSession(QString::fromStdString(visitor), "Gina", "S-g");
    QCOMPARE(pane.currentChatCount(), 0);
    // Closed chats are listed with the newest on top: Gina is at row 0 here, and Hank takes that
    // place once his chat is closed below.
    QCOMPARE(pane.historyList()->model()->index(0, 0).data(NicknameRole).toString(), QString("Gina"));
    QCOMPARE(pane.historyList()->model()->index(0, 0).data(LastMessageRole).toString(), QString("hello"));
    QCOMPARE(closes.count(), 0); // the chat area's own close is not reported back
    // A close in the list itself reaches the closed chats and the pane's signal.
    QVERIFY(deliver(
        {visitorMessage(jid("hank"), "S-h", "Hank", kJoin), visitorMessage(jid("hank"), "S-h", "Hank", kLeave)}));
    // Nothing but the hub's stanzas closed this chat: the join made the row and the leave took it
    // away. The signal hands on the address, the nickname and the session id, which a receiver
    // needs to name the chat.
    QCOMPARE(spied(closes), QStringList{QString::fromStdString(jid("hank")) + "|Hank|S-h"});
    QCOMPARE(pane.historyList()->model()->index(0, 0).data(NicknameRole).toString(), QString("Hank"));
    // Each closed chat with its last line.
    QVERIFY(!pane.historyList()->model()->index(0, 0).data(LastMessageRole).toString().isEmpty());
}

void ChatLeftWidgetTest::banner()
{
    QVERIFY(writeConfigValue(userIniPath(), "trainingsiteurl", "https://training.velmora.test/agents"));
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    ChatLeftWidget pane;
    // A child of a window that was not shown counts as invisible, so without this the checks after
    // the banner is closed would hold from the start.
    pane.show();
    ClickableLabel* banner = pane.findChild<ClickableLabel*>("trainingBanner");
    QVERIFY(banner && !banner->pixmap(Qt::ReturnByValue).isNull());
    QTest::mouseClick(banner, Qt::LeftButton);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl("https://training.velmora.test/agents")});
    // An address that is not http(s) is not opened.
    QVERIFY(writeConfigValue(userIniPath(), "trainingsiteurl", "file:///etc/passwd"));
    QTest::mouseClick(banner, Qt::LeftButton);
    QCOMPARE(recorder.opened.size(), 1);
    QTest::mouseClick(pane.findChild<QPushButton*>("bannerCloseButton"), Qt::LeftButton);
    QVERIFY(!banner->isVisible());
    QVERIFY(!pane.findChild<QPushButton*>("bannerCloseButton")->isVisible());
    // The recorder is a local object and the handler is registered for the whole application, so
    // it is taken out before the recorder goes.
    QDesktopServices::unsetUrlHandler("https");
}

void ChatLeftWidgetTest::chatWindowWiring()
{
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", "5"));
    QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", "你好"));
    ChatWinWidget window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The queue stays hidden until the left pane's button shows it.
    QVERIFY(!window.waitingQueue()->isVisible());
    QTest::mouseClick(countButton(*window.leftPane(), false), Qt::LeftButton);
    QVERIFY(window.waitingQueue()->isVisible());
    QTest::mouseClick(countButton(*window.leftPane(), false), Qt::LeftButton);
    QVERIFY(!window.waitingQueue()->isVisible());
    // The welcome goes out; the count follows the current chats.
    QSignalSpy welcomes(window.leftPane()->currentList()->intake(), &ChatIntake::signalWelcomeSent);
    // Unlike an accept from the queue, this join comes straight from the hub and is accepted
    // because there is room. One stanza has to produce both the welcome and the row.
    QVERIFY(deliver({visitorMessage(jid("ivy"), "S-i", "Ivy", kJoin)}));
    QCOMPARE(spied(welcomes), QStringList{QString::fromStdString(jid("ivy")) + "|你好"});
    QCOMPARE(window.currentChatCount(), 1);
    // The chat area's reply updates the row, its close removes it.
    emit window.chatArea()->signalSendMessage(QString::fromStdString(jid("ivy")), "how can I help?");
    // The row's preview shows the latest line of either side, so the agent's reply takes the place
    // of what the visitor's join left there. Emitting the area's signal tests the connection
    // without typing a message.
    QCOMPARE(window.leftPane()->currentList()->model()->index(0, 0).data(LastMessageRole).toString(),
             QString("how can I help?"));
    emit window.chatArea()->signalCloseSession(QString::fromStdString(jid("ivy")), "Ivy", "S-i");
    QCOMPARE(window.currentChatCount(), 0);
    // The side panes may shrink to 50 pixels, the chat area not below 400.
    QCOMPARE(window.leftPane()->minimumWidth(), 50);
    QCOMPARE(window.chatArea()->minimumWidth(), 400);
    QCOMPARE(window.visitorPane()->minimumWidth(), 50);
    QSplitter* panes = window.findChild<QSplitter*>("chatPanes");
    // QCOMPARE wants the same type on both sides, hence the cast to the base pointer. The order
    // from left to right is the chat list, the chat area and the visitor pane.
    QCOMPARE(panes->widget(0), static_cast<QWidget*>(window.leftPane()));
    QCOMPARE(panes->widget(1), static_cast<QWidget*>(window.chatArea()));
    QCOMPARE(panes->widget(2), static_cast<QWidget*>(window.visitorPane()));
}

void ChatLeftWidgetTest::closedChatLeavesTheChatArea_data()
{
    QTest::addColumn<QString>("how"); // how the open chat's row leaves the list
    // clang-format off
    QTest::newRow("the chat area's close") << "area";
    QTest::newRow("the list's close action") << "list";
    // The test compares the word with "area" and "list" only, and anything else takes the transfer
    // branch.
    QTest::newRow("a transfer accepted by a colleague") << "transfer";
    // clang-format on
}

void ChatLeftWidgetTest::closedChatLeavesTheChatArea()
{
    QFETCH(QString, how);
    ChatWinWidget window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString anna = QString::fromStdString(jid("anna")), ben = QString::fromStdString(jid("ben"));
    QVERIFY(
        deliver({visitorMessage(jid("anna"), "S-a", "Anna", "hello"), visitorMessage(jid("ben"), "S-b", "Ben", "hi")}));
    ChatCurrentListView* view = window.leftPane()->currentList()->view();
    ChatMiddleWidget* area = window.chatArea();
    // Rows are looked up by address, because their positions shift as chats come and go. An
    // address that is not listed gives an invalid index.
    const auto rowOf = [view](const QString& visitor) {
        for (int row = 0; row < view->model()->rowCount(); ++row)
            if (view->model()->index(row, 0).data(FullJidRole).toString() == visitor)
                return view->model()->index(row, 0);
        return QModelIndex();
    };
    // Item views take mouse events on their viewport, and visualRect() is in the viewport's
    // coordinates, so the click lands on the middle of Anna's row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rowOf(anna)).center());
    QCOMPARE(area->currentVisitor(), anna);
    // These checks make sure that the area and the visitor pane are filled first. Otherwise their
    // being empty after the close would prove nothing.
    QVERIFY(area->records()->messageCount() > 0);
    QVERIFY(!area->vcard()->avatarButton()->text().isEmpty());
    QVERIFY(paneShows(window.visitorPane()).contains(anna));

    if (how == "area") {
        // The first click brings up the closing dialog and returns, so the dialog must not wait in
        // an event loop of its own, or the next lines would not run. The rating box is cleared
        // before the dialog's own button confirms the close.
        area->bottomBar()->closeButton()->click();
        area->closeDialog()->rateCheckBox()->setChecked(false);
        area->closeDialog()->closeButton()->click();
    } else if (how == "list") {
        view->setCurrentIndex(rowOf(anna));
        view->contextAction()->trigger();
    } else {
        emit app().signalTransferChatBeAccepted(anna.left(anna.indexOf('/')), "agent2@xmpp.test", "");
    }
    QCOMPARE(window.currentChatCount(), 1);
    // No row is chosen, and the chat area shows no chat: no card, lines, transcript or input.
    QVERIFY(!view->selectionModel()->hasSelection());
    // Qt keeps the selection and the current index apart, and a view moves the current index to a
    // neighbour when its row is removed. Without a reset Ben's row would become current although
    // nobody chose it.
    QVERIFY(!view->currentIndex().isValid());
    QVERIFY(area->currentVisitor().isEmpty());
    QVERIFY(area->vcard()->avatarButton()->text().isEmpty());
    QVERIFY(area->remarkLines()->remarkLine().isEmpty());
    QCOMPARE(area->records()->messageCount(), 0);
    QVERIFY(!area->records()->isShowingDocument());
    QVERIFY(!area->input()->isEnabled());
    // The visitor pane holds nothing of the visitor either, and takes no late answer about it.
    QCOMPARE(paneShows(window.visitorPane()), QStringList());
    // Answers to requests arrive later and may concern a chat that has been closed meanwhile.
    // Filling the pane then would show a visitor who is no longer open.
    emit app().signalRemarkReceived(anna.left(anna.indexOf('/')), "a late remark", "a late note name");
    QCOMPARE(paneShows(window.visitorPane()), QStringList());
    // The closed visitor comes back: a row of its own, but the area stays empty until chosen.
    QVERIFY(deliver({visitorMessage(jid("anna"), "S-a2", "Anna", "back again")}));
    // Anna is listed again under a new session, but a new row must not open itself, so the agent
    // sees no chat that was not chosen.
    QCOMPARE(area->records()->messageCount(), 0);
    QVERIFY(area->currentVisitor().isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rowOf(ben)).center());
    QCOMPARE(area->currentVisitor(), ben);
    QVERIFY(view->selectionModel()->isSelected(rowOf(ben)));
}

void ChatLeftWidgetTest::chosenRowOutOfSight_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the search hides the chosen row") << "search";
    QTest::newRow("start chat from the closed chats") << "start";
    QTest::newRow("the closed chats' search hides the chosen row") << "history search";
    QTest::newRow("the closed chats show another page") << "history page";
    QTest::newRow("a row of the other list is chosen") << "other list";
}

void ChatLeftWidgetTest::chosenRowOutOfSight()
{
    QFETCH(QString, how);
    ChatWinWidget window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString anna = QString::fromStdString(jid("anna")), ben = QString::fromStdString(jid("ben"));
    QVERIFY(
        deliver({visitorMessage(jid("anna"), "S-a", "Anna", "hello"), visitorMessage(jid("ben"), "S-b", "Ben", "hi")}));
    ChatLeftWidget* left = window.leftPane();
    ChatCurrentListView* view = left->currentList()->view();
    ChatMiddleWidget* area = window.chatArea();
    // The view is a parameter here because both the current and the closed chats are searched. The
    // lookup sees the rows the view's model offers at that moment, so an index should be fetched
    // anew after each change.
    const auto rowOf = [](QAbstractItemView* list, const QString& visitor) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data(FullJidRole).toString() == visitor)
                return list->model()->index(row, 0);
        return QModelIndex();
    };
    const auto click = [](QAbstractItemView* list, const QModelIndex& row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    };
    click(view, rowOf(view, anna));
    QCOMPARE(area->currentVisitor(), anna);

    if (how == "search") {
        QLineEdit* search = left->currentList()->findChild<QLineEdit*>("currentChatsSearch");
        search->setText("ann"); // the chosen row stays in sight: nothing changes
        QCOMPARE(area->currentVisitor(), anna);
        QVERIFY(view->selectionModel()->isSelected(rowOf(view, anna)));
        search->setText("ben-"); // now it is hidden
        QVERIFY(!view->selectionModel()->hasSelection());
        QVERIFY(!view->currentIndex().isValid());
        QVERIFY(area->currentVisitor().isEmpty());
        QCOMPARE(area->records()->messageCount(), 0);
        QVERIFY(!area->input()->isEnabled());
        QCOMPARE(paneShows(window.visitorPane()), QStringList());
        // The search is cleared: the row is back, not chosen, and the area stays empty until it is.
        search->clear();
        QCOMPARE(window.currentChatCount(), 2);
        QVERIFY(!view->selectionModel()->hasSelection());
        QVERIFY(area->currentVisitor().isEmpty());
        click(view, rowOf(view, anna));
        QCOMPARE(area->currentVisitor(), anna);
        QVERIFY(paneShows(window.visitorPane()).contains(anna));
        // Each way ends in its own return, because the code at the end of the function belongs to
        // the "start" row alone.
        return;
    }
    if (how.startsWith("history") || how == "other list") {
        // A closed chat is opened from the closed chats: Anna's row is no longer chosen.
        const QString fred = QStringLiteral("fred-%1@xmpp.test/iphone").arg(g_case);
        emit app().signalHistoryConversationReceived(fred, "Fred", "2024-01-01 10:00:00", "S-f");
        QTest::mouseClick(switchButton(*left, "history"), Qt::LeftButton);
        ChatHistoryListView* history = left->historyList()->view();
        click(history, rowOf(history, fred));
        QCOMPARE(area->currentVisitor(), fred);
        // The two lists share one choice: opening a closed chat takes the selection off the
        // current chats, and the "other list" way below checks the reverse.
        QVERIFY(!view->selectionModel()->hasSelection());
        if (how == "other list") {
            QTest::mouseClick(switchButton(*left, "current"), Qt::LeftButton);
            click(view, rowOf(view, anna));
            QCOMPARE(area->currentVisitor(), anna);
            QVERIFY(!history->selectionModel()->hasSelection());
            QVERIFY(view->selectionModel()->isSelected(rowOf(view, anna)));
            return;
        }
        // Searching for "anna" leaves Fred's row out, and going to the first page replaces the
        // rows shown. Both ways must end with the same empty chat area and visitor pane.
        if (how == "history search")
            left->historyList()->findChild<QLineEdit*>("historyChatsSearch")->setText("anna");
        else
            left->historyList()->findChild<QPushButton*>("historyFirstButton")->click();
        QVERIFY(!history->selectionModel()->hasSelection());
        QVERIFY(area->currentVisitor().isEmpty());
        QCOMPARE(area->records()->messageCount(), 0);
        QCOMPARE(paneShows(window.visitorPane()), QStringList());
        return;
    }
    // Ben's chat is closed in the list and opened from the closed chats, then started again.
    click(view, rowOf(view, ben));
    // In the current chats this action closes the chat, while the action of the closed chats,
    // triggered further down, starts it again.
    view->contextAction()->trigger();
    QVERIFY(area->currentVisitor().isEmpty());
    QTest::mouseClick(switchButton(*left, "history"), Qt::LeftButton);
    ChatHistoryListView* history = left->historyList()->view();
    click(history, rowOf(history, ben));
    QCOMPARE(area->currentVisitor(), ben);
    history->contextAction()->trigger();
    // Ben's new row is the chosen one, and the chat area and the visitor pane show Ben.
    QCOMPARE(window.currentChatCount(), 2);
    QVERIFY(view->isVisible());
    // Ben's earlier row was removed by the close, so the new one is looked up by address. Both the
    // current index and the selection must point to it, or the list would disagree with the chat
    // area.
    QCOMPARE(view->currentIndex(), rowOf(view, ben));
    QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{rowOf(view, ben)});
    QCOMPARE(area->currentVisitor(), ben);
    QVERIFY(area->input()->isEnabled());
    QVERIFY(paneShows(window.visitorPane()).contains(ben));
    QVERIFY(!paneShows(window.visitorPane()).contains(anna));
}

// The moc output is included below because the classes with Q_OBJECT are defined in this source
// and not in a header.
VELMORA_FAKE_HUB_TEST_MAIN(ChatLeftWidgetTest)
#include "ChatLeftWidgetTest.moc"
