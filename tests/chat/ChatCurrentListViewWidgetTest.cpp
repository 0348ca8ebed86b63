// The current chats over the hub's fake connection: the intake of visitor messages as the
// server sends them (rows, acceptances, welcomes, the waiting queue, early closes), the
// literal requests it causes, and the list's other operations (selection, search, closing,
// transfers, note nicknames, WeChat avatars from the back-office stand-in).
#include "support/ChatFakeHub.h"

#include "BackOfficeStandIn.h"
#include "chat/ChatCurrentListView.h"
#include "chat/ChatCurrentListModel.h"
#include "chat/ChatCurrentListViewWidget.h"
#include "chat/ChatIntake.h"
#include "storage/ConfigFile.h"
#include "storage/DatabaseManager.h"
#include "storage/HtmlEscape.h"
#include "storage/Jid.h"
#include "storage/TimeStrings.h"
#include "storage/OutsideText.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextDocument>

using namespace chattest;
using hubtesting::FakeServer;

namespace {

int g_row = 0; // makes every table row's visitors new to the hub

// "a" -> "a-7@xmpp.test/web"; a token starting with "Wx" is a WeChat visitor (letter case kept).
std::string visitorJid(const QString& token)
{
    // The row number goes into the user part, so the same token names a different visitor in each
    // test and data row.
    const std::string user = token.toStdString() + "-" + std::to_string(g_row);
    if (token.startsWith(QLatin1String("Wx")))
        return user + "@weixin.xmpp.test/weixin";
    return user + "@xmpp.test/web";
}

// Back from a JID, user part or text holding one to the table's token.
QString token(const QString& text)
{
    QString user = text.left(text.indexOf(QLatin1Char('@')));
    return user.remove(QRegularExpression(QStringLiteral("-\\d+$")));
}

QStringList tokens(QStringList lines)
{
    for (QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('|'));
        fields[0] = token(fields[0]);
        for (QString& field : fields)
            field.replace(QRegularExpression(QStringLiteral("^S-(\\w+)-\\d+$")), QStringLiteral("S-\\1"));
        line = fields.join(QLatin1Char('|'));
    }
    return lines;
}

// One step of a table row: "kind:visitor[:body][#nickname]", kinds join, web, msg, leave,
// close, autoclose, rated (the nickname is "Nick" unless given).
std::string stanzaFor(const QString& step)
{
    // The first '#' ends the step and begins the nickname, so a message body in a table cannot
    // contain one.
    const int hash = step.indexOf(QLatin1Char('#'));
    const QString nickname = hash < 0 ? QStringLiteral("Nick") : step.mid(hash + 1);
    // value() gives an empty text for a part that is not there, so steps without a body need no
    // special case.
    const QStringList parts = step.left(hash < 0 ? step.size() : hash).split(QLatin1Char(':'));
    const QString kind = parts.value(0);
    const std::string jid = visitorJid(parts.value(1));
    // Built from the same token and row number as the JID, so all steps of a visitor in one row
    // share a session.
    const std::string session = "S-" + parts.value(1).toStdString() + "-" + std::to_string(g_row);
    std::string body;
    std::string subject = nickname.toStdString();
    if (kind == "join")
        body = kJoin;
    else if (kind == "web") {
        body = kWebJoin;
        subject += "__10.0.0.1__Harbour City";
    } else if (kind == "leave")
        body = kLeave;
    else if (kind == "close")
        body = kClose;
    else if (kind == "autoclose")
        body = kAutoClose;
    else if (kind == "rated")
        body = kRated;
    else
        body = htmlEscaped(parts.mid(2).join(QLatin1Char(':'))).toStdString();
    return visitorMessage(jid, session, subject, body);
}

// A real, decodable picture is needed because the avatar test also asks for a pixmap that is not
// null. The buffer writes straight into the returned bytes and has to be open before save() is
// called.
QByteArray pngBytes()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// What a tooltip shows, read the way the tooltip reads it (markup as rich text), without its
// invisible isolates.
QString shownToolTip(const QString& toolTip)
{
    // Qt's tooltips choose between plain and rich text by the same test, so a plain tooltip is
    // returned just as it is.
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return withoutIsolates(document.toPlainText());
}

// Most tests follow one path: stanzaFor() turns a short step into a stanza, deliver() passes it
// through the fake server to a fresh list, and the rows, the spied signals and the requests
// received are compared after tokens() has removed the row number. All tests share one login with
// a limit of two chats, and settings stay in the user's file from one test to the next, so a test
// that depends on one writes it itself.
class ChatCurrentListViewWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { ++g_row; }
    void intake_data();
    void intake();
    void acceptAndWelcomeOnTheWire();
    void selectionReportsTheRowAndClearsItsCount();
    void theChatOnViewDrawsNoUnreadBadge();
    void searchMatchesTheTextAsTyped();
    void closingByTheAgent();
    void transferredInAndAway();
    void queueAcceptAndRestartFromHistory();
    void noteNicknameShowsAtOnce();
    void eachMessageChangesItsRowOnce_data();
    void eachMessageChangesItsRowOnce();
    void agentReplyUpdatesTheRow();
    void rowTimeFollowsTheClock();
    void weixinAvatarFromTheBackOffice();
    void markupInTooltipsShowsAsText();
};

// The media address is stored before the login. The voice links in the tests lie under it.
void ChatCurrentListViewWidgetTest::initTestCase()
{
    QVERIFY(writeConfigValue(userIniPath(), "mediastorageurl", "http://media.test/"));
    // Two chats at most: the intake table relies on the third visitor finding no room.
    QVERIFY(logInAllowing(2));
}

// In the table, autoAnswer "5" goes with a welcome for an accepted visitor and "1" with none. Rows
// are read from the top, and since new rows come in at the top, the visitor listed last stands
// first.
void ChatCurrentListViewWidgetTest::intake_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("autoAnswer");
    QTest::addColumn<QString>("welcome");
    QTest::addColumn<QStringList>("rows"); // from the top: "visitor|on/off|unread|preview|nickname"
    QTest::addColumn<QStringList>("accepted"); // accept requests, in order
    QTest::addColumn<QStringList>("welcomes"); // "visitor|text"
    QTest::addColumn<QStringList>("queued"); // "visitor|body" handed to the waiting queue
    QTest::addColumn<QStringList>("closes"); // "visitor|nickname|session"
    const QString welcome = QStringLiteral("欢迎光临");
    const QString come = QStringLiteral("系统提示:访客进入");
    const QString left = QStringLiteral("用户已离开");
    using L = QStringList;
    // clang-format off
    QTest::newRow("join below the limit") << L{"join:a"} << "5" << welcome << L{"a|on|0|" + come + "|Nick"} << L{"a"} << L{"a|" + welcome} << L{} << L{};
    // The visitor is still accepted; choosing an automatic answer suppresses the welcome alone.
    QTest::newRow("join, an automatic answer chosen: no welcome") << L{"join:a"} << "1" << welcome << L{"a|on|0|" + come + "|Nick"} << L{"a"} << L{} << L{} << L{};
    // Three blanks count as no welcome text, although the setting asks for one.
    QTest::newRow("join, blank welcome: none sent") << L{"join:a"} << "5" << "   " << L{"a|on|0|" + come + "|Nick"} << L{"a"} << L{} << L{} << L{};
    QTest::newRow("web join") << L{"web:a#Web Nick"} << "5" << welcome << L{"a|on|0|" + come + "|Web Nick"} << L{"a"} << L{"a|" + welcome} << L{} << L{};
    // a and b take both places, so c gets neither row, acceptance nor welcome and is handed to the
    // queue with the join text. The later message from a raises its count without moving it above
    // b.
    QTest::newRow("third visitor at the limit is queued") << L{"join:a", "join:b", "join:c", "msg:a:hi"} << "5" << welcome << L{"b|on|0|" + come + "|Nick", "a|on|1|hi|Nick"} << L{"a", "b"} << L{"a|" + welcome, "b|" + welcome} << L{"c|" + come} << L{};
    // c never had a row, yet its leaving is reported as a close with nickname and session, so the
    // queue's owner can react to it.
    QTest::newRow("queued visitor leaves before anybody wrote") << L{"join:a", "join:b", "join:c", "leave:c"} << "1" << welcome << L{"b|on|0|" + come + "|Nick", "a|on|0|" + come + "|Nick"} << L{"a", "b"} << L{} << L{"c|" + come} << L{"c|Nick|S-c"};
    // A visitor who joined but never wrote leaves no trace in the list: the row is taken out and
    // the session is reported closed.
    QTest::newRow("left before anybody wrote: closed, no row") << L{"join:a", "leave:a"} << "1" << welcome << L{} << L{"a"} << L{} << L{} << L{"a|Nick|S-a"};
    QTest::newRow("closed before anybody wrote") << L{"join:a", "close:a"} << "1" << welcome << L{} << L{"a"} << L{} << L{} << L{"a|Nick|S-a"};
    // Once the visitor has written, leaving keeps the row and its unread message. The count stays
    // 1, the state turns to offline, and no close is reported.
    QTest::newRow("left after writing: offline row") << L{"join:a", "msg:a:hello", "leave:a"} << "1" << welcome << L{"a|off|1|" + left + "|Nick"} << L{"a"} << L{} << L{} << L{};
    QTest::newRow("closed automatically after writing") << L{"join:a", "msg:a:hello", "autoclose:a"} << "1" << welcome << L{"a|off|1|" + left + "|Nick"} << L{"a"} << L{} << L{} << L{};
    // Each message raises the count and replaces the preview. Without a join there is no
    // acceptance and no welcome for such a visitor.
    QTest::newRow("ordinary messages list without accepting") << L{"msg:a:one", "msg:a:two", "msg:a:three"} << "5" << welcome << L{"a|on|3|three|Nick"} << L{} << L{} << L{} << L{};
    // A rating replaces the preview but is not counted as unread, and the differing name "Bob" in
    // its subject is ignored.
    QTest::newRow("rating keeps the nickname") << L{"msg:a:hi#Anna", "rated:a#Bob"} << "5" << welcome << L{"a|on|1|系统提示:用户已评价|Anna"} << L{} << L{} << L{} << L{};
    // An image tag and a link ending in .amr are shown as short words for picture and voice
    // instead of their raw text.
    QTest::newRow("picture and voice previews") << L{"msg:a:<img src='p.png'>", "msg:b:http://media.test/v/1.amr"} << "5" << welcome << L{"b|on|1|语音|Nick", "a|on|1|图片|Nick"} << L{} << L{} << L{} << L{};
    QTest::newRow("two visitors never share a row") << L{"join:a", "msg:b:only b", "msg:a:only a"} << "1" << welcome << L{"b|on|1|only b|Nick", "a|on|1|only a|Nick"} << L{"a"} << L{} << L{} << L{};
    // A WeChat visitor is accepted and welcomed on the first ordinary message, with no join before
    // it, unlike the web visitor in the row with three messages.
    QTest::newRow("WeChat visitor's first ordinary message") << L{"msg:WxOpenId:hi"} << "5" << welcome << L{"WxOpenId|on|1|hi|Nick"} << L{"WxOpenId"} << L{"WxOpenId|" + welcome} << L{} << L{};
    // clang-format on
}

// Runs the steps of a table row as one delivery and then checks all that they may cause: rows,
// count, acceptances, welcomes, queue entries and closes. The empty columns matter as much as the
// filled ones, since they show what must not happen.
void ChatCurrentListViewWidgetTest::intake()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, autoAnswer);
    QFETCH(QString, welcome);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, welcomes);
    QFETCH(QStringList, queued);
    QFETCH(QStringList, closes);
    // Both settings are in the file before the list exists and before a visitor arrives.
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", autoAnswer));
    QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", welcome));

    ChatCurrentListViewWidget list;
    // The spies are connected before the delivery, since a signal sent earlier would be lost to
    // them.
    QSignalSpy welcomeSpy(list.intake(), &ChatIntake::signalWelcomeSent);
    QSignalSpy queueSpy(&list, &ChatCurrentListViewWidget::signalWaitingQueueMessage);
    QSignalSpy closeSpy(&list, &ChatCurrentListViewWidget::signalCloseSession);
    // The server keeps what earlier rows sent; counting from here leaves those requests out.
    const std::size_t before = server().sentCount();
    std::vector<std::string> stanzas;
    for (const QString& step : steps)
        stanzas.push_back(stanzaFor(step));
    QVERIFY(deliver(stanzas));
    // The acceptances travel to the server on the connection, so they are read only after it has
    // settled.
    QVERIFY(settle());

    QCOMPARE(tokens(rowTexts(*list.model())), rows);
    // A visitor handed to the waiting queue is not among the current chats and does not count
    // here.
    QCOMPARE(list.currentChatCount(), rows.size());
    QStringList acceptedTokens;
    for (const QString& jid : attributes(sentSince(before, "<accept3"), "userjid"))
        acceptedTokens << token(jid);
    QCOMPARE(acceptedTokens, accepted);
    QCOMPARE(tokens(spied(welcomeSpy)), welcomes);
    QStringList queuedLines;
    // The queue signal carries the JID as its first argument and the body as its fourth; the
    // arguments between them are not compared.
    for (const QList<QVariant>& arguments : queueSpy)
        queuedLines << arguments.at(0).toString() + QLatin1Char('|') + arguments.at(3).toString();
    QCOMPARE(tokens(queuedLines), queued);
    QCOMPARE(tokens(spied(closeSpy)), closes);
}

// Compares the literal requests for one WeChat and one web visitor. Both acceptances name the bare
// JID, without the resource the visitor wrote from.
void ChatCurrentListViewWidgetTest::acceptAndWelcomeOnTheWire()
{
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", "5"));
    QVERIFY(writeConfigValue(userIniPath(), "welcomeMessage", "欢迎 <光临>"));
    ChatCurrentListViewWidget list;
    const std::size_t before = server().sentCount();
    // The WeChat visitor comes in with an ordinary message and the web visitor with a join; both
    // lead to an acceptance, and together they just fill the limit of two.
    QVERIFY(deliver({visitorMessage("Wire@weixin.xmpp.test/weixin", "S-wire", "Wire", "hi"),
                     visitorMessage("web7@xmpp.test/web", "S-web7", "Web Seven", kJoin)}));
    QVERIFY(settle());
    const std::vector<std::string> accepts = sentSince(before, "<accept3");
    QCOMPARE(accepts.size(), std::size_t(2));
    // The session id is the request's id; the WeChat openid keeps its letter case.
    QCOMPARE(QString::fromStdString(accepts[0]),
             QString("<iq to='wg1@workgroup.xmpp.test' id='S-wire' type='set' "
                     "from='agent1@xmpp.test/pc' xmlns='jabber:client'><accept3 "
                     "xmlns='http://jabber.org/protocol/workgroup' userjid='Wire@weixin.xmpp.test' "
                     "nickname='Wire' chatsessionid='S-wire' agentnickname='Agent One'/></iq>"));
    // Built the same way as for WeChat, so an acceptance does not depend on where the visitor
    // comes from.
    QCOMPARE(QString::fromStdString(accepts[1]),
             QString("<iq to='wg1@workgroup.xmpp.test' id='S-web7' type='set' "
                     "from='agent1@xmpp.test/pc' xmlns='jabber:client'><accept3 "
                     "xmlns='http://jabber.org/protocol/workgroup' userjid='web7@xmpp.test' "
                     "nickname='Web Seven' chatsessionid='S-web7' agentnickname='Agent One'"
                     "/></iq>"));
    // The web visitor's welcome: to the workgroup JID with the visitor's session id.
    const std::vector<std::string> welcomes = sentSince(before, "<thread>agent2</thread>");
    // Both visitors are welcomed, in the order of their acceptance, so the web visitor's welcome
    // is the second.
    QCOMPARE(welcomes.size(), std::size_t(2));
    // Only the beginning is compared. The markup characters in the welcome are escaped, and the
    // subject names the visitor, since the stanza itself is addressed to the workgroup.
    QVERIFY2(welcomes[1].rfind("<message to='wg1@workgroup.xmpp.test' id='S-web7' type='chat' "
                               "from='agent1@xmpp.test/pc' xmlns='jabber:client'><body>欢迎 &lt;光临&gt;</body>"
                               "<subject>web7@xmpp.test</subject><thread>agent2</thread>",
                               0) == 0,
             welcomes[1].c_str());
}

// A click reports JID, nickname, session and whether the visitor is online, and sets the unread
// count of that row to 0.
void ChatCurrentListViewWidgetTest::selectionReportsTheRowAndClearsItsCount()
{
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", "1"));
    ChatCurrentListViewWidget list;
    QSignalSpy clicked(&list, &ChatCurrentListViewWidget::signalTableViewRowWithIdClicked);
    // b is listed after a and therefore stands on top; b then leaves, so one row of each state can
    // be clicked.
    QVERIFY(deliver({stanzaFor("msg:a:one"), stanzaFor("msg:a:two"), stanzaFor("msg:b:three"), stanzaFor("leave:b")}));
    QCOMPARE(tokens(rowTexts(*list.model())), (QStringList{"b|off|1|用户已离开|Nick", "a|on|2|two|Nick"}));
    list.resize(300, 400);
    // The index comes from the view's own model, since the view shows the filtered rows and not
    // the list's model directly.
    const QModelIndex second = list.view()->model()->index(1, 0);
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, list.view()->visualRect(second).center());
    QCOMPARE(tokens(spied(clicked)), QStringList{"a|Nick|S-a|true"});
    // Only the clicked row loses its count; b keeps its unread message until it is clicked too.
    QCOMPARE(tokens(rowTexts(*list.model())), (QStringList{"b|off|1|用户已离开|Nick", "a|on|0|two|Nick"}));
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {},
                      list.view()->visualRect(list.view()->model()->index(0, 0)).center());
    // value(1) is the second report. It ends in false because b has left.
    QCOMPARE(tokens(spied(clicked)).value(1), QString("b|Nick|S-b|false"));
}

// The chat on view is being read: its visitor's messages raise no unread count and the painted
// row shows no badge; another chat's messages still do.
void ChatCurrentListViewWidgetTest::theChatOnViewDrawsNoUnreadBadge()
{
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", "1"));
    ChatCurrentListViewWidget list;
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // b is listed above a, so the click on row 1 below opens the chat with a.
    QVERIFY(deliver({stanzaFor("msg:a:one"), stanzaFor("msg:b:two")}));
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {},
                      list.view()->visualRect(list.view()->model()->index(1, 0)).center());
    QVERIFY(deliver({stanzaFor("msg:a:three"), stanzaFor("msg:b:four"), stanzaFor("msg:a:five")}));
    // b has "two" and "four" unread. a was cleared by the click and then stays at 0 through two
    // more messages.
    QCOMPARE(tokens(rowTexts(*list.model())), (QStringList{"b|on|2|four|Nick", "a|on|0|five|Nick"}));

    // One picture serves both probes, so they judge the same painted state.
    const QImage shot = list.view()->viewport()->grab().toImage();
    // The left end of the red pill, beside the count: at the row's right, in its lower half.
    const auto badgeShown = [&](int row) {
        // The probe lies 35 pixels in from the row's right edge and 10 below its middle. For a
        // right edge at 299 that is x = 299 - 39 + 4 = 264. A change to the badge's place or size
        // in the painting has to be repeated here.
        const QRect box = list.view()->visualRect(list.view()->model()->index(row, 0));
        const QColor probe = shot.pixelColor(box.right() - 39 + 4, box.top() + box.height() / 2 + 10);
        return probe.red() > 200 && probe.green() < 80 && probe.blue() < 80;
    };
    QVERIFY(badgeShown(0));
    QVERIFY(!badgeShown(1));
}

// The search text is taken literally and without regard to letter case. Characters that mean
// something in a regular expression must match just themselves.
void ChatCurrentListViewWidgetTest::searchMatchesTheTextAsTyped()
{
    ChatCurrentListViewWidget list;
    QVERIFY(deliver({stanzaFor("msg:a:hi#a.b"), stanzaFor("msg:b:hi#axb")}));
    QLineEdit* search = list.findChild<QLineEdit*>("currentChatsSearch");
    QVERIFY(search);
    QCOMPARE(search->placeholderText(), QString("搜索当前会话"));
    // Reads the view's model, which holds the rows left after filtering, while list.model() would
    // still hold all of them.
    auto shown = [&] {
        QStringList names;
        for (int row = 0; row < list.view()->model()->rowCount(); ++row)
            names << list.view()->model()->index(row, 0).data(NicknameRole).toString();
        return names;
    };
    search->setText("a.b"); // a pattern would match "axb" too
    QCOMPARE(shown(), QStringList{"a.b"});
    QCOMPARE(list.currentChatCount(), 2); // the filter does not change the count
    search->setText("");
    QCOMPARE(shown().size(), 2);
    list.removeChat(QString::fromStdString(visitorJid("b")));
    QVERIFY(deliver({stanzaFor("msg:c:hi#[Anna")}));
    // An opening bracket alone would be an invalid expression, so finding the row shows that the
    // text was escaped.
    search->setText("[ANNA"); // not a broken pattern, and any letter case
    QCOMPARE(shown(), QStringList{"[Anna"});
    search->setText("zzz");
    QCOMPARE(shown().size(), 0);
}

void ChatCurrentListViewWidgetTest::closingByTheAgent()
{
    ChatCurrentListViewWidget list;
    QSignalSpy closed(&list, &ChatCurrentListViewWidget::signalCloseSession);
    QVERIFY(deliver({stanzaFor("join:a"), stanzaFor("msg:a:hi")}));
    // The empty last argument is the session id, so this row has nothing that could be closed at
    // the server. It comes in on top, as row 0.
    list.slotStartChatFromHistory(QString::fromStdString(visitorJid("h")), "History", QString());
    QCOMPARE(list.currentChatCount(), 2);
    // A row restarted from the closed chats has no session to close.
    list.view()->setCurrentIndex(list.view()->model()->index(0, 0));
    list.view()->contextAction()->trigger();
    // Neither a signal nor a removal: the row from the history stays listed.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(list.currentChatCount(), 2);

    // Counted from here so that the acceptance of a and the attempt on the history row stay out of
    // the check.
    const std::size_t before = server().sentCount();
    // a was listed first and has moved down to row 1.
    list.view()->setCurrentIndex(list.view()->model()->index(1, 0));
    QCOMPARE(list.view()->contextAction()->text(), QString("关闭会话"));
    list.view()->contextAction()->trigger();
    QVERIFY(settle());
    QCOMPARE(tokens(spied(closed)), QStringList{"a|Nick|S-a"});
    // The request names the bare JID, cut at the slash, and the full session id with its row
    // number; the changing request id is masked.
    QCOMPARE(FakeServer::withoutId(sentSince(before, "<close-session2").at(0)),
             "<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' xmlns='jabber:client'>"
             "<close-session2 xmlns='http://jabber.org/protocol/workgroup' userjid='" +
                 visitorJid("a").substr(0, visitorJid("a").find('/')) + "' chatsessionid='S-a-" +
                 std::to_string(g_row) + "'/></iq>");
    QCOMPARE(tokens(rowTexts(*list.model())), QStringList{"h|off|0|来自历史会话|History"});
}

// The application's signals are emitted directly, in place of a transfer notice from the server.
void ChatCurrentListViewWidgetTest::transferredInAndAway()
{
    ChatCurrentListViewWidget list;
    QSignalSpy closed(&list, &ChatCurrentListViewWidget::signalCloseSession);
    const QString visitor = QString::fromStdString(visitorJid("t"));
    emit app().signalTransferChatAccept(visitor, "Tina", "agent2@xmpp.test", "S-t", "needs a refund");
    // The row stays offline with nothing unread until the visitor writes; the colleague's comment
    // appears in the preview behind a fixed text.
    QCOMPARE(tokens(rowTexts(*list.model())), QStringList{"t|off|0|新转入用户:needs a refund|Tina"});
    // The tooltip holds the bare comment, without the text put before it in the preview.
    QCOMPARE(shownToolTip(list.model()->rowAt(0)->toolTip), QString("needs a refund"));
    QVERIFY(deliver({visitorMessage(visitor.toStdString(), "S-t", "Tina", "hello again")}));
    // The visitor's next message finds the same row: it turns online, counts 1 and replaces the
    // transfer note.
    QCOMPARE(tokens(rowTexts(*list.model())), QStringList{"t|on|1|hello again|Tina"});
    // The colleague took the chat over: it leaves with the row's nickname and session.
    emit app().signalTransferChatBeAccepted(visitor, "agent2@xmpp.test", "accepted");
    // The accepting signal brings neither nickname nor session, so "Tina" and S-t can only come
    // from the row, which must be read before it is removed.
    QCOMPARE(spied(closed), QStringList{visitor + "|Tina|S-t"});
    QCOMPARE(list.currentChatCount(), 0);
}

// Both ways of listing a chat skip the intake: the queue has already dealt with the visitor, and a
// chat from the history is reopened by the agent.
void ChatCurrentListViewWidgetTest::queueAcceptAndRestartFromHistory()
{
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswer", "5"));
    ChatCurrentListViewWidget list;
    QSignalSpy welcomes(list.intake(), &ChatIntake::signalWelcomeSent);
    const std::size_t before = server().sentCount();
    // Accepted from the waiting queue: listed without a limit test, request or welcome here.
    for (const char* name : {"q1", "q2", "q3"})
        list.addOrUpdateChat(QString::fromStdString(visitorJid(name)), "Queued", "S-q", "waiting");
    // Three rows although the limit is two, because the limit is not tested on this path.
    QCOMPARE(list.currentChatCount(), 3);
    QCOMPARE(tokens(rowTexts(*list.model())).first(), QString("q3|on|0|waiting|Queued"));
    // q1 is listed already, so its row is changed in place: it stays last and online, and only the
    // preview shown here is replaced.
    list.slotStartChatFromHistory(QString::fromStdString(visitorJid("q1")), "Queued", "S-q1");
    QCOMPARE(tokens(rowTexts(*list.model())).last(), QString("q1|on|0|来自历史会话|Queued"));
    // Gives a request that should not exist time to arrive before its absence is checked.
    QVERIFY(settle());
    QVERIFY(sentSince(before, "<accept3").empty());
    QCOMPARE(welcomes.count(), 0);
}

// The row holds its own note nickname, which the visitor's messages leave alone. The stored name
// is read when a row is created and not afterwards, so the store and the row may differ in
// between.
void ChatCurrentListViewWidgetTest::noteNicknameShowsAtOnce()
{
    ChatCurrentListViewWidget list;
    QVERIFY(deliver({stanzaFor("msg:n:hi#Nora")}));
    const QString visitor = QString::fromStdString(visitorJid("n"));
    list.setNoteNickname(visitor, "VIP Nora");
    QCOMPARE(list.chatItem(visitor)->data(NoteNicknameRole).toString(), QString("VIP Nora"));
    // The row keeps the note editor's name: the visitor's messages read no store.
    app().databaseManager()->setNoteNickname(jidUserPart(visitor), "Stored Nora");
    QVERIFY(deliver({stanzaFor("msg:n:again#Nora")}));
    QCOMPARE(list.chatItem(visitor)->data(NoteNicknameRole).toString(), QString("VIP Nora"));
    list.setNoteNickname(visitor, "  "); // cleared in the editor: the nickname shows again
    // The row keeps the blanks as they were typed, and the stored name does not return in their
    // place.
    QCOMPARE(list.chatItem(visitor)->data(NoteNicknameRole).toString(), QString("  "));
    list.setNoteNickname(visitor, "Nora B.");
    QVERIFY(deliver({stanzaFor("msg:n:third#Nora")}));
    QCOMPARE(list.chatItem(visitor)->data(NoteNicknameRole).toString(), QString("Nora B."));
    // A new row of the visitor starts from the stored note nickname.
    list.removeChat(visitor);
    QVERIFY(deliver({stanzaFor("msg:n:back#Nora")}));
    // The row had "Nora B." before it was removed, yet the stored name returns, so setting the
    // name on the list does not write it to the store.
    QCOMPARE(list.chatItem(visitor)->data(NoteNicknameRole).toString(), QString("Stored Nora"));
}

// However many of a row's fields a message sets (preview, time, session, state, count), the
// list's model changes once for it, and so does what the view shows.
void ChatCurrentListViewWidgetTest::eachMessageChangesItsRowOnce_data()
{
    // Every step meets a row that has one unread message. Two of the five steps are ordinary
    // messages and raise the count to 2; join, leave and rating keep it at 1.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("row");
    // clang-format off
    QTest::newRow("a message")  << "msg:o:two"    << "o|on|2|two|Nick";
    QTest::newRow("a join")     << "join:o"       << "o|on|1|系统提示:访客进入|Nick";
    QTest::newRow("a leave")    << "leave:o"      << "o|off|1|用户已离开|Nick";
    // The name "Else" is ignored, as a rating does not rename the row.
    QTest::newRow("a rating")   << "rated:o#Else" << "o|on|1|系统提示:用户已评价|Nick";
    // An ordinary message with a new name does rename the row, still within the same single
    // change.
    QTest::newRow("a new name") << "msg:o:hi#Ola" << "o|on|2|hi|Ola";
    // clang-format on
}

void ChatCurrentListViewWidgetTest::eachMessageChangesItsRowOnce()
{
    QFETCH(QString, step);
    QFETCH(QString, row);
    ChatCurrentListViewWidget list;
    // Creates the row before the spies exist, so that only changes to a listed row are counted.
    QVERIFY(deliver({stanzaFor("msg:o:one")}));
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);
    // The view's model is watched as well, since a second signal there would mean filtering and
    // painting the row again.
    QSignalSpy shown(list.view()->model(), &QAbstractItemModel::dataChanged);
    QVERIFY(deliver({stanzaFor(step)}));
    QCOMPARE(tokens(rowTexts(*list.model())), QStringList{row});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shown.count(), 1);
    QVERIFY(deliver({stanzaFor("msg:o:more"), stanzaFor("msg:o:and more")}));
    // One change from the step and one for each of the two messages after it, even though those
    // two arrive in the same delivery.
    QCOMPARE(changed.count(), 3);
}

// An agent's answer counts as having read the chat: it clears both unread messages and passes
// through the same preview rules for pictures and voice as a visitor's text.
void ChatCurrentListViewWidgetTest::agentReplyUpdatesTheRow()
{
    ChatCurrentListViewWidget list;
    QVERIFY(deliver({stanzaFor("msg:r:one"), stanzaFor("msg:r:two")}));
    const QString visitor = QString::fromStdString(visitorJid("r"));
    list.updateLastMessage(visitor, "<img src='sent.png'>");
    QCOMPARE(tokens(rowTexts(*list.model())), QStringList{"r|on|0|图片|Nick"});
    list.updateLastMessage(visitor, "http://media.test/a.amr");
    QCOMPARE(tokens(rowTexts(*list.model())), QStringList{"r|on|0|语音|Nick"});
    list.updateLastMessage(QString::fromStdString(visitorJid("nobody")), "lost"); // no row: nothing
    list.removeChat(visitor);
    QCOMPARE(list.currentChatCount(), 0);
    list.removeChat(visitor); // gone already: nothing
}

void ChatCurrentListViewWidgetTest::weixinAvatarFromTheBackOffice()
{
    backoffice::BackOfficeStandIn office;
    QVERIFY(office.start());
    const std::string base = office.baseUrl();
    QVERIFY(writeConfigValue(userIniPath(), "weixininfourl", QString::fromStdString(base + "/weixin/info")));
    const std::string avatar = base + "/avatars/one.png";
    // Fields are divided by double underscores. Eight come before the avatar's address, and the
    // one after it shows that more fields do no harm.
    office.setPage("/weixin/info", "Nick__m__zh_CN__City__Province__Country__x__y__" + avatar + "__more\n",
                   "text/plain; charset=utf-8");
    const QByteArray picture = pngBytes();
    office.setPage("/avatars/one.png", picture.toStdString(), "image/png");

    ChatCurrentListViewWidget list;
    // The plus sign is chosen because an unencoded '+' in a query is commonly read as a blank,
    // which would name another openid.
    const std::string openid = "oAb+Cd";
    const QString visitor = QString::fromStdString(openid + "@weixin.xmpp.test/weixin");
    QVERIFY(deliver({visitorMessage(visitor.toStdString(), "S-wx", "Wei", "hello")}));
    const ChatCurrentRow* row = list.chatItem(visitor);
    QVERIFY(row);
    // Waits for the address to show in the row. The bytes and the pixmap are compared right after
    // it without waiting, so all three must be set together or the address last.
    QTRY_COMPARE(row->data(AvatarUrlRole).toString(), QString::fromStdString(avatar));
    QCOMPARE(row->data(AvatarDataRole).toByteArray(), picture);
    QVERIFY(!row->data(AvatarPictureRole).value<QPixmap>().isNull());
    // The openid goes into the address encoded, letter case kept.
    const std::vector<backoffice::HttpRequest> requests = office.requests();
    // One request for the profile and one for the picture, with no repeats.
    QCOMPARE(requests.size(), std::size_t(2));
    QCOMPARE(requests[0].path, std::string("/weixin/info"));
    QCOMPARE(requests[0].query, std::string("openid=oAb%2BCd"));
    QCOMPARE(requests[0].param("openid"), openid);

    // A profile of fewer than nine fields, or naming an address that is not http(s): no avatar.
    office.setPage("/weixin/info", "Nick__m__zh_CN__City", "text/plain");
    QVERIFY(deliver({visitorMessage("short@weixin.xmpp.test/weixin", "S-s", "Short", "hi")}));
    // The third request is the short profile alone; with four fields there is no address to fetch
    // from.
    QTRY_COMPARE(office.requests().size(), std::size_t(3));
    list.removeChat(visitor); // room for the next one (two chats at most)
    // The ninth field is present this time, so it is the file scheme that rules the address out.
    office.setPage("/weixin/info", "a__b__c__d__e__f__g__h__file:///etc/passwd", "text/plain");
    QVERIFY(deliver({visitorMessage("local@weixin.xmpp.test/weixin", "S-l", "Local", "hi")}));
    QTRY_COMPARE(office.requests().size(), std::size_t(4));
    // No reply marks a fetch that does not happen: the pause can only miss a late one, never fail.
    QTest::qWait(200);
    QCOMPARE(office.requests().size(), std::size_t(4)); // the file address was not fetched
    // Looked up by the bare JID, which finds the same row as the full one.
    QVERIFY(list.chatItem("short@weixin.xmpp.test")->data(AvatarUrlRole).isNull());
    QVERIFY(list.chatItem("local@weixin.xmpp.test")->data(AvatarUrlRole).isNull());

    // A visitor's second row, after the first was closed, gets the avatar without a request.
    list.removeChat("short@weixin.xmpp.test/weixin");
    // The first row was removed above and this message carries a new session, so a new row is
    // created and the avatar cannot come from the old one.
    QVERIFY(deliver({visitorMessage(visitor.toStdString(), "S-wx2", "Wei", "back")}));
    QTRY_VERIFY(!list.chatItem(visitor)->data(AvatarUrlRole).isNull());
    // Still four: neither the profile nor the picture was requested again.
    QCOMPARE(office.requests().size(), std::size_t(4));
    QVERIFY(writeConfigValue(userIniPath(), "weixininfourl", ""));
}

// Names and transfer comments come from other people, so markup in them must reach the tooltip as
// text. The nickname is escaped once here merely to make a valid stanza and has to read back
// unchanged.
void ChatCurrentListViewWidgetTest::markupInTooltipsShowsAsText()
{
    ChatCurrentListViewWidget list;
    const QString nickname = "<b>Bo</b> & <img src=x>";
    QVERIFY(deliver({visitorMessage(visitorJid("markup"), "S-m", htmlEscaped(nickname).toStdString(), "hello")}));
    QCOMPARE(shownToolTip(list.model()->rowAt(0)->toolTip), nickname);
    // The comment is passed in by signal and needs no escaping for a stanza. Its visitor is new,
    // so the row to check is again the one on top.
    emit app().signalTransferChatAccept(QString::fromStdString(visitorJid("comment")), "Cy", "agent2@xmpp.test", "S-c",
                                        "<i>urgent</i>");
    QCOMPARE(shownToolTip(list.model()->rowAt(0)->toolTip), QString("<i>urgent</i>"));
}


// A row shows the clock's time when its latest message came, also for messages seconds apart.
void ChatCurrentListViewWidgetTest::rowTimeFollowsTheClock()
{
    // Two messages with a change of the clock between them must show different times, which a time
    // kept from the first message would not.
    ChatCurrentListViewWidget list;
    const auto shownTime = [&list] { return list.model()->index(0, 0).data(LastTimeRole).toString(); };
    QString before = currentTimeString();
    QVERIFY(deliver({stanzaFor("msg:o:one")}));
    const QString first = shownTime();
    // The second may turn while the message is delivered, so the time read before it and the time
    // read after it are both accepted.
    QVERIFY(first == before || first == currentTimeString());
    // Waits until the clock's text has moved on, since two messages within the same second could
    // not be told apart.
    QTRY_VERIFY_WITH_TIMEOUT(currentTimeString() != first, 3000);
    before = currentTimeString();
    QVERIFY(deliver({stanzaFor("msg:o:two")}));
    const QString second = shownTime();
    QVERIFY2(second == before || second == currentTimeString(), qPrintable(second));
    // The real check: the row took the time of the second message and did not keep the first.
    QVERIFY(second != first);
}

VELMORA_FAKE_HUB_TEST_MAIN(ChatCurrentListViewWidgetTest)
#include "ChatCurrentListViewWidgetTest.moc"
