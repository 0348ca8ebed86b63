// The chat area over the hub's fake connection: drafts per visitor, the send keys, the
// agent's text on the wire and in the store, closing with and without a rating request (and
// the close dialog acting on the chat it was opened for), blocking, the visitor's own close,
// the typing preview, and replies for another visitor leaving the open chat alone.
#include "QueuedSpy.h"
#include "support/ChatFakeHub.h"

#include "chat/ChatBlockDialog.h"
#include "chat/ChatCloseChatDialog.h"
#include "chat/ChatMiddleWidget.h"
#include "chat/ChatTopRemarkWidget.h"
#include "chat/InputTipWidget.h"
#include "composer/ChatBottomWidget.h"
#include "composer/ChatInputToolbarWidget.h"
#include "composer/ChatMessageRecordsWidget.h"
#include "composer/ChatVCardWidget.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWebFrame>

#include <limits>

using namespace chattest;

namespace {

// init() raises this before each test case, and before each row of a data-driven one, so no two
// cases share a visitor. The fake server, the application and the store live through the whole
// run; rows or stanzas left by one case would otherwise be counted in the next.
int g_case = 0;

// In the third case "a" gives "a-3". The jid, the store's key and the session id are all built
// from this one string, so they stay in step.
std::string name(const char* who)
{
    return std::string(who) + "-" + std::to_string(g_case);
}

// A web visitor of this test case: "a" -> "a-3@xmpp.test/web".
QString visitor(const char* who)
{
    return QString::fromStdString(name(who) + "@xmpp.test/web");
}

// The part of the jid before the '@', under which chatHistory() finds the visitor's rows.
QString user(const char* who)
{
    return QString::fromStdString(name(who));
}

// The visitor writes once, so the hub knows the chat's session id ("S-a-3").
bool visitorWrites(const char* who, const std::string& body)
{
    return deliver({visitorMessage(name(who) + "@xmpp.test/web", "S-" + name(who), "Nick", body)});
}

// Goes through the slot for a clicked row, with the same "S-" session id that visitorWrites() puts
// in its stanza. Both must be built alike, or the opened chat and the one the hub learned of would
// carry different ids.
void open(ChatMiddleWidget& area, const char* who, bool online = true)
{
    area.slotCurrentChatTableViewRowClicked(visitor(who), "Nick", QString::fromStdString("S-" + name(who)), online);
}

// Each row becomes "issend|content": "0|hello" for a visitor's line, "1|hello" for the agent's.
// Tests take last() as the newest row, so they lean on the order chatHistory() gives.
QStringList storedRows(const char* who)
{
    QStringList rows;
    for (const MessageTableRow& row : app().databaseManager()->chatHistory(user(who)))
        rows << row.issend + "|" + row.content;
    return rows;
}

// The names of the workgroup requests sent since `from`, in order ("close-session-byagent2", ...).
QStringList requestsSince(std::size_t from, const QStringList& names)
{
    // The stanzas are walked in the outer loop, so the result follows the order of sending and not
    // the order of `names`. The leading "<" and the trailing space make the whole element name
    // match, not just its beginning.
    QStringList found;
    // The loop runs over a copy, so its bounds stay valid even if another stanza goes out
    // meanwhile.
    const std::vector<std::string> sent = server().sent();
    for (std::size_t i = from; i < sent.size(); ++i)
        for (const QString& requestName : names)
            if (sent[i].find("<" + requestName.toStdString() + " ") != std::string::npos)
                found << requestName;
    return found;
}

// True when all four are on. Its negation therefore proves just that at least one is off; cases
// that need each control off check them one by one.
bool controlsEnabled(const ChatMiddleWidget& area)
{
    return area.input()->isEnabled() && area.bottomBar()->isEnabled() && area.toolbar()->isEnabled() &&
        area.vcard()->isEnabled();
}

} // namespace

// Each case builds its own chat area, but the login, the server, the store and the settings file
// are shared. Qt Test runs the slots in the order declared here, so a case that changes shared
// state affects those below it.
class ChatMiddleWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // Logs in once for the whole run. If this fails, Qt Test runs none of the cases.
    void initTestCase() { QVERIFY(logInAllowing(2)); }
    void init() { ++g_case; }
    // Runs after a failed case as well, so a message box left open there is not found by
    // openInformationBox() in the next one.
    void cleanup() { closeInformationBoxes(); }
    void startsWithoutAChat();
    void drafts_data();
    void drafts();
    void sendKeys_data();
    void sendKeys();
    void agentTextOnTheWireAndInTheStore();
    void cannedTextsAsNewParagraphs();
    void close_data();
    void close();
    void closeDialogActsOnTheChatItWasOpenedFor();
    void blockThenClose();
    void blockAfterTheChatEnded();
    void chatEndedElsewhere();
    void visitorClosedTheChat();
    void visitorsCloseOfAnEndedChatSendsNothing_data();
    void visitorsCloseOfAnEndedChatSendsNothing();
    void typingPreview();
    void chatNotOnViewShowsAllItsMessagesWhenOpened();
    void repliesForAnotherVisitorAreIgnored_data();
    void repliesForAnotherVisitorAreIgnored();
    void uploadedPictures_data();
    void uploadedPictures();
    void voiceClipAndFileOffer();
    void closedChatTakesNothingIn();
    void offlineRefusesSendingAndClosing(); // last: the connection goes down
};

// The controls are checked separately because !controlsEnabled() would already pass with a single
// one off.
void ChatMiddleWidgetTest::startsWithoutAChat()
{
    ChatMiddleWidget area;
    QVERIFY(!area.input()->isEnabled());
    QVERIFY(!area.bottomBar()->isEnabled());
    QVERIFY(!area.toolbar()->isEnabled());
    QVERIFY(!area.vcard()->isEnabled());
    QVERIFY(!area.isPreviewRunning());
    // isHidden() and not !isVisible(): the area is not shown in this case, so isVisible() would be
    // false for its children whatever their own state.
    QVERIFY(area.inputTips()->isHidden());
    // The label shows what the visitor is typing. As plain text, "<b>typing</b>" appears with its
    // tags instead of being rendered; typingPreview() sends just that.
    QCOMPARE(area.previewLabel()->textFormat(), Qt::PlainText);
}

void ChatMiddleWidgetTest::drafts_data()
{
    // Each step is a small command with its argument after the colon. drafts() runs them in order
    // on one area and compares the input box once, after the last.
    QTest::addColumn<QStringList>("steps"); // "open:a", "type:text", "clear"
    QTest::addColumn<QString>("input"); // the input box at the end
    using L = QStringList;
    // clang-format off
    QTest::newRow("another visitor starts empty") << L{"open:a", "type:for a", "open:b"} << "";
    // Opening b puts "for a" aside and empties the box; opening a again puts "for b" aside and
    // brings "for a" back.
    QTest::newRow("back to the first keeps its text") << L{"open:a", "type:for a", "open:b", "type:for b", "open:a"} << "for a";
    QTest::newRow("and the second its own") << L{"open:a", "type:for a", "open:b", "type:for b", "open:a", "open:b"} << "for b";
    // "old" is kept when b opens and put back when a opens. After the clear, leaving a must drop
    // the kept draft, or "old" would return at the last step.
    QTest::newRow("a cleared input replaces the draft") << L{"open:a", "type:old", "open:b", "open:a", "clear", "open:b", "open:a"} << "";
    // Three spaces count as no draft, so the box comes back empty and not with the blanks.
    QTest::newRow("a blank draft is not put back") << L{"open:a", "type:   ", "open:b", "open:a"} << "";
    // Here the visitor left and the visitor opened are the same, so the switch must not lose the
    // text or put it in twice.
    QTest::newRow("reopening the open chat keeps its text") << L{"open:a", "type:same", "open:a"} << "same";
    // clang-format on
}

void ChatMiddleWidgetTest::drafts()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, input);
    ChatMiddleWidget area;
    // "open:" and "type:" are both five characters long, which is why mid(5) yields the argument
    // for either. A new command needs its own offset.
    for (const QString& step : steps) {
        if (step.startsWith("open:"))
            open(area, step.mid(5).toLatin1().constData());
        else if (step.startsWith("type:"))
            QTest::keyClicks(area.input(), step.mid(5));
        else if (step == "clear")
            area.input()->clear();
    }
    QCOMPARE(area.input()->toPlainText(), input);
}

void ChatMiddleWidgetTest::sendKeys_data()
{
    QTest::addColumn<QString>("setting"); // "enterToSend"; "<absent>": no key
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("sends");
    // Held as int because a data column accepts just its declared type, and the columns are int;
    // the enum values themselves would not fit. sendKeys() casts them back before pressing the
    // key.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    // clang-format off
    QTest::newRow("absent, Return") << "<absent>" << int(Qt::Key_Return) << none << true;
    QTest::newRow("absent, Ctrl+Return") << "<absent>" << int(Qt::Key_Return) << ctrl << true;
    QTest::newRow("absent, Shift+Return") << "<absent>" << int(Qt::Key_Return) << shift << true;
    // Key_Enter on the keypad is a different key from Key_Return. It does not send under any of
    // the three settings, but starts a new line.
    QTest::newRow("absent, keypad Enter") << "<absent>" << int(Qt::Key_Enter) << keypad << false;
    QTest::newRow("1, Return") << "1" << int(Qt::Key_Return) << none << true;
    QTest::newRow("1, Ctrl+Return") << "1" << int(Qt::Key_Return) << ctrl << true;
    QTest::newRow("1, Shift+Return") << "1" << int(Qt::Key_Return) << shift << true;
    QTest::newRow("1, keypad Enter") << "1" << int(Qt::Key_Enter) << keypad << false;
    // With "0" plain Return starts a new line, and of the four combinations just Ctrl+Return
    // sends. "1" gives the same results as no setting at all.
    QTest::newRow("0, Return") << "0" << int(Qt::Key_Return) << none << false;
    QTest::newRow("0, Ctrl+Return") << "0" << int(Qt::Key_Return) << ctrl << true;
    QTest::newRow("0, Shift+Return") << "0" << int(Qt::Key_Return) << shift << false;
    QTest::newRow("0, keypad Enter") << "0" << int(Qt::Key_Enter) << keypad << false;
    // clang-format on
}

void ChatMiddleWidgetTest::sendKeys()
{
    QFETCH(QString, setting);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, sends);
    if (setting == "<absent>")
        removeSetting("enterToSend");
    else
        QVERIFY(writeConfigValue(userIniPath(), "enterToSend", setting));
    // Built after the setting is in place, so the case holds whether the area reads it when
    // constructed or at the key press. The setting outlives the case: the last row leaves "0"
    // behind.
    ChatMiddleWidget area;
    QSignalSpy sent(&area, &ChatMiddleWidget::signalSendMessage);
    open(area, "a");
    QTest::keyClicks(area.input(), "hi");
    QTest::keyClick(area.input(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (sends) {
        // spied() gives one string per emission with the arguments joined by "|". Comparing the
        // whole list shows that the text went out once, to this visitor, without the Return in it.
        QCOMPARE(spied(sent), QStringList{visitor("a") + "|hi"});
        QCOMPARE(area.input()->toPlainText(), QString());
    } else {
        QCOMPARE(sent.count(), 0);
        // A key that does not send still reaches the text box as usual, hence the line break after
        // "hi".
        QCOMPARE(area.input()->toPlainText(), QString("hi\n"));
    }
}

void ChatMiddleWidgetTest::agentTextOnTheWireAndInTheStore()
{
    // sendKeys() leaves "enterToSend" at "0", under which Return would add a line and send
    // nothing.
    removeSetting("enterToSend");
    QVERIFY(visitorWrites("a", "hello"));
    ChatMiddleWidget area;
    open(area, "a"); // the area hands the text to the hub itself
    // The visitor's line may be in the transcript already, so the later check counts from here and
    // not from zero.
    const int shown = area.records()->messageCount();
    const std::size_t before = server().sentCount();
    QTest::keyClicks(area.input(), "  a <b>&  ");
    QTest::keyClick(area.input(), Qt::Key_Return);
    // The search starts at `before`, so an agent's message from an earlier case cannot satisfy it.
    const std::string sent = server().waitForSent("<thread>agent2</thread>", 5000, before);
    // rfind() with position 0 can match at the start only, which makes this a "starts with" test:
    // what follows the thread element is left open. The two blanks on either side of the text
    // survive, and <, > and & are escaped.
    QVERIFY2(sent.rfind("<message to='wg1@workgroup.xmpp.test' id='S-" + name("a") +
                            "' type='chat' from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>  a "
                            "&lt;b&gt;&amp;  </body><subject>" +
                            name("a") + "@xmpp.test</subject><thread>agent2</thread>",
                        0) == 0,
             sent.c_str());
    QCOMPARE(area.records()->messageCount(), shown + 1);
    // The store holds the text as typed, not in its escaped wire form.
    QCOMPARE(storedRows("a").last(), QString("1|  a <b>&  "));
    QVERIFY(area.input()->toPlainText().isEmpty());
    // Sent text must not linger as a draft, or it would be back in the box when the chat is next
    // opened.
    QVERIFY(!area.hasDraft(visitor("a")));

    // Blanks only: nothing at all.
    const std::size_t after = server().sentCount();
    // This time the text goes through the send button, so the refusal of blanks is checked on that
    // path and not on the Return key.
    QTest::keyClicks(area.input(), "   ");
    area.bottomBar()->sendButton()->click();
    // Absence can be checked only once things have settled; a stanza still on its way would be
    // missed and the check would pass for the wrong reason.
    QVERIFY(settle());
    QVERIFY(sentSince(after, "<thread>agent2</thread>").empty());
    // Refused text stays in the box, while sent text is cleared from it.
    QCOMPARE(area.input()->toPlainText(), QString("   "));
}

void ChatMiddleWidgetTest::cannedTextsAsNewParagraphs()
{
    ChatMiddleWidget area;
    area.slotCUWItemDoubleClicked("not yet"); // no chat open: the input is disabled
    QVERIFY(area.input()->toPlainText().isEmpty());
    open(area, "a");
    // Each inserted text starts a paragraph of its own after what is there. The tags must come
    // through literally: taken as HTML, "<b>" would be missing from toPlainText(). Of the
    // knowledge entry the answer goes in and the title does not.
    QTest::keyClicks(area.input(), "Hello");
    area.slotCUWItemDoubleClicked("<b>canned</b>");
    area.slotKnowledgeDoubleClicked("Title", "answer");
    QCOMPARE(area.input()->toPlainText(), QString("Hello\n<b>canned</b>\nanswer"));
}

void ChatMiddleWidgetTest::close_data()
{
    // The test searches for both request names in either row, so the shorter list also proves that
    // no rating request went out.
    QTest::addColumn<bool>("rate");
    QTest::addColumn<QStringList>("requests");
    // clang-format off
    QTest::newRow("with rating") << true << QStringList{"close-session-byagent2", "request-rate"};
    QTest::newRow("without rating") << false << QStringList{"close-session-byagent2"};
    // clang-format on
}

void ChatMiddleWidgetTest::close()
{
    QFETCH(bool, rate);
    QFETCH(QStringList, requests);
    QVERIFY(visitorWrites("a", "hello"));
    QVERIFY(visitorWrites("b", "other visitor"));
    ChatMiddleWidget area;
    QSignalSpy closed(&area, &ChatMiddleWidget::signalCloseSession);
    open(area, "a");
    // Left unsent on purpose: the close must discard it both from the box and from the drafts.
    QTest::keyClicks(area.input(), "unsent");
    // Without rows here, finding none after the close would prove nothing.
    QVERIFY(!storedRows("a").isEmpty());
    const std::size_t before = server().sentCount();
    area.bottomBar()->closeButton()->click();
    ChatCloseChatDialog* dialog = area.closeDialog();
    QVERIFY(dialog->isVisible());
    // Set in both rows, so the test does not depend on how the dialog presets the box.
    dialog->rateCheckBox()->setChecked(rate);
    dialog->closeButton()->click();
    QVERIFY(settle());
    QCOMPARE(requestsSince(before, {"close-session-byagent2", "request-rate"}), requests);
    // at(0) throws on an empty list; the comparison just above has already made sure that a close
    // request is there.
    const std::string closeRequest = sentSince(before, "<close-session-byagent2").at(0);
    // The stanza's id is the chat's session id, so it is predictable and the whole text can be
    // compared. The visitor is named by the bare jid, without "/web".
    QCOMPARE(QString::fromStdString(closeRequest),
             QString("<iq to='wg1@workgroup.xmpp.test' id='S-" + user("a") +
                     "' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'><close-session-byagent2 "
                     "xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                     user("a") + "@xmpp.test' chatsessionid='S-" + user("a") + "'/></iq>"));
    // The rating request has an id that is not known beforehand, which withoutId() turns into '?'.
    // Unlike the close, it names the full jid including "/web".
    if (rate)
        QCOMPARE(QString::fromStdString(hubtesting::FakeServer::withoutId(sentSince(before, "<request-rate").at(0))),
                 QString("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                         "xmlns='jabber:client'><request-rate xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                         visitor("a") + "'/></iq>"));
    QVERIFY(storedRows("a").isEmpty());
    QCOMPARE(storedRows("b"), QStringList{"0|other visitor"}); // only this visitor's rows go
    // The arguments are the full jid, the nickname and the session id, emitted once for the one
    // close.
    QCOMPARE(spied(closed), QStringList{visitor("a") + "|Nick|S-" + user("a")});
    QVERIFY(!controlsEnabled(area));
    QVERIFY(!area.records()->isShowingDocument()); // an empty page
    QVERIFY(area.input()->toPlainText().isEmpty());
    QVERIFY(!area.hasDraft(visitor("a")));
    QVERIFY(!area.isPreviewRunning());
    QVERIFY(area.currentVisitor().isEmpty()); // its row has gone: no chat is on view
    // The visitor's card is emptied with the chat, so nothing of the closed visitor stays beside
    // an empty page.
    QVERIFY(area.vcard()->avatarButton()->text().isEmpty());
}

void ChatMiddleWidgetTest::closeDialogActsOnTheChatItWasOpenedFor()
{
    QVERIFY(visitorWrites("a", "hello"));
    QVERIFY(visitorWrites("b", "hello"));
    ChatMiddleWidget area;
    QSignalSpy closed(&area, &ChatMiddleWidget::signalCloseSession);
    open(area, "a");
    // The dialog takes its visitor and session now. Everything after the switch to b must use
    // those and not the area's current chat.
    area.bottomBar()->closeButton()->click();
    open(area, "b"); // the agent looks at another chat before answering
    QTest::keyClicks(area.input(), "for b");
    const std::size_t before = server().sentCount();
    area.closeDialog()->rateCheckBox()->setChecked(false);
    area.closeDialog()->closeButton()->click();
    QVERIFY(settle());
    // attributes() collects the value from every matching stanza, so a list of one shows both that
    // a single close went out and that it was for a.
    QCOMPARE(attributes(sentSince(before, "<close-session-byagent2"), "userjid"),
             QStringList{user("a") + "@xmpp.test"});
    QCOMPARE(spied(closed), QStringList{visitor("a") + "|Nick|S-" + user("a")});
    QVERIFY(storedRows("a").isEmpty());
    QCOMPARE(storedRows("b").size(), 1);
    QVERIFY(controlsEnabled(area)); // b stays open with its text
    QCOMPARE(area.input()->toPlainText(), QString("for b"));
}

void ChatMiddleWidgetTest::blockThenClose()
{
    QVERIFY(visitorWrites("a", "spam"));
    ChatMiddleWidget area;
    open(area, "a");
    // Emitting the toolbar's signal does what a click on its block button would lead to, without
    // having to find that button.
    emit area.toolbar()->signalBlockUserClicked();
    ChatBlockDialog* block = area.blockDialog();
    QVERIFY(block->isVisible());
    QCOMPARE(block->fulljid(), visitor("a"));
    // With b on view, a block that used the current chat would hit the wrong visitor; the dialog
    // has to act on the jid it was opened with.
    open(area, "b");
    const std::size_t before = server().sentCount();
    QTest::keyClicks(block->reasonEdit(), "spam");
    block->blockButton()->click();
    QVERIFY(settle());
    // A block names the full jid, where the close request uses the bare one.
    QCOMPARE(attributes(sentSince(before, "<block "), "userjid"), QStringList{visitor("a")});
    QCOMPARE(attributes(sentSince(before, "<block "), "blockreason"), QStringList{"spam"});
    // Next the agent closes the blocked visitor's chat.
    QVERIFY(area.closeDialog()->isVisible());
    // The block dialog hands its own visitor and session on to the close dialog, so the question
    // is about a although b is on view.
    QCOMPARE(area.closeDialog()->fulljid(), visitor("a"));
    QCOMPARE(area.closeDialog()->chatsessionid(), "S-" + user("a"));
    // Cancelled: the case is about which chat the dialog names, and closing itself is tested
    // elsewhere.
    area.closeDialog()->cancelButton()->click();
}

void ChatMiddleWidgetTest::blockAfterTheChatEnded()
{
    QVERIFY(visitorWrites("a", "spam"));
    ChatMiddleWidget area;
    open(area, "a");
    emit area.toolbar()->signalBlockUserClicked();
    ChatBlockDialog* block = area.blockDialog();
    QVERIFY(block->isVisible());
    // Ends the chat through the slot while the block dialog stays up, so its answer comes for a
    // chat that is no longer there.
    area.slotCloseSession(visitor("a"), "Nick", "S-" + user("a")); // the chat ends meanwhile
    const std::size_t before = server().sentCount();
    QTest::keyClicks(block->reasonEdit(), "spam");
    block->blockButton()->click();
    QVERIFY(settle());
    // The visitor is blocked, but there is no chat left to close.
    QCOMPARE(attributes(sentSince(before, "<block "), "userjid"), QStringList{visitor("a")});
    QVERIFY(!area.closeDialog()->isVisible());
    // The pattern leaves out the ending, so it covers a close in the agent's name as well as one
    // in the visitor's.
    QVERIFY(sentSince(before, "close-session").empty());
}

void ChatMiddleWidgetTest::chatEndedElsewhere()
{
    QVERIFY(visitorWrites("a", "hello"));
    ChatMiddleWidget area;
    open(area, "a");
    // Needed at the end: the check that this was above zero shows that the transcript was emptied
    // and had not been empty all along.
    const int shown = area.records()->messageCount();
    // Opens the close dialog and leaves it unanswered, to see which of the two endings below takes
    // it away.
    area.bottomBar()->closeButton()->click();
    area.slotCloseSession(visitor("b"), "Nick", "S-b"); // another chat: nothing changes
    QVERIFY(controlsEnabled(area));
    QVERIFY(area.isPreviewRunning());
    QVERIFY(area.closeDialog()->isVisible());
    area.slotCloseSession(visitor("a"), "Nick", "S-" + user("a"));
    QVERIFY(!controlsEnabled(area));
    QVERIFY(!area.isPreviewRunning());
    QVERIFY(!area.closeDialog()->isVisible()); // nothing left to close
    QVERIFY(shown > 0);
    // Its row has left the list: the area shows no chat, and the visitor writing again does
    // not bring the transcript back.
    QCOMPARE(area.records()->messageCount(), 0);
    QVERIFY(area.currentVisitor().isEmpty());
    // A new line from the same visitor must not count as belonging to the area, which has no
    // current visitor any more.
    QVERIFY(visitorWrites("a", "back again"));
    QCOMPARE(area.records()->messageCount(), 0);
    QVERIFY(!area.records()->isShowingDocument());
}

void ChatMiddleWidgetTest::visitorClosedTheChat()
{
    ChatMiddleWidget area;
    open(area, "a");
    const std::size_t before = server().sentCount();
    // A visitor who is not open closes: the close is confirmed, the open chat untouched.
    QVERIFY(deliver({visitorMessage(name("b") + "@xmpp.test/web", "S-" + name("b"), "Bob", kClose)}));
    // Exactly one confirmation is expected, so the test waits for things to settle; stopping at
    // the first would miss a second.
    QVERIFY(settle());
    const std::vector<std::string> byUser = sentSince(before, "<close-session-byuser2");
    QCOMPARE(byUser.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(byUser[0]),
             QString("<iq to='wg1@workgroup.xmpp.test' id='S-" + user("b") +
                     "' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'><close-session-byuser2 "
                     "xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                     user("b") + "@xmpp.test' chatsessionid='S-" + user("b") + "'/></iq>"));
    QVERIFY(area.isPreviewRunning());
    QVERIFY(controlsEnabled(area));
    // The same message from the open visitor does reach the area: the typing preview stops.
    QVERIFY(deliver({visitorMessage(name("a") + "@xmpp.test/web", "S-" + name("a"), "Nick", kClose)}));
    QVERIFY(!area.isPreviewRunning());
    // The open visitor's close is confirmed too; it goes out through the connection thread.
    const QString closeOfA =
        "<close-session-byuser2 xmlns='http://jabber.org/protocol/workgroup' userjid='" + user("a") + "@xmpp.test'";
    // The text searched for includes a's jid, because b's confirmation also lies after `before`
    // and would match a shorter pattern. An empty result means the wait ran out.
    QVERIFY(!server().waitForSent(closeOfA.toStdString(), 10000, before).empty());
    // Ordinary messages close nothing.
    const std::size_t later = server().sentCount();
    // Text that merely talks about closing must not be taken for the kClose message.
    QVERIFY(visitorWrites("a", "system:visitor close chat session?"));
    QVERIFY(settle());
    QVERIFY(sentSince(later, "<close-session-byuser2").empty());
}

// The chat has ended already when the visitor's close comes: no close request goes out for it
// (again).
void ChatMiddleWidgetTest::visitorsCloseOfAnEndedChatSendsNothing_data()
{
    QTest::addColumn<QString>("ended"); // how the chat ended before the visitor's close
    // An agent's close goes out as byagent2 and a leaving visitor gets no byuser2 request, so both
    // count 0; the visitor's own close is confirmed once.
    QTest::addColumn<int>("closesBefore"); // the visitor's closes confirmed until then
    QTest::newRow("the agent closed it") << "agent" << 0;
    QTest::newRow("the visitor left") << "leave" << 0;
    QTest::newRow("the visitor closed it before") << "close" << 1;
}

void ChatMiddleWidgetTest::visitorsCloseOfAnEndedChatSendsNothing()
{
    QFETCH(QString, ended);
    QFETCH(int, closesBefore);
    QVERIFY(visitorWrites("a", "hello"));
    ChatMiddleWidget area;
    open(area, "a");
    const std::size_t start = server().sentCount();
    if (ended == QLatin1String("agent")) {
        area.bottomBar()->closeButton()->click();
        area.closeDialog()->rateCheckBox()->setChecked(false);
        area.closeDialog()->closeButton()->click();
    } else {
        // Both endings arrive as ordinary chat messages with a special body, kLeave or kClose.
        QVERIFY(visitorWrites("a", ended == QLatin1String("leave") ? kLeave : kClose));
    }
    QVERIFY(settle());
    QCOMPARE(int(sentSince(start, "<close-session-byuser2").size()), closesBefore);
    // Counting starts anew, so the one confirmation of the "close" row is not mistaken for a
    // second.
    const std::size_t before = server().sentCount();
    QVERIFY(visitorWrites("a", kClose));
    QVERIFY(settle());
    QCOMPARE(int(sentSince(before, "<close-session-byuser2").size()), 0);
}

void ChatMiddleWidgetTest::typingPreview()
{
    ChatMiddleWidget area;
    open(area, "a", false);
    QVERIFY(!area.isPreviewRunning()); // an offline visitor types nothing
    // The same visitor again, now online: opening the chat that is already open must still start
    // the preview.
    open(area, "a", true);
    QVERIFY(area.isPreviewRunning());
    const std::size_t before = server().sentCount();
    const std::string poll = server().waitForSent("<msgpreknow", 30000, before); // after 3 s
    // The attribute is called fulljid but carries the bare jid, without "/web". The poll's own id
    // varies and is blanked out.
    QCOMPARE(QString::fromStdString(hubtesting::FakeServer::withoutId(poll)),
             QString("<iq to='wg1@workgroup.xmpp.test' id='?' type='get' from='agent1@xmpp.test/pc' "
                     "xmlns='jabber:client'><msgpreknow xmlns='http://jabber.org/protocol/workgroup' fulljid='" +
                     user("a") + "@xmpp.test'/></iq>"));
    // The reply is emitted by the application itself, so the label can be tested without waiting
    // for another poll. Tags and the trailing blank must come through unchanged.
    emit app().signalMsgPreKnow(visitor("a"), "<b>typing</b> ");
    QCOMPARE(withoutIsolates(area.previewLabel()->text()), QString("对方正在输入:<b>typing</b> "));
    // Blanks alone mean that nothing is being typed: the whole label is cleared, the leading words
    // included.
    emit app().signalMsgPreKnow(visitor("a"), "   ");
    QCOMPARE(area.previewLabel()->text(), QString());

    // A WeChat visitor is not polled.
    area.slotCurrentChatTableViewRowClicked("Open1@weixin.xmpp.test/weixin", "W", "S-w", true);
    // Taken after the switch, so polls sent for the web visitor do not count.
    const std::size_t weixin = server().sentCount();
    // The poll is the preview timer's, every 3 s, and it runs on (it skips WeChat visitors when it
    // fires): the pause outlasts a period whatever the load, so it can only miss a poll, never fail.
    QTest::qWait(3300);
    QVERIFY(settle());
    QVERIFY(sentSince(weixin, "<msgpreknow").empty());
}

// While one chat is open, another visitor writes more than a transcript shows at first; the
// other chat, opened then, holds every one of its messages in order (the latest in the page,
// the earlier ones on scrolling up) and nothing of the chat that was open.
void ChatMiddleWidgetTest::chatNotOnViewShowsAllItsMessagesWhenOpened()
{
    ChatMiddleWidget area;
    // The scrolling below needs a real size and a shown window; a page without a layout has no
    // scroll range.
    area.resize(900, 700);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(visitorWrites("a", "first of a"));
    open(area, "a");
    ChatMessageRecordsWidget* transcript = area.records();
    // 60 more than the page shows at first, so there are earlier messages left for scrolling to
    // fetch.
    const int count = ChatMessageRecordsWidget::shownAtOpen + 60;
    // b's lines with one of a's after every fiftieth, delivered as one batch, so the area has to
    // tell the two apart within a single stream.
    std::vector<std::string> stanzas;
    QStringList bodies;
    for (int i = 1; i <= count; ++i) {
        bodies << QStringLiteral("line %1 of b").arg(i);
        stanzas.push_back(
            visitorMessage(name("b") + "@xmpp.test/web", "S-" + name("b"), "Nick B", bodies.last().toStdString()));
        if (i % 50 == 0)
            stanzas.push_back(
                visitorMessage(name("a") + "@xmpp.test/web", "S-" + name("a"), "Nick", "a again " + std::to_string(i)));
    }
    QVERIFY(deliver(stanzas));
    // The first line of a plus one per fifty of b, by integer division: were shownAtOpen 100,
    // count would be 160, a would write after 50, 100 and 150, and the transcript would hold 4.
    QCOMPARE(transcript->messageCount(), 1 + count / 50); // the open chat took only its own
    QCOMPARE(storedRows("b").size(), count);

    area.slotCurrentChatTableViewRowClicked(visitor("b"), "Nick B", QString::fromStdString("S-" + name("b")), true);
    QCOMPARE(transcript->currentChatJid(), visitor("b"));
    // The latest in the page, read from the store (only they); the others when scrolled up to.
    QCOMPARE(transcript->messageCount(), int(ChatMessageRecordsWidget::shownAtOpen));
    QCOMPARE(transcript->shownMessageCount(), int(ChatMessageRecordsWidget::shownAtOpen));
    QVERIFY(transcript->document().contains(bodies.last() + QLatin1Char('<')));
    QVERIFY(!transcript->document().contains(bodies.at(count - ChatMessageRecordsWidget::shownAtOpen - 1) + '<'));
    QWebFrame* frame = transcript->page()->mainFrame();
    // The page lays itself out over later turns of the event loop, so the scroll range and
    // position are retried and not read once.
    QTRY_VERIFY(frame->scrollBarMaximum(Qt::Vertical) > 0);
    QTRY_COMPARE(frame->scrollPosition().y(), frame->scrollBarMaximum(Qt::Vertical)); // the newest in sight
    // Created before the scroll, or a signal emitted during it would be missed.
    QSignalSpy earlier(transcript, &ChatMessageRecordsWidget::earlierMessagesShown);
    frame->setScrollPosition(QPoint(0, 0));
    QVERIFY(earlier.wait(20000));
    QCOMPARE(transcript->shownMessageCount(), count);
    QCOMPARE(transcript->messageCount(), count);
    const QString document = transcript->document();
    int at = 0;
    for (const QString& body : qAsConst(bodies)) {
        // Each search begins where the previous body was found, so a body that stands before its
        // predecessor gives -1 and fails: this checks the order as well as the presence.
        at = document.indexOf(body + QLatin1Char('<'), at);
        QVERIFY2(at >= 0, qPrintable(body));
    }
    // The two patterns cover both kinds of line a wrote, "first of a" and "a again 50".
    QVERIFY(!document.contains(QLatin1String("of a")));
    QVERIFY(!document.contains(QLatin1String("a again")));
}

void ChatMiddleWidgetTest::repliesForAnotherVisitorAreIgnored_data()
{
    QTest::addColumn<QString>("who"); // whose reply comes
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("stats");
    QTest::addColumn<QString>("preview");
    // clang-format off
    QTest::newRow("the open visitor") << "a" << "备注昵称：Nick <i>  备注:vip" << "上次接待客服：Zoe 接入次数：3 最近一次接入时间：2026-12-01 10:00:00" << "对方正在输入:typing";
    // The same three signals are emitted for b while a is open, and all three lines must stay
    // empty.
    QTest::newRow("another visitor") << "b" << "" << "" << "";
    // clang-format on
}

void ChatMiddleWidgetTest::repliesForAnotherVisitorAreIgnored()
{
    QFETCH(QString, who);
    QFETCH(QString, remark);
    QFETCH(QString, stats);
    QFETCH(QString, preview);
    ChatMiddleWidget area;
    open(area, "a");
    const QString jid = visitor(who.toLatin1().constData());
    // Remark and statistics come with the bare jid, the typing text with the full one, so the area
    // has to match its visitor both ways. The nickname's trailing blank is kept, which gives the
    // two blanks in the expected line.
    emit app().signalRemarkReceived(jid.left(jid.indexOf('/')), "vip", "Nick <i> ");
    emit app().signalStats(jid.left(jid.indexOf('/')), "Zoe", "3", "2026-12-01 10:00:00");
    emit app().signalMsgPreKnow(jid, "typing");
    QCOMPARE(withoutIsolates(area.remarkLines()->remarkLine()), remark);
    QCOMPARE(withoutIsolates(area.remarkLines()->statsLine()), stats);
    QCOMPARE(withoutIsolates(area.previewLabel()->text()), preview);
}

void ChatMiddleWidgetTest::uploadedPictures_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("sent"); // a part of the one message sent, "" for none
    QTest::addColumn<QString>("stored"); // the visitor's last stored row, "" for none
    QTest::addColumn<bool>("failure");
    // clang-format off
    QTest::newRow("web visitor: the reply is the message") << "web" << "<img src='http://media.test/p.png'>" << "<body>&lt;img src=&apos;http://media.test/p.png&apos;&gt;</body><subject>a-" << "1|<img src='http://media.test/p.png'>" << false;
    // The reply is split at "___": "media-77" goes on the wire as the media id, and the picture
    // tag goes into the store. The quotes appear as &quot; because the JSON travels inside an XML
    // body.
    QTest::newRow("WeChat visitor: picture and shown text") << "weixin" << "media-77___<img src='http://media.test/w.png'>" << "&quot;msgtype&quot;:&quot;image&quot;,&quot;image&quot;:{&quot;media_id&quot;:&quot;media-77&quot;}" << "1|<img src='http://media.test/w.png'>" << false;
    // Without "___" there is no media id to send: nothing goes out, nothing is stored, and the
    // agent sees the reply in a message box.
    QTest::newRow("WeChat visitor: no separator") << "weixin" << "upload refused" << "" << "" << true;
    // clang-format on
}

void ChatMiddleWidgetTest::uploadedPictures()
{
    QFETCH(QString, peer);
    QFETCH(QString, reply);
    QFETCH(QString, sent);
    QFETCH(QString, stored);
    QFETCH(bool, failure);
    const QString jid =
        peer == "web" ? visitor("a") : QString::fromStdString("Wx" + name("a") + "@weixin.xmpp.test/weixin");
    ChatMiddleWidget area;
    area.slotCurrentChatTableViewRowClicked(jid, "Nick", "S-up", true);
    const int shown = area.records()->messageCount();
    const std::size_t before = server().sentCount();
    // The reply carries the visitor and session the toolbar holds, so the result is tied to the
    // chat it was made for and not to whichever is open when it comes.
    emit area.toolbar()->signalNetworkUploadFinished(reply, "/tmp/picture.png", area.toolbar()->peerJid(),
                                                     area.toolbar()->peerSessionId());
    QVERIFY(settle());
    const std::vector<std::string> messages = sentSince(before, "<message");
    if (sent.isEmpty()) {
        QVERIFY(messages.empty());
    } else {
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY2(messages[0].find(sent.toStdString()) != std::string::npos, messages[0].c_str());
    }
    QCOMPARE(area.records()->messageCount(), shown + (failure ? 0 : 1));
    // user() would not do here, since the WeChat visitor's name has "Wx" in front; the key is cut
    // from the jid instead.
    const QVector<MessageTableRow> rows = app().databaseManager()->chatHistory(jid.left(jid.indexOf('@')));
    QCOMPARE(rows.isEmpty() ? QString() : rows.last().issend + "|" + rows.last().content, stored);
    QMessageBox* box = openInformationBox();
    // Checked both ways: the box must appear on failure and must not appear on success.
    QCOMPARE(box != nullptr, failure);
    if (box)
        QCOMPARE(box->text(), "图片发送失败" + reply);
}

void ChatMiddleWidgetTest::voiceClipAndFileOffer()
{
    ChatMiddleWidget area;
    QSignalSpy fileRequest(&area, &ChatMiddleWidget::signalSendFileRequest);
    open(area, "a");
    const int shown = area.records()->messageCount();
    const std::size_t before = server().sentCount();
    emit area.toolbar()->signalVoiceSend(visitor("a"), "http://media.test/v/1.amr");
    emit area.toolbar()->signalSendFileRequest("report.pdf");
    QVERIFY(settle());
    // Two things are sent but one line is added to the transcript.
    QCOMPARE(area.records()->messageCount(), shown + 1);
    // The clip goes out in the thread "agent", not in "agent2" as typed text does, and the file
    // offer does not match this pattern.
    const std::vector<std::string> messages = sentSince(before, "<thread>agent</thread>");
    QCOMPARE(messages.size(), std::size_t(1));
    QVERIFY(messages[0].find("<body>http://media.test/v/1.amr</body>") != std::string::npos);
    QCOMPARE(sentSince(before, "report.pdf").size(), std::size_t(1));
    QCOMPARE(spied(fileRequest), QStringList{visitor("a") + "|report.pdf"});
}

void ChatMiddleWidgetTest::closedChatTakesNothingIn()
{
    // A chat of the closed chats opens for reading: its input, toolbar and send are off, and
    // nothing typed, answered or uploaded goes to its visitor.
    const std::size_t beforeWrite = server().sentCount();
    QVERIFY(visitorWrites("a", "hello"));
    // The visitor's line is acknowledged once its row is on the disk, which may be after it was
    // handed over: from then on nothing more is owed to the wire.
    QVERIFY(waitUntil([&] { return !sentSince(beforeWrite, "<message-ack").empty(); }));
    ChatMiddleWidget area;
    QSignalSpy sentSignal(&area, &ChatMiddleWidget::signalSendMessage);
    const QString session = QString::fromStdString("S-" + name("a"));
    area.slotClosedChatTableViewRowClicked(visitor("a"), "Nick", session, false, std::numeric_limits<int>::max());
    QVERIFY(!area.input()->isEnabled());
    QVERIFY(!area.bottomBar()->isEnabled());
    QVERIFY(!area.toolbar()->isEnabled());
    const int shown = area.records()->messageCount();
    const int stored = storedRows("a").size();
    const std::size_t before = server().sentCount();
    QTest::keyClicks(area.input(), "late line");
    QTest::keyClick(area.input(), Qt::Key_Return);
    area.bottomBar()->sendButton()->click();
    // This and the two signals below go past the disabled widgets, as an upload finishing late
    // would, so the slots themselves have to refuse. The signals name the right visitor and
    // session, so a mismatch is not what stops them.
    area.slotCUWItemDoubleClicked("canned");
    emit area.toolbar()->signalVoiceSend(visitor("a"), "http://media.test/v/2.amr", session);
    emit area.toolbar()->signalNetworkUploadFinished("<img src='http://media.test/late.png'>", "/tmp/late.png",
                                                     visitor("a"), session);
    QVERIFY(settle());
    QCOMPARE(sentSignal.count(), 0); // the row's last message and time stay
    QVERIFY(sentSince(before, "<message").empty());
    QCOMPARE(area.records()->messageCount(), shown);
    QCOMPARE(storedRows("a").size(), stored);
    QVERIFY(area.input()->toPlainText().isEmpty());

    // Opening a current chat again takes input as before.
    open(area, "a");
    QVERIFY(controlsEnabled(area));
}

void ChatMiddleWidgetTest::offlineRefusesSendingAndClosing()
{
    QVERIFY(visitorWrites("a", "hello"));
    ChatMiddleWidget area;
    QSignalSpy sentSignal(&area, &ChatMiddleWidget::signalSendMessage);
    QSignalSpy closed(&area, &ChatMiddleWidget::signalCloseSession);
    open(area, "a");
    // Set up before the connection is dropped, so the signal cannot slip by.
    QueuedSpy down(&app(), &SingleApplication::signalDisconnected); // the window's view of it
    server().dropConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!down.isEmpty(), 5000);
    QTest::keyClicks(area.input(), "kept");
    QTest::keyClick(area.input(), Qt::Key_Return);
    QCOMPARE(sentSignal.count(), 0);
    // The refused text stays in the box, so the agent can send it once the connection is back.
    QCOMPARE(area.input()->toPlainText(), QString("kept"));
    QMessageBox* box = openInformationBox();
    QVERIFY(box);
    QCOMPARE(box->text(), QString("当前处于离线状态，不能发送消息"));
    // Closed here so that the box found at the end can only come from the refused close.
    closeInformationBoxes();

    area.bottomBar()->closeButton()->click();
    area.closeDialog()->closeButton()->click();
    QCOMPARE(closed.count(), 0);
    QCOMPARE(storedRows("a").size(), 1); // nothing deleted while the close cannot go out
    // The chat remains usable as well: a close that could not be sent must leave the area as it
    // was.
    QVERIFY(controlsEnabled(area));
    QVERIFY(openInformationBox());
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatMiddleWidgetTest)
#include "ChatMiddleWidgetTest.moc"
