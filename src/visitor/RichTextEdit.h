#pragma once

#include <QTextCharFormat>
#include <QWidget>

class QAction;
class QActionGroup;
class QColorDialog;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;

// The formatted-text editor of knowledge-base content: two tool bars (undo, redo, clipboard,
// bold, italic, underline, alignment, colour; list style, font family, font size) above a text
// edit. Its users read the content back as plain text and as the whole HTML document.
//
// A character format (bold, italic, underline, colour, family, size) applies to the selection,
// or to the word under the cursor when nothing is selected, and to what is typed next. The
// colour is chosen in a colour dialog that opens without blocking; the alignment actions are
// one exclusive group that shows the alignment of the paragraph at the cursor.
class RichTextEdit : public QWidget {
    Q_OBJECT

public:
    explicit RichTextEdit(QWidget* parent = nullptr);

    // Taken as HTML when the text looks like rich text, else as plain text.
    void setText(const QString& text);
    QString toPlainText() const;
    // The whole document (a complete HTML document, also when the editor is empty).
    QString toHtml() const;
    void clear();

    QTextEdit* textEdit() const { return m_textEdit; }

private slots:
    void slotBoldActionTriggered();
    void slotItalicActionTriggered();
    void slotUnderlineActionTriggered();
    void slotAlignLeftActionTriggered();
    void slotAlignCenterActionTriggered();
    void slotAlignRightActionTriggered();
    void slotAlignFillActionTriggered();
    void slotColorActionTriggered();
    void slotComboTextStyleChanged(int index);
    void slotComboTextFamilyChanged(const QString& family);
    void slotComboTextSizeChanged(const QString& size);
    void slotCurrentCharFormatChanged(const QTextCharFormat& format);
    void slotCursorPositionChanged();
    void slotClipboardDataChanged();

private:
    void setupUi();
    void setupConnections();
    QAction* makeAction(QToolBar* bar, const QString& icon, const QString& tip, bool checkable);
    void applyCharFormat(const QTextCharFormat& format);
    void applyColor(const QColor& color);
    void showFont(const QFont& font);
    void showTextColor(const QColor& color);
    void showAlignment(Qt::Alignment alignment);

    QTextEdit* m_textEdit = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QActionGroup* m_alignGroup = nullptr;
    QAction* m_alignLeft = nullptr;
    QAction* m_alignCenter = nullptr;
    QAction* m_alignRight = nullptr;
    QAction* m_alignJustify = nullptr;
    QAction* m_color = nullptr;
    QComboBox* m_listStyle = nullptr;
    QFontComboBox* m_fontBox = nullptr;
    QComboBox* m_sizeBox = nullptr;
};
