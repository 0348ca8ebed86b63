// Screenshots of the visitor pane beside its card, for a web and a WeChat visitor, and of the
// profile and add-to-CRM dialogs, in English and Chinese, saved under the test artifacts; the
// server's and the back office's answers fill them as they do in the program.
#include "FakeHub.h"
#include "LogIn.h"
#include "Screenshots.h"

#include "BackOfficeStandIn.h"
#include "basics/WeixinAvatarFetcher.h"
#include "composer/ChatAddToCRMDialog.h"
#include "composer/ChatVCardDialog.h"
#include "composer/ChatVCardWidget.h"
#include "storage/ConfigFile.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"
#include "visitor/ChatRightWidget.h"
#include "storage/OutsideText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace testkit;

namespace {

QByteArray picture()
{
    // A new QImage holds undefined pixels, so the fill has to come before the drawing.
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(250, 220, 180));
    QPainter painter(&image);
    painter.setBrush(QColor(90, 60, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(12, 6, 24, 24));
    painter.drawRect(8, 34, 32, 14);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// One run through the same screens per language. The visitors' data comes from answers laid down
// in initTestCase(): XMPP replies on the fake server and web pages on m_office. screens() lets the
// queries be answered before save() takes a picture.
class VisitorScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screens_data();
    void screens();

private:
    void save(QWidget& widget, const QString& name, const QString& language);

    backoffice::BackOfficeStandIn m_office;
    QString m_artifacts;
};

void VisitorScreenshotTest::initTestCase()
{
    QVERIFY(testsupport::useApplicationStyleSheet());
    m_artifacts = testsupport::artifactFolder("visitor");
    QVERIFY(m_office.start());
    // Points the WeChat details address at m_office, which is started before its base URL is
    // taken. The setting is in place before screens() makes the fetcher.
    QVERIFY(
        writeConfigValue("./user.ini", "weixininfourl", QString::fromStdString(m_office.baseUrl() + "/weixininfo")));
    // The fields are joined by double underscores; the single one in zh_CN does not split. The
    // first, wx_lin, is the value screens() waits for, and the last is the address of the picture
    // set up next.
    m_office.setPage("/weixininfo",
                     "wx_lin__1__" + QString::fromUtf8("林小雨").toStdString() + "__2__zh_CN__" +
                         QString::fromUtf8("杭州").toStdString() + "__" + QString::fromUtf8("浙江").toStdString() +
                         "__" + QString::fromUtf8("中国").toStdString() + "__" + m_office.baseUrl() + "/head.png",
                     "text/plain; charset=utf-8");
    m_office.setPage("/head.png", picture().toStdString(), "image/png");
    // The first text picks the requests that get this answer; {id} gives way to the request's id,
    // which an XMPP result has to repeat.
    server().setAnswer("<query-user-tag2",
                       "<iq type='result' id='{id}' from='tag.xmpp.test'><query-user-tag2 xmlns='" +
                           std::string(kTagNs) +
                           "'><item nickname='Hannah' sex='female' language='en' country='UK' "
                           "province='Yorkshire' city='Leeds' other='prefers e-mail'/>"
                           "</query-user-tag2></iq>");
    // This reply and the note's name h1 whoever asked, so queries about the WeChat visitor get
    // them as well; the tabs ignore replies about another visitor.
    server().setAnswer("<remark-query ",
                       "<iq type='result' id='{id}' from='workgroup.xmpp.test'><remark-query-result "
                       "xmlns='" +
                           std::string(kWorkgroupNs) +
                           "' jid='h1@xmpp.test/web' remarknickname='Hannah B'><remark>Asked about "
                           "delivery times twice.</remark></remark-query-result></iq>");
    server().setAnswer("<vcardnote-query",
                       "<iq type='result' id='{id}' from='workgroup.xmpp.test'><vcardnote-query "
                       "xmlns='" +
                           std::string(kWorkgroupNs) +
                           "' username='h1' sex='female' nickname='Hannah B' mobile='0113 496 "
                           "0000' address='12 Park Row, Leeds'/></iq>");
    server().setAnswer("<stats ",
                       "<iq type='result' id='{id}' from='workgroup.xmpp.test'><stats xmlns='" +
                           std::string(kWorkgroupNs) +
                           "' userjid='h1@xmpp.test/web'><item agent='agent1' count='3' "
                           "timestamp='2026-12-14 16:20:05'/></stats></iq>");
    // The login comes last, with the answers already in place for whatever is asked from then on.
    QVERIFY(stayLoggedIn());
}

void VisitorScreenshotTest::cleanupTestCase()
{
    m_office.stop();
}

void VisitorScreenshotTest::save(QWidget& widget, const QString& name, const QString& language)
{
    // grab() paints the widget with its children into a pixmap, saved for example as
    // pane-records-zh.png. A failed write fails the test but returns only from here, so the
    // remaining pictures are still taken.
    QVERIFY(widget.grab().save(QString("%1/%2-%3.png").arg(m_artifacts, name, language)));
}

void VisitorScreenshotTest::screens_data()
{
    QTest::addColumn<QString>("language");
    // The expected text of the first tab, which shows that the language took effect before any
    // picture is taken.
    QTest::addColumn<QString>("noteTab");
    // clang-format off
    QTest::newRow("en") << "en" << "note info";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("备注信息");
    // clang-format on
}

void VisitorScreenshotTest::screens()
{
    QFETCH(QString, language);
    QFETCH(QString, noteTab);
    useLanguage(language);
    // Declared before the frame: locals are destroyed in reverse order, so the fetcher outlives
    // the card and the pane that were given its address.
    WeixinAvatarFetcher weixin;
    QWidget frame;
    auto* card = new ChatVCardWidget(nullptr, &weixin);
    auto* pane = new ChatRightWidget(nullptr, &weixin);
    auto* layout = new QVBoxLayout(&frame);
    // The layout makes the frame the parent of both widgets, and the frame deletes them.
    layout->addWidget(card);
    layout->addWidget(pane);
    frame.resize(460, 720);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(pane->tabs()->tabText(0), noteTab);

    // A web visitor: the note tab filled from the server.
    card->setVisitor("h1@xmpp.test/web", "Hannah", "S-h1", true);
    pane->slotCurrentChatTableViewRowClicked("h1@xmpp.test/web", "Hannah", "S-h1", true);
    QVERIFY(settle()); // the pane's queries are out and answered
    QVERIFY(readAll());
    save(frame, "pane-web-visitor", language);
    // The user information tab is made when first shown and asks only then, so this picture needs
    // its own round of settling and reading.
    pane->tabs()->setCurrentIndex(2);
    QVERIFY(settle());
    QVERIFY(readAll());
    save(frame, "pane-web-visitor-user-info", language);

    // A WeChat visitor: picture and details from the back office.
    QSignalSpy avatars(&weixin, &WeixinAvatarFetcher::signalAvatarFetched);
    card->setVisitor("oLin@weixin.xmpp.test/weixin", QString::fromUtf8("林小雨"), "S-w1", true);
    pane->slotCurrentChatTableViewRowClicked("oLin@weixin.xmpp.test/weixin", QString::fromUtf8("林小雨"), "S-w1", true);
    // wait() sees only signals that come after it is called, so one that came already is looked
    // for first.
    QVERIFY(avatars.count() > 0 || avatars.wait(5000));
    // The details may come later than the picture, so the value is tried again until it fits. The
    // isolates put round outside text are taken off for the comparison.
    QTRY_COMPARE(withoutIsolates(pane->tabs()->infoTab()->values().at(0)), QString("wx_lin"));
    runPostedEvents();
    save(frame, "pane-weixin-visitor", language);
    pane->slotShowMessageRecordsButtonClicked("oLin@weixin.xmpp.test/weixin");
    QVERIFY(settle());
    QVERIFY(readAll());
    save(frame, "pane-records", language);

    // The dialogs of the card, for the web visitor.
    card->setVisitor("h1@xmpp.test/web", "Hannah", "S-h1", true);
    card->profileDialog()->showProfile();
    QVERIFY(QTest::qWaitForWindowExposed(card->profileDialog()));
    QVERIFY(settle());
    QVERIFY(readAll());
    save(*card->profileDialog(), "profile-dialog", language);
    card->profileDialog()->close();
    card->addToCrmDialog()->setVisitor("h1@xmpp.test/web", "Hannah");
    card->addToCrmDialog()->showDialog();
    QVERIFY(QTest::qWaitForWindowExposed(card->addToCrmDialog()));
    QVERIFY(settle());
    QVERIFY(readAll());
    save(*card->addToCrmDialog(), "add-to-crm-dialog", language);
    card->addToCrmDialog()->close();
    // The language belongs to the whole program, so English is put back after each row.
    useLanguage("en");
}

VELMORA_FAKE_HUB_TEST_MAIN(VisitorScreenshotTest)
#include "VisitorScreenshotTest.moc"
