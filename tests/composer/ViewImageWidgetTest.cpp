// The picture viewer against the back-office stand-in: the picture is shown from its address,
// quarter turns run the jQuery script with the growing angle, a new picture starts unturned,
// an address with quotes stays inside its attribute, and the download goes to the hub's
// downloader. Screenshots in English and Chinese.
#include "composer/ViewImageWidget.h"
#include "BackOfficeStandIn.h"
#include "MediaTestMain.h"
#include "composer/Downloader.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolTip>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

class ViewImageWidgetTest : public QObject {
    Q_OBJECT
    backoffice::BackOfficeStandIn m_office;

    QString url(const QString& path) const { return QString::fromStdString(m_office.baseUrl()) + path; }
    static QByteArray picture(const QColor& color)
    {
        QImage image(160, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(color);
        painter.drawRoundedRect(QRect(10, 10, 140, 80), 12, 12);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(20, 20, 30, 30));
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }
    static QVariant run(ViewImageWidget& viewer, const QString& script)
    {
        return viewer.webView()->page()->mainFrame()->evaluateJavaScript(script);
    }
    // Shows the picture and waits until the page, jQuery and the picture itself are there.
    static bool showAndWait(ViewImageWidget& viewer, const QString& address)
    {
        QSignalSpy loaded(viewer.webView(), &QWebView::loadFinished);
        viewer.showImage(address);
        return loaded.wait(10000) &&
            QTest::qWaitFor(
                   [&] {
                       return run(viewer,
                                  QStringLiteral("typeof $ === 'function' && document.images.length == 1 && "
                                                 "document.images[0].complete"))
                           .toBool();
                   },
                   10000);
    }
    static QString transform(ViewImageWidget& viewer)
    {
        return run(viewer, QStringLiteral("document.images[0].style.webkitTransform")).toString();
    }
    static QAction* action(ViewImageWidget& viewer, int index)
    {
        return viewer.findChild<QToolBar*>()->actions().value(index);
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_office.stop(); }
    void windowAndToolBar();
    void turnsByQuarters_data();
    void turnsByQuarters();
    void newPictureStartsUnturned();
    void addressStaysInsideItsAttribute_data();
    void addressStaysInsideItsAttribute();
    void downloadAsksWhereToSave();
    void screenshots_data();
    void screenshots();
};

void ViewImageWidgetTest::initTestCase()
{
    QVERIFY(m_office.start());
    m_office.setPage("/p/pic.png", picture(QColor(22, 140, 204)).toStdString(), "image/png");
    m_office.setPage("/p/other.png", picture(QColor(230, 120, 40)).toStdString(), "image/png");
    m_office.setPage("/p/x.png'onerror='document.title=1", picture(Qt::green).toStdString(), "image/png");
}

void ViewImageWidgetTest::windowAndToolBar()
{
    ViewImageWidget viewer;
    QCOMPARE(viewer.windowTitle(), QStringLiteral("image viewer"));
    QCOMPARE(viewer.size(), QSize(500, 500));
    QVERIFY(viewer.isWindow());
    QVERIFY(!viewer.isVisible());
    const QList<QToolBar*> bars = viewer.findChildren<QToolBar*>();
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.at(0)->windowTitle(), QStringLiteral("Navigation"));
    QCOMPARE(bars.at(0)->actions().size(), 3);
    for (QAction* action : bars.at(0)->actions()) {
        QVERIFY(action->text().isEmpty());
        QVERIFY(!action->icon().isNull());
    }
    QCOMPARE(viewer.centralWidget(), viewer.webView());
    QVERIFY(!viewer.webView()->settings()->testAttribute(QWebSettings::PluginsEnabled));
}

void ViewImageWidgetTest::turnsByQuarters_data()
{
    QTest::addColumn<QString>("turns"); // L: left, R: right
    QTest::addColumn<QList<int>>("angles");
    // clang-format off
    QTest::newRow("right twice, then left") << "RRL" << QList<int>{90, 180, 90};
    QTest::newRow("left from a fresh picture") << "L" << QList<int>{-90};
    QTest::newRow("five rights: no wrapping") << "RRRRR" << QList<int>{90, 180, 270, 360, 450};
    // clang-format on
}

void ViewImageWidgetTest::turnsByQuarters()
{
    QFETCH(QString, turns);
    QFETCH(QList<int>, angles);
    ViewImageWidget viewer;
    QVERIFY(showAndWait(viewer, url(QStringLiteral("/p/pic.png"))));
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.angle(), 0);
    for (int i = 0; i < turns.size(); ++i) {
        action(viewer, turns.at(i) == QLatin1Char('L') ? 0 : 1)->trigger();
        QCOMPARE(viewer.angle(), angles.at(i));
        QCOMPARE(transform(viewer), QStringLiteral("rotate(%1deg)").arg(angles.at(i)));
    }
    QCOMPARE(run(viewer, QStringLiteral("document.images[0].style.webkitTransition")).toString(),
             QStringLiteral("transform 2s")); // how the engine writes "-webkit-transform 2s" back
}

void ViewImageWidgetTest::newPictureStartsUnturned()
{
    ViewImageWidget viewer;
    QVERIFY(showAndWait(viewer, url(QStringLiteral("/p/pic.png"))));
    action(viewer, 1)->trigger();
    action(viewer, 1)->trigger();
    QCOMPARE(viewer.angle(), 180);
    viewer.close();
    QVERIFY(showAndWait(viewer, url(QStringLiteral("/p/other.png"))));
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.angle(), 0);
    QCOMPARE(viewer.pictureUrl(), url(QStringLiteral("/p/other.png")));
    QCOMPARE(transform(viewer), QString());
    action(viewer, 1)->trigger();
    QCOMPARE(transform(viewer), QStringLiteral("rotate(90deg)"));
}

void ViewImageWidgetTest::addressStaysInsideItsAttribute_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("shown");
    // clang-format off
    QTest::newRow("single quotes") << "/p/x.png'onerror='document.title=1" << true;
    QTest::newRow("double quotes") << "/p/x.png\"onerror=\"document.title=1" << false;
    QTest::newRow("closing the element") << "/p/x.png'/><script>document.title=1</script>" << false;
    // clang-format on
}

void ViewImageWidgetTest::addressStaysInsideItsAttribute()
{
    QFETCH(QString, path);
    QFETCH(bool, shown);
    const QString address = url(path);
    ViewImageWidget viewer;
    if (!shown) {
        // Not a well-formed address: nothing is shown at all.
        viewer.showImage(address);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.pictureUrl(), QString());
        return;
    }
    QVERIFY(showAndWait(viewer, address));
    QCOMPARE(run(viewer, QStringLiteral("document.images.length")).toInt(), 1);
    QCOMPARE(run(viewer, QStringLiteral("document.images[0].attributes.length")).toInt(), 1);
    QCOMPARE(run(viewer, QStringLiteral("document.images[0].getAttribute('src')")).toString(), address);
    QCOMPARE(run(viewer, QStringLiteral("document.getElementsByTagName('script').length")).toInt(), 0);
    QCOMPARE(run(viewer, QStringLiteral("document.title")).toString(), QString());
    // The picture was fetched from exactly that address.
    QVERIFY(run(viewer, QStringLiteral("document.images[0].naturalWidth")).toInt() == 160);
}

void ViewImageWidgetTest::downloadAsksWhereToSave()
{
    ViewImageWidget viewer;
    QVERIFY(showAndWait(viewer, url(QStringLiteral("/p/pic.png"))));
    action(viewer, 2)->trigger();
    QFileDialog* dialog = appInstance()->downloader()->findChild<QFileDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("pic.png"));
    QCOMPARE(dialog->nameFilters(), QStringList{"*.png"});
    dialog->reject();
}

void ViewImageWidgetTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");
    // clang-format off
    QTest::newRow("en") << "en" << "image viewer" << "rotate left";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("图片浏览器") << QString::fromUtf8("向左旋转");
    // clang-format on
}

void ViewImageWidgetTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh"))
        chinese = std::make_unique<mediatest::ChineseTexts>();
    ViewImageWidget viewer;
    QCOMPARE(viewer.windowTitle(), title);
    QVERIFY(showAndWait(viewer, url(QStringLiteral("/p/pic.png"))));
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.move(0, 0);
    QTest::qWait(200);
    // The pointer rests on the rotate-left button: its tip shows beside it.
    QToolBar* bar = viewer.findChild<QToolBar*>();
    QWidget* button = bar->widgetForAction(action(viewer, 0));
    QCOMPARE(action(viewer, 0)->toolTip(), tip);
    QToolTip::showText(button->mapToGlobal(button->rect().bottomRight()), action(viewer, 0)->toolTip(), button);
    QTRY_VERIFY(QToolTip::isVisible());
    QTest::qWait(100);
    const QImage shot = viewer.screen()->grabWindow(0, 0, 0, viewer.width(), viewer.height()).toImage();
    QToolTip::hideText();
    // The picture is painted: its blue band shows inside the page.
    const QPoint inPage = viewer.webView()->mapTo(&viewer, QPoint(8 + 130, 8 + 70));
    QCOMPARE(shot.pixelColor(inPage * shot.devicePixelRatio()).name(), QColor(22, 140, 204).name());
    QVERIFY(shot.save(mediatest::artifactFolder() + QStringLiteral("/picture-viewer-%1.png").arg(language)));
}

VELMORA_MEDIA_TEST_MAIN(ViewImageWidgetTest)
#include "ViewImageWidgetTest.moc"
