// The visitor profile and add-to-CRM dialogs over the hub's fake connection: the order of the
// profile's requests, its save rules, replies about another visitor ignored, the reset when the
// visitor changes; the nineteen values of add-to-crm in order, the user-tag reply matched to the
// dialog's own request, a fresh form for another visitor, at the session's end and at another
// agent's login.
#include "FakeHub.h"
#include "LogIn.h"

#include "composer/ChatAddToCRMDialog.h"
#include "composer/ChatVCardDialog.h"
#include "composer/ChatVCardWidget.h"
#include "storage/DatabaseManager.h"
#include "storage/OutsideText.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace testkit;

namespace {

const QString kNs = QString::fromLatin1(kWorkgroupNs);
const QString kTag = QString::fromLatin1(kTagNs);

// Fills the two namespaces into an expected or delivered piece of XML. TAGNS has to go first: it
// ends in NS, so the other order would leave "TAG" followed by the wrong namespace. The match
// minds case, so "xmlns" is untouched, but a capital NS anywhere else in the text would be
// replaced.
QString q(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1String("TAGNS"), kTag).replace(QLatin1String("NS"), kNs);
}

// The server answers every user-tag request for this user name with these tags.
void answerUserTags(const std::string& username, const std::string& items)
{
    // The answer is keyed by the end of the request's text. The quotes around the name are part of
    // the key, so "p1" does not also match "p12". The server is shared by the tests, so those that
    // prepare an answer set an empty one under the same key when they finish.
    server().setAnswer("username='" + username + "'/></iq>",
                       "<iq type='result' id='{id}' from='tag.xmpp.test'><query-user-tag2 xmlns='" +
                           std::string(kTagNs) + "'><item " + items + "/></query-user-tag2></iq>");
}

// The form's own line edits (not those inside its combo boxes and time field), top to bottom,
// left column first.
QList<QLineEdit*> formFields(QWidget& dialog)
{
    QList<QLineEdit*> fields;
    // Editable combo boxes and date fields hold a QLineEdit of their own, which findChildren
    // returns too. They are told apart by the type of their parent; left in, they would shift the
    // positions the tests rely on.
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(field->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            fields << field;
    return fields;
}

QStringList texts(const QList<QLineEdit*>& fields)
{
    QStringList values;
    for (const QLineEdit* field : fields)
        values << withoutIsolates(field->text());
    return values;
}

} // namespace

// Each test builds its own dialog, but the application, its connection and the fake server are
// shared. The visitors' names differ from test to test, so replies and stored note names of one do
// not match the visitors of another.
class VisitorDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void profileAsksInOrderAndShowsReplies();
    void profileIgnoresOtherVisitors();
    void profileSaveRules_data();
    void profileSaveRules();
    void remarkDoesNotReplaceTypedNote();
    void profileResetsForAnotherVisitor();
    void crmUntouchedSave();
    void crmTakesOnlyItsOwnReply();
    void crmTypedComboSentAsTyped();
    void crmStartsAfreshForAnotherVisitor();
    void crmFormGoesWithTheAgentsSession();
};

void VisitorDialogsTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

void VisitorDialogsTest::profileAsksInOrderAndShowsReplies()
{
    ChatVCardDialog dialog;
    dialog.setVisitor("p1@xmpp.test/android", "Pia");
    // The fields have no names to look them up by, so the tests go by position. The count below
    // guards those positions: a field added or removed fails there first, instead of shifting the
    // later checks.
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    // account, nick, note name, sex, province, language, country, city, other, agent, accept, time
    QCOMPARE(fields.size(), 12);
    QCOMPARE(withoutIsolates(fields.at(0)->text()), QString(".."));
    QCOMPARE(withoutIsolates(fields.at(1)->text()), QString("Pia"));

    answerUserTags("p1",
                   "nickname='Pia L' sex='f' language='en' country='NZ' province='Otago' city='Dunedin' "
                   "other='tea'");
    // The spy has to exist before showProfile sends the requests, or the tag reply could come
    // unseen.
    QSignalSpy tags(&app(), &SingleApplication::signalVCardReceived);
    const std::size_t from = mark();
    dialog.showProfile();
    QVERIFY(dialog.isVisible());
    QCOMPARE(withoutIsolates(fields.at(0)->text()), QString("p1:android"));
    // Three requests, in this order: the remark, the statistics, the user tags. The first two
    // carry the full address, the third just the user name.
    QCOMPARE(requestsSince(from),
             (QStringList{q("<remark-query xmlns='NS' jid='p1@xmpp.test/android'/>"),
                          q("<stats xmlns='NS' userjid='p1@xmpp.test/android'><item/></stats>"),
                          q("<query-user-tag2 xmlns='TAGNS' username='p1'/>")}));
    QVERIFY(arrived(tags, 1));
    // Compares the nickname (position 1) and the six fields from sex to other (3 to 8), leaving
    // out the note name at 2, which is not part of the tags. The reply names its values in another
    // order than the form shows them, and its nickname replaces "Pia".
    QCOMPARE(texts(fields).mid(1, 1) + texts(fields).mid(3, 6),
             (QStringList{"Pia L", "f", "Otago", "en", "NZ", "Dunedin", "tea"}));

    QSignalSpy stats(&app(), &SingleApplication::signalStats);
    QVERIFY(deliver(workgroupResult(q("<stats xmlns='NS' userjid='p1@xmpp.test/android'><item agent='agent7' "
                                      "count='4' timestamp='2026-12-01 10:00:00'/></stats>")
                                        .toStdString()),
                    stats));
    // The last three fields, 9 to 11: agent, count and time, from the statistics.
    QCOMPARE(texts(fields).mid(9), (QStringList{"agent7", "4", "2026-12-01 10:00:00"}));
    server().setAnswer("username='p1'/></iq>", "");
    dialog.close();
}

void VisitorDialogsTest::profileIgnoresOtherVisitors()
{
    ChatVCardDialog dialog;
    dialog.setVisitor("p2@xmpp.test/web", "Pat");
    dialog.showProfile();
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    QSignalSpy remarks(&app(), &SingleApplication::signalRemarkReceived);
    QSignalSpy stats(&app(), &SingleApplication::signalStats);
    // deliver is tied to the application's own signal, so the check that nothing changed is made
    // after the reply has passed through the application, not before it came.
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='else@xmpp.test/web' "
                                      "remarknickname='Eve'><remark>not yours</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    QVERIFY(deliver(workgroupResult(q("<stats xmlns='NS' userjid='else@xmpp.test/web'><item agent='x' count='9' "
                                      "timestamp='t'/></stats>")
                                        .toStdString()),
                    stats));
    QCOMPARE(withoutIsolates(fields.at(2)->text()), QString());
    // The values of a profile without statistics: an empty agent, and ".." for count and time.
    QCOMPARE(texts(fields).mid(9), (QStringList{"", "..", ".."}));
    dialog.close();
}

void VisitorDialogsTest::profileSaveRules_data()
{
    // "emitted" lists the signal's arguments as "address|note name", and "stored" is the note name
    // in the database after saving, where "old" was before.
    QTest::addColumn<QString>("noteName");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("stored");
    // clang-format off
    QTest::newRow("both blank") << "  " << " \n" << QStringList{} << QStringList{} << "old";
    // The note is trimmed and the empty name is left out of the request. Yet the save counts for
    // the name too: it is reported as empty, and the stored "old" is erased.
    QTest::newRow("note only") << "" << "  vip  " << QStringList{q("<remark-save xmlns='NS' jid='s1@xmpp.test/web' remark='vip'/>")} << QStringList{"s1@xmpp.test/web|"} << "";
    QTest::newRow("name and note") << " Sam " << "vip" << QStringList{q("<remark-save xmlns='NS' jid='s1@xmpp.test/web' remark='vip' remarknickname='Sam'/>")} << QStringList{"s1@xmpp.test/web|Sam"} << "Sam";
    // clang-format on
}

void VisitorDialogsTest::profileSaveRules()
{
    QFETCH(QString, noteName);
    QFETCH(QString, note);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, emitted);
    QFETCH(QString, stored);
    // Seeds a name, so that a save that leaves the database alone ("old" stays) can be told from
    // one that writes an empty name.
    QVERIFY(app().databaseManager()->setNoteNickname("s1", "old"));
    ChatVCardDialog dialog;
    QSignalSpy changed(&dialog, &ChatVCardDialog::signalNotenicknameChanged);
    dialog.setVisitor("s1@xmpp.test/web", "Sid");
    dialog.showProfile();
    auto* save = dialog.findChildren<QPushButton*>().at(2); // after the title bar's two
    QCOMPARE(save->text(), QString("save"));
    // Save is disabled until a field changes. Text set by the program counts as a change, and so
    // does blank text, so the first row can press the button as well.
    QVERIFY(!save->isEnabled());
    dialog.findChildren<QLineEdit*>().at(2)->setText(noteName);
    dialog.findChild<QTextEdit*>()->setPlainText(note);
    QVERIFY(save->isEnabled());
    const std::size_t from = mark();
    QTest::mouseClick(save, Qt::LeftButton);
    // The dialog closes in every row, also when both fields were blank and nothing was sent.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(requestsSince(from), requests);
    QStringList reported;
    for (const QList<QVariant>& arguments : changed)
        reported << arguments.at(0).toString() + "|" + arguments.at(1).toString();
    QCOMPARE(reported, emitted);
    QCOMPARE(app().databaseManager()->noteNickname("s1"), stored);
}

void VisitorDialogsTest::remarkDoesNotReplaceTypedNote()
{
    ChatVCardDialog dialog;
    dialog.setVisitor("r1@xmpp.test/web", "Rita");
    dialog.showProfile();
    auto* noteName = dialog.findChildren<QLineEdit*>().at(2);
    auto* note = dialog.findChild<QTextEdit*>();
    QSignalSpy remarks(&app(), &SingleApplication::signalRemarkReceived);
    // Nothing has been typed yet, so this reply fills both fields.
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='r1@xmpp.test/web' remarknickname='R'>"
                                      "<remark>first</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    QCOMPARE(note->toPlainText(), QString("first"));
    QCOMPARE(noteName->text(), QString("R"));
    // Typed after the "R" that the reply put there, which makes "Rita" and marks the form as
    // edited.
    QTest::keyClicks(noteName, "ita");
    QVERIFY(deliver(workgroupResult(q("<remark-query-result xmlns='NS' jid='r1@xmpp.test/web' remarknickname='Q'>"
                                      "<remark>late</remark></remark-query-result>")
                                        .toStdString()),
                    remarks));
    QCOMPARE(noteName->text(), QString("Rita"));
    // The note was not touched, but it keeps its first text as well: one edited field holds back
    // the whole later remark, so the two never come from different sources.
    QCOMPARE(note->toPlainText(), QString("first"));
    dialog.close();
}

void VisitorDialogsTest::profileResetsForAnotherVisitor()
{
    ChatVCardDialog dialog;
    dialog.setVisitor("a1@xmpp.test/web", "Ann");
    dialog.showProfile();
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    QSignalSpy stats(&app(), &SingleApplication::signalStats);
    // Gives the first visitor real statistics, so that the reset below has values to clear.
    QVERIFY(deliver(workgroupResult(q("<stats xmlns='NS' userjid='a1@xmpp.test/web'><item agent='agent7' count='2' "
                                      "timestamp='t1'/></stats>")
                                        .toStdString()),
                    stats));
    fields.at(2)->setText("Annie");
    const std::size_t from = mark();
    dialog.setVisitor("b1@xmpp.test/iphone", "Bob");
    // The account and nickname are the new visitor's. The typed "Annie" and the statistics are
    // gone: the note name and agent are empty, the other fields are back to "..".
    QCOMPARE(texts(fields), (QStringList{"b1:iphone", "Bob", "", "..", "..", "..", "..", "..", "..", "", "..", ".."}));
    // Still shown: the new visitor's profile is asked for.
    QCOMPARE(requestsSince(from),
             (QStringList{q("<remark-query xmlns='NS' jid='b1@xmpp.test/iphone'/>"),
                          q("<stats xmlns='NS' userjid='b1@xmpp.test/iphone'><item/></stats>"),
                          q("<query-user-tag2 xmlns='TAGNS' username='b1'/>")}));
    dialog.close();
    // The same visitor again changes nothing.
    const std::size_t again = mark();
    dialog.setVisitor("b1@xmpp.test/iphone", "Bobby");
    // With the same address the new nickname is taken over, but nothing is asked again.
    QCOMPARE(withoutIsolates(fields.at(1)->text()), QString("Bobby"));
    QCOMPARE(requestsSince(again), QStringList());
}

void VisitorDialogsTest::crmUntouchedSave()
{
    ChatAddToCRMDialog dialog;
    // Read straight after building, since the save below sends this time as "callback" if nobody
    // changes it.
    const QString built = dialog.findChild<QDateTimeEdit*>()->dateTime().toString("yyyy-MM-dd hh:mm:ss");
    dialog.setVisitor("c1@xmpp.test/web", "Cleo");
    // The blank nickname must not replace "Cleo". Sex and language are there to be ignored: the
    // save below still sends "male" and no language.
    answerUserTags("c1", "nickname=' ' sex='f' language='fr' country='FR' province='IDF' city='Paris' other='vip'");
    QSignalSpy tags(&app(), &SingleApplication::signalVCardReceived);
    const std::size_t from = mark();
    dialog.showDialog();
    QCOMPARE(requestsSince(from), QStringList{q("<query-user-tag2 xmlns='TAGNS' username='c1'/>")});
    QVERIFY(arrived(tags, 1));
    QVERIFY(!dialog.findChild<QLineEdit*>()->isEnabled()); // the user name
    // A second mark, so that the save is looked at apart from the tag request sent on opening.
    const std::size_t save = mark();
    QTest::mouseClick(dialog.findChildren<QPushButton*>().at(2), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    const QStringList sent = requestsSince(save);
    QCOMPARE(sent.size(), 1);
    // An untouched form sends what the reply filled in, with "other" as the remark, and the first
    // choices of its combo boxes: "android", though the visitor came from "web", and "intent".
    // Empty fields are left out of the request instead of being sent as empty attributes.
    QCOMPARE(sent.at(0),
             q("<add-to-crm xmlns='NS' username='c1' sex='male' nickname='Cleo' fromclient='android' "
               "category='intent' country='FR' province='IDF' city='Paris' remark='vip' callback='") +
                 built + "'/>");
    // Takes the prepared tags back, since the fake server outlives this test.
    server().setAnswer("username='c1'/></iq>", "");
}

void VisitorDialogsTest::crmTakesOnlyItsOwnReply()
{
    ChatAddToCRMDialog dialog;
    // No tags are prepared for this visitor, so the one reply awaited below is the one for "zz".
    dialog.setVisitor("d1@xmpp.test/web", "Dora");
    dialog.showDialog();
    QSignalSpy tags(&app(), &SingleApplication::signalVCardReceived);
    // The answer to another view's request for another visitor.
    answerUserTags("zz", "nickname='Zed' city='Oslo'");
    // The request goes out through the application, not the dialog, yet its reply comes by the
    // same signal the dialog's own would. The dialog has to tell by the request, not by the
    // signal.
    app().sendWorkgroupUserTag("zz");
    QVERIFY(arrived(tags, 1));
    QCOMPARE(dialog.formValues().at(2), QString("Dora"));
    QCOMPARE(dialog.formValues().at(7), QString()); // city
    server().setAnswer("username='zz'/></iq>", "");
    dialog.close();
}

void VisitorDialogsTest::crmTypedComboSentAsTyped()
{
    ChatAddToCRMDialog dialog;
    dialog.setVisitor("e1@xmpp.test/web", "Eli");
    const QList<QComboBox*> combos = dialog.findChildren<QComboBox*>();
    // In order: sex, client and category, the second, fourth and fifth of the form's values.
    QCOMPARE(combos.size(), 3);
    combos.at(1)->setCurrentIndex(2);
    // "referral" is typed in, not picked, and must come out as it is. The client is picked by
    // index instead, where 2 is "web".
    combos.at(2)->setEditText("referral");
    const QStringList values = dialog.formValues();
    QCOMPARE(values.size(), 19);
    QCOMPARE(values.mid(0, 5), (QStringList{"e1", "male", "Eli", "web", "referral"}));
}

void VisitorDialogsTest::crmStartsAfreshForAnotherVisitor()
{
    ChatAddToCRMDialog dialog;
    dialog.setVisitor("f1@xmpp.test/web", "Fay");
    // The last of the form's own line edits is value 15 of the nineteen; the last text edit,
    // filled below, is value 18.
    formFields(dialog).last()->setText("Dock 4"); // address
    dialog.findChildren<QComboBox*>().at(2)->setCurrentIndex(3);
    dialog.findChildren<QTextEdit*>().last()->setPlainText("call on Monday");
    QCOMPARE(dialog.formValues().at(15), QString("Dock 4"));
    // The address decides who the visitor is: another nickname under the same address is no reason
    // to lose what was typed.
    dialog.setVisitor("f1@xmpp.test/web", "Fay B"); // the same visitor keeps the form
    QCOMPARE(dialog.formValues().at(15), QString("Dock 4"));
    dialog.setVisitor("g1@xmpp.test/web", "Gus");
    const QStringList values = dialog.formValues();
    // The combo boxes go back to their first choices too, not just the typed texts; the category
    // had been moved to index 3.
    QCOMPARE(values.mid(0, 5), (QStringList{"g1", "male", "Gus", "android", "intent"}));
    QCOMPARE(values.at(15), QString());
    QCOMPARE(values.at(18), QString());
}

// The same visitor may come to the next agent: what the previous agent typed goes when the card
// shows nobody (the session's end) and at another agent's login; a re-login of the same agent
// keeps it.
void VisitorDialogsTest::crmFormGoesWithTheAgentsSession()
{
    ChatVCardWidget card;
    // The dialog belongs to the card, so clearing the card can reach it. A dialog built on its
    // own, as in the tests above, would not show this.
    ChatAddToCRMDialog& dialog = *card.addToCrmDialog();
    // Fills an address and a note, values 15 and 18, as an agent would; used again for the second
    // half.
    auto type = [&dialog] {
        formFields(dialog).last()->setText("Dock 4"); // address
        dialog.findChildren<QTextEdit*>().last()->setPlainText("call on Monday");
    };
    card.setVisitor("h1@xmpp.test/web", "Hal", "S-h1", true);
    dialog.setVisitor("h1@xmpp.test/web", "Hal");
    type();
    // An empty address is how the card is told that it shows nobody.
    card.setVisitor(QString(), QString(), QString(), false);
    // The same visitor as before, on purpose: setVisitor alone keeps the form for an unchanged
    // address, so empty fields here prove that the session's end cleared it.
    dialog.setVisitor("h1@xmpp.test/web", "Hal");
    QCOMPARE(dialog.formValues().at(15), QString());
    QCOMPARE(dialog.formValues().at(18), QString());

    type();
    // The same agent again, as after a lost connection: the typed text stays.
    QVERIFY(testkit::logInAgain(kAgent, kPassword));
    QCOMPARE(dialog.formValues().at(15), QString("Dock 4"));
    // Another agent logs in while the visitor stays the same, so the change of agent is the only
    // thing that can have cleared the form.
    QVERIFY(testkit::logInAgain("agent9", "secret"));
    dialog.setVisitor("h1@xmpp.test/web", "Hal");
    QCOMPARE(dialog.formValues().mid(0, 5), (QStringList{"h1", "male", "Hal", "android", "intent"}));
    QCOMPARE(dialog.formValues().at(15), QString());
    QCOMPARE(dialog.formValues().at(18), QString());
    // Logs the first agent in again, so that the shared application ends as initTestCase set it
    // up.
    QVERIFY(testkit::logInAgain(kAgent, kPassword));
}

// As the class has Q_OBJECT and lives in this .cpp file, its moc output must follow it here.
VELMORA_FAKE_HUB_TEST_MAIN(VisitorDialogsTest)
#include "VisitorDialogsTest.moc"
