// The device and note tabs of the visitor pane over the hub's fake connection: the requests
// they send as literal XML, the server's replies as literal stanzas, replies about another
// visitor ignored, the note save and the subject tree.
#include "FakeHub.h"
#include "LogIn.h"

#include "basics/ChatsessionSubjectModel.h"
#include "basics/ChatsessionSubjectTreeItem.h"
#include "storage/OutsideText.h"
#include "visitor/ChatRightUtilDeviceInfoAndroidWidget.h"
#include "visitor/ChatRightUtilDeviceInfoWebWidget.h"
#include "visitor/ChatRightUtilDeviceInfoWidget.h"
#include "visitor/ChatRightUtilDeviceInfoiOSWidget.h"
#include "visitor/ChatRightUtilEvaluateWidget.h"
#include "visitor/ChatRightUtilInfoWidget.h"
#include "visitor/ChatRightUtilTabWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeView>

using namespace testkit;

namespace {

const QString kNs = QString::fromLatin1(kWorkgroupNs);

// Puts the workgroup namespace in place of every NS, so xmlns='NS' becomes the full attribute. The
// search is case-sensitive, which spares the ns in xmlns, but a capital NS anywhere else in the
// text would be replaced too.
QString q(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1String("NS"), kNs);
}

// The tree as text: "content(id)" per item, children in brackets.
QString treeText(const QStandardItemModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList items;
    // An invalid parent stands for the top level, so the first call walks the root rows and each
    // further call the children of one item.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString text =
            index.data().toString() + "(" + index.data(ChatsessionSubjectTreeItem::SubjectIdRole).toString() + ")";
        // Brackets appear only round existing children: Prices under Sales gives
        // Sales(1)[Prices(2)], Sales alone gives Sales(1). An empty model gives an empty string.
        if (model.rowCount(index) > 0)
            text += "[" + treeText(model, index) + "]";
        items << text;
    }
    return items.join(QLatin1Char(' '));
}

// The index-th descendant of this type, in the order of the object tree, or nullptr when there are
// fewer. The number depends on how the tab is built, so a field added ahead of it shifts it.
template <class Widget>
Widget* child(QWidget* parent, int index)
{
    return parent->findChildren<Widget*>().value(index);
}

} // namespace

// The tabs get their data from signals of the one application object, which carry replies about
// any visitor, so a tab has to pick out its own. deliver() and server() send stanzas through the
// parsing, while emitting on app() starts at the signal. The tests wait for the signal of a reply
// before they check a field; without that, a check that a reply is ignored could pass by being
// early.
class VisitorTabsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void devicePageByResource_data();
    void devicePageByResource();
    void deviceRepliesOfOtherVisitorsIgnored();
    void tabsMadeWhenFirstShownAskAboutTheVisitorOnView();
    void noteQueryAndReplies();
    void noteSave_data();
    void noteSave();
    void saveWithoutVisitorSendsNothing();
    void subjectTree_data();
    void subjectTree();
    void subjectClickShowsItsId();
    void translatedEvaluationIsSent();
    void subjectTextGoesWithTheVisitor();
    void anotherAgentGetsOnlyItsOwnSubjects();
};

void VisitorTabsTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

void VisitorTabsTest::devicePageByResource_data()
{
    // The part after the slash picks the page: 0 Android, 1 iOS, 2 web. The part before the @
    // becomes the username of the request.
    QTest::addColumn<QString>("fulljid");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("request");
    // clang-format off
    QTest::newRow("android") << "v1@xmpp.test/android-7" << 0 << q("<deviceinfoandroid-query xmlns='NS' username='v1'/>");
    QTest::newRow("iphone") << "v2@xmpp.test/iphone" << 1 << q("<deviceinfoios-query xmlns='NS' username='v2'/>");
    // Case counts: Android with a capital is taken for a web visitor, while android-7 above is an
    // Android one.
    QTest::newRow("capital Android") << "v3@xmpp.test/Android" << 2 << q("<deviceinfoweb-query xmlns='NS' username='v3'/>");
    QTest::newRow("web") << "v4@xmpp.test/web" << 2 << q("<deviceinfoweb-query xmlns='NS' username='v4'/>");
    QTest::newRow("weixin") << "oAbC@weixin.xmpp.test/weixin" << 2 << q("<deviceinfoweb-query xmlns='NS' username='oAbC'/>");
    QTest::newRow("no resource") << "v5@xmpp.test" << 2 << q("<deviceinfoweb-query xmlns='NS' username='v5'/>");
    // clang-format on
}

void VisitorTabsTest::devicePageByResource()
{
    QFETCH(QString, fulljid);
    QFETCH(int, page);
    QFETCH(QString, request);
    ChatRightUtilDeviceInfoWidget tab;
    const std::size_t from = mark();
    tab.queryDeviceInfo(fulljid, "Nick", "S1");
    QCOMPARE(tab.currentPage(), page);
    // Exactly one request goes out; the nickname and the session id take no part in it.
    QCOMPARE(requestsSince(from), QStringList{request});
}

void VisitorTabsTest::deviceRepliesOfOtherVisitorsIgnored()
{
    ChatRightUtilDeviceInfoWidget tab;
    // The spies are made before the first query, so its automatic reply cannot slip past them.
    QSignalSpy ios(&app(), &SingleApplication::signalDeviceInfoiOSQueryResults);
    QSignalSpy android(&app(), &SingleApplication::signalDeviceInfoAndroidQueryResults);
    server().setAnswer("<deviceinfoios-query",
                       "<iq type='result' id='{id}' from='workgroup.xmpp.test'><deviceinfoios-query xmlns='" +
                           std::string(kWorkgroupNs) +
                           "' username='p1' devicename='Pat' systemname='iOS' systemversion='17.1' "
                           "devicemodel='iPhone' devicelocalmodel='iPhone' appname='Shop' appversion='2.3' "
                           "applanguage='en' appcountry='GB'/></iq>");
    tab.queryDeviceInfo("p1@xmpp.test/iphone", "Pat", "S1");
    QVERIFY(arrived(ios, 1));
    // Values are numbered in the order of the attributes above: devicename is 0, appcountry is 8.
    QCOMPARE(tab.iosPage()->value(0), QString("Pat"));
    QCOMPARE(tab.iosPage()->value(8), QString("GB"));

    // Another visitor's reply (asked by another view) changes nothing.
    server().send("<iq type='result' id='x1' from='workgroup.xmpp.test'><deviceinfoios-query xmlns='" +
                  std::string(kWorkgroupNs) + "' username='other' devicename='Eve'/></iq>");
    // Waiting for the second signal matters: without it the check below could hold simply because
    // the reply had not come yet.
    QVERIFY(arrived(ios, 2));
    QCOMPARE(tab.iosPage()->value(0), QString("Pat"));

    // Opening an Android visitor empties the iOS page too.
    server().setAnswer("<deviceinfoios-query", "");
    tab.queryDeviceInfo("a1@xmpp.test/android", "Ann", "S2");
    // The page is emptied by the query itself, before any reply about Ann.
    QCOMPARE(tab.iosPage()->value(0), QString());
    QCOMPARE(tab.currentPage(), int(ChatRightUtilDeviceInfoWidget::AndroidPage));
    // The id x2 belongs to no request of the tab, yet the reply is taken: what counts is the
    // username.
    server().send("<iq type='result' id='x2' from='workgroup.xmpp.test'><deviceinfoandroid-query xmlns='" +
                  std::string(kWorkgroupNs) +
                  "' username='a1' devicemodel='Pixel 8' versionsdk='34' versionrelease='14' appversionname='2.3' "
                  "appversioncode='230'/></iq>");
    QVERIFY(arrived(android, 1));
    QCOMPARE(tab.androidPage()->value(0), QString("Pixel 8"));
    QCOMPARE(tab.androidPage()->value(4), QString("230"));
}

// The device and user information tabs are made when first shown: made then, they ask about the
// visitor on view at that moment, as they would have when the chat opened, and take no answer
// about a visitor shown before.
void VisitorTabsTest::tabsMadeWhenFirstShownAskAboutTheVisitorOnView()
{
    ChatRightUtilTabWidget tabs;
    std::size_t from = mark();
    tabs.queryVisitorInfo("a1@xmpp.test/android", "Ann", "S1");
    // Ann's turn ends before either late tab is shown, so their first questions have to be about
    // Bob.
    tabs.queryVisitorInfo("b1@xmpp.test/web", "Bob", "S2");
    QVERIFY(!tabs.isMade(ChatRightUtilTabWidget::DeviceTab));
    QVERIFY(!tabs.isMade(ChatRightUtilTabWidget::InfoTab));
    // The note tab does send requests here, so only those of the other two tabs are looked for.
    QCOMPARE(requestsSince(from).filter("deviceinfo"), QStringList());
    QCOMPARE(requestsSince(from).filter("user-tag"), QStringList());

    from = mark();
    tabs.setCurrentIndex(ChatRightUtilTabWidget::DeviceTab);
    QVERIFY(tabs.isMade(ChatRightUtilTabWidget::DeviceTab));
    // Making the tab during the switch has to leave it current and keep its label.
    QCOMPARE(tabs.currentWidget(), static_cast<QWidget*>(tabs.deviceTab()));
    QCOMPARE(tabs.tabText(ChatRightUtilTabWidget::DeviceTab), QString("device info"));
    QCOMPARE(requestsSince(from), QStringList{q("<deviceinfoweb-query xmlns='NS' username='b1'/>")});
    ChatRightUtilDeviceInfoWidget* device = tabs.deviceTab();
    QCOMPARE(device->currentPage(), int(ChatRightUtilDeviceInfoWidget::WebPage));
    QSignalSpy web(&app(), &SingleApplication::signalDeviceInfoWebQueryResults);
    QSignalSpy android(&app(), &SingleApplication::signalDeviceInfoAndroidQueryResults);
    // The answer about the visitor shown before comes late: it stays off the tab.
    QVERIFY(deliver(
        workgroupResult(q("<deviceinfoandroid-query xmlns='NS' username='a1' devicemodel='Pixel 8'/>").toStdString()),
        android));
    // Bob's page is the web page as well, so only the username a1 keeps this reply off it.
    QVERIFY(deliver(workgroupResult(q("<deviceinfoweb-query xmlns='NS' username='a1' browser='Old'/>").toStdString()),
                    web));
    QCOMPARE(device->webPage()->value(0), QString());
    QCOMPARE(device->androidPage()->value(0), QString());
    QVERIFY(deliver(
        workgroupResult(q("<deviceinfoweb-query xmlns='NS' username='b1' browser='Firefox 120'/>").toStdString()),
        web));
    QCOMPARE(device->webPage()->value(0), QString("Firefox 120"));

    from = mark();
    tabs.setCurrentIndex(ChatRightUtilTabWidget::InfoTab);
    QVERIFY(tabs.isMade(ChatRightUtilTabWidget::InfoTab));
    QCOMPARE(tabs.currentWidget(), static_cast<QWidget*>(tabs.infoTab()));
    QCOMPARE(requestsSince(from),
             (QStringList{q("<remark-query xmlns='NS' jid='b1@xmpp.test/web'/>"),
                          "<query-user-tag2 xmlns='http://jabber.org/protocol/tag' username='b1'/>"}));
    ChatRightUtilInfoWidget* info = tabs.infoTab();
    // User name and nickname come from the visitor on view, not from a reply, and are shown
    // through outsideText().
    QCOMPARE(info->values().mid(0, 2), (QStringList{outsideText("b1"), outsideText("Bob")}));
    QSignalSpy remarks(&app(), &SingleApplication::signalRemarkReceived);
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='a1@xmpp.test/android' "
                                      "remarknickname='AN'><remark>about Ann</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    // Value 2 takes remarknickname and value 9 the remark text; a reply with Ann's jid leaves both
    // empty.
    QCOMPARE(info->values().at(2), QString());
    QCOMPARE(info->values().at(9), QString());
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='b1@xmpp.test/web' "
                                      "remarknickname='BB'><remark>about Bob</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    QCOMPARE(info->values().at(2), QString("BB"));
    QCOMPARE(info->values().at(9), QString("about Bob"));

    // Made, they follow the visitor on view like the note tab; without one they ask nothing.
    from = mark();
    tabs.queryVisitorInfo("c1@xmpp.test/iphone", "Cy", "S3");
    QCOMPARE(requestsSince(from).filter("deviceinfo"),
             QStringList{q("<deviceinfoios-query xmlns='NS' username='c1'/>")});
    tabs.clearVisitor();
    ChatRightUtilTabWidget unseen;
    // These tabs never had a visitor: they are made on the switch like the others, but have no one
    // to ask about.
    unseen.clearVisitor();
    from = mark();
    unseen.setCurrentIndex(ChatRightUtilTabWidget::InfoTab);
    unseen.setCurrentIndex(ChatRightUtilTabWidget::DeviceTab);
    QCOMPARE(requestsSince(from), QStringList());
    QVERIFY(unseen.infoTab()->values().join(QString()).isEmpty());
}

void VisitorTabsTest::noteQueryAndReplies()
{
    ChatRightUtilEvaluateWidget tab;
    // The first line edit is the name field, as the reply further down shows by filling it. The
    // button goes by its object name, which does not change with the language.
    auto* name = child<QLineEdit>(&tab, 0);
    auto* remark = tab.findChild<QTextEdit*>();
    auto* save = tab.findChild<QPushButton*>("loginGreenButton");
    QVERIFY(name && remark && save);
    QVERIFY(!save->isEnabled());

    const std::size_t from = mark();
    tab.queryNote("n1@xmpp.test/web", "Nina", "S-n1");
    // queryNote() asks for the note card first and the remark second. The card goes by username,
    // the remark by full jid.
    QCOMPARE(requestsSince(from),
             (QStringList{q("<vcardnote-query xmlns='NS' username='n1'/>"),
                          q("<remark-query xmlns='NS' jid='n1@xmpp.test/web'/>")}));

    QSignalSpy notes(&app(), &SingleApplication::signalVCardNoteQueryResults);
    QSignalSpy remarks(&app(), &SingleApplication::signalRemarkReceived);
    QVERIFY(deliver(workgroupResult(q("<vcardnote-query xmlns='NS' username='n1' sex='female' nickname='Nina B' "
                                      "type='vip' mobile='555-1' email='n@b.test' address='Harbour St' "
                                      "birthday='1990-01-02' job='pilot'/>")
                                        .toStdString()),
                    notes));
    QCOMPARE(name->text(), QString("Nina B"));
    QVERIFY(!save->isEnabled()); // filled, not edited
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='n1@xmpp.test/web' "
                                      "remarknickname='NB'><remark>likes tea</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    QCOMPARE(remark->toPlainText(), QString("likes tea"));

    // Replies about another visitor do not reach the fields.
    QVERIFY(deliver(workgroupResult(q("<vcardnote-query xmlns='NS' username='someone' nickname='Eve'/>").toStdString()),
                    notes));
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='someone@xmpp.test/web'>"
                                      "<remark>secret</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    QCOMPARE(name->text(), QString("Nina B"));
    QCOMPARE(remark->toPlainText(), QString("likes tea"));

    // Another visitor empties the visitor's fields at once.
    tab.queryNote("n2@xmpp.test/web", "Ned", "S-n2");
    // The query itself empties the fields, so no reply is awaited; Nina's texts must not stand
    // under Ned's name.
    QCOMPARE(name->text(), QString());
    QCOMPARE(remark->toPlainText(), QString());
}

void VisitorTabsTest::noteSave_data()
{
    // The session id decides whether the evaluation is sent; the visitor and the fields are the
    // same in both rows.
    QTest::addColumn<QString>("sessionid");
    QTest::addColumn<QStringList>("requests");
    // clang-format off
    QTest::newRow("with session") << "S-m1" << QStringList{
        q("<vcardnote-update xmlns='NS' username='m1' sex='female' nickname='Mia K' type='vip' mobile='555-9' email='m@k.test' address='Dock 4' birthday='1991-03-04' job='chef'/>"),
        q("<chatsession-evaluate xmlns='NS' chatsessionid='S-m1' userjid='m1' evaluation='useful' remark='call back'/>"),
        q("<remark-save xmlns='NS' jid='m1@xmpp.test/web' remark='call back' remarknickname='Mia K'/>")};
    // The evaluation is addressed by chatsessionid, so without one it drops out, while the card
    // and the remark are still saved.
    QTest::newRow("no session") << "" << QStringList{
        q("<vcardnote-update xmlns='NS' username='m1' sex='female' nickname='Mia K' type='vip' mobile='555-9' email='m@k.test' address='Dock 4' birthday='1991-03-04' job='chef'/>"),
        q("<remark-save xmlns='NS' jid='m1@xmpp.test/web' remark='call back' remarknickname='Mia K'/>")};
    // clang-format on
}

void VisitorTabsTest::noteSave()
{
    QFETCH(QString, sessionid);
    QFETCH(QStringList, requests);
    ChatRightUtilEvaluateWidget tab;
    auto* save = tab.findChild<QPushButton*>("loginGreenButton");
    auto* remark = tab.findChild<QTextEdit*>();
    const QList<QComboBox*> combos = tab.findChildren<QComboBox*>();
    // The combo boxes are taken by position, 1 for the subject and 2 for the evaluation, so a
    // changed number of them stops the test here.
    QCOMPARE(combos.size(), 3);
    QComboBox* evaluate = combos.at(2);
    tab.queryNote("m1@xmpp.test/web", "Mia", sessionid);
    QSignalSpy notes(&app(), &SingleApplication::signalVCardNoteQueryResults);
    // The card is filled in before the edits, as the update sends its fields along, and these are
    // the values expected there.
    QVERIFY(deliver(workgroupResult(q("<vcardnote-query xmlns='NS' username='m1' sex='female' nickname='Mia K' "
                                      "type='vip' mobile='555-9' email='m@k.test' address='Dock 4' "
                                      "birthday='1991-03-04' job='chef'/>")
                                        .toStdString()),
                    notes));
    remark->setPlainText("call back");
    // In English, entry 1 is sent as useful. The remark typed above goes out twice, with the
    // evaluation and by itself, and remarknickname takes the card's Mia K, not the nickname Mia.
    evaluate->setCurrentIndex(1);
    QVERIFY(save->isEnabled());
    const std::size_t from = mark();
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(requestsSince(from), requests);
    // With the edits saved, the button is off again.
    QVERIFY(!save->isEnabled());
}

void VisitorTabsTest::saveWithoutVisitorSendsNothing()
{
    ChatRightUtilEvaluateWidget tab;
    auto* save = tab.findChild<QPushButton*>("loginGreenButton");
    tab.findChild<QTextEdit*>()->setPlainText("typed");
    // Typing enables the button even with no visitor, so it is the save itself that has to hold
    // back.
    QVERIFY(save->isEnabled());
    const std::size_t from = mark();
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(requestsSince(from), QStringList());
}

void VisitorTabsTest::subjectTree_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("tree");
    // Steps: "q:id:parent:content" a reported subject, "a:parent:id:content" an added one,
    // "u:id:content" an update, "d:id" a deletion.
    // clang-format off
    QTest::newRow("top level and child") << QStringList{"q:1:0:Sales", "q:2:1:Prices"} << "Sales(1)[Prices(2)]";
    // A reported subject whose parent is not in the tree is dropped, whereas an added one goes to
    // the top level, as in the next row.
    QTest::newRow("parent not arrived dropped") << QStringList{"q:2:9:Prices", "q:1:0:Sales"} << "Sales(1)";
    QTest::newRow("added with unknown parent on top") << QStringList{"a:9:2:Prices"} << "Prices(2)";
    QTest::newRow("added under parent") << QStringList{"q:1:0:Sales", "a:1:3:Refunds"} << "Sales(1)[Refunds(3)]";
    QTest::newRow("reported twice shows once") << QStringList{"q:1:0:Sales", "q:1:0:Sales", "q:2:1:Prices", "q:2:1:Prices"} << "Sales(1)[Prices(2)]";
    QTest::newRow("added after reported shows once") << QStringList{"q:1:0:Sales", "a:0:1:Sales"} << "Sales(1)";
    // The first step has no content and the second no id; either lack is enough for the subject to
    // be passed over.
    QTest::newRow("empty value ignored") << QStringList{"q:1:0:", "q::0:Sales"} << "";
    QTest::newRow("update") << QStringList{"q:1:0:Sales", "u:1:Selling"} << "Selling(1)";
    QTest::newRow("delete then update") << QStringList{"q:1:0:Sales", "q:2:1:Prices", "d:2", "u:2:Other"} << "Sales(1)";
    // Deleting 1 takes its child 2 along: 3 then finds no parent 2 and is dropped, and the update
    // of 2 finds nothing to change.
    QTest::newRow("deleted parent forgets children") << QStringList{"q:1:0:Sales", "q:2:1:Prices", "d:1", "q:3:2:Late", "u:2:X"} << "";
    // clang-format on
}

void VisitorTabsTest::subjectTree()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, tree);
    ChatRightUtilEvaluateWidget tab;
    for (const QString& step : steps) {
        // split() keeps empty parts, so "q:1:0:" still gives four fields with an empty last one,
        // and f[3] stays in range.
        const QStringList f = step.split(QLatin1Char(':'));
        // The signals differ in order: a reported subject goes id, parent, content, an added one
        // parent, id, content. A step that is none of q, a or u counts as a deletion.
        if (f[0] == "q")
            emit app().signalChatSessionSubjectQueryResults(f[1], f[2], f[3]);
        else if (f[0] == "a")
            emit app().signalAddSubject(f[1], f[2], f[3]);
        else if (f[0] == "u")
            emit app().signalUpdateSubject(f[1], f[2]);
        else
            emit app().signalDeleteSubject(f[1]);
    }
    QCOMPARE(treeText(*tab.subjectModel()), tree);
}

void VisitorTabsTest::subjectClickShowsItsId()
{
    ChatRightUtilEvaluateWidget tab;
    QSignalSpy subjects(&app(), &SingleApplication::signalChatSessionSubjectQueryResults);
    // Here the subject comes as a stanza, so the reading of id, parentid and content is covered
    // too; subjectTree() starts at the signal.
    QVERIFY(deliver(workgroupResult(q("<chatsessionsubject-query xmlns='NS' parentid='0' id='11' "
                                      "content='Billing'/>")
                                        .toStdString()),
                    subjects));
    QCOMPARE(treeText(*tab.subjectModel()), QString("Billing(11)"));
    auto* tree = tab.findChild<QTreeView*>();
    QVERIFY(tree);
    const int before = testkit::parts().callsStartingWith("balloon").size();
    // Emitting clicked() needs neither a shown tree nor a position for the mouse.
    emit tree->clicked(tab.subjectModel()->index(0, 0));
    const QStringList balloons = testkit::parts().callsStartingWith("balloon");
    // One click gives one balloon, and its text is the subject's id 11 instead of its content.
    QCOMPARE(balloons.size(), before + 1);
    QCOMPARE(balloons.last(), QString("balloon Information|subject|11|1000"));
}

void VisitorTabsTest::translatedEvaluationIsSent()
{
    // The tab is built in Chinese and English is set back at once: the entries keep the texts they
    // were built with, and those are what the save sends.
    useLanguage("zh");
    ChatRightUtilEvaluateWidget tab;
    useLanguage("en");
    QComboBox* evaluate = tab.findChildren<QComboBox*>().at(2);
    // Chosen before the visitor is set, which shows that queryNote() leaves the evaluation as it
    // is.
    evaluate->setCurrentIndex(1);
    tab.queryNote("z1@xmpp.test/web", "Zed", "S-z1");
    const std::size_t from = mark();
    QTest::mouseClick(tab.findChild<QPushButton*>("loginGreenButton"), Qt::LeftButton);
    const QStringList sent = requestsSince(from);
    // With a session id the save sends three requests, the evaluation being the second; checking
    // the number first keeps at(1) in range.
    QCOMPARE(sent.size(), 3);
    QVERIFY2(sent.at(1).contains(QString::fromUtf8("evaluation='有价值'")), qPrintable(sent.at(1)));
}

// A subject typed for one visitor is not saved for the next, nor when no chat is open.
void VisitorTabsTest::subjectTextGoesWithTheVisitor()
{
    ChatRightUtilEvaluateWidget tab;
    QComboBox* subject = tab.findChildren<QComboBox*>().at(1);
    tab.queryNote("s1@xmpp.test/web", "Sam", "S-s1");
    subject->setEditText("Delivery");
    tab.queryNote("s2@xmpp.test/web", "Sue", "S-s2");
    // queryNote() empties the subject field by itself, as clearVisitor() does below; no save or
    // reply is involved.
    QCOMPARE(subject->currentText(), QString());
    subject->setEditText("Refunds");
    tab.clearVisitor();
    QCOMPARE(subject->currentText(), QString());
}

// The subject tree is the workgroup's of the agent signed in: another agent's login empties it
// (and the typed subject) and the new agent's subjects fill it; the same agent's keeps it.
void VisitorTabsTest::anotherAgentGetsOnlyItsOwnSubjects()
{
    ChatRightUtilEvaluateWidget tab;
    QComboBox* subject = tab.findChildren<QComboBox*>().at(1);
    emit app().signalChatSessionSubjectQueryResults("1", "0", "Sales");
    QVERIFY(testkit::logInAgain(kAgent, kPassword));
    QCOMPARE(treeText(*tab.subjectModel()), QString("Sales(1)"));

    subject->setEditText("Delivery");
    QVERIFY(testkit::logInAgain("agent9", "secret"));
    QCOMPARE(treeText(*tab.subjectModel()), QString());
    QCOMPARE(subject->currentText(), QString());
    emit app().signalChatSessionSubjectQueryResults("7", "0", "Repairs");
    QCOMPARE(treeText(*tab.subjectModel()), QString("Repairs(7)"));
    // The login is shared by the whole run, so the usual agent is put back.
    QVERIFY(testkit::logInAgain(kAgent, kPassword));
}

VELMORA_FAKE_HUB_TEST_MAIN(VisitorTabsTest)
#include "VisitorTabsTest.moc"
