// The rich text editor: character formats reach the word under the cursor and what is typed
// next, typed font sizes that are no positive number change nothing, list styles and their
// indents (one undo step each), the alignment shown for the paragraph at the cursor, paste
// enabled by what the clipboard holds, the content read back; screenshots in both languages.
#include "visitor/RichTextEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QTranslator>
#include <QtTest>

namespace {

// Tool tips are translated text, so the tip has to be given in the language in use. Null when none
// matches, which callers that go on to use the result do not expect.
QAction* action(const RichTextEdit& editor, const QString& tip)
{
    for (QAction* candidate : editor.findChildren<QAction*>())
        if (candidate->toolTip() == tip)
            return candidate;
    return nullptr;
}

QComboBox* sizeBox(const RichTextEdit& editor)
{
    // The font family box is editable too and would be found as well, so it is ruled out by its
    // type.
    for (QComboBox* box : editor.findChildren<QComboBox*>())
        if (box->isEditable() && !qobject_cast<QFontComboBox*>(box))
            return box;
    return nullptr;
}

QComboBox* listStyleBox(const RichTextEdit& editor)
{
    // The list style box is recognised by being the one that cannot be typed into.
    for (QComboBox* box : editor.findChildren<QComboBox*>())
        if (!box->isEditable())
            return box;
    return nullptr;
}

// The character format of the character after `position`.
QTextCharFormat formatAt(const RichTextEdit& editor, int position)
{
    // A cursor of its own on the document: reading a format must not move the editor's cursor,
    // which would change the state of the actions.
    QTextCursor cursor(editor.textEdit()->document());
    // QTextCursor reports the format of the character before it, hence one further: for position 8
    // the cursor stands at 9 and describes the character between the two.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void placeCursor(RichTextEdit& editor, int position)
{
    // textCursor() returns a copy, so the moved cursor has to be set back to take effect.
    QTextCursor cursor = editor.textEdit()->textCursor();
    cursor.setPosition(position);
    editor.textEdit()->setTextCursor(cursor);
}

// Chooses a list style as the agent does, by its entry.
void chooseListStyle(RichTextEdit& editor, int index)
{
    QComboBox* box = listStyleBox(editor);
    box->setCurrentIndex(index);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user. Without this line the box would show the style and the text would not get it.
    emit box->activated(index);
}

QColor colorActionColor(const RichTextEdit& editor)
{
    // Reads the middle pixel of the 16 by 16 icon, which shows the current text colour.
    return action(editor, "color")->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
}

} // namespace

class RichTextEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile sheet(":/qss/velmora");
        // If the resource is missing, the failure here keeps the rest of the tests from running
        // unstyled.
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }

    void startsWithEditingActionsDisabled()
    {
        RichTextEdit editor;
        // A new editor has nothing to undo or redo and no selection to cut or copy.
        for (const char* tip : {"undo", "redo", "cut", "copy"})
            QVERIFY2(!action(editor, tip)->isEnabled(), tip);
        // Entry 0 is the one for no list and 1 to 8 are the styles. The list tests choose by these
        // numbers: 4 is decimal, 7 lower roman.
        QCOMPARE(listStyleBox(editor)->count(), 9);
        QCOMPARE(listStyleBox(editor)->itemText(8), QString("Ordered List (Roman upper)"));
        QCOMPARE(sizeBox(editor)->count(), QFontDatabase::standardSizes().size());
        QVERIFY(action(editor, "align left")->isChecked());
        QCOMPARE(colorActionColor(editor), editor.textEdit()->textColor());

        // Real key presses, so that the text goes through the undo history as an agent's typing
        // does.
        QTest::keyClicks(editor.textEdit(), "word");
        QVERIFY(action(editor, "undo")->isEnabled());
        editor.textEdit()->selectAll();
        QVERIFY(action(editor, "cut")->isEnabled());
        QVERIFY(action(editor, "copy")->isEnabled());
        action(editor, "undo")->trigger();
        QVERIFY(action(editor, "redo")->isEnabled());
    }

    void formatReachesTheWordUnderTheCursorAndWhatIsTypedNext_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("position");
        // False does not mean that nothing happens: the format then applies to what is typed next,
        // which is checked in both cases.
        QTest::addColumn<bool>("wordChanged");
        // Text "alpha  beta gamma": position 8 is inside "beta", 6 between the two blanks.
        // clang-format off
        QTest::newRow("bold inside a word") << "bold" << 8 << true;
        QTest::newRow("italic inside a word") << "italic" << 8 << true;
        QTest::newRow("underline inside a word") << "underline" << 8 << true;
        // With a blank on either side there is no word to change, so the format is held for the
        // next character.
        QTest::newRow("bold outside any word") << "bold" << 6 << false;
        QTest::newRow("underline outside any word") << "underline" << 6 << false;
        // clang-format on
    }

    void formatReachesTheWordUnderTheCursorAndWhatIsTypedNext()
    {
        QFETCH(QString, tip);
        QFETCH(int, position);
        QFETCH(bool, wordChanged);
        RichTextEdit editor;
        editor.setText("alpha  beta gamma");
        placeCursor(editor, position);
        action(editor, tip)->trigger();

        // Reads the property that belongs to the tip; whatever is neither bold nor italic is taken
        // as underline.
        auto changed = [&](const QTextCharFormat& format) {
            if (tip == "bold")
                return format.fontWeight() == QFont::Bold;
            if (tip == "italic")
                return format.fontItalic();
            return format.fontUnderline();
        };
        // Characters 8 and 9 are the "e" and "t" of "beta", one after the cursor and one further
        // on, so the format must cover the word and not just the spot at the cursor.
        QCOMPARE(changed(formatAt(editor, 8)), wordChanged); // "beta"
        QCOMPARE(changed(formatAt(editor, 9)), wordChanged);
        QVERIFY(!changed(formatAt(editor, 1))); // "alpha"
        QVERIFY(!changed(formatAt(editor, 13))); // "gamma"
        QTest::keyClicks(editor.textEdit(), "x");
        // The "x" stands where the cursor was put, so triggering the action did not move it.
        QCOMPARE(editor.toPlainText().mid(position, 1), QString("x"));
        QVERIFY(changed(formatAt(editor, position)));

        // In a word that has the format, the next click takes it off again.
        if (wordChanged) {
            // The typed "x" made the word "bxeta", from 7 to 11. Position 10 is inside it, so
            // moving there makes the action show the word's format before the next click.
            placeCursor(editor, 10);
            QVERIFY(action(editor, tip)->isChecked());
            action(editor, tip)->trigger();
            QVERIFY(!changed(formatAt(editor, 10)));
        }
    }

    void aSelectionTakesTheFormatAsAWhole()
    {
        RichTextEdit editor;
        editor.setText("alpha beta gamma");
        QTextCursor cursor = editor.textEdit()->textCursor();
        cursor.setPosition(2);
        // The anchor stays at 2, so the selection runs from the "p" of "alpha" to the first "a" of
        // "gamma", character 12.
        cursor.setPosition(13, QTextCursor::KeepAnchor);
        editor.textEdit()->setTextCursor(cursor);
        action(editor, "italic")->trigger();
        // A selection is not widened to whole words: characters 0 and 14 belong to words that are
        // partly selected and stay as they were.
        QVERIFY(!formatAt(editor, 0).fontItalic());
        QVERIFY(formatAt(editor, 2).fontItalic());
        QVERIFY(formatAt(editor, 12).fontItalic());
        QVERIFY(!formatAt(editor, 14).fontItalic());
    }

    void aTypedFontSizeAppliesOnlyWhenAboveZero_data()
    {
        QTest::addColumn<QString>("typed");
        // 0.0 is what Qt reports for a character format that has no size of its own, so here it
        // means that nothing was applied.
        QTest::addColumn<double>("expected");
        // clang-format off
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-1" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("a standard size") << "18" << 18.0;
        QTest::newRow("a size of its own") << "13.5" << 13.5;
        // clang-format on
    }

    void aTypedFontSizeAppliesOnlyWhenAboveZero()
    {
        QFETCH(QString, typed);
        QFETCH(double, expected);
        RichTextEdit editor;
        editor.setText("alpha beta");
        placeCursor(editor, 8);
        QComboBox* box = sizeBox(editor);
        // The box already shows a size, and without clearing it the typed digits would be added to
        // that.
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), typed);
        // Return is what commits the typed text.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(formatAt(editor, 8).fontPointSize(), expected);
        QCOMPARE(formatAt(editor, 1).fontPointSize(), 0.0);
    }

    void aFontFamilyAppliesToTheWord()
    {
        RichTextEdit editor;
        editor.setText("alpha beta");
        placeCursor(editor, 8);
        auto* fonts = editor.findChild<QFontComboBox*>();
        // Taken from the box itself, so the family exists on whatever machine runs this.
        const QString family = fonts->itemText(fonts->count() - 1);
        // Emitted by hand in place of a choice from the popup list.
        emit fonts->textActivated(family);
        QCOMPARE(formatAt(editor, 8).fontFamily(), family);
        QVERIFY(formatAt(editor, 1).fontFamily() != family);
    }

    void aChosenColourAppliesAndACancelledOneDoesNot()
    {
        RichTextEdit editor;
        editor.setText("alpha beta");
        placeCursor(editor, 8);
        action(editor, "color")->trigger();
        // The trigger returns while the dialog is still open, so it can be looked up by name and
        // answered from here.
        auto* dialog = editor.findChild<QColorDialog*>("richTextColorDialog");
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->currentColor(), editor.textEdit()->textColor());
        dialog->reject();
        // Asks whether a colour was set at all. Comparing colours would miss a cancelled dialog
        // that wrote the old colour into the text.
        QVERIFY(!formatAt(editor, 8).hasProperty(QTextFormat::ForegroundBrush));

        action(editor, "color")->trigger();
        // The rejected dialog may outlive its closing for a while. Waiting until one is left makes
        // sure that the lookup by name returns the new one.
        QTRY_VERIFY(editor.findChildren<QColorDialog*>().size() == 1);
        dialog = editor.findChild<QColorDialog*>("richTextColorDialog");
        dialog->setCurrentColor(QColor(200, 30, 40));
        dialog->accept();
        QCOMPARE(formatAt(editor, 8).foreground().color(), QColor(200, 30, 40));
        QVERIFY(!formatAt(editor, 1).hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(colorActionColor(editor), QColor(200, 30, 40));
    }

    void aListStyleForAnIndentedParagraph()
    {
        RichTextEdit editor;
        editor.setText("first\nsecond");
        QTextCursor cursor = editor.textEdit()->textCursor();
        cursor.setPosition(0);
        QTextBlockFormat indented;
        indented.setIndent(2);
        // Sets the indent directly on the first paragraph, as the starting point for the list.
        cursor.setBlockFormat(indented);
        editor.textEdit()->setTextCursor(cursor);
        // Drops the undo steps of the preparation, so that the list style is the first step in the
        // history and can be counted at the end.
        editor.textEdit()->document()->clearUndoRedoStacks();

        chooseListStyle(editor, 4);
        QTextBlock first = editor.textEdit()->document()->firstBlock();
        QVERIFY(first.textList());
        QCOMPARE(first.textList()->format().style(), QTextListFormat::ListDecimal);
        // The list sits one level deeper than the paragraph did: 2 + 1 = 3. The paragraph's own
        // indent goes to 0, since it would otherwise be added to the list's.
        QCOMPARE(first.textList()->format().indent(), 3);
        QCOMPARE(first.blockFormat().indent(), 0);
        QVERIFY(!first.next().textList());

        // One step of undo takes all of it back.
        editor.textEdit()->undo();
        // The block is fetched again, so the checks read the document as it is after the undo.
        first = editor.textEdit()->document()->firstBlock();
        QVERIFY(!first.textList());
        QCOMPARE(first.blockFormat().indent(), 2);
        // With the history empty after one undo, the list and the change of indent were a single
        // step.
        QVERIFY(!editor.textEdit()->document()->isUndoAvailable());
    }

    void anotherStyleInsideAListMakesANewListWithItsIndent()
    {
        RichTextEdit editor;
        editor.setText("one\ntwo\nthree");
        QTextCursor cursor = editor.textEdit()->textCursor();
        cursor.select(QTextCursor::Document);
        editor.textEdit()->setTextCursor(cursor);
        // The selection covers three paragraphs, which must become one list of three items and not
        // three lists.
        chooseListStyle(editor, 1);
        QTextList* bullets = editor.textEdit()->document()->firstBlock().textList();
        QVERIFY(bullets);
        QCOMPARE(bullets->count(), 3);

        // "one" and its line end take positions 0 to 3, so 5 is inside "two".
        placeCursor(editor, 5); // "two"
        chooseListStyle(editor, 7);
        const QTextBlock two = editor.textEdit()->document()->firstBlock().next();
        QVERIFY(two.textList());
        QVERIFY(two.textList() != bullets);
        QCOMPARE(two.textList()->format().style(), QTextListFormat::ListLowerRoman);
        // The new list stays at the level of the old one and is not nested below it.
        QCOMPARE(two.textList()->format().indent(), bullets->format().indent());
        // The items before and after still belong to the same list object, although the one
        // between them has left it.
        QCOMPARE(editor.textEdit()->document()->firstBlock().textList(), bullets);
        QCOMPARE(two.next().textList(), bullets);
    }

    void standardTakesAnItemOutOfItsList()
    {
        RichTextEdit editor;
        editor.setText("one\ntwo");
        placeCursor(editor, 0);
        chooseListStyle(editor, 3);
        QVERIFY(editor.textEdit()->document()->firstBlock().textList());
        chooseListStyle(editor, 0);
        const QTextBlock first = editor.textEdit()->document()->firstBlock();
        QVERIFY(!first.textList());
        // Leaving the list must not leave its indent behind on the paragraph.
        QCOMPARE(first.blockFormat().indent(), 0);
        // On a paragraph outside any list it changes nothing.
        const QString before = editor.toHtml();
        chooseListStyle(editor, 0);
        // Comparing the whole html also catches a change of format that the plain text would not
        // show.
        QCOMPARE(editor.toHtml(), before);
    }

    void theAlignmentAtTheCursorIsTheOnlyOneShown()
    {
        RichTextEdit editor;
        editor.setText("left\ncentred");
        // "left" and its line end take 0 to 4, so 7 is in the second paragraph and the first keeps
        // its alignment.
        placeCursor(editor, 7);
        action(editor, "align center")->trigger();
        QCOMPARE(editor.textEdit()->alignment(), Qt::AlignHCenter);
        QVERIFY(action(editor, "align center")->isChecked());
        // Nothing but the cursor moves here, so the actions have to follow the cursor and not just
        // their own clicks.
        placeCursor(editor, 1);
        QVERIFY(action(editor, "align left")->isChecked());
        QVERIFY(!action(editor, "align center")->isChecked());
        action(editor, "align justify")->trigger();
        QCOMPARE(editor.textEdit()->alignment(), Qt::AlignJustify);
        // Still the first paragraph, now justified: the action has to show its new alignment after
        // a move within it.
        placeCursor(editor, 0);
        QVERIFY(action(editor, "align justify")->isChecked());
        QVERIFY(!action(editor, "align left")->isChecked());
    }

    void theFontBoxesShowOnlyWhatTheyHold()
    {
        RichTextEdit editor;
        QTextCharFormat format;
        format.setFontFamily("No Such Family Anywhere");
        // 13 is not among Qt's standard sizes, so the box has no entry for it and must show none,
        // rather than keep the one before.
        format.setFontPointSize(13);
        format.setFontWeight(QFont::Bold);
        editor.textEdit()->setCurrentCharFormat(format);
        auto* fonts = editor.findChild<QFontComboBox*>();
        QCOMPARE(sizeBox(editor)->currentIndex(), -1);
        // A family and a size that the boxes do not hold must not stop the other actions from
        // following the format.
        QVERIFY(action(editor, "bold")->isChecked());
        format.setFontPointSize(14);
        format.setFontFamily(fonts->itemText(0));
        editor.textEdit()->setCurrentCharFormat(format);
        QCOMPARE(sizeBox(editor)->currentText(), QString("14"));
        // Compared by way of QFontInfo, because the system may resolve the requested family to one
        // of another name.
        QCOMPARE(fonts->currentText(), QFontInfo(format.font()).family());
    }

    void pasteFollowsWhetherTheClipboardHoldsText()
    {
        RichTextEdit editor;
        QClipboard* clipboard = QApplication::clipboard();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // A clipboard that holds a picture has something on it but no text, which is the case
        // where paste must be off.
        clipboard->setImage(picture);
        // Waits for the state, since the news of a clipboard change may come through the event
        // loop.
        QTRY_VERIFY(!action(editor, "paste")->isEnabled());
        clipboard->setText("some text");
        QTRY_VERIFY(action(editor, "paste")->isEnabled());
        RichTextEdit another;
        QVERIFY(another.findChildren<QAction*>().size() >= 13);
        // This editor was built after the clipboard changed and gets no signal for it, so it has
        // to read the clipboard at its start.
        QVERIFY(action(another, "paste")->isEnabled());
        action(editor, "paste")->trigger();
        QCOMPARE(editor.toPlainText(), QString("some text"));
    }

    void anEmptyEditorIsAWholeDocumentWithoutText()
    {
        RichTextEdit editor;
        QVERIFY(editor.toPlainText().isEmpty());
        // The html of an empty editor is not empty, so whether there is any text has to be asked
        // of toPlainText().
        QVERIFY(editor.toHtml().startsWith("<!DOCTYPE HTML"));
        QVERIFY(editor.toHtml().contains("</html>"));
        editor.setText("<b>bold</b> words");
        QCOMPARE(editor.toPlainText(), QString("bold words"));
        QVERIFY(formatAt(editor, 0).fontWeight() == QFont::Bold);
        // A lone "<" does not make the text markup: it is taken as it stands, where the tags
        // before were read as formatting.
        editor.setText("a < b");
        QCOMPARE(editor.toPlainText(), QString("a < b"));
        editor.clear();
        QVERIFY(editor.toPlainText().isEmpty());
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        // The tip is looked up in the language of the row, so a translation that did not reach the
        // editor fails before a picture is saved.
        QTest::addColumn<QString>("boldTip");
        QTest::addColumn<QString>("content");
        // clang-format off
        QTest::newRow("en") << "en" << "bold" << "<p><b>Return policy</b></p><p>Items can be returned within <span style='color:#c81e28;'>30 days</span> of delivery.</p><ol><li>Open your orders</li><li>Choose <i>Return</i></li></ol>";
        QTest::newRow("zh") << "zh" << QString::fromUtf8("粗体") << QString::fromUtf8("<p><b>退货政策</b></p><p>商品签收后<span style='color:#c81e28;'>30天内</span>可以退货。</p><ol><li>打开我的订单</li><li>选择<i>退货</i></li></ol>");
        // clang-format on
    }

    void screenshots()
    {
        QFETCH(QString, language);
        QFETCH(QString, boldTip);
        QFETCH(QString, content);
        // Declared outside the inner block, so that it outlives the editor whose texts come from
        // it.
        QTranslator translator;
        if (language == "zh") {
            QVERIFY(translator.load(":/qm/velmora_zh"));
            // Installed before the editor is built, so that its texts can be translated as they
            // are created.
            qApp->installTranslator(&translator);
        }
        {
            RichTextEdit editor;
            QVERIFY(action(editor, boldTip));
            editor.resize(560, 320);
            editor.setText(content);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            // The environment variable names the folder for the pictures; without it they go to
            // the system's temporary folder.
            QString artifacts = QString::fromLocal8Bit(qgetenv("VELMORA_TEST_ARTIFACTS"));
            if (artifacts.isEmpty())
                artifacts = QDir::tempPath();
            artifacts += "/visitor";
            // Succeeds if the folder is already there, so repeated runs write into the same place.
            QVERIFY(QDir().mkpath(artifacts));
            QVERIFY(editor.grab().save(QString("%1/rich-text-edit-%2.png").arg(artifacts, language)));
        }
        // Runs for both rows. For English nothing was installed, and Qt then just returns false.
        qApp->removeTranslator(&translator);
    }
};

QTEST_MAIN(RichTextEditTest)
#include "RichTextEditTest.moc"
