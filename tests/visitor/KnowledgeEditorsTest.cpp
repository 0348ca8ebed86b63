// The knowledge edit view and the three add dialogs over the hub's fake connection: what they
// send as literal XML, that the owner hears of a change only when the server confirmed that very
// request (another request's confirmation is not taken), that a refused change says so, blank
// input refused, cancel keeping the texts, the role gating of saving.
#include "support/KnowledgeFixtures.h"

#include "visitor/ChatKnowledgeBaseAddCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseAddChildCategoryDialog.h"
#include "visitor/ChatKnowledgeBaseAddItemDialog.h"
#include "visitor/ChatKnowledgebaseEditView.h"
#include "visitor/KnowledgeRequests.h"
#include "visitor/RichTextEdit.h"

#include <QLineEdit>
#include <QTextEdit>

using namespace knowledgetest;

namespace {

// The comparison is exact and the first match among the descendants wins. Callers click or query
// the result without a null test, so the text has to be one the widget really shows.
QPushButton* buttonNamed(QWidget& widget, const QString& text)
{
    // findChildren searches the whole widget tree, so a button nested in layouts or inner widgets
    // is found too.
    for (QPushButton* button : widget.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The plain-text box of a category dialog, or the rich editor's text of an answer dialog.
void fill(KnowledgeAddDialog& dialog, const QString& title, const QString& text)
{
    dialog.findChild<QLineEdit*>()->setText(title);
    // The presence of a RichTextEdit is what tells an answer dialog from a category dialog, so it
    // is looked for first; the QTextEdit lookup is reached only when there is none.
    if (RichTextEdit* rich = dialog.findChild<RichTextEdit*>())
        rich->setText(text);
    else
        dialog.findChild<QTextEdit*>()->setPlainText(text);
}

// Qt writes a complete HTML document, with its own header and styles, around even a short text.
// Expected values are therefore read from the widget instead of being spelled out, and must be
// read while the dialog still holds the text in question.
QString htmlOf(KnowledgeAddDialog& dialog)
{
    if (RichTextEdit* rich = dialog.findChild<RichTextEdit*>())
        return rich->toHtml();
    return dialog.findChild<QTextEdit*>()->toHtml();
}

// Brings the fixture's std::string form of an attribute value back to QString, so that expected
// requests can be put together with arg().
QString xml(const QString& text)
{
    return QString::fromStdString(attr(text));
}

} // namespace

// The tests share one application object, one login and one fake connection, made once in
// initTestCase. Each test therefore has to answer the changes it sends, and cleanup checks that.
// Qt Test runs the slots in the order they are declared, which matters for the last one.
class KnowledgeEditorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void editSaveWaitsForTheServer();
    void editSaveRefused();
    void editConfirmationOfAnotherEntryIgnored();
    void editNeedsAnEntry();
    // A slot ending in _data supplies the rows for the test of the same name, which then runs once
    // per row.
    void editRoles_data();
    void editRoles();
    void addSendsWhatTheDialogSays_data();
    void addSendsWhatTheDialogSays();
    void blankInputRefused_data();
    void blankInputRefused();
    void confirmationReachesOnlyItsSender();
    void eachAnswerReachesItsOwnRequest();
    void confirmationCarriesTheTextsSent();
    void refusedAdditionSaysSo();
    void cancelKeepsTheTexts();
    // Has to stay the last test: it logs out, and the login in initTestCase is not repeated for
    // later tests.
    void notConnected();
};

// Messages and dialog captions are compared literally below, so the language is fixed before any
// widget exists. If the login fails here, Qt Test runs none of the tests.
void KnowledgeEditorsTest::initTestCase()
{
    useLanguage("en");
    QVERIFY(stayLoggedIn());
}

// Runs after every test and after every data row.
void KnowledgeEditorsTest::cleanup()
{
    // Every change a test asked for has had its answer: the next answer belongs to the next test.
    QCOMPARE(KnowledgeRequests::instance().waitingCount(), 0);
    // Boxes left over here would turn up in the exact lists that the next test compares.
    takeMessageBoxes();
    server().resetAnswers();
}

// Follows one save from the click to the confirmation: the request goes out at once, while
// signalSaveUpdate and the enabled button come back only with the answer.
void KnowledgeEditorsTest::editSaveWaitsForTheServer()
{
    ChatKnowledgebaseEditView view;
    view.setKnowledge("9", "Opening", "9 to 5", "<p>9 to <b>5</b></p>");
    // The first QTextEdit found in the view is the title box, as the request below shows: its
    // title attribute becomes 'Opening hours'.
    view.findChild<QTextEdit*>()->setPlainText("Opening hours");
    RichTextEdit* editor = view.findChild<RichTextEdit*>();
    QCOMPARE(editor->toPlainText(), QString("9 to 5"));
    // A spy records only what is emitted after it was made, so it has to exist before the click.
    QSignalSpy saved(&view, &ChatKnowledgebaseEditView::signalSaveUpdate);
    // The mark limits requestsSince to what is sent from here on; traffic from the login or
    // earlier tests stays out of the comparison.
    const std::size_t from = mark();
    buttonNamed(view, "保存")->click();
    // The content attribute carries the editor's plain text and html its formatted text. The html
    // is the editor's own output, not the string given to setKnowledge, so it is read back from
    // the editor.
    QCOMPARE(
        requestsSince(from),
        QStringList{ns("<knowledgehuman-update xmlns='NS' id='9' title='Opening hours' content='9 to 5' html='%1'/>")
                        .arg(xml(editor->toHtml()))});
    QCOMPARE(saved.count(), 0); // not before the server confirms
    // The disabled button keeps the same change from being sent twice while the answer is
    // outstanding.
    QVERIFY(!buttonNamed(view, "保存")->isEnabled());

    QSignalSpy updated(&app(), &SingleApplication::signalKnowledgeHumanUpdated);
    // The second argument picks the request to answer by a piece of its text; the third gives the
    // attributes that the confirmation carries.
    QVERIFY(confirm("knowledgehuman-update", "id='9'", "id='9'"));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first(), (QList<QVariant>{"9", "Opening hours", "9 to 5", editor->toHtml()}));
    QVERIFY(buttonNamed(view, "保存")->isEnabled());
}

// A refusal must end the waiting just as a confirmation does, but without signalSaveUpdate.
void KnowledgeEditorsTest::editSaveRefused()
{
    ChatKnowledgebaseEditView view;
    view.setKnowledge("9", "Opening", "9 to 5", "<p>9 to 5</p>");
    QSignalSpy saved(&view, &ChatKnowledgebaseEditView::signalSaveUpdate);
    // The refusal is arranged before the click, because the request leaves during the click.
    refuseNext("knowledgehuman-update", "item-not-found");
    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    buttonNamed(view, "保存")->click();
    QVERIFY(arrived(errors, 1));
    // Each box is recorded as its title, a bar and its text.
    QCOMPARE(takeMessageBoxes(),
             QStringList{"promotion|the knowledge entry was not saved: the server refused it "
                         "(StanzaErrorItemNotFound)"});
    QCOMPARE(saved.count(), 0);
    QVERIFY(buttonNamed(view, "保存")->isEnabled());
}

// Both views listen to the same application-wide answers, so each has to recognise its own.
void KnowledgeEditorsTest::editConfirmationOfAnotherEntryIgnored()
{
    ChatKnowledgebaseEditView first, second;
    first.setKnowledge("1", "One", "one", "one");
    second.setKnowledge("2", "Two", "two", "two");
    QSignalSpy firstSaved(&first, &ChatKnowledgebaseEditView::signalSaveUpdate);
    QSignalSpy secondSaved(&second, &ChatKnowledgebaseEditView::signalSaveUpdate);
    buttonNamed(first, "保存")->click();
    buttonNamed(second, "保存")->click();
    QSignalSpy updated(&app(), &SingleApplication::signalKnowledgeHumanUpdated);
    // The second request is answered first: a view that took whatever answer came next would
    // wrongly count this one for entry 1.
    QVERIFY(confirm("knowledgehuman-update", "id='2'", "id='2'"));
    QCOMPARE(firstSaved.count(), 0);
    QCOMPARE(secondSaved.count(), 1);
    // Entry 1 is still waiting at this point, so an answer for id 7 would be taken by it if the
    // view did not check whose answer it is.
    QVERIFY(deliver(confirmation("knowledgehuman-update", "id='7'"), updated)); // nobody's
    QCOMPARE(firstSaved.count(), 0);
    // The stray answer must not have used up the waiting request either: its real confirmation
    // still arrives.
    QVERIFY(confirm("knowledgehuman-update", "id='1'", "id='1'"));
    QCOMPARE(firstSaved.count(), 1);
}

// Without setKnowledge there is no entry id to save under.
void KnowledgeEditorsTest::editNeedsAnEntry()
{
    ChatKnowledgebaseEditView view;
    QVERIFY(!buttonNamed(view, "保存")->isEnabled());
    const std::size_t from = mark();
    // A disabled button ignores click(), so the slot is called directly to show that it has a
    // guard of its own.
    view.slotSaveUpdateButtonClicked();
    QCOMPARE(requestsSince(from), QStringList());
}

void KnowledgeEditorsTest::editRoles_data()
{
    // The argument names the expected-result column and has to match the name fetched in
    // editRoles.
    addRoleRows("saving");
}

void KnowledgeEditorsTest::editRoles()
{
    QFETCH(QString, role);
    QFETCH(bool, saving);
    // The identity reply of the fake server made the agent a workgroup administrator: a view
    // made now takes that role.
    ChatKnowledgebaseEditView view;
    view.setKnowledge("3", "t", "c", "c");
    // Checked before the announcement, so that a row expecting false proves a change and not
    // merely a button that was never enabled.
    QVERIFY(buttonNamed(view, "保存")->isEnabled());
    emit app().signalRoleType(role);
    QCOMPARE(buttonNamed(view, "保存")->isEnabled(), saving);
}

// The parent column is the parentid expected in the request, not the one given to the dialog. The
// test sets 17 for every row, yet the top category rows expect 0, because such a category has no
// parent.
void KnowledgeEditorsTest::addSendsWhatTheDialogSays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("robot");
    // clang-format off
    QTest::newRow("category") << "category" << "knowledgehuman-add" << "0" << "knowledge base addcategory" << false;
    QTest::newRow("child category") << "child" << "knowledgehuman-add" << "17" << "knowledge base addchildcategory" << false;
    QTest::newRow("answer") << "item" << "knowledgehuman-add" << "17" << "knowledge base addcontent" << false;
    // The robot rows use another element name, and their requests carry no html attribute.
    QTest::newRow("robot category") << "category" << "knowledgerobot-add" << "0" << "knowledge base addcategory" << true;
    QTest::newRow("robot answer") << "item" << "knowledgerobot-add" << "17" << "knowledge base addcontent" << true;
    // clang-format on
}

void KnowledgeEditorsTest::addSendsWhatTheDialogSays()
{
    QFETCH(QString, kind);
    QFETCH(QString, element);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(bool, robot);
    // Held through the base class, so that one test body drives all three dialogs.
    std::unique_ptr<KnowledgeAddDialog> dialog;
    if (kind == "category")
        dialog = std::make_unique<ChatKnowledgeBaseAddCategoryDialog>();
    else if (kind == "child")
        dialog = std::make_unique<ChatKnowledgeBaseAddChildCategoryDialog>();
    else
        dialog = std::make_unique<ChatKnowledgeBaseAddItemDialog>();
    QCOMPARE(dialog->dialogTitle(), caption);
    // The kind decides which element is sent and which application signal reports the
    // confirmation.
    robot ? dialog->setRobotKind() : dialog->setHumanKind();
    dialog->setParentId("17");
    dialog->showDialog();
    // The outer blanks show that the title is sent untrimmed although blank input is refused; the
    // angle brackets and the ampersand show the escaping. The title leaves as ' Spaced
    // &lt;title&gt; '.
    fill(*dialog, " Spaced <title> ", QString::fromUtf8("退款 & more"));
    const std::size_t from = mark();
    buttonNamed(*dialog, "save")->click();
    // The arg() overload with several arguments fills all places in one pass, so a percent sign
    // followed by a digit inside a text is not taken for another place.
    const QString common = QString("xmlns='NS' parentid='%1' title=' Spaced &lt;title&gt; ' content='%2'")
                               .arg(parent, xml(QString::fromUtf8("退款 & more")));
    // htmlOf reads the editor after the click, which works because the fields keep their texts
    // while the request waits.
    const QString expected = robot ? ns(QString("<%1 %2/>").arg(element, common))
                                   : ns(QString("<%1 %2 html='%3'/>").arg(element, common, xml(htmlOf(*dialog))));
    QCOMPARE(requestsSince(from), QStringList{expected});
    QVERIFY(dialog->isWaiting());
    QVERIFY(!buttonNamed(*dialog, "save")->isEnabled());
    // Cancelled while waiting: the confirmation still reaches the opener, the texts stay.
    dialog->slotCancelButtonClicked();
    QSignalSpy added(
        &app(), robot ? &SingleApplication::signalKnowledgeRobotAdded : &SingleApplication::signalKnowledgeHumanAdded);
    QVERIFY(confirm(element.toStdString(), "Spaced", "id='40'"));
    // A confirmation otherwise empties the fields, as confirmationReachesOnlyItsSender checks;
    // after a cancel it must not.
    QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QString(" Spaced <title> "));
}

// Title and text are each tried blank on their own. Blanks and line breaks count as blank, so " \n
// " is refused like an empty text.
void KnowledgeEditorsTest::blankInputRefused_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("blank title") << "   " << "text";
    QTest::newRow("blank text") << "title" << " \n ";
    QTest::newRow("both empty") << "" << "";
    // clang-format on
}

void KnowledgeEditorsTest::blankInputRefused()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    ChatKnowledgeBaseAddItemDialog dialog;
    dialog.setHumanKind();
    dialog.setParentId("3");
    dialog.showDialog();
    fill(dialog, title, text);
    const std::size_t from = mark();
    buttonNamed(dialog, "save")->click();
    // The refusal happens before anything is sent, so there is no answer to wait for and the user
    // can correct the input in the open dialog.
    QCOMPARE(requestsSince(from), QStringList());
    QVERIFY(!dialog.isWaiting());
    QVERIFY(buttonNamed(dialog, "save")->isEnabled());
    QVERIFY(dialog.isVisible());
}

// Both dialogs send the same element, so the element name alone cannot tell whose confirmation
// arrived.
void KnowledgeEditorsTest::confirmationReachesOnlyItsSender()
{
    ChatKnowledgeBaseAddCategoryDialog category;
    ChatKnowledgeBaseAddChildCategoryDialog child;
    category.setHumanKind();
    child.setHumanKind();
    child.setParentId("5");
    QSignalSpy categoryAdded(&category, &ChatKnowledgeBaseAddCategoryDialog::signalAddHumanCategory);
    QSignalSpy childAdded(&child, &ChatKnowledgeBaseAddChildCategoryDialog::signalAddHumanChildCategory);
    category.showDialog();
    child.showDialog();
    fill(category, "Top", "note");
    fill(child, "Below", "note");
    buttonNamed(category, "save")->click();
    buttonNamed(child, "save")->click();

    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeHumanAdded);
    QVERIFY(confirm("knowledgehuman-add", "title='Top'", "id='50'"));
    QCOMPARE(categoryAdded.count(), 1);
    // The id 50 comes from the confirmation, the title and text from the request. mid(0, 3)
    // compares just these leading arguments and leaves the rest of the signal open.
    QCOMPARE(categoryAdded.first().mid(0, 3), (QList<QVariant>{"50", "Top", "note"}));
    QCOMPARE(childAdded.count(), 0);
    // The confirmed dialog closes itself while the other goes on waiting.
    QVERIFY(!category.isVisible());
    QVERIFY(child.isWaiting());
    QVERIFY(confirm("knowledgehuman-add", "title='Below'", "id='51'"));
    QCOMPARE(childAdded.count(), 1);
    // The child's signal leads with the parent id 5, then the new id 51.
    QCOMPARE(childAdded.first().mid(0, 4), (QList<QVariant>{"5", "51", "Below", "note"}));
    QCOMPARE(categoryAdded.count(), 1);
    // Both emptied their fields for the next entry.
    QCOMPARE(category.findChild<QLineEdit*>()->text(), QString());
    QCOMPARE(child.findChild<QLineEdit*>()->text(), QString());
}

void KnowledgeEditorsTest::eachAnswerReachesItsOwnRequest()
{
    // Two additions wait; the server answers the later one first (confirmed), then refuses the
    // earlier one: each answer reaches the request it answers (its IQ id), not the oldest waiting.
    ChatKnowledgeBaseAddCategoryDialog category;
    ChatKnowledgeBaseAddChildCategoryDialog child;
    category.setHumanKind();
    child.setHumanKind();
    child.setParentId("6");
    QSignalSpy categoryAdded(&category, &ChatKnowledgeBaseAddCategoryDialog::signalAddHumanCategory);
    QSignalSpy childAdded(&child, &ChatKnowledgeBaseAddChildCategoryDialog::signalAddHumanChildCategory);
    category.showDialog();
    child.showDialog();
    fill(category, "Earlier", "note");
    fill(child, "Later", "note");
    buttonNamed(category, "save")->click();
    buttonNamed(child, "save")->click();
    // Both requests are outstanding together; without that, the order of the answers would prove
    // nothing.
    QCOMPARE(KnowledgeRequests::instance().waitingCount(), 2);

    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeHumanAdded);
    QVERIFY(confirm("knowledgehuman-add", "title='Later'", "id='70'"));
    QCOMPARE(childAdded.count(), 1);
    QCOMPARE(childAdded.first().mid(0, 4), (QList<QVariant>{"6", "70", "Later", "note"}));
    QCOMPARE(categoryAdded.count(), 0);
    QVERIFY(category.isWaiting());

    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupRequestRefused);
    // Here the refusal is built for one request already sent, picked by its title, whereas
    // refuseNext is set up before the request exists.
    QVERIFY(deliver(refusalOf("knowledgehuman-add", "title='Earlier'", "bad-request"), errors));
    QCOMPARE(takeMessageBoxes(),
             QStringList{"promotion|the entry was not added: the server refused it (StanzaErrorBadRequest)"});
    QCOMPARE(categoryAdded.count(), 0);
    QVERIFY(!category.isWaiting());
    // The late refusal leaves the addition that was already confirmed untouched.
    QCOMPARE(childAdded.count(), 1);
}

void KnowledgeEditorsTest::confirmationCarriesTheTextsSent()
{
    ChatKnowledgeBaseAddItemDialog dialog;
    dialog.setHumanKind();
    dialog.setParentId("8");
    dialog.showDialog();
    fill(dialog, "Sent title", "sent text");
    // Taken before the click, since the second fill replaces the editor's content.
    const QString sentHtml = htmlOf(dialog);
    QSignalSpy itemAdded(&dialog, &ChatKnowledgeBaseAddItemDialog::signalAddHumanItem);
    buttonNamed(dialog, "save")->click();
    fill(dialog, "Edited afterwards", "edited");
    // Title, text and parent are all changed while the request waits. The signal must still report
    // parent 8 and 'Sent title', so the values have to be kept with the request and not read from
    // the dialog when the answer comes.
    dialog.setParentId("99");
    QSignalSpy added(&app(), &SingleApplication::signalKnowledgeHumanAdded);
    QVERIFY(confirm("knowledgehuman-add", "title='Sent title'", "id='60'"));
    QCOMPARE(itemAdded.count(), 1);
    QCOMPARE(itemAdded.first(), (QList<QVariant>{"8", "60", "Sent title", "sent text", sentHtml}));
}

// Unlike a confirmation, a refusal leaves the dialog open with its title in place, so the user can
// try again without retyping.
void KnowledgeEditorsTest::refusedAdditionSaysSo()
{
    ChatKnowledgeBaseAddCategoryDialog dialog;
    dialog.setHumanKind();
    dialog.showDialog();
    fill(dialog, "Title", "note");
    QSignalSpy categoryAdded(&dialog, &ChatKnowledgeBaseAddCategoryDialog::signalAddHumanCategory);
    refuseNext("knowledgehuman-add", "bad-request");
    QSignalSpy errors(&app(), &SingleApplication::signalWorkgroupError);
    buttonNamed(dialog, "save")->click();
    QVERIFY(arrived(errors, 1));
    QCOMPARE(takeMessageBoxes(),
             QStringList{"promotion|the entry was not added: the server refused it (StanzaErrorBadRequest)"});
    QCOMPARE(categoryAdded.count(), 0);
    QVERIFY(!dialog.isWaiting());
    QVERIFY(buttonNamed(dialog, "save")->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLineEdit*>()->text(), QString("Title"));
}

void KnowledgeEditorsTest::cancelKeepsTheTexts()
{
    ChatKnowledgeBaseAddChildCategoryDialog dialog;
    dialog.setHumanKind();
    dialog.setParentId("4");
    dialog.showDialog();
    fill(dialog, "Kept", "kept note");
    buttonNamed(dialog, "cancel")->click();
    QVERIFY(!dialog.isVisible());
    // Showing the dialog again must not clear it; only a confirmed addition does that.
    dialog.showDialog();
    QCOMPARE(dialog.findChild<QLineEdit*>()->text(), QString("Kept"));
    QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QString("kept note"));
    QVERIFY(buttonNamed(dialog, "save")->isEnabled());
}

void KnowledgeEditorsTest::notConnected()
{
    // Logged out: nothing is sent and the dialog says so at once.
    QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
    // The slot is called by name through the meta-object, so renaming it shows up when the test
    // runs, not when it is compiled. The direct connection runs it before the call returns.
    QMetaObject::invokeMethod(&app(), "slotLogout", Qt::DirectConnection);
    QVERIFY(arrived(disconnected, 1));
    ChatKnowledgeBaseAddCategoryDialog dialog;
    dialog.setHumanKind();
    dialog.showDialog();
    fill(dialog, "Title", "note");
    buttonNamed(dialog, "save")->click();
    // There is no waiting before this check: the box has to be there as soon as the click returns.
    QCOMPARE(takeMessageBoxes(), QStringList{"promotion|the entry was not added: not connected to the server"});
    QVERIFY(!dialog.isWaiting());
}

// The test class with its Q_OBJECT lives in a .cpp, so the moc output has to be included below the
// class.
VELMORA_FAKE_HUB_TEST_MAIN(KnowledgeEditorsTest)
#include "KnowledgeEditorsTest.moc"
