// The per-visitor evaluation dialog, its "add type" window and the evaluation table over the
// hub's fake connection: the requests as literal XML, the subject list (each subject once,
// asked for again per visitor), and the table's rows.
#include "support/ChatTestSupport.h"

#include "chat/ChatEvaluateDialog.h"
#include "chat/ChatEvaluateSubjectAddDialog.h"
#include "chat/ChatEvaluationWidget.h"
#include "storage/OutsideText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>

using namespace testkit;
using chattest::button;
using chattest::openBox;

namespace {

const QString kNs = QString::fromLatin1(kWorkgroupNs);

// The replacement is case-sensitive and hits every "NS" in the literal: xmlns='NS' keeps its
// attribute name and only the value changes. A capital "NS" inside a nickname or remark would be
// rewritten too, so keep it out of expected text.
QString q(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1String("NS"), kNs);
}

// Texts come back in index order, so comparing the result checks order and duplicates as well as
// presence.
QStringList items(const QComboBox& box)
{
    QStringList texts;
    for (int index = 0; index < box.count(); ++index)
        texts << box.itemText(index);
    return texts;
}

// Subject replies as the server sends them: "id:parentid:content" each.
bool deliverSubjects(const QStringList& subjects)
{
    // The spy has to exist before the first send, or a signal raised early would not be counted.
    QSignalSpy spy(&app(), &SingleApplication::signalChatSessionSubjectQueryResults);
    for (const QString& subject : subjects) {
        // Each entry needs both colons, since f[1] and f[2] are read unchecked. Empty parts are
        // kept by split, so "8:0:" yields an empty content and ":0:X" an empty id. A colon inside
        // the content would cut it short.
        const QStringList f = subject.split(QLatin1Char(':'));
        server().send(workgroupResult(("<chatsessionsubject-query xmlns='" + kNs + "' parentid='" + f[1] + "' id='" +
                                       f[0] + "' content='" + f[2] + "'/>")
                                          .toStdString()));
    }
    // The expected count is the number of entries sent, blank ones included; an empty list expects
    // none.
    return arrived(spy, subjects.size());
}

// Expected lists are built as kBuiltIn followed by additions, so these captions must stay first in
// the box and in this order.
const QStringList kBuiltIn = {"consult", "suggest", "complain", "other"};

} // namespace

// Every test builds its own dialog or widget on the stack, while the logged-in connection from
// initTestCase is shared. Requests are therefore compared from a mark, not from the start of the
// run.
class ChatEvaluateDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void setVisitorAsksForTopSubjects();
    void subjectList_data();
    void subjectList();
    void saveSendsTheEvaluation();
    void addTypeWindow_data();
    void addTypeWindow();
    void evaluationTableRows();
    void evaluationTableEvaluatesTheSelectedVisitor();
};

void ChatEvaluateDialogTest::initTestCase()
{
    // Set before any dialog is built, because the expected box entries are English captions.
    useLanguage("en");
    // A failure here makes Qt Test skip the test functions, which need the connection.
    QVERIFY(stayLoggedIn());
}

void ChatEvaluateDialogTest::setVisitorAsksForTopSubjects()
{
    ChatEvaluateDialog dialog;
    const std::size_t from = mark();
    dialog.setVisitor("v1@xmpp.test/web", "Ann");
    // Comparing the whole list also proves that no second request went out.
    QCOMPARE(requestsSince(from), QStringList{q("<chatsessionsubject-query xmlns='NS' parentid='0'/>")});
    QCOMPARE(dialog.findChild<QLineEdit*>()->text(), QString("Ann"));
}

void ChatEvaluateDialogTest::subjectList_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("listed");
    // Subjects that arrive after the first and after the second opening.
    // clang-format off
    QTest::newRow("top level once per opening") << QStringList{"1:0:Orders", "2:0:Accounts"} << QStringList{"1:0:Orders", "2:0:Accounts"} << QStringList{"Orders", "Accounts"};
    // Only entries with parentid 0 are expected: 3:1 hangs under subject 1 and 4:3 under subject
    // 3, which leaves Orders.
    QTest::newRow("children of other queries not listed") << QStringList{"1:0:Orders", "3:1:Delivery", "4:3:Late parcel"} << QStringList{"1:0:Orders", "3:1:Delivery"} << QStringList{"Orders"};
    // Orders was listed for the first visitor but is missing from the second reply, so entries
    // from an earlier opening must not survive.
    QTest::newRow("a subject gone from the server goes") << QStringList{"1:0:Orders", "2:0:Accounts"} << QStringList{"2:0:Accounts"} << QStringList{"Accounts"};
    // "other" is already in kBuiltIn, so nothing is expected beyond the built-ins.
    QTest::newRow("same text as a built-in once") << QStringList{"7:0:other"} << QStringList{"7:0:other"} << QStringList{};
    // The first entry has no content and the second no id; either gap keeps a subject out of the
    // box.
    QTest::newRow("empty values ignored") << QStringList{"8:0:", ":0:X"} << QStringList{} << QStringList{};
    // clang-format on
}

void ChatEvaluateDialogTest::subjectList()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, listed);
    ChatEvaluateDialog dialog;
    dialog.setVisitor("v1@xmpp.test/web", "Ann");
    QVERIFY(deliverSubjects(first));
    // The same dialog is reused on purpose: a list that was only appended to would show Orders
    // twice here.
    dialog.setVisitor("v2@xmpp.test/web", "Bob");
    QVERIFY(deliverSubjects(second));
    QCOMPARE(items(*dialog.subjectBox()), kBuiltIn + listed);
}

void ChatEvaluateDialogTest::saveSendsTheEvaluation()
{
    ChatEvaluateDialog dialog;
    dialog.setVisitor("v1@xmpp.test/web", "Ann");
    QVERIFY(deliverSubjects({"1:0:Orders"}));
    // Without showing the dialog first, the closing visibility check would pass even if saving
    // left it open.
    dialog.show();
    // The edit differs from the name given to setVisitor, so the request must carry the field's
    // current text. The username v1 still comes from the address, cut before the @.
    dialog.findChild<QLineEdit*>()->setText("Ann B");
    dialog.subjectBox()->setCurrentIndex(dialog.subjectBox()->findText("Orders"));
    // Index 2 is "valuable", after "undetermined" at 0 and "useless" at 1.
    dialog.evaluationBox()->setCurrentIndex(2);
    dialog.findChild<QTextEdit*>()->setPlainText("asked twice");
    // Taken after setVisitor so that its subject query is not counted among the requests of the
    // save.
    const std::size_t from = mark();
    QTest::mouseClick(button(dialog, "save"), Qt::LeftButton);
    QCOMPARE(requestsSince(from),
             QStringList{q("<evaluate-chat xmlns='NS' username='v1' nickname='Ann B' "
                           "subject='Orders' evaluation='valuable' remark='asked twice'/>")});
    QVERIFY(!dialog.isVisible());
}

void ChatEvaluateDialogTest::addTypeWindow_data()
{
    QTest::addColumn<QString>("admin");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("evaluations");
    // clang-format off
    QTest::newRow("subject") << "subject admin" << " Returns" << QStringList{q("<chatsessionsubject-add xmlns='NS' parentid='0' content=' Returns'/>")} << kBuiltIn + QStringList{" Returns"} << QStringList{"undetermined", "useless", "valuable", "very valuable"};
    // A new evaluation stays local: the box grows by "urgent" and no request is expected.
    QTest::newRow("evaluation") << "evaluate admin" << "urgent" << QStringList{} << kBuiltIn << QStringList{"undetermined", "useless", "valuable", "very valuable", "urgent"};
    // Three spaces count as blank, yet the subject " Returns" above keeps its leading space in
    // both request and box: trimming decides acceptance and does not alter the text.
    QTest::newRow("blank stays open") << "subject admin" << "   " << QStringList{} << kBuiltIn << QStringList{"undetermined", "useless", "valuable", "very valuable"};
    // clang-format on
}

void ChatEvaluateDialogTest::addTypeWindow()
{
    QFETCH(QString, admin);
    QFETCH(QString, text);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, evaluations);
    // No visitor is set, so the subject box starts with the built-ins alone.
    ChatEvaluateDialog dialog;
    dialog.show();
    QTest::mouseClick(button(dialog, admin), Qt::LeftButton);
    ChatEvaluateSubjectAddDialog* add = dialog.addDialog();
    QVERIFY(add->isVisible());
    QVERIFY(add->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(add->findChild<QLineEdit*>()->text(), QString());
    add->findChild<QLineEdit*>()->setText(text);
    const std::size_t from = mark();
    QTest::mouseClick(button(*add, "ok"), Qt::LeftButton);
    QCOMPARE(requestsSince(from), requests);
    // The window stays open exactly when the trimmed text is empty, so "   " keeps it and "urgent"
    // closes it.
    QCOMPARE(add->isVisible(), text.trimmed().isEmpty());
    // Shown at once, whether or not the server answers.
    QCOMPARE(items(*dialog.subjectBox()), subjects);
    QCOMPARE(items(*dialog.evaluationBox()), evaluations);
}

void ChatEvaluateDialogTest::evaluationTableRows()
{
    // Built before the messages are sent, since its rows come from messages arriving while it
    // exists.
    ChatEvaluationWidget widget;
    QSignalSpy messages(&app(), &SingleApplication::signalMessageReceived);
    for (const char* stanza :
         {"<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'><subject>Ann</subject>"
          "<body>hello</body></message>",
          "<message from='v2@xmpp.test/android' to='agent1@xmpp.test/pc' type='chat' id='S2'><subject>Bob</subject>"
          "<body>hi</body></message>",
          "<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'><subject>Ann B</subject>"
          "<body>again</body></message>"})
        server().send(stanza);
    QVERIFY(arrived(messages, 3));
    QStandardItemModel& model = *widget.model();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(withoutIsolates(model.index(0, ChatEvaluationWidget::NicknameColumn).data().toString()), QString("Ann B"));
    QCOMPARE(model.index(0, ChatEvaluationWidget::FullJidColumn).data().toString(), QString("v1@xmpp.test/web"));
    // The clock value varies between runs, so only the format is checked; fromString returns an
    // invalid time for text that does not match.
    QVERIFY(QTime::fromString(model.index(0, ChatEvaluationWidget::TimestampColumn).data().toString(), "hh:mm:ss")
                .isValid());
    QCOMPARE(model.index(0, ChatEvaluationWidget::EvaluationColumn).data().toString(), QString());
    QCOMPARE(withoutIsolates(model.index(1, ChatEvaluationWidget::NicknameColumn).data().toString()), QString("Bob"));
}

void ChatEvaluateDialogTest::evaluationTableEvaluatesTheSelectedVisitor()
{
    ChatEvaluationWidget widget;
    // Emitted directly, with no stanza through the server, because only the table's reaction
    // matters here.
    emit app().signalMessageReceived("v3@xmpp.test/web", "Cy", "hello", velmora::MessageKind::Ordinary);
    // Lets any queued delivery of the signal run before the row is selected.
    QCoreApplication::processEvents();
    auto* view = widget.findChild<QTableView*>();
    // The evaluate button works on the selected row, and the single message makes that row 0.
    view->selectRow(0);
    QTest::mouseClick(button(widget, "evaluate"), Qt::LeftButton);
    QVERIFY(widget.evaluateDialog()->isVisible());
    QCOMPARE(widget.evaluateDialog()->findChild<QLineEdit*>()->text(), QString("Cy"));
    widget.evaluateDialog()->close();
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
VELMORA_FAKE_HUB_TEST_MAIN(ChatEvaluateDialogTest)
#include "ChatEvaluateDialogTest.moc"
