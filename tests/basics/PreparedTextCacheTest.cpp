// The painted rows' prepared texts: a line drawn from the cache looks as the painter draws the
// same text itself (cut to the same width), each text is laid out once, and a change of the
// text, the width or the font is drawn as it now is.
#include "basics/PreparedTextCache.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

const QSize kCanvas(320, 30);
const QPoint kAt(6, 4);

QImage blank()
{
    QImage image(kCanvas, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

QImage fromCache(PreparedTextCache& cache, const QString& text, int width, const QFont& font = QApplication::font())
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    cache.drawLine(painter, kAt, text, width);
    return image;
}

// The same text as the painter draws it: cut with the font's metrics, at the top left of a box.
QImage drawnDirectly(const QString& text, int width, const QFont& font = QApplication::font())
{
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString shown = width == PreparedTextCache::kWhole
        ? text
        : painter.fontMetrics().elidedText(text, Qt::ElideRight, width);
    painter.drawText(QRect(kAt, kCanvas), Qt::AlignLeft | Qt::AlignTop, shown);
    return image;
}

// The rightmost column with ink, or -1.
int inkRight(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return x;
    return -1;
}

} // namespace

class PreparedTextCacheTest : public QObject {
    Q_OBJECT

private slots:
    void looksAsDrawnDirectly_data();
    void looksAsDrawnDirectly();
    void eachTextIsLaidOutOnce();
    void followsTheTextAndTheWidth();
    void followsTheFont();
    void cutNameFollowsTheFont();
    void boxLooksAsDrawnDirectly_data();
    void boxLooksAsDrawnDirectly();
};

void PreparedTextCacheTest::looksAsDrawnDirectly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // clang-format off
    QTest::newRow("a name") << "Anna Lindqvist" << int(PreparedTextCache::kWhole);
    QTest::newRow("a time") << "12:34:56" << int(PreparedTextCache::kWhole);
    QTest::newRow("cut") << "a message much longer than the place it is given in the row" << 150;
    QTest::newRow("Chinese, cut") << QString::fromUtf8("您好，请问这个订单什么时候可以发货？谢谢您的帮助") << 120;
    QTest::newRow("right to left") << QString::fromUtf8("مرحبا بكم في المتجر") << int(PreparedTextCache::kWhole);
    QTest::newRow("mixed, cut") << QString::fromUtf8("order 42 مرحبا بكم 7") << 80;
    // clang-format on
}

void PreparedTextCacheTest::looksAsDrawnDirectly()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    PreparedTextCache cache;
    const QImage cached = fromCache(cache, text, width);
    QVERIFY(inkRight(cached) > kAt.x());
    QCOMPARE(cached, drawnDirectly(text, width));
    QCOMPARE(fromCache(cache, text, width), cached); // drawn again from the cache
}

void PreparedTextCacheTest::eachTextIsLaidOutOnce()
{
    PreparedTextCache cache;
    for (int i = 0; i < 5; ++i) {
        fromCache(cache, "Anna", PreparedTextCache::kWhole);
        fromCache(cache, "hello there", 100);
    }
    QCOMPARE(cache.preparations(), 2);
    fromCache(cache, QString(), 100); // nothing to draw, nothing laid out
    QCOMPARE(cache.preparations(), 2);
}

void PreparedTextCacheTest::followsTheTextAndTheWidth()
{
    PreparedTextCache cache;
    const QString longText = "a message much longer than the place it is given in the row";
    const QImage narrow = fromCache(cache, longText, 100);
    const QImage wide = fromCache(cache, longText, 250);
    QCOMPARE(cache.preparations(), 2);
    QVERIFY(inkRight(narrow) < kAt.x() + 100);
    QVERIFY2(inkRight(wide) > kAt.x() + 150, qPrintable(QString::number(inkRight(wide))));
    QCOMPARE(wide, drawnDirectly(longText, 250));
    QCOMPARE(fromCache(cache, longText, 100), narrow); // the narrow one again: no new layout
    QCOMPARE(cache.preparations(), 2);

    const QImage changed = fromCache(cache, "Boris", PreparedTextCache::kWhole);
    QCOMPARE(changed, drawnDirectly("Boris", PreparedTextCache::kWhole));
    QVERIFY(changed != fromCache(cache, "Anna", PreparedTextCache::kWhole));
}

void PreparedTextCacheTest::followsTheFont()
{
    PreparedTextCache cache;
    QFont large = QApplication::font();
    large.setPixelSize(22);
    const QImage plain = fromCache(cache, "Anna", PreparedTextCache::kWhole);
    const QImage bigger = fromCache(cache, "Anna", PreparedTextCache::kWhole, large);
    QVERIFY(inkRight(bigger) > inkRight(plain));
    QCOMPARE(fromCache(cache, "Anna", PreparedTextCache::kWhole), plain);
}

// A name cut to the same width in two fonts is cut with each font's own metrics: an entry made
// with one font is never drawn for the other.
void PreparedTextCacheTest::cutNameFollowsTheFont()
{
    const QString name = QStringLiteral("Alexandra Konstantinopoulou-Wetherby");
    const int width = 160;
    QFont small = QApplication::font();
    small.setPixelSize(11);
    QFont large = QApplication::font();
    large.setPixelSize(19);
    QVERIFY(QFontMetrics(small).elidedText(name, Qt::ElideRight, width) !=
            QFontMetrics(large).elidedText(name, Qt::ElideRight, width));
    PreparedTextCache cache;
    const QImage inSmall = fromCache(cache, name, width, small);
    QCOMPARE(inSmall, drawnDirectly(name, width, small));
    const QImage inLarge = fromCache(cache, name, width, large);
    QCOMPARE(inLarge, drawnDirectly(name, width, large));
    QVERIFY(inkRight(inLarge) < kAt.x() + width);
    QCOMPARE(cache.preparations(), 2);
    QCOMPARE(fromCache(cache, name, width, small), inSmall);
    QCOMPARE(cache.preparations(), 3); // laid out again for the first font
    // The prepared line of each font is as wide as its own cut.
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(large);
    const QString cut = QFontMetrics(large).elidedText(name, Qt::ElideRight, width);
    QCOMPARE(cache.line(painter, name, width).text(), cut);
    painter.setFont(small);
    QCOMPARE(cache.line(painter, name, width).text(), QFontMetrics(small).elidedText(name, Qt::ElideRight, width));
}

void PreparedTextCacheTest::boxLooksAsDrawnDirectly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("box");
    const QRect tall(6, 4, 200, 60), low(6, 4, 120, 18);
    // clang-format off
    QTest::newRow("one line") << "Anna Lindqvist" << tall;
    QTest::newRow("wrapped at words") << "a name of many words that does not fit on one line of the box" << tall;
    QTest::newRow("wrapped and clipped") << "a name of many words that does not fit on one line of the box" << low;
    QTest::newRow("one long word") << QString(60, QLatin1Char('W')) << low;
    QTest::newRow("Chinese") << QString::fromUtf8("您好，请问这个订单什么时候可以发货？谢谢您的帮助") << low;
    // clang-format on
}

// Wrapped to a box's width and clipped to the box, as the painter wraps a text with word wrap.
void PreparedTextCacheTest::boxLooksAsDrawnDirectly()
{
    QFETCH(QString, text);
    QFETCH(QRect, box);
    const auto draw = [&](const std::function<void(QPainter&)>& how) {
        QImage image(QSize(320, 80), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        painter.setPen(Qt::black);
        how(painter);
        painter.end();
        return image;
    };
    PreparedTextCache cache;
    const QImage cached = draw([&](QPainter& p) { cache.drawInBox(p, box, text); });
    const QImage direct =
        draw([&](QPainter& p) { p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text); });
    QVERIFY(inkRight(cached) > box.left());
    QCOMPARE(cached, direct);
    QCOMPARE(draw([&](QPainter& p) { cache.drawInBox(p, box, text); }), cached);
    QCOMPARE(cache.preparations(), 1);
}

QTEST_MAIN(PreparedTextCacheTest)
#include "PreparedTextCacheTest.moc"
