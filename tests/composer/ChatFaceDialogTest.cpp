// The face picker: 105 face buttons in ten columns, each emitting the text of its code read from
// "./emotion.ini" (written at build time from the local store's face list, in its order), an
// empty text without the file, the panel placed above the point it is opened at. Screenshots in
// English and Chinese.
#include "composer/ChatFaceDialog.h"
#include "MediaTestMain.h"
#include "storage/ConfigFile.h"
#include "storage/StoreSeeds.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

// Compares the dialog and the emotion.ini it reads with the seed list of face texts. Before every
// test and every data row, init() puts a fresh copy of the built file at emotionIniPath(), so a
// test may change or delete that file without disturbing the next one. Faces are numbered from 1
// while the seed list is indexed from 0, hence the number - 1 in the lookups. initTestCase() first
// makes sure that the build folder is named and holds the file, as the copies depend on both.
class ChatFaceDialogTest : public QObject {
    Q_OBJECT

    static QString builtEmotionFile()
    {
        return QString::fromLocal8Bit(qgetenv("VELMORA_BINARY_DIR")) + QStringLiteral("/resources/emotion.ini");
    }
    // Returns the cell as (column, row), so x is the column. The position starts at -1, which
    // equals no real cell if the button is not in the grid.
    static QPoint gridCell(ChatFaceDialog& dialog, int number)
    {
        auto* grid = dialog.findChild<QGridLayout*>();
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(dialog.faceButton(number)), &row, &column, &rowSpan, &columnSpan);
        return QPoint(column, row);
    }

private slots:
    void initTestCase();
    void init();
    void emotionFileFollowsTheFaceList();
    void grid_data();
    void grid();
    void lastRowHoldsFiveFaces();
    void faceEmitsTheTextOfItsCode_data();
    void faceEmitsTheTextOfItsCode();
    void withoutTheFileTheTextIsEmpty();
    void opensAboveThePoint();
    void facesArePainted();
    void screenshots_data();
    void screenshots();
};

void ChatFaceDialogTest::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("VELMORA_BINARY_DIR"), "run through CTest, which names the build folder");
    QVERIFY2(QFile::exists(builtEmotionFile()), qPrintable(builtEmotionFile()));
}

void ChatFaceDialogTest::init()
{
    // QFile::copy does not overwrite an existing file, so the old one has to go first. The result
    // is not checked because there may be no file yet.
    QFile::remove(emotionIniPath());
    QVERIFY(QFile::copy(builtEmotionFile(), emotionIniPath()));
}

// Checks the file in two passes: the raw lines for the order of the keys, which a lookup by key
// cannot show, and then each value through readConfigValue. The first comparison also fails on a
// missing, extra or repeated numeric key.
void ChatFaceDialogTest::emotionFileFollowsTheFaceList()
{
    QFile file(emotionIniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList keys;
    const QRegularExpression key(QStringLiteral("^(\\d+)="));
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Only the digits before the equals sign are wanted, so decoding the line as Latin-1 does
        // no harm even if the text after it is in another encoding. Lines without a numeric key
        // are skipped.
        const auto match = key.match(QString::fromLatin1(line));
        if (match.hasMatch())
            keys << match.captured(1);
    }
    QStringList expected;
    for (int n = 1; n <= 105; ++n)
        expected << ChatFaceDialog::faceCode(n);
    QCOMPARE(keys, expected);
    const QStringList faces = velmora::seedFaceTexts();
    QCOMPARE(faces.size(), 105);
    for (int n = 1; n <= 105; ++n) {
        QString text;
        QVERIFY(readConfigValue(emotionIniPath(), ChatFaceDialog::faceCode(n), text));
        QCOMPARE(text, faces.at(n - 1));
        QVERIFY(text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')));
    }
}

void ChatFaceDialogTest::grid_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QPoint>("cell"); // column, row
    // clang-format off
    QTest::newRow("face 1") << 1 << "001" << QPoint(0, 0);
    QTest::newRow("face 10") << 10 << "010" << QPoint(9, 0);
    QTest::newRow("face 11") << 11 << "011" << QPoint(0, 1);
    // The cell follows from number - 1: its remainder by 10 is the column and its quotient the
    // row. Here 39 gives column 9 and row 3; for face 105, 104 gives column 4 and row 10.
    QTest::newRow("face 40") << 40 << "040" << QPoint(9, 3);
    QTest::newRow("face 101") << 101 << "101" << QPoint(0, 10);
    QTest::newRow("face 105") << 105 << "105" << QPoint(4, 10);
    // clang-format on
}

void ChatFaceDialogTest::grid()
{
    QFETCH(int, number);
    QFETCH(QString, code);
    QFETCH(QPoint, cell);
    ChatFaceDialog dialog;
    QCOMPARE(ChatFaceDialog::faceCode(number), code);
    QPushButton* button = dialog.faceButton(number);
    QVERIFY(button);
    QCOMPARE(gridCell(dialog, number), cell);
    QVERIFY(button->isFlat());
    QCOMPARE(button->iconSize(), QSize(20, 20));
    QVERIFY(!button->icon().isNull());
    // The cache key of a null image is 0, so this checks that the icon really yields a picture,
    // which a non-null icon alone does not prove.
    QCOMPARE(button->icon().pixmap(48, 48).toImage().cacheKey() != 0, true);
}

void ChatFaceDialogTest::lastRowHoldsFiveFaces()
{
    ChatFaceDialog dialog;
    auto* grid = dialog.findChild<QGridLayout*>();
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(dialog.findChildren<QPushButton*>().size() - 2, 105); // besides the title bar's two
    QCOMPARE(grid->count(), 105);
    // Row 10 holds faces 101 to 105 in columns 0 to 4, so columns 5 to 9 have no item.
    for (int column = 5; column < 10; ++column)
        QVERIFY(!grid->itemAtPosition(10, column));
    QVERIFY(grid->itemAtPosition(10, 4));
}

void ChatFaceDialogTest::faceEmitsTheTextOfItsCode_data()
{
    QTest::addColumn<int>("number");
    // clang-format off
    QTest::newRow("face 1") << 1;
    QTest::newRow("face 11") << 11;
    QTest::newRow("face 40") << 40;
    QTest::newRow("face 101") << 101;
    QTest::newRow("face 105") << 105;
    // clang-format on
}

void ChatFaceDialogTest::faceEmitsTheTextOfItsCode()
{
    QFETCH(int, number);
    ChatFaceDialog dialog;
    dialog.showAt(QPoint(200, 700));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy emitted(&dialog, &ChatFaceDialog::signalEmotionClicked);
    QTest::mouseClick(dialog.faceButton(number), Qt::LeftButton);
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(emitted.at(0).at(0).toString(), velmora::seedFaceTexts().at(number - 1));
    // A click on a face also closes the panel, so it has to be shown again before the second
    // click.
    QVERIFY(!dialog.isVisible());
    // Read afresh at every click.
    QVERIFY(writeConfigValue(emotionIniPath(), ChatFaceDialog::faceCode(number), QStringLiteral("[changed]")));
    // The same dialog object is used again on purpose: a text kept from its construction or from
    // the first click would show up here as the old one.
    dialog.showAt(QPoint(200, 700));
    QTest::mouseClick(dialog.faceButton(number), Qt::LeftButton);
    QCOMPARE(emitted.at(1).at(0).toString(), QStringLiteral("[changed]"));
}

void ChatFaceDialogTest::withoutTheFileTheTextIsEmpty()
{
    QVERIFY(QFile::remove(emotionIniPath()));
    ChatFaceDialog dialog;
    dialog.showAt(QPoint(200, 700));
    QSignalSpy emitted(&dialog, &ChatFaceDialog::signalEmotionClicked);
    // click() triggers the button without a mouse event, so there is no need to wait for the
    // window to be exposed. Without the file the signal still comes once and the panel still
    // closes.
    dialog.faceButton(7)->click();
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(emitted.at(0).at(0).toString(), QString());
    QVERIFY(!dialog.isVisible());
}

void ChatFaceDialogTest::opensAboveThePoint()
{
    ChatFaceDialog dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(dialog.windowType() != Qt::Dialog);
    dialog.showAt(QPoint(300, 650));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.isWindow());
    // QRect's bottom is the last row inside, top + height - 1. One row further down is the
    // requested point, so the panel ends directly above it.
    QCOMPARE(dialog.geometry().bottomLeft() + QPoint(0, 1), QPoint(300, 650));
    dialog.close();
    QVERIFY(!dialog.isVisible());
    // The second opening uses another point, which shows that the position is worked out at each
    // showAt and not only at the first.
    dialog.showAt(QPoint(20, 500));
    QCOMPARE(dialog.pos(), QPoint(20, 500 - dialog.height()));
}

void ChatFaceDialogTest::facesArePainted()
{
    ChatFaceDialog dialog;
    dialog.showAt(QPoint(100, 700));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The grabbed image is in device pixels while widget positions are logical, so the points
    // below are multiplied by the device pixel ratio before a pixel is read.
    const QImage shot = dialog.grab().toImage();
    for (int number : {1, 11, 40, 101, 105}) {
        QPushButton* button = dialog.faceButton(number);
        // The face's forehead, above the centre of its icon, has the face's own colour.
        const QPoint probe = button->mapTo(&dialog, button->rect().center() + QPoint(0, -6));
        const QColor seen = shot.pixelColor(probe * shot.devicePixelRatio());
        // The hue advances by 47 degrees per face from 40 and wraps at 360: face 11 has 40 + 470 =
        // 510, which is 150. The formula has to agree with the colours in the icons, so a change
        // to either needs the other.
        const QColor face = QColor::fromHsv((40 + (number - 1) * 47) % 360, 150, 250);
        // The sum of the three channel differences, from 0 to 765. The limit of 60 leaves room for
        // the smoothing of a scaled icon.
        const int distance =
            qAbs(seen.red() - face.red()) + qAbs(seen.green() - face.green()) + qAbs(seen.blue() - face.blue());
        QVERIFY2(distance < 60,
                 qPrintable(QStringLiteral("face %1: %2 instead of %3").arg(number).arg(seen.name(), face.name())));
    }
    // Between two rows of faces the panel is white.
    const QRect first = dialog.faceButton(1)->geometry();
    const QColor gap = shot.pixelColor(QPoint(first.left() + 1, first.top() + 1) * shot.devicePixelRatio());
    QVERIFY2(gap.lightness() > 200, qPrintable(gap.name()));
}

void ChatFaceDialogTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("en") << "en" << "face";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("表情面板");
    // clang-format on
}

void ChatFaceDialogTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    // Declared before the dialog so that the Chinese texts are in place when it is built. Locals
    // are destroyed in reverse order, so they also outlast it.
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh"))
        chinese = std::make_unique<mediatest::ChineseTexts>();
    ChatFaceDialog dialog;
    QCOMPARE(dialog.dialogTitle(), title);
    dialog.showAt(QPoint(100, 700));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The picture is only saved, not compared with another: the row fails if the file cannot be
    // written, while the language itself is checked through the title.
    QVERIFY(dialog.grab().save(mediatest::artifactFolder() + QStringLiteral("/face-picker-%1.png").arg(language)));
}

VELMORA_MEDIA_TEST_MAIN(ChatFaceDialogTest)
#include "ChatFaceDialogTest.moc"
