// The visitor card and the user information tab: the client kinds, WeChat visitors' pictures
// and details from the back-office stand-in over HTTP (the openid encoded, one fetch per visitor
// shared by the card and the tab, a late answer for an earlier visitor not shown, a slow back
// office that does not hold up the window), the painted avatar checked by pixel probes, and the
// rating request over the hub's fake connection.
#include "FakeHub.h"
#include "LogIn.h"
#include "ShownTexts.h"

#include "BackOfficeStandIn.h"
#include "basics/WeixinAvatarFetcher.h"
#include "chat/ChatTransferDialog.h"
#include "collab/ChatCreateCooperationTaskDialog.h"
#include "composer/ChatVCardDialog.h"
#include "composer/ChatVCardWidget.h"
#include "shell/VisitorCardDialogs.h"
#include "storage/ConfigFile.h"
#include "storage/OutsideText.h"
#include "visitor/ChatRightUtilInfoWidget.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace testkit;

namespace {

const std::string kInfoPath = "/weixininfo";

// Encodes a plain 20 by 20 picture as PNG in memory. One flat colour keeps the middle of the
// avatar the same colour after scaling, and PNG is lossless, so the probes can compare colours
// exactly rather than within a tolerance.
QByteArray png(const QColor& color)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The colour in the middle of the avatar's icon as the button paints it.
QColor avatarColor(QToolButton& button)
{
    // Grabbing renders the widget to a pixmap, so the probe reads what is painted and not just the
    // icon that was set.
    const QImage shot = button.grab().toImage();
    const QRect icon = QRect(QPoint(0, 0), button.iconSize());
    // Icon and text are taken as one block, as wide as the size hint, centred in the button; the
    // icon's middle is 4 pixels plus half its width into that block. With a button 200 wide, a
    // hint of 120 and an icon 35 wide: 40 + 4 + 17 = 61.
    const int x = (button.width() - button.sizeHint().width()) / 2 + 4 + icon.width() / 2;
    // A button narrower than its hint makes the first term negative, so x is clamped to the image.
    // A width of 100 and a hint of 160 give -30 + 4 + 17 = -9, which becomes 0.
    return shot.pixelColor(qBound(0, x, shot.width() - 1), shot.height() / 2);
}

// Renders an icon at one fixed size and in one pixel format. QImage's comparison needs equal size
// and format as well as equal pixels, so both sides of a comparison have to come through here.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(35, 35).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class VisitorCardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clientKinds_data();
    void clientKinds();
    void visitorsServedShareTheKindIcons();
    void weixinReplies_data();
    void weixinReplies();
    void openidIsEncoded();
    void oneFetchPerVisitorShared();
    void lateAnswerForEarlierVisitorNotShown();
    void slowBackOfficeDoesNotHoldTheWindow();
    void failingServiceTellsTheAgent();
    void rateAsksFirst_data();
    void rateAsksFirst();
    void internalChatCard();
    void transferAndFollowOpenTheirDialogs();

private:
    void serveVisitor(const QString& openid, const QString& line, const QColor& picture, int delayMs = 0);
    int requestsFor(const std::string& path, const std::string& query = {}) const;

    backoffice::BackOfficeStandIn m_office;
};

void VisitorCardTest::initTestCase()
{
    // The tests compare English texts such as "male" and "rate", and rateAsksFirst finds its
    // button by its text.
    useLanguage("en");
    QVERIFY(m_office.start());
    QVERIFY(writeConfigValue("./user.ini", "weixininfourl", QString::fromStdString(m_office.baseUrl() + kInfoPath)));
    QVERIFY(stayLoggedIn());
}

void VisitorCardTest::cleanupTestCase()
{
    m_office.stop();
}

void VisitorCardTest::serveVisitor(const QString& openid, const QString& line, const QColor& picture, int delayMs)
{
    // The answer is stored under the encoded query, as the request carries it: "o+Ab&c=d%" becomes
    // "o%2BAb%26c%3Dd%25".
    const std::string query = "openid=" + QUrl::toPercentEncoding(openid).toStdString();
    backoffice::Answer info;
    info.contentType = "text/plain; charset=utf-8";
    info.body = line.arg(QString::fromStdString(m_office.baseUrl())).toStdString();
    // The delay applies to the profile answer alone. The picture page gets none, but it is still
    // late as a whole, because its address is known once the profile is in.
    if (delayMs > 0) {
        info.stallAfter = 0;
        info.stallMs = delayMs;
    }
    m_office.setAnswer(kInfoPath + "?" + query, info);
    if (picture.isValid()) {
        const QByteArray bytes = png(picture);
        // The page is named after the openid as given, so the address in the profile line has to
        // spell it the same way.
        m_office.setPage("/pictures/" + openid.toStdString() + ".png", bytes.toStdString(), "image/png");
    }
}

// Counts the logged requests for a path. An empty query counts them whatever their query, which
// suits the pictures; otherwise the query must match exactly, in its encoded form.
int VisitorCardTest::requestsFor(const std::string& path, const std::string& query) const
{
    int count = 0;
    for (const backoffice::HttpRequest& request : m_office.requests())
        if (request.path == path && (query.empty() || request.query == query))
            ++count;
    return count;
}

void VisitorCardTest::clientKinds_data()
{
    // "before" is a visitor shown first, online, so that a row can tell an icon that was kept from
    // one that was set anew. "peer" chooses setPeer, which has no online state, over setVisitor.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("fulljid");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("peer");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("android") << "" << "a@xmpp.test/android_v2" << true << false << ":/status/android_avatar" << "(android)Ann";
    // The resource is matched with regard to case: "Android" gets neither the android icon nor the
    // "(android)" prefix, while "android_v2" in the row above gets both.
    QTest::newRow("capital Android") << "w@xmpp.test/web" << "a@xmpp.test/Android" << true << false << ":/status/ie_avatar" << "Ann";
    QTest::newRow("iphone offline") << "" << "i@xmpp.test/iphone" << false << false << ":/status/ios_avatar_gray" << "(iphone)Ann";
    QTest::newRow("weixin") << "" << "o1@weixin.xmpp.test/weixin" << true << false << ":/status/weixin_avatar" << "(weixin)Ann";
    QTest::newRow("web offline") << "" << "w@xmpp.test/web" << false << false << ":/status/ie_avatar_gray" << "Ann";
    // A visitor on "pc" leaves the icon of the visitor before in place, here the iphone one, but
    // the text loses the "(iphone)" prefix.
    QTest::newRow("pc visitor keeps icon") << "i@xmpp.test/iphone" << "p@xmpp.test/pc" << true << false << ":/status/ios_avatar" << "Ann";
    // The same address as in the row above, but set as a peer: now the icon changes.
    QTest::newRow("pc colleague") << "i@xmpp.test/iphone" << "p@xmpp.test/pc" << true << true << ":/status/ie_avatar" << "Ann";
    // A group's address has no resource, so there is no kind to read from it and the earlier icon
    // stays.
    QTest::newRow("chat group") << "a@xmpp.test/android" << "room@conference.xmpp.test" << true << true << ":/status/android_avatar" << "Ann";
    // With both addresses empty neither setter is called; the row checks a card as it is built.
    QTest::newRow("nothing set") << "" << "" << true << false << ":/status/avatar" << "nickname";
    // clang-format on
}

void VisitorCardTest::clientKinds()
{
    QFETCH(QString, before);
    QFETCH(QString, fulljid);
    QFETCH(bool, online);
    QFETCH(bool, peer);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    WeixinAvatarFetcher weixin; // no WeChat service answers these
    weixin.setTimeout(1);
    ChatVCardWidget card(nullptr, &weixin);
    if (!before.isEmpty())
        card.setVisitor(before, "Before", "S0", true);
    if (!fulljid.isEmpty()) {
        if (peer)
            card.setPeer(fulljid, "Ann");
        else
            card.setVisitor(fulljid, "Ann", "S1", online);
    }
    QCOMPARE(withoutIsolates(card.avatarButton()->text()), text);
    // A mistyped resource path would give a null image, and two null images compare equal; without
    // this check the next line could pass with no icon at all.
    QVERIFY(!iconImage(QIcon(icon)).isNull());
    QCOMPARE(iconImage(card.avatarButton()->icon()), iconImage(QIcon(icon)));
}

// Visitors served one after another show their client kind's icon: the same icon each time, not
// one made anew per visitor (whose scaled pixmaps would each stay in the process-wide cache).
void VisitorCardTest::visitorsServedShareTheKindIcons()
{
    ChatVCardWidget card;
    card.show();
    // Copies of a QIcon share its cache key, while an icon built anew gets another. Twenty
    // visitors of one kind must therefore leave a single key in the set.
    QSet<qint64> icons;
    for (int n = 0; n < 20; ++n) {
        card.setVisitor(QString("served%1@xmpp.test/web").arg(n), "Ann", QString("S-%1").arg(n), true);
        QVERIFY(!card.avatarButton()->icon().isNull());
        icons.insert(card.avatarButton()->icon().cacheKey());
        card.grab(); // painted, as the chat area paints it
        // Emptying the card each round makes the next visitor set the icon again, instead of
        // finding it already there.
        card.clearVisitor();
    }
    QCOMPARE(icons.size(), 1);
    card.setVisitor("served@xmpp.test/android", "Bob", "S-a", true);
    QVERIFY(!icons.contains(card.avatarButton()->icon().cacheKey())); // another kind, its own icon
}

void VisitorCardTest::weixinReplies_data()
{
    // A line's fields are parted by double underscores. "info" is what the tab then shows, ten
    // values in order, with URL in place of the address known at run time. The second field ("x")
    // appears nowhere, the third and the last value stay empty, and the spaces and line end around
    // the first row's line are trimmed.
    QTest::addColumn<QString>("openid");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QStringList>("info");
    // clang-format off
    QTest::newRow("nine fields") << "oNine" << "  acc9__x__Nine__1__en__Leeds__Yorks__UK__%1/pictures/oNine.png \n" << true
        << QStringList{"acc9", "Nine", "", "male", "en", "Leeds", "Yorks", "UK", "URL/pictures/oNine.png", ""};
    // Sex 1 in the row above reads "male"; 2 reads "female".
    QTest::newRow("sex 2") << "oTwo" << "acc2__x__Two__2__zh__Wuhan__Hubei__CN__%1/pictures/oTwo.png" << true
        << QStringList{"acc2", "Two", "", "female", "zh", "Wuhan", "Hubei", "CN", "URL/pictures/oTwo.png", ""};
    // Six underscores in a row are three separators with two empty fields between them, sex and
    // language. They must keep their places, or Rome would move into the sex field. An empty sex
    // is shown as "female".
    QTest::newRow("empty sex") << "oNone" << "acc0__x__None______Rome__Lazio__IT__%1/pictures/oNone.png" << true
        << QStringList{"acc0", "None", "", "female", "", "Rome", "Lazio", "IT", "URL/pictures/oNone.png", ""};
    QTest::newRow("one field") << "oOne" << "nothing here" << false << QStringList{"", "", "", "", "", "", "", "", "", ""};
    // Too few fields drop the whole line: even the five that are there must not reach the tab.
    QTest::newRow("five fields") << "oFive" << "a__b__c__1__en" << false << QStringList{"", "", "", "", "", "", "", "", "", ""};
    QTest::newRow("empty") << "oEmpty" << "  " << false << QStringList{"", "", "", "", "", "", "", "", "", ""};
    // clang-format on
}

void VisitorCardTest::weixinReplies()
{
    QFETCH(QString, openid);
    QFETCH(QString, line);
    QFETCH(bool, picture);
    QFETCH(QStringList, info);
    serveVisitor(openid, line, picture ? QColor(200, 30, 30) : QColor());
    WeixinAvatarFetcher weixin;
    ChatVCardWidget card(nullptr, &weixin);
    ChatRightUtilInfoWidget tab(nullptr, &weixin);
    card.resize(400, 50);
    card.show();
    const QString jid = openid + "@weixin.xmpp.test/weixin";
    // The spy is in place before either view asks, so an early answer is counted too.
    QSignalSpy fetched(&weixin, &WeixinAvatarFetcher::signalWeixinInfoFetched);
    card.setVisitor(jid, "Wx", "S-wx", true);
    tab.queryInfo(jid, "Wx", "S-wx");
    // Both branches below need the request to have reached the service; otherwise "nothing shown"
    // could merely mean "nothing asked". These openids hold plain letters, so the encoded query
    // equals the plain one.
    QVERIFY(m_office.waitFor([&](const backoffice::HttpRequest& r) {
        return r.path == kInfoPath && r.query == "openid=" + openid.toStdString();
    }));
    for (QString& value : info)
        value.replace("URL", QString::fromStdString(m_office.baseUrl()));
    const std::string pictureAddress = "/pictures/" + openid.toStdString() + ".png";
    if (picture) {
        // A whole profile: shown, and its picture fetched.
        QVERIFY(fetched.count() > 0 || fetched.wait(10000));
        QTRY_COMPARE(shownWithoutIsolates(tab.values()), info);
        QTRY_COMPARE_WITH_TIMEOUT(avatarColor(*card.avatarButton()), QColor(200, 30, 30), 10000);
        // The card and the tab both asked for this visitor, yet the picture was fetched once.
        QCOMPARE(requestsFor(pictureAddress), 1);
    } else {
        // A broken one is dropped without a word: once the fetcher has forgotten the visitor (so
        // that a later request may try again) the answer is in, and after what its end posted
        // nothing is shown.
        QTRY_VERIFY(!weixin.isKept(jid));
        // Runs what is still queued, so that the zero counts below are not just a signal that has
        // yet to be delivered.
        runPostedEvents();
        QCOMPARE(fetched.count(), 0);
        QCOMPARE(shownWithoutIsolates(tab.values()), info);
        QCOMPARE(requestsFor(pictureAddress), 0);
        // Without a profile the card keeps the general WeChat icon it got from the client kind.
        QCOMPARE(iconImage(card.avatarButton()->icon()), iconImage(QIcon(":/status/weixin_avatar")));
    }
}

void VisitorCardTest::openidIsEncoded()
{
    // Each special character would break an unencoded query: "+" can be read as a space, "&" ends
    // the parameter, "=" looks like another assignment and "%" starts an escape.
    const QString openid = "o+Ab&c=d%";
    serveVisitor(openid, "enc__x__Enc__1__en__a__b__c__%1/pictures/enc.png", QColor());
    WeixinAvatarFetcher weixin;
    ChatRightUtilInfoWidget tab(nullptr, &weixin);
    tab.queryInfo(openid + "@weixin.xmpp.test/weixin", "Enc", "S");
    // Waits for a part of the encoded id, not the whole query, so that a mistake in the rest fails
    // in the comparison below, which prints both strings.
    const auto request = m_office.waitFor([&](const backoffice::HttpRequest& r) {
        return r.path == kInfoPath && r.query.find("o%2BAb") != std::string::npos;
    });
    QVERIFY(request);
    QCOMPARE(QString::fromStdString(request->query), QString("openid=o%2BAb%26c%3Dd%25"));
    // Decoding the parameter has to give back the very openid, which rules out encoding it twice.
    QCOMPARE(QString::fromStdString(request->param("openid")), openid);
    QTRY_COMPARE(withoutIsolates(tab.values().at(0)), QString("enc"));
}

void VisitorCardTest::oneFetchPerVisitorShared()
{
    serveVisitor("oOnce", "once__x__Once__1__en__a__b__c__%1/pictures/oOnce.png", QColor(20, 160, 40));
    serveVisitor("oOther", "other__x__Other__2__en__a__b__c__%1/pictures/oOther.png", QColor(20, 40, 200));
    WeixinAvatarFetcher weixin;
    ChatVCardWidget card(nullptr, &weixin);
    ChatRightUtilInfoWidget tab(nullptr, &weixin);
    card.resize(400, 50);
    card.show();
    const QString once = "oOnce@weixin.xmpp.test/weixin";
    const QString other = "oOther@weixin.xmpp.test/weixin";
    // The order covers coming back to a visitor, the same visitor twice running and a switch while
    // a fetch may be under way. The last one is "other", whose colour is expected first below.
    for (const QString& jid : {once, other, once, once, other}) {
        card.setVisitor(jid, "Wx", "S", true);
        tab.queryInfo(jid, "Wx", "S");
        QTest::qWait(150); // fetches under way when the next visitor comes: the scenario, not a wait
    }
    QTRY_COMPARE(avatarColor(*card.avatarButton()), QColor(20, 40, 200));
    QCOMPARE(withoutIsolates(tab.values().at(0)), QString("other"));
    // Back to a visitor already fetched. By now the card and the tab have each asked four times
    // for this one, so eight askings must have led to one profile request and one picture request.
    card.setVisitor(once, "Wx", "S", true);
    tab.queryInfo(once, "Wx", "S");
    QTRY_COMPARE(avatarColor(*card.avatarButton()), QColor(20, 160, 40));
    QTRY_COMPARE(withoutIsolates(tab.values().at(0)), QString("once"));
    QCOMPARE(requestsFor(kInfoPath, "openid=oOnce"), 1);
    QCOMPARE(requestsFor("/pictures/oOnce.png"), 1);
    QCOMPARE(requestsFor(kInfoPath, "openid=oOther"), 1);
    QCOMPARE(requestsFor("/pictures/oOther.png"), 1);
}

void VisitorCardTest::lateAnswerForEarlierVisitorNotShown()
{
    // Held back by 1500 ms, while the next visitor's answer is not, so this one normally arrives
    // after the card has moved on.
    serveVisitor("oSlow", "slow__x__Slow__1__en__a__b__c__%1/pictures/oSlow.png", QColor(250, 200, 0), 1500);
    serveVisitor("oQuick", "quick__x__Quick__2__en__a__b__c__%1/pictures/oQuick.png", QColor(0, 200, 250));
    WeixinAvatarFetcher weixin;
    ChatVCardWidget card(nullptr, &weixin);
    ChatRightUtilInfoWidget tab(nullptr, &weixin);
    card.resize(400, 50);
    card.show();
    QSignalSpy avatars(&weixin, &WeixinAvatarFetcher::signalAvatarFetched);
    for (const QString& jid : {QString("oSlow@weixin.xmpp.test/weixin"), QString("oQuick@weixin.xmpp.test/weixin")}) {
        card.setVisitor(jid, "Wx", "S", true);
        tab.queryInfo(jid, "Wx", "S");
    }
    // Both answers came after the card had moved on to the quick one (the slow one, held back at
    // the service, as a rule last).
    QTRY_COMPARE_WITH_TIMEOUT(avatars.count(), 2, 20000);
    // The order of the two answers is not guaranteed, so they are sorted before comparing. The
    // signal's first argument is the address without its resource.
    QStringList answered{avatars.at(0).at(0).toString(), avatars.at(1).at(0).toString()};
    answered.sort();
    QCOMPARE(answered, (QStringList{"oQuick@weixin.xmpp.test", "oSlow@weixin.xmpp.test"}));
    // Checked after both pictures are in: the late one was fetched and announced, but must not
    // have replaced the current visitor's.
    QCOMPARE(avatarColor(*card.avatarButton()), QColor(0, 200, 250));
    QCOMPARE(withoutIsolates(tab.values().at(0)), QString("quick"));
}

void VisitorCardTest::slowBackOfficeDoesNotHoldTheWindow()
{
    serveVisitor("oLazy", "lazy__x__Lazy__1__en__a__b__c__%1/pictures/oLazy.png", QColor(120, 0, 120), 3000);
    QWidget window;
    auto* card = new ChatVCardWidget(&window);
    auto* input = new QLineEdit(&window);
    input->move(0, 60);
    window.resize(400, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The card was built without a fetcher of its own, so the shared one is the one to watch.
    QSignalSpy profiles(WeixinAvatarFetcher::shared(), &WeixinAvatarFetcher::signalWeixinInfoFetched);
    bool eventLoopRan = false;
    // A zero timer fires at the next pass of an event loop. If setVisitor ran a nested loop while
    // waiting for the answer, the flag would be set by the time it returns.
    QTimer::singleShot(0, &window, [&eventLoopRan] { eventLoopRan = true; });
    card->setVisitor("oLazy@weixin.xmpp.test/weixin", "Wx", "S", true);
    // The call returns at once: no event loop ran inside it, nothing waited for the answer.
    QVERIFY(!eventLoopRan);
    QCOMPARE(profiles.count(), 0);
    input->setFocus();
    QTest::keyClicks(input, "still here");
    QCOMPARE(input->text(), QString("still here"));
    QCOMPARE(requestsFor("/pictures/oLazy.png"), 0); // the profile is still on its way
    // The profile alone takes 3 seconds and the picture is fetched after it, so the wait is longer
    // than the macro's usual 5 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(avatarColor(*card->avatarButton()), QColor(120, 0, 120), 10000);
}

void VisitorCardTest::failingServiceTellsTheAgent()
{
    m_office.setStatus(kInfoPath + "?openid=oFail", 500, "broken");
    WeixinAvatarFetcher weixin;
    ChatRightUtilInfoWidget tab(nullptr, &weixin);
    tab.show();
    tab.queryInfo("oFail@weixin.xmpp.test/weixin", "Wx", "S");
    // The box comes with the HTTP answer, some time after queryInfo has returned, so it is looked
    // for repeatedly, by object name among the tab's children.
    QTRY_VERIFY(tab.findChild<QMessageBox*>("weixinInfoError"));
    auto* box = tab.findChild<QMessageBox*>("weixinInfoError");
    QCOMPARE(box->windowTitle(), QString("getweixininfo error"));
    box->close();
    // The body of the failed answer, "broken", must not be taken for profile data.
    QCOMPARE(shownWithoutIsolates(tab.values()), (QStringList{"", "", "", "", "", "", "", "", "", ""}));
}

void VisitorCardTest::rateAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("requests");
    // clang-format off
    QTest::newRow("ok") << int(QMessageBox::Ok) << QStringList{QString("<request-rate xmlns='%1' userjid='r1@xmpp.test/web'/>").arg(kWorkgroupNs)};
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringList{};
    // clang-format on
}

// Clicks the rate button and answers the question box in both ways. The box does not block:
// mouseClick returns while it is open, which lets the test find it and press its button.
void VisitorCardTest::rateAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, requests);
    ChatVCardWidget card;
    card.show();
    card.setVisitor("r1@xmpp.test/web", "Rob", "S-r1", true);
    QPushButton* rate = nullptr;
    for (QPushButton* button : card.findChildren<QPushButton*>())
        if (button->text() == "rate")
            rate = button;
    QVERIFY(rate);
    // Marked before the click, so the first check shows that the question alone sends nothing; the
    // second counts from the same point and sees what the answer sent.
    const std::size_t from = mark();
    QTest::mouseClick(rate, Qt::LeftButton);
    auto* box = card.findChild<QMessageBox*>("rateQuestion");
    QVERIFY(box);
    QCOMPARE(box->text(), QString("are you sure to request rate?"));
    QCOMPARE(requestsSince(from), QStringList());
    box->button(QMessageBox::StandardButton(answer))->click();
    QCOMPARE(requestsSince(from), requests);
}

void VisitorCardTest::internalChatCard()
{
    ChatVCardWidget card;
    card.show();
    // Hidden before the peer is set, so the test also shows that setPeer does not bring the
    // buttons back.
    card.hideVisitorButtons();
    card.setPeer("colleague@xmpp.test/pc", "Col");
    int visible = 0;
    for (QPushButton* button : card.findChildren<QPushButton*>())
        visible += button->isVisible() ? 1 : 0;
    QCOMPARE(visible, 0);
    // A child of a hidden widget counts as not visible, so the zero above would mean little if the
    // card itself were not shown; the visible avatar proves that it is. It is a QToolButton and so
    // was not among the buttons counted.
    QVERIFY(card.avatarButton()->isVisible());
    QVERIFY(!card.avatarButton()->isEnabled());
}

// The shell opens the other panes' dialogs for the card (as the chat window does).
void VisitorCardTest::transferAndFollowOpenTheirDialogs()
{
    ChatVCardWidget card;
    VisitorCardDialogs::attach(card);
    card.show();
    QSignalSpy transfers(&card, &ChatVCardWidget::signalTransferRequested);
    QSignalSpy follows(&card, &ChatVCardWidget::signalAddFollowRequested);
    // No chat yet: nothing opens.
    card.transferButton()->click();
    // The dialog can already be asked for before it has been opened, so its visibility is what
    // tells.
    QVERIFY(!VisitorCardDialogs::transferDialog(card)->isVisible());
    QCOMPARE(transfers.count(), 0);
    // Two visitors one after the other: the dialogs must take the second, not the one they may
    // have met first.
    card.setVisitor("v1@xmpp.test/web", "Vic", "S-v1", true);
    card.setVisitor("v2@xmpp.test/android", "Val", "S-v2", true);
    QVERIFY(card.transferButton()->isEnabled());
    QTest::mouseClick(card.transferButton(), Qt::LeftButton);
    // click() works on a hidden button as well, where a simulated mouse click needs a visible one.
    card.addFollowButton()->click(); // shown only in debug mode
    // For the visitor set last, without waiting for the dialogs.
    QVERIFY(VisitorCardDialogs::transferDialog(card)->isVisible());
    QCOMPARE(VisitorCardDialogs::transferDialog(card)->findChild<QTextEdit*>()->toPlainText(), QString("Val"));
    QVERIFY(VisitorCardDialogs::cooperationTaskDialog(card)->isVisible());
    QCOMPARE(VisitorCardDialogs::cooperationTaskDialog(card)->fullJid(), QString("v2@xmpp.test/android"));
    QCOMPARE(VisitorCardDialogs::cooperationTaskDialog(card)->chatSessionId(), QString("S-v2"));
    // The arguments of both signals, in order: full address, name, session id.
    const QVariantList expected{"v2@xmpp.test/android", "Val", "S-v2"};
    QCOMPARE(transfers.count(), 1);
    QCOMPARE(transfers.at(0), expected);
    QCOMPARE(follows.count(), 1);
    QCOMPARE(follows.at(0), expected);
    VisitorCardDialogs::transferDialog(card)->close();
    VisitorCardDialogs::cooperationTaskDialog(card)->close();
    // Switches transfer off although a visitor is still set, so the button does not depend on the
    // visitor alone.
    card.slotSetTransferAvailable(false);
    QVERIFY(!card.transferButton()->isEnabled());
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included below,
// after the class.
VELMORA_FAKE_HUB_TEST_MAIN(VisitorCardTest)
#include "VisitorCardTest.moc"
