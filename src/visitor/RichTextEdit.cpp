/*
 * A formatting editor: two tool bars above a QTextEdit, kept in step in both directions. A button
 * or box builds a format that holds only the changed property, and applyCharFormat() merges it
 * into the text; alignment and lists go to the editor or its cursor directly. In return, the
 * editor's signals for the character format and the cursor position drive showFont(),
 * showTextColor() and showAlignment(), which set the controls to match the text at the cursor.
 */
#include "visitor/RichTextEdit.h"

#include "hub/PictureIcon.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMimeData>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Draws the icon of the colour button, in the 16 by 16 pixels that setupUi() sets as the icon size
// of its bar.
QPixmap colorSquare(const QColor& color)
{
    QPixmap square(16, 16);
    square.fill(color);
    return square;
}

// The list style of each entry of the list-style box; index 0 ("Standard") leaves the list.
QTextListFormat::Style listStyleOf(int index)
{
    switch (index) {
    case 2:
        return QTextListFormat::ListCircle;
    case 3:
        return QTextListFormat::ListSquare;
    case 4:
        return QTextListFormat::ListDecimal;
    case 5:
        return QTextListFormat::ListLowerAlpha;
    case 6:
        return QTextListFormat::ListUpperAlpha;
    case 7:
        return QTextListFormat::ListLowerRoman;
    case 8:
        return QTextListFormat::ListUpperRoman;
    // Index 1, the disc, ends here, as would an unknown index. Index 0 does not reach this
    // function, since slotComboTextStyleChanged() handles it before.
    default:
        return QTextListFormat::ListDisc;
    }
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QWidget(parent)
{
    // The order is fixed: setupConnections() uses the actions and widgets that setupUi() creates.
    setupUi();
    setupConnections();
}

QAction* RichTextEdit::makeAction(QToolBar* bar, const QString& icon, const QString& tip, bool checkable)
{
    // Owned by this widget; the bar only shows the action.
    auto* action = new QAction(pictureIcon(icon), tip, this);
    action->setToolTip(tip);
    action->setCheckable(checkable);
    bar->addAction(action);
    return action;
}

void RichTextEdit::setupUi()
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* editBar = new QToolBar;
    editBar->setMovable(true);
    editBar->setIconSize(QSize(16, 16));
    m_undo = makeAction(editBar, QStringLiteral(":/edit/undo"), tr("undo"), false);
    m_redo = makeAction(editBar, QStringLiteral(":/edit/redo"), tr("redo"), false);
    m_cut = makeAction(editBar, QStringLiteral(":/edit/cut"), tr("cut"), false);
    m_copy = makeAction(editBar, QStringLiteral(":/edit/copy"), tr("copy"), false);
    m_paste = makeAction(editBar, QStringLiteral(":/edit/paste"), tr("paste"), false);
    const std::pair<QAction*, QKeySequence::StandardKey> keys[] = {{m_undo, QKeySequence::Undo},
                                                                   {m_redo, QKeySequence::Redo},
                                                                   {m_cut, QKeySequence::Cut},
                                                                   {m_copy, QKeySequence::Copy},
                                                                   {m_paste, QKeySequence::Paste}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(key);
        // Two editors in one window must not make the keys ambiguous.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // A new editor has nothing to undo, redo or copy; the signals connected in setupConnections()
    // switch these on when there is.
    for (QAction* action : {m_undo, m_redo, m_cut, m_copy})
        action->setEnabled(false);
    // dataChanged reports only later changes, so the present content of the clipboard is read once
    // here.
    if (const QMimeData* data = QApplication::clipboard()->mimeData())
        m_paste->setEnabled(data->hasText());
    layout->addWidget(editBar);

    m_bold = makeAction(editBar, QStringLiteral(":/edit/bold"), tr("bold"), true);
    m_italic = makeAction(editBar, QStringLiteral(":/edit/italic"), tr("italic"), true);
    m_underline = makeAction(editBar, QStringLiteral(":/edit/under"), tr("underline"), true);
    m_alignLeft = makeAction(editBar, QStringLiteral(":/edit/left"), tr("align left"), true);
    m_alignCenter = makeAction(editBar, QStringLiteral(":/edit/center"), tr("align center"), true);
    m_alignRight = makeAction(editBar, QStringLiteral(":/edit/right"), tr("align right"), true);
    m_alignJustify = makeAction(editBar, QStringLiteral(":/edit/justify"), tr("align justify"), true);
    // A QActionGroup is exclusive by default: checking one alignment unchecks the others, which
    // showAlignment() relies on.
    m_alignGroup = new QActionGroup(this);
    for (QAction* action : {m_alignLeft, m_alignCenter, m_alignRight, m_alignJustify})
        m_alignGroup->addAction(action);
    m_color = new QAction(QIcon(colorSquare(Qt::black)), tr("color"), this);
    m_color->setToolTip(tr("color"));
    editBar->addAction(m_color);

    auto* formatBar = new QToolBar;
    formatBar->setMovable(true);
    m_listStyle = new QComboBox;
    m_listStyle->addItems({tr("Standard"), tr("Bullet List (Disc)"), tr("Bullet List (Circle)"),
                           tr("Bullet List (Square)"), tr("Ordered List (Decimal)"), tr("Ordered List (Alpha lower)"),
                           tr("Ordered List (Alpha upper)"), tr("Ordered List (Roman lower)"),
                           tr("Ordered List (Roman upper)")});
    m_fontBox = new QFontComboBox;
    m_sizeBox = new QComboBox;
    m_sizeBox->setEditable(true);
    // The three boxes share a narrow pane: each as wide as a short entry.
    const std::pair<QComboBox*, int> widths[] = {{m_listStyle, 14}, {m_fontBox, 12}, {m_sizeBox, 3}};
    for (const auto& [box, characters] : widths) {
        // With this policy the width follows from the character count below and not from the
        // longest entry, such as a long font name.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(characters);
    }
    // showFont() looks a size up by its text, so both places must write the numbers alike.
    for (int size : QFontDatabase::standardSizes())
        m_sizeBox->addItem(QString::number(size));
    formatBar->addWidget(m_listStyle);
    formatBar->addWidget(m_fontBox);
    formatBar->addWidget(m_sizeBox);
    layout->addWidget(formatBar);

    m_textEdit = new QTextEdit;
    layout->addWidget(m_textEdit);

    // The editor's signals are not connected yet, so the controls are set by hand to its initial
    // state.
    showFont(m_textEdit->font());
    showTextColor(m_textEdit->textColor());
    showAlignment(m_textEdit->alignment());
    setLayout(layout);
}

void RichTextEdit::setupConnections()
{
    QTextDocument* document = m_textEdit->document();
    // These connections hold for the present document; if the editor were given another one, the
    // two buttons would still follow the old one.
    connect(document, &QTextDocument::undoAvailable, m_undo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, m_redo, &QAction::setEnabled);
    connect(m_undo, &QAction::triggered, m_textEdit, &QTextEdit::undo);
    connect(m_redo, &QAction::triggered, m_textEdit, &QTextEdit::redo);
    connect(m_cut, &QAction::triggered, m_textEdit, &QTextEdit::cut);
    connect(m_copy, &QAction::triggered, m_textEdit, &QTextEdit::copy);
    connect(m_paste, &QAction::triggered, m_textEdit, &QTextEdit::paste);
    connect(m_textEdit, &QTextEdit::copyAvailable, m_cut, &QAction::setEnabled);
    connect(m_textEdit, &QTextEdit::copyAvailable, m_copy, &QAction::setEnabled);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &RichTextEdit::slotClipboardDataChanged);

    connect(m_bold, &QAction::triggered, this, &RichTextEdit::slotBoldActionTriggered);
    connect(m_italic, &QAction::triggered, this, &RichTextEdit::slotItalicActionTriggered);
    connect(m_underline, &QAction::triggered, this, &RichTextEdit::slotUnderlineActionTriggered);
    connect(m_alignLeft, &QAction::triggered, this, &RichTextEdit::slotAlignLeftActionTriggered);
    connect(m_alignCenter, &QAction::triggered, this, &RichTextEdit::slotAlignCenterActionTriggered);
    connect(m_alignRight, &QAction::triggered, this, &RichTextEdit::slotAlignRightActionTriggered);
    connect(m_alignJustify, &QAction::triggered, this, &RichTextEdit::slotAlignFillActionTriggered);
    connect(m_color, &QAction::triggered, this, &RichTextEdit::slotColorActionTriggered);

    // activated and textActivated come only from a choice of the user. currentIndexChanged would
    // also fire when showFont() sets a box, and would write the shown value back into the text.
    connect(m_listStyle, QOverload<int>::of(&QComboBox::activated), this, &RichTextEdit::slotComboTextStyleChanged);
    connect(m_fontBox, &QComboBox::textActivated, this, &RichTextEdit::slotComboTextFamilyChanged);
    connect(m_sizeBox, &QComboBox::textActivated, this, &RichTextEdit::slotComboTextSizeChanged);

    connect(m_textEdit, &QTextEdit::currentCharFormatChanged, this, &RichTextEdit::slotCurrentCharFormatChanged);
    connect(m_textEdit, &QTextEdit::cursorPositionChanged, this, &RichTextEdit::slotCursorPositionChanged);
}

void RichTextEdit::setText(const QString& text)
{
    // QTextEdit guesses the format here: a text that looks like rich text is read as HTML, another
    // one as plain text. The undo history is cleared as well.
    m_textEdit->setText(text);
}

QString RichTextEdit::toPlainText() const
{
    return m_textEdit->toPlainText();
}

QString RichTextEdit::toHtml() const
{
    return m_textEdit->toHtml();
}

void RichTextEdit::clear()
{
    m_textEdit->clear();
}

// Merges the format into the selection or, without one, into the word at the cursor. Properties
// that the format does not set stay as they are in the text.
void RichTextEdit::applyCharFormat(const QTextCharFormat& format)
{
    // textCursor() returns a copy, so selecting a word on it leaves the selection on screen alone.
    QTextCursor cursor = m_textEdit->textCursor();
    if (!cursor.hasSelection()) {
        const int position = cursor.position();
        // With the cursor at position 5 in "one two" this selects 4 to 7; 5 lies within that
        // range, so the whole of "two" changes.
        cursor.select(QTextCursor::WordUnderCursor);
        // Between words the nearest word is selected: then only what is typed next changes.
        if (position < cursor.selectionStart() || position > cursor.selectionEnd())
            cursor.clearSelection();
    }
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    // The editor's own cursor takes the format too; without a selection this is what applies to
    // the next typed characters.
    m_textEdit->mergeCurrentCharFormat(format);
}

void RichTextEdit::slotBoldActionTriggered()
{
    QTextCharFormat format;
    // triggered comes after the action has toggled, so isChecked() is already the state that the
    // user wants.
    format.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

void RichTextEdit::slotItalicActionTriggered()
{
    QTextCharFormat format;
    format.setFontItalic(m_italic->isChecked());
    applyCharFormat(format);
}

void RichTextEdit::slotUnderlineActionTriggered()
{
    QTextCharFormat format;
    format.setFontUnderline(m_underline->isChecked());
    applyCharFormat(format);
}

void RichTextEdit::slotAlignLeftActionTriggered()
{
    // In a right-to-left paragraph a plain AlignLeft means the leading edge, which is the right
    // one; AlignAbsolute keeps it at the left.
    m_textEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
}

void RichTextEdit::slotAlignCenterActionTriggered()
{
    m_textEdit->setAlignment(Qt::AlignHCenter);
}

void RichTextEdit::slotAlignRightActionTriggered()
{
    m_textEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
}

void RichTextEdit::slotAlignFillActionTriggered()
{
    m_textEdit->setAlignment(Qt::AlignJustify);
}

// The dialog does not block: the colour applies when the agent confirms it.
void RichTextEdit::slotColorActionTriggered()
{
    auto* dialog = new QColorDialog(m_textEdit->textColor(), this);
    dialog->setObjectName(QStringLiteral("richTextColorDialog"));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    // Each click makes a new dialog, which frees itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, &RichTextEdit::applyColor);
    dialog->open();
}

void RichTextEdit::applyColor(const QColor& color)
{
    // An invalid colour changes neither the text nor the icon.
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    applyCharFormat(format);
    showTextColor(color);
}

void RichTextEdit::slotComboTextStyleChanged(int index)
{
    QTextCursor cursor = m_textEdit->textCursor();
    if (index == 0) {
        // Each paragraph leaves its list and keeps its own format, indent included.
        QTextDocument* document = m_textEdit->document();
        // Without a selection both ends are the same position, and the loop visits just the
        // current paragraph. With one from the second to the fourth paragraph it visits three and
        // stops at this block.
        const QTextBlock last = document->findBlock(cursor.selectionEnd());
        for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
            if (block.textList()) {
                QTextBlockFormat format = block.blockFormat();
                // A block is tied to its list by the object index, and -1 unties it. The format is
                // read, changed and written back whole, so its other properties survive.
                format.setObjectIndex(-1);
                QTextCursor(block).setBlockFormat(format);
            }
            if (block == last)
                break;
        }
        return;
    }
    // The edit block makes the change of indent and the new list a single undo step.
    cursor.beginEditBlock();
    QTextBlockFormat blockFormat = cursor.blockFormat();
    QTextListFormat listFormat;
    // A paragraph already in a list keeps that list's format, and only the style changes.
    // Otherwise the indent moves from the paragraph to the list, one level deeper: a paragraph
    // indent of 2 becomes a list indent of 3 and a paragraph indent of 0, so that the two do not
    // add up.
    if (QTextList* list = cursor.currentList()) {
        listFormat = list->format();
    } else {
        listFormat.setIndent(blockFormat.indent() + 1);
        blockFormat.setIndent(0);
        cursor.setBlockFormat(blockFormat);
    }
    listFormat.setStyle(listStyleOf(index));
    // The new list takes the selected paragraphs, or the current one; other items of a former list
    // keep their style.
    cursor.createList(listFormat);
    cursor.endEditBlock();
}

void RichTextEdit::slotComboTextFamilyChanged(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamily(family);
    applyCharFormat(format);
}

void RichTextEdit::slotComboTextSizeChanged(const QString& size)
{
    bool number = false;
    const qreal pointSize = size.toDouble(&number);
    // The box is editable, so free text can arrive: "abc" fails the conversion, "0" and "-3" the
    // range check, while "10.5" passes.
    if (!number || pointSize <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    applyCharFormat(format);
}

void RichTextEdit::slotCurrentCharFormatChanged(const QTextCharFormat& format)
{
    showFont(format.font());
    // Text without a colour of its own has a default brush, whose colour is black, so the icon
    // turns black.
    showTextColor(format.foreground().color());
}

void RichTextEdit::slotCursorPositionChanged()
{
    // Alignment belongs to the paragraph and not to the character format, so it is read again when
    // the cursor moves.
    showAlignment(m_textEdit->alignment());
}

void RichTextEdit::slotClipboardDataChanged()
{
    if (const QMimeData* data = QApplication::clipboard()->mimeData())
        m_paste->setEnabled(data->hasText());
}

void RichTextEdit::showFont(const QFont& font)
{
    // QFontInfo names the family really in use, which can differ from the one requested.
    // findText() gives -1 for a family that is not in the box, which then shows no entry.
    m_fontBox->setCurrentIndex(m_fontBox->findText(QFontInfo(font).family()));
    // A whole size is written without decimals, 12.0 as "12", just as the list holds it. A size
    // that is not in the list leaves the box blank.
    m_sizeBox->setCurrentIndex(m_sizeBox->findText(QString::number(font.pointSizeF())));
    // Weights between normal and bold, such as medium, also show as bold. setChecked() does not
    // emit triggered, so the formatting slots do not run in answer.
    m_bold->setChecked(font.weight() > QFont::Normal);
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
}

void RichTextEdit::showTextColor(const QColor& color)
{
    m_color->setIcon(QIcon(colorSquare(color)));
}

void RichTextEdit::showAlignment(Qt::Alignment alignment)
{
    // Tests single bits instead of comparing the whole value, because the left and right buttons
    // set AlignAbsolute along with their own flag.
    if (alignment & Qt::AlignLeft)
        m_alignLeft->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_alignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_alignJustify->setChecked(true);
}
