// The canned-response editors over the hub's fake connection: add and edit modes with their
// titles, labels and buttons, blank input refused, text trimmed before it is sent, the
// requests as literal XML, a local text changed without a request, and nothing sent while the
// workstation is not connected (the dialog says so).
#include "FakeHub.h"
#include "LogIn.h"

#include "visitor/ChatCUWAddCategory.h"
#include "visitor/ChatCUWAddCategoryItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace testkit;

namespace {

// The same namespace fills the expected XML and picks the canned-response requests out of
// everything else the client sends.
const std::string kCuw = "http://jabber.org/protocol/cuw";

// Finds a button by its shown text, so the language has to be set first. Gives null when no button
// has that text; hidden buttons are found too.
QPushButton* button(QWidget& dialog, const QString& text)
{
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

// The label in front of the field.
QString labelText(QWidget& dialog)
{
    // Found by object name, and the result is used unchecked: the dialog must own a label called
    // cuwEditorLabel.
    return dialog.findChild<QLabel*>("cuwEditorLabel")->text();
}

// Takes a mark() made before the action under test and keeps, in the order sent, the later
// requests that name the namespace. Other traffic on the same connection therefore cannot upset a
// comparison.
QStringList cannedRequestsSince(std::size_t from)
{
    QStringList found;
    for (const QString& request : requestsSince(from))
        if (request.contains(QString::fromStdString(kCuw)))
            found << request;
    return found;
}

// Puts the namespace in place of each upper-case CUW in the payload. The replacement looks at the
// whole string, so an expected text must not contain those three capitals itself.
QString cuw(const char* payload)
{
    return QString::fromUtf8(payload).replace(QLatin1String("CUW"), QString::fromStdString(kCuw));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the last one drops the connection. A
// new test that needs the server has to stand before it.
class ChatCUWEditorsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Buttons, titles and labels are compared as English text below, so the language comes
        // before any dialog is built.
        useLanguage("en");
        QVERIFY(stayLoggedIn());
    }

    void categoryEditorAddsAndRenames_data()
    {
        // An empty "sent" list means that no request may go out, and an empty "emitted" that no
        // signal may come. A rename is written as id and text joined by a bar, as in "9|Returns".
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("emitted");
        // clang-format off
        QTest::newRow("add") << false << "  Refunds \n" << QStringList{cuw("<add-category xmlns='CUW' content='Refunds'/>")} << "Refunds";
        // Typed markup has to reach the server escaped within the attribute, while the signal
        // carries the text as typed.
        QTest::newRow("add chinese with markup") << false << QString::fromUtf8("退货 <b>&</b>") << QStringList{cuw("<add-category xmlns='CUW' content='退货 &lt;b&gt;&amp;&lt;/b&gt;'/>")} << QString::fromUtf8("退货 <b>&</b>");
        QTest::newRow("add blanks only") << false << "   " << QStringList{} << "";
        QTest::newRow("rename") << true << " Returns " << QStringList{cuw("<update-category xmlns='CUW' id='9' text='Returns'/>")} << "9|Returns";
        QTest::newRow("rename to blanks") << true << "  " << QStringList{} << "";
        // clang-format on
    }

    void categoryEditorAddsAndRenames()
    {
        QFETCH(bool, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QString, emitted);
        ChatCUWAddCategory dialog;
        QSignalSpy added(&dialog, &ChatCUWAddCategory::signalCategoryAdded);
        QSignalSpy updated(&dialog, &ChatCUWAddCategory::signalCategoryUpdated);
        // Rows that edit start in add mode as well, so they also show that setEditMode turns a
        // dialog that is already open.
        dialog.showForAdd();
        QCOMPARE(dialog.dialogTitle(), QString("add cuw category"));
        QCOMPARE(labelText(dialog), QString("add category"));
        if (edit) {
            dialog.setEditMode("Greetings");
            // This id comes back as id='9' in the expected request and as the first argument of
            // the update signal.
            dialog.setCategoryId("9");
            QCOMPARE(dialog.dialogTitle(), QString("edit cuw category"));
            QCOMPARE(labelText(dialog), QString("edit category"));
            QCOMPARE(dialog.findChild<QLineEdit*>()->text(), QString("Greetings"));
        }
        dialog.findChild<QLineEdit*>()->setText(typed);
        // Marked after the typing and just before the click, so that only what the click sends is
        // compared.
        const std::size_t from = mark();
        QPushButton* confirm = button(dialog, edit ? "edit" : "add");
        QVERIFY(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(from), sent);
        // Accepted input closes the dialog and refused input leaves it open. In this editor each
        // accepted row sends a request, so "sent" is enough to tell the two apart.
        QCOMPARE(dialog.isVisible(), sent.isEmpty());
        // Both signals are gathered into one list, so a wrong or an extra signal fails the
        // comparison too. The trailing underscore is needed because "signals" is a Qt macro.
        QStringList signals_;
        for (const QList<QVariant>& arguments : added)
            signals_ << arguments.at(0).toString();
        for (const QList<QVariant>& arguments : updated)
            signals_ << arguments.at(0).toString() + "|" + arguments.at(1).toString();
        // No expected signal must become an empty list; a list holding one empty string would not
        // be equal to it.
        QCOMPARE(signals_, emitted.isEmpty() ? QStringList{} : QStringList{emitted});

        // Opening for an addition after an edit shows the add mode again, with an empty field.
        dialog.showForAdd();
        QCOMPARE(dialog.dialogTitle(), QString("add cuw category"));
        QCOMPARE(labelText(dialog), QString("add category"));
        QVERIFY(button(dialog, "add"));
        QVERIFY(dialog.findChild<QLineEdit*>()->text().isEmpty());
    }

    void textEditorAddsAndChanges_data()
    {
        // "local" marks a text that lives only on this computer. Such a change emits its signal
        // but sends nothing, so "sent" and "emitted" can differ here.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("id"); // category id to add to, item id to change
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("emitted");
        // clang-format off
        QTest::newRow("add") << false << false << "12" << "\n Good morning!\nHow can I help? \n" << QStringList{cuw("<add-category-item xmlns='CUW' content='Good morning!\nHow can I help?' categoryid='12'/>")} << "added 12|Good morning!\nHow can I help?";
        // The text is good but the category id is blank, which alone is enough to refuse the
        // addition.
        QTest::newRow("add without a category") << false << false << " " << "Good morning" << QStringList{} << "";
        QTest::newRow("add blanks only") << false << false << "12" << " \n " << QStringList{} << "";
        QTest::newRow("change an own text") << true << false << "305" << " Bye " << QStringList{cuw("<update-category-item xmlns='CUW' id='305' text='Bye'/>")} << "updated 305|Bye";
        QTest::newRow("change a local text") << true << true << "4" << " Bye " << QStringList{} << "updated 4|Bye";
        QTest::newRow("change to blanks") << true << false << "305" << "  " << QStringList{} << "";
        // clang-format on
    }

    void textEditorAddsAndChanges()
    {
        QFETCH(bool, edit);
        QFETCH(bool, local);
        QFETCH(QString, id);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QString, emitted);
        ChatCUWAddCategoryItem dialog;
        QSignalSpy added(&dialog, &ChatCUWAddCategoryItem::signalCategoryItemAdded);
        QSignalSpy updated(&dialog, &ChatCUWAddCategoryItem::signalCategoryItemUpdated);
        dialog.showForAdd();
        QCOMPARE(dialog.dialogTitle(), QString("add cuw item"));
        QCOMPARE(labelText(dialog), QString("add category item"));
        if (edit) {
            // The id and the local flag are set after showForAdd, because that call puts the local
            // flag back to false, as the end of this test checks.
            dialog.setItemId(id);
            dialog.setEditMode("<b>old</b> text");
            dialog.setLocal(local);
            QCOMPARE(dialog.dialogTitle(), QString("edit cuw item"));
            QCOMPARE(labelText(dialog), QString("edit category item"));
            // A stored text is shown as it is, markup included.
            QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QString("<b>old</b> text"));
        } else {
            dialog.setCategoryId(id);
            dialog.setLocal(false);
        }
        dialog.findChild<QTextEdit*>()->setPlainText(typed);
        const std::size_t from = mark();
        QTest::mouseClick(button(dialog, edit ? "edit" : "add"), Qt::LeftButton);
        QCOMPARE(cannedRequestsSince(from), sent);
        // Visibility is compared with "emitted" and not with "sent": a local change closes the
        // dialog although no request goes out.
        QCOMPARE(dialog.isVisible(), emitted.isEmpty());
        QStringList signals_;
        // Both signals carry an id and a text, so a prefix keeps an addition from passing for a
        // change.
        for (const QList<QVariant>& arguments : added)
            signals_ << "added " + arguments.at(0).toString() + "|" + arguments.at(1).toString();
        for (const QList<QVariant>& arguments : updated)
            signals_ << "updated " + arguments.at(0).toString() + "|" + arguments.at(1).toString();
        QCOMPARE(signals_, emitted.isEmpty() ? QStringList{} : QStringList{emitted});

        dialog.showForAdd();
        QCOMPARE(dialog.dialogTitle(), QString("add cuw item"));
        QVERIFY(button(dialog, "add"));
        // Matters most after the local row: a flag left over from an edit would make the next
        // addition count as local.
        QVERIFY(!dialog.isLocal());
        QVERIFY(dialog.findChild<QTextEdit*>()->toPlainText().isEmpty());
    }

    void cancelKeepsWhatWasTyped()
    {
        // Cancel closes the dialog without clearing it. It is showForAdd that empties the field,
        // the next time the editor is opened for an addition.
        ChatCUWAddCategoryItem dialog;
        dialog.showForAdd();
        dialog.setCategoryId("12");
        dialog.findChild<QTextEdit*>()->setPlainText("half written");
        const std::size_t from = mark();
        QTest::mouseClick(button(dialog, "cancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.findChild<QTextEdit*>()->toPlainText(), QString("half written"));
        QCOMPARE(cannedRequestsSince(from), QStringList{});
    }

    // Runs last: the connection goes away.
    void nothingIsSentWhileNotConnected()
    {
        // The spy is made before the connection is dropped, so the signal cannot slip by unseen.
        QSignalSpy disconnected(&app(), &SingleApplication::signalDisconnected);
        server().dropConnection();
        // wait() only notices a signal that comes while it waits. The count covers one that was
        // emitted before the wait began.
        QVERIFY(disconnected.wait(5000) || disconnected.count() > 0);
        QTRY_VERIFY(!app().isConnected());

        ChatCUWAddCategoryItem item;
        QSignalSpy updated(&item, &ChatCUWAddCategoryItem::signalCategoryItemUpdated);
        item.showForAdd();
        item.setItemId("305");
        item.setEditMode("Bye");
        item.setLocal(false);
        item.findChild<QTextEdit*>()->setPlainText("Goodbye");
        // Counts everything the hub has been sent, not just canned responses, and is compared once
        // at the end. It thus covers all three clicks below.
        const std::size_t before = server().sentCount();
        QTest::mouseClick(button(item, "edit"), Qt::LeftButton);
        QVERIFY(item.isVisible());
        QCOMPARE(updated.count(), 0);
        auto* notice = item.findChild<QLabel*>("cuwEditorNotice");
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QString("not connected to the server: nothing was sent"));

        // A local text needs no server.
        item.setLocal(true);
        // The same dialog is still open with its text after the refusal, so a second click is
        // enough. The count going from 0 to 1 belongs to this click alone.
        QTest::mouseClick(button(item, "edit"), Qt::LeftButton);
        QCOMPARE(updated.count(), 1);
        QVERIFY(!item.isVisible());

        ChatCUWAddCategory category;
        QSignalSpy added(&category, &ChatCUWAddCategory::signalCategoryAdded);
        category.showForAdd();
        category.findChild<QLineEdit*>()->setText("Refunds");
        QTest::mouseClick(button(category, "add"), Qt::LeftButton);
        QVERIFY(category.isVisible());
        QCOMPARE(added.count(), 0);
        QVERIFY(category.findChild<QLabel*>("cuwEditorNotice")->isVisible());
        runPostedEvents(); // not connected: no marker can go out, and nothing is left to run
        QCOMPARE(server().sentCount(), before);
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included
// below, after the class.
VELMORA_FAKE_HUB_TEST_MAIN(ChatCUWEditorsTest)
#include "ChatCUWEditorsTest.moc"
