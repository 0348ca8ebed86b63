// The picture viewer against the back-office stand-in (its first port the picture host, its
// second an outsider): the picture is shown from its address through the picture fetch, the
// page runs no script and follows no navigation, quarter turns set the growing angle on the
// picture, a new picture starts unturned, an address with quotes stays inside its attribute,
// an outsider's picture and a picture bomb are not shown, and the download goes to the hub's
// downloader. Screenshots in English and Chinese.
#include "composer/ViewImageWidget.h"
#include "BackOfficeStandIn.h"
#include "MediaTestMain.h"
#include "composer/Downloader.h"
#include "storage/ConfigFile.h"

#include <QAction>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolTip>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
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
    static QWebElement picture(ViewImageWidget& viewer)
    {
        return viewer.webView()->page()->mainFrame()->findFirstElement(QStringLiteral("img"));
    }
    // Shows the picture and waits until the page and the picture itself (160 by 100) are there.
    static bool showAndWait(ViewImageWidget& viewer, const QString& address)
    {
        QSignalSpy loaded(viewer.webView(), &QWebView::loadFinished);
        viewer.showImage(address);
        return loaded.wait(10000) &&
            QTest::qWaitFor([&] { return picture(viewer).geometry().size() == QSize(160, 100); }, 10000);
    }
    static QString transform(ViewImageWidget& viewer)
    {
        return picture(viewer).styleProperty(QStringLiteral("-webkit-transform"), QWebElement::InlineStyle);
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
    void picturesOfOtherHostsAreNotShown();
    void pictureBombIsNotShown();
    void pageFollowsNothing();
    void downloadAsksWhereToSave();
    void screenshots_data();
    void screenshots();
};

void ViewImageWidgetTest::initTestCase()
{
    QVERIFY(m_office.start());
    QVERIFY(writeConfigValue(userIniPath(), QStringLiteral("picturehosts"),
                             QStringLiteral("127.0.0.1:%1").arg(m_office.port())));
    m_office.setPage("/p/pic.png", picture(QColor(22, 140, 204)).toStdString(), "image/png");
    m_office.setPage("/p/other.png", picture(QColor(230, 120, 40)).toStdString(), "image/png");
    m_office.setPage("/p/x.png'onerror='document.title=1", picture(Qt::green).toStdString(), "image/png");
    QImage bomb(12000, 12000, QImage::Format_Mono);
    bomb.fill(0);
    QByteArray bombPng;
    QBuffer buffer(&bombPng);
    buffer.open(QIODevice::WriteOnly);
    bomb.save(&buffer, "PNG");
    m_office.setPage("/p/bomb.png", bombPng.toStdString(), "image/png");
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
    QVERIFY(!viewer.webView()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
    QVERIFY(!viewer.webView()->settings()->testAttribute(QWebSettings::JavaEnabled));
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
    QCOMPARE(picture(viewer).styleProperty(QStringLiteral("-webkit-transition"), QWebElement::InlineStyle),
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
    QWebFrame* frame = viewer.webView()->page()->mainFrame();
    QCOMPARE(frame->findAllElements(QStringLiteral("img")).count(), 1);
    QCOMPARE(picture(viewer).attributeNames(), QStringList{"src"});
    QCOMPARE(picture(viewer).attribute(QStringLiteral("src")), address);
    QCOMPARE(frame->findAllElements(QStringLiteral("script")).count(), 0);
    QCOMPARE(frame->title(), QString());
    // The picture was fetched from exactly that address (it has its own size, 160 by 100).
    QCOMPARE(picture(viewer).geometry().size(), QSize(160, 100));
}

void ViewImageWidgetTest::picturesOfOtherHostsAreNotShown()
{
    ViewImageWidget viewer;
    const QString outsider = QString::fromStdString(m_office.foreignBaseUrl()) + QStringLiteral("/p/pic.png");
    for (const QString& address : {outsider, QStringLiteral("http://127.0.0.1:631/admin")}) {
        viewer.showImage(address);
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.pictureUrl(), QString());
    }
    // No reply marks a request that is not made: the pause can only miss a late one, never fail.
    QTest::qWait(300);
    for (const backoffice::HttpRequest& request : m_office.requests())
        QVERIFY(request.port != m_office.foreignPort());
}

void ViewImageWidgetTest::pictureBombIsNotShown()
{
    ViewImageWidget viewer;
    QSignalSpy loaded(viewer.webView(), &QWebView::loadFinished);
    viewer.showImage(url(QStringLiteral("/p/bomb.png")));
    QVERIFY(viewer.isVisible());
    QVERIFY(loaded.wait(10000));
    QVERIFY(m_office.waitFor([](const backoffice::HttpRequest& request) { return request.path == "/p/bomb.png"; }));
    // The engine shows no event for a picture it refused: the pause can only miss a late picture,
    // never fail a sound viewer.
    QTest::qWait(1000);
    // Refused before it is decoded: at most the engine's placeholder stands in its place.
    QVERIFY(picture(viewer).geometry().width() < 50);
}

void ViewImageWidgetTest::pageFollowsNothing()
{
    ViewImageWidget viewer;
    QVERIFY(showAndWait(viewer, url(QStringLiteral("/p/pic.png"))));
    QWebPage* page = viewer.webView()->page();
    // No navigation is followed: the picture stays.
    page->mainFrame()->load(QUrl(url(QStringLiteral("/p/other.png"))));
    // A navigation that is not followed leaves no event: the pause can only miss one, never fail.
    QTest::qWait(500);
    QCOMPARE(picture(viewer).attribute(QStringLiteral("src")), url(QStringLiteral("/p/pic.png")));
    // Nothing runs.
    QVERIFY(!page->mainFrame()->evaluateJavaScript(QStringLiteral("1 + 1")).isValid());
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
    QCoreApplication::processEvents();
    // The pointer rests on the rotate-left button: its tip shows beside it.
    QToolBar* bar = viewer.findChild<QToolBar*>();
    QWidget* button = bar->widgetForAction(action(viewer, 0));
    QCOMPARE(action(viewer, 0)->toolTip(), tip);
    QToolTip::showText(button->mapToGlobal(button->rect().bottomRight()), action(viewer, 0)->toolTip(), button);
    QTRY_VERIFY(QToolTip::isVisible());
    QCoreApplication::processEvents();
    const QImage shot = viewer.screen()->grabWindow(0, 0, 0, viewer.width(), viewer.height()).toImage();
    QToolTip::hideText();
    // The picture is painted: its blue band shows inside the page.
    const QPoint inPage = viewer.webView()->mapTo(&viewer, QPoint(8 + 130, 8 + 70));
    QCOMPARE(shot.pixelColor(inPage * shot.devicePixelRatio()).name(), QColor(22, 140, 204).name());
    QVERIFY(shot.save(mediatest::artifactFolder() + QStringLiteral("/picture-viewer-%1.png").arg(language)));
}

VELMORA_MEDIA_TEST_MAIN(ViewImageWidgetTest)
#include "ViewImageWidgetTest.moc"
