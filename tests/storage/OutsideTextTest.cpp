#include "storage/OutsideText.h"

#include <QTest>

// Outside text as a plain-text place shows it: one line of at most the bound, in first-strong
// isolates, its direction controls balanced inside them; file names without direction controls
// and with their end in sight; tool tips escaped.
class OutsideTextTest : public QObject {
    Q_OBJECT
private slots:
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

void OutsideTextTest::shaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("plain") << marked("Ann") << marked("{Ann}");
    QTest::newRow("empty") << marked("") << marked("{}");
    QTest::newRow("markup stays text") << QString("<b>x</b>") << QString(QChar(0x2068)) + "<b>x</b>" + QChar(0x2069);
    QTest::newRow("override closed inside") << marked("invoice_<fdp.exe") << marked("{invoice_<fdp.exe>}");
    QTest::newRow("balanced override kept") << marked("a<bc>d") << marked("{a<bc>d}");
    QTest::newRow("stray pop left out") << marked(">>abc") << marked("{abc}");
    QTest::newRow("stray isolate closer left out") << marked("}<x") << marked("{<x>}");
    QTest::newRow("open isolate closed") << marked("a[b") << marked("{a[b}}");
    QTest::newRow("isolate closer closes embeddings inside") << marked("[a<b}c") << marked("{[a<b>}c}");
    QTest::newRow("pop inside an isolate does not close the outer override") << marked("<a[b>c") << marked("{<a[bc}>}");
    QTest::newRow("nested") << marked("((<x") << marked("{((<x>>>}");
    QTest::newRow("line separator") << marked("a|b") << marked("{a b}");
    QTest::newRow("paragraph separator") << marked("a~b") << marked("{a b}");
    QTest::newRow("line feeds and returns") << "a\nb\r\nc\rd\x0b" "e\x0c" "f" << marked("{a b c d e f}");
    QTest::newRow("next line and information separator") << QString("a") + QChar(0x85) + "b" + QChar(0x1C) + "c" << marked("{a b c}");
    QTest::newRow("letters of any script") << QString::fromUtf8("访客 שלום Zoë") << marked("{") + QString::fromUtf8("访客 שלום Zoë") + marked("}");
    const QString ellipsis(QChar(0x2026));
    const int length = outsideTextLength;
    QTest::newRow("as long as the bound: whole") << QString(length, 'x') << marked("{") + QString(length, 'x') + marked("}");
    QTest::newRow("longer: cut, with an ellipsis") << QString(length + 1, 'x') << marked("{") + QString(length, 'x') + ellipsis + marked("}");
    QTest::newRow("a megabyte: cut") << QString(1024 * 1024, 'n') << marked("{") + QString(length, 'n') + ellipsis + marked("}");
    QTest::newRow("a character's two halves stay together") << QString(length - 1, 'x') + QString::fromUtf8("😀zz") << marked("{") + QString(length - 1, 'x') + ellipsis + marked("}");
    QTest::newRow("a letter keeps its mark") << QString(length - 1, 'x') + QString::fromUtf8("e\u0301zz") << marked("{") + QString(length - 1, 'x') + ellipsis + marked("}");
    QTest::newRow("Chinese cut") << QString::fromUtf8("访").repeated(length * 2) << marked("{") + QString::fromUtf8("访").repeated(length) + ellipsis + marked("}");
    QTest::newRow("override cut: closed before the ellipsis") << marked("<") + QString(length * 2, 'a') << marked("{<") + QString(length - 1, 'a') + marked(">") + ellipsis + marked("}");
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
    QTest::newRow("long name: its start and its end with the extension") << QString(200, 'a') + ".exe" << marked("{") + QString(103, 'a') + ellipsis + QString(12, 'a') + ".exe" + marked("}");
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
    const QString span = "<p style='white-space:pre'>";
    // clang-format off
    QTest::newRow("empty gives none") << "" << "";
    QTest::newRow("plain") << "Ann" << span + marked("{Ann}") + "</p>";
    QTest::newRow("markup escaped") << "<table width=1400><h1>IT</h1>" << span + QChar(0x2068) + "&lt;table width=1400&gt;&lt;h1&gt;IT&lt;/h1&gt;" + QChar(0x2069) + "</p>";
    QTest::newRow("one line") << marked("a|b\nc") << span + marked("{a b c}") + "</p>";
    QTest::newRow("a megabyte: cut") << QString(1024 * 1024, '<') << span + QChar(0x2068) + QString("&lt;").repeated(outsideTextLength) + QChar(0x2026) + QChar(0x2069) + "</p>";
    // clang-format on
}

void OutsideTextTest::toolTips()
{
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QCOMPARE(plainToolTip(text), tip);
    if (text.size() <= outsideTextLength)
        QCOMPARE(withoutIsolates(outsideText(text)), QString(text).replace(QChar(0x2028), ' ').replace('\n', ' '));
}

QTEST_APPLESS_MAIN(OutsideTextTest)
#include "OutsideTextTest.moc"
