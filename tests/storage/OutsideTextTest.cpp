/*
 * Checks the functions that prepare text from elsewhere for a plain one-line display.
 * boundedMarks(), which limits the combining marks on a character, is compared alone first. The
 * tables for outsideText(), outsideFileName() and plainToolTip() then show the combined result of
 * dropping controls, turning breaks into blanks, cutting and wrapping in an isolate. Many inputs
 * are written through marked(), where visible ASCII characters stand for invisible ones. Some
 * expected values are built from the constants under test, others hold fixed numbers and have to
 * change with them.
 */
#include "storage/OutsideText.h"

#include <QTest>

// Outside text as a plain-text place shows it: one line of at most the bound, in first-strong
// isolates, without direction controls, at most a few marks per character; file names without direction controls
// and with their end in sight; tool tips escaped.
class OutsideTextTest : public QObject {
    Q_OBJECT
private slots:
    void marksBounded_data();
    void marksBounded();
    void shaped_data();
    void shaped();
    void fileNames_data();
    void fileNames();
    void toolTips_data();
    void toolTips();
};

namespace {

// Readable direction controls: { } first-strong isolate and its closer, [ ] left-to-right and
// right-to-left isolates, < > right-to-left override and pop, ( left-to-right embedding.
QString marked(const char* text)
{
    // The vertical bar and the tilde stand for the line and paragraph separators. Each listed
    // character is replaced wherever it occurs, so text with real angle brackets cannot pass
    // through here; rows with markup add the isolate characters by hand.
    QString s = QString::fromUtf8(text);
    s.replace('{', QChar(0x2068));
    s.replace('}', QChar(0x2069));
    s.replace('[', QChar(0x2066));
    s.replace(']', QChar(0x2067));
    s.replace('<', QChar(0x202E));
    s.replace('>', QChar(0x202C));
    s.replace('(', QChar(0x202A));
    s.replace('|', QChar(0x2028));
    s.replace('~', QChar(0x2029));
    return s;
}

} // namespace

void OutsideTextTest::marksBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString sign = QString(QChar(excessMarksSign));
    const QString acute(QChar(0x0301));
    const int bound = outsideMarksPerCharacter;
    // clang-format off
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no marks") << "plain text" << "plain text";
    QTest::newRow("marks at the bound") << "a" + acute.repeated(bound) + "b" << "a" + acute.repeated(bound) + "b";
    // The surplus is dropped and one sign stands for all of it, whether a single mark is too many
    // or, as in the next row, thousands.
    QTest::newRow("one mark above the bound") << "a" + acute.repeated(bound + 1) + "b" << "a" + acute.repeated(bound) + sign + "b";
    QTest::newRow("10,000 characters: one letter and its marks") << "a" + acute.repeated(9999) << "a" + acute.repeated(bound) + sign;
    QTest::newRow("each letter its own count") << ("a" + acute.repeated(bound + 3)).repeated(3) << ("a" + acute.repeated(bound) + sign).repeated(3);
    // With no letter to start from, the count runs from the beginning of the text, so leading
    // marks are bounded too.
    QTest::newRow("marks with no letter before them") << acute.repeated(bound * 2) + "x" << acute.repeated(bound) + sign + "x";
    // Different kinds of mark share one count: the enclosing marks use up the bound, and the two
    // spacing marks after them become one sign.
    QTest::newRow("enclosing and spacing marks count") << "a" + QString(QChar(0x20DD)).repeated(bound) + QString(QChar(0x0903)).repeated(2) << "a" + QString(QChar(0x20DD)).repeated(bound) + sign;
    // A joiner uses up the bound like a mark, so half as many pairs fit: four pairs with a bound
    // of eight. The expected value holds for an even bound only.
    QTest::newRow("joiners between marks count") << "a" + (acute + QChar(0x200D)).repeated(bound) << "a" + (acute + QChar(0x200D)).repeated(bound / 2) + sign;
    // This mark takes two QChars but counts once, so the kept run is twice the bound in QChars.
    QTest::newRow("marks of two halves count") << "a" + QString::fromUtf8("\U0001D167").repeated(bound + 5) << "a" + QString::fromUtf8("\U0001D167").repeated(bound) + sign;
    // After marks left out, characters of two halves (outside the basic plane) stay whole.
    const QString emoji = QString::fromUtf8("😀"), script = QString::fromUtf8("\U0001D49C"), mark = QString::fromUtf8("\U0001D167");
    // Copying resumes right at a surrogate pair here; taking one half of it would leave an invalid
    // string.
    QTest::newRow("two halves after marks left out") << "a" + acute.repeated(bound + 1) + emoji << "a" + acute.repeated(bound) + sign + emoji;
    QTest::newRow("two halves after marks left out, then more") << "a" + acute.repeated(bound + 4) + emoji + "b" + emoji.repeated(3) << "a" + acute.repeated(bound) + sign + emoji + "b" + emoji.repeated(3);
    QTest::newRow("a letter of two halves and its marks after marks left out") << "a" + acute.repeated(bound + 1) + script + mark.repeated(2) + script << "a" + acute.repeated(bound) + sign + script + mark.repeated(2) + script;
    // Real writing stays as it is.
    QTest::newRow("Vietnamese, decomposed") << QString::fromUtf8("Tie\u0302\u0301ng Vie\u0323\u0302t") << QString::fromUtf8("Tie\u0302\u0301ng Vie\u0323\u0302t");
    QTest::newRow("Thai") << QString::fromUtf8("น้ำที่สั่งกั๊ก") << QString::fromUtf8("น้ำที่สั่งกั๊ก");
    QTest::newRow("Devanagari") << QString::fromUtf8("क्षत्रिय हिन्दी क़ॆं श्र्‍") << QString::fromUtf8("क्षत्रिय हिन्दी क़ॆं श्र्‍");
    // Subjoined Tibetan letters are combining marks in Unicode, so one syllable can carry several.
    // A lower bound must still leave this row whole.
    QTest::newRow("Tibetan stacks") << QString::fromUtf8("བསྒྲུབས་ཧཱུྃ་ཀྵྨྱཱྀཾ") << QString::fromUtf8("བསྒྲུབས་ཧཱུྃ་ཀྵྨྱཱྀཾ");
    QTest::newRow("Hebrew with points and accents") << QString::fromUtf8("בְּרֵאשִׁ֖ית שָּׁ֣֔") << QString::fromUtf8("בְּרֵאשִׁ֖ית שָּׁ֣֔");
    QTest::newRow("Arabic with its vowels") << QString::fromUtf8("بِسْمِ ٱللَّٰهِ") << QString::fromUtf8("بِسْمِ ٱللَّٰهِ");
    // The joiner, the variation selector and the keycap are of the counted kinds, but each
    // sequence has few enough of them to stay whole.
    QTest::newRow("emoji sequences") << QString::fromUtf8("👩‍💻 1️⃣ 👍🏽") << QString::fromUtf8("👩‍💻 1️⃣ 👍🏽");
    // clang-format on
}

void OutsideTextTest::marksBounded()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(boundedMarks(text), shown);
}

void OutsideTextTest::shaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("plain") << marked("Ann") << marked("{Ann}");
    // Empty text still gets its pair of isolates, whereas plainToolTip() returns an empty string
    // for it.
    QTest::newRow("empty") << marked("") << marked("{}");
    QTest::newRow("markup stays text") << QString("<b>x</b>") << QString(QChar(0x2068)) + "<b>x</b>" + QChar(0x2069);
    // With the override kept, the name would be displayed as "Eveexe.pdf" and hide its real
    // extension.
    QTest::newRow("override left out") << marked("Eve<fdp.exe") << marked("{Evefdp.exe}");
    QTest::newRow("balanced override left out") << marked("a<bc>d") << marked("{abcd}");
    QTest::newRow("stray pops left out") << marked(">>abc") << marked("{abc}");
    // A closing isolate taken over from the text would end the surrounding one early and let the
    // rest affect the text beside it.
    QTest::newRow("isolates left out") << marked("}a[b]c{d") << marked("{abcd}");
    QTest::newRow("embeddings left out") << marked("((<x") << marked("{x}");
    QTest::newRow("every embedding, override and isolate left out") << QString::fromUtf8("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j") << marked("{abcdefghij}");
    // These marks open no scope that could reach past the text, and mixed right-to-left writing
    // relies on them, so they stay.
    QTest::newRow("direction marks kept") << QString::fromUtf8("\u05D0\u200F 12\u200E-\u061C3") << marked("{") + QString::fromUtf8("\u05D0\u200F 12\u200E-\u061C3") + marked("}");
    QTest::newRow("line separator") << marked("a|b") << marked("{a b}");
    QTest::newRow("paragraph separator") << marked("a~b") << marked("{a b}");
    // A return with its line feed gives one blank, not two. The literal is split because a hex
    // escape would otherwise take in the letter e or f that follows it.
    QTest::newRow("line feeds and returns") << "a\nb\r\nc\rd\x0b" "e\x0c" "f" << marked("{a b c d e f}");
    QTest::newRow("next line and information separator") << QString("a") + QChar(0x85) + "b" + QChar(0x1C) + "c" << marked("{a b c}");
    QTest::newRow("letters of any script") << QString::fromUtf8("访客 שלום Zoë") << marked("{") + QString::fromUtf8("访客 שלום Zoë") + marked("}");
    const QString ellipsis(QChar(0x2026));
    const int length = outsideTextLength;
    QTest::newRow("as long as the bound: whole") << QString(length, 'x') << marked("{") + QString(length, 'x') + marked("}");
    // The ellipsis comes on top of the bound, so a cut text can show outsideTextLength characters
    // plus one.
    QTest::newRow("longer: cut, with an ellipsis") << QString(length + 1, 'x') << marked("{") + QString(length, 'x') + ellipsis + marked("}");
    QTest::newRow("a megabyte: cut") << QString(1024 * 1024, 'n') << marked("{") + QString(length, 'n') + ellipsis + marked("}");
    // One place is left but the emoji needs two QChars, so it is dropped whole and the result
    // stays one short of the bound. The next row does the same with a letter and its mark.
    QTest::newRow("a character's two halves stay together") << QString(length - 1, 'x') + QString::fromUtf8("😀zz") << marked("{") + QString(length - 1, 'x') + ellipsis + marked("}");
    QTest::newRow("a letter keeps its mark") << QString(length - 1, 'x') + QString::fromUtf8("e\u0301zz") << marked("{") + QString(length - 1, 'x') + ellipsis + marked("}");
    QTest::newRow("Chinese cut") << QString::fromUtf8("访").repeated(length * 2) << marked("{") + QString::fromUtf8("访").repeated(length) + ellipsis + marked("}");
    // A dropped control takes no place in the count: the full number of letters remains after the
    // override is gone.
    QTest::newRow("override in a cut text left out") << marked("<") + QString(length * 2, 'a') << marked("{") + QString(length, 'a') + ellipsis + marked("}");
    // Eight marks, as many as one character may keep. The rows below rely on that number, unlike
    // those of marksBounded_data(), which follow the constant.
    const QString marks = QString::fromUtf8("\u0301\u0308\u0302\u0303\u0304\u0306\u0307\u030A");
    QTest::newRow("marks at the bound: whole") << "e" + marks + "x" << marked("{e") + marks + "x" + marked("}");
    QTest::newRow("marks above the bound: the sign") << "e" + marks + marks + "x" << marked("{e") + marks + ellipsis + "x" + marked("}");
    QTest::newRow("10,000 marks on one letter") << "Z" + marks.repeated(1250) << marked("{Z") + marks + ellipsis + marked("}");
    QTest::newRow("a character of two halves after marks left out") << "a" + marks + QString::fromUtf8("\u0301😀") << marked("{a") + marks + ellipsis + QString::fromUtf8("😀") + marked("}");
    // The tail is missing although the letter, its eight marks and the sign make only ten
    // characters, so the length shown is not the sole limit: the amount of input used is bounded
    // as well.
    QTest::newRow("a megabyte of marks, then more text: cut") << "Z" + marks.repeated(131072) + "tail" << marked("{Z") + marks + ellipsis + marked("}");
    // Each letter shows as ten characters: itself, eight marks and the sign. Twelve of them make
    // 120, a thirteenth would pass the bound, and the last ellipsis marks the cut.
    QTest::newRow("marks on every letter of a long text") << ("a" + marks + marks).repeated(100) << marked("{") + ("a" + marks + ellipsis).repeated(12) + ellipsis + marked("}");
    // The line feed has become a blank that counts as one character, so it and the first letter
    // leave room for length - 2 more.
    QTest::newRow("breaks in what is kept") << "a\n" + QString(length * 2, 'b') << marked("{a ") + QString(length - 2, 'b') + ellipsis + marked("}");
    // clang-format on
}

void OutsideTextTest::shaped()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(outsideText(text), shown);
}

void OutsideTextTest::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("plain") << "report.pdf" << marked("{report.pdf}");
    QTest::newRow("override left out") << marked("invoice_<fdp.exe") << marked("{invoice_fdp.exe}");
    QTest::newRow("every direction control left out") << marked("a(b[c]d}e>f") << marked("{abcdef}");
    QTest::newRow("line separator") << marked("a|b.txt") << marked("{a b.txt}");
    const QString ellipsis(QChar(0x2026));
    // The last 16 characters stay, here 12 letters and the extension, so the file type remains
    // visible. With 103 from the start and the ellipsis that gives 120.
    QTest::newRow("long name: its start and its end with the extension") << QString(200, 'a') + ".exe" << marked("{") + QString(103, 'a') + ellipsis + QString(12, 'a') + ".exe" + marked("}");
    // The same sum without the override: 9 letters and the 7 characters of "fdp.exe" make up the
    // 16 at the end.
    QTest::newRow("a megabyte of name") << marked("<") + QString(1024 * 1024, 'n') + "fdp.exe" << marked("{") + QString(103, 'n') + ellipsis + QString(9, 'n') + "fdp.exe" + marked("}");
    // clang-format on
}

void OutsideTextTest::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(outsideFileName(name), shown);
}

void OutsideTextTest::toolTips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    // The paragraph makes Qt treat the tip as rich text whatever the text looks like, so the
    // escaped characters show as typed; the style prevents wrapping.
    const QString span = "<p style='white-space:pre'>";
    // clang-format off
    QTest::newRow("empty gives none") << "" << "";
    QTest::newRow("plain") << "Ann" << span + marked("{Ann}") + "</p>";
    QTest::newRow("markup escaped") << "<table width=1400><h1>IT</h1>" << span + QChar(0x2068) + "&lt;table width=1400&gt;&lt;h1&gt;IT&lt;/h1&gt;" + QChar(0x2069) + "</p>";
    QTest::newRow("one line") << marked("a|b\nc") << span + marked("{a b c}") + "</p>";
    // The cut comes before the escaping: the bound counts characters of the text, not the four of
    // each entity, so no entity is split.
    QTest::newRow("a megabyte: cut") << QString(1024 * 1024, '<') << span + QChar(0x2068) + QString("&lt;").repeated(outsideTextLength) + QChar(0x2026) + QChar(0x2069) + "</p>";
    // clang-format on
}

void OutsideTextTest::toolTips()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QCOMPARE(plainToolTip(text), tip);
    // For a text short enough to stay whole, taking the isolates off must give it back with its
    // breaks as blanks. The two kinds of break used in the rows are replaced here, so a row with
    // another kind needs it added.
    if (text.size() <= outsideTextLength)
        QCOMPARE(withoutIsolates(outsideText(text)), QString(text).replace(QChar(0x2028), ' ').replace('\n', ' '));
}

// No application object is created; the functions under test are called directly on strings and
// need no event loop.
QTEST_APPLESS_MAIN(OutsideTextTest)
#include "OutsideTextTest.moc"
