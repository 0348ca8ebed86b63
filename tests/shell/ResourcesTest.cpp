// The embedded resources: every picture alias that the shell uses loads, every
// picture in the resource tree is a real picture, the style sheet and both
// translations are there and the translation gives the Chinese texts.
#include "basics/NamedLook.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void namedPictureLoads_data();
    void namedPictureLoads();
    void everyEmbeddedPictureLoads();
    void styleSheetHasTheNamedRules();
    void applicationTranslation_data();
    void applicationTranslation();
    void toolkitTranslation();
    void messageSoundIsPcmWave();
    void scriptLibraryIsEmbedded();
};

void ResourcesTest::namedPictureLoads_data()
{
    QTest::addColumn<QString>("alias");
    const QStringList aliases = {
        // logos: title bars, login header, tray (connected and disconnected), window icon
        ":/logo/logo16",
        ":/logo/logo32",
        ":/logo/logo106",
        ":/logo/logo128gray",
        // window buttons in their three states
        ":/toolbar/min",
        ":/toolbar/min_hover",
        ":/toolbar/min_pressed",
        ":/toolbar/max",
        ":/toolbar/max_hover",
        ":/toolbar/max_pressed",
        ":/toolbar/restore",
        ":/toolbar/restore_hover",
        ":/toolbar/restore_pressed",
        ":/toolbar/close",
        ":/toolbar/close_hover",
        ":/toolbar/close_pressed",
        ":/toolbar/menu",
        ":/toolbar/menu_hover",
        ":/toolbar/menu_pressed",
        // menus of the main window and the tray
        ":/tools/about",
        ":/tools/help",
        ":/tools/settings",
        ":/tools/home",
        ":/tools/transfer",
        ":/tools/quit",
        ":/chat/records",
        ":/chat/face",
        // capture buttons named by the style sheet
        ":/chat/cap_rect",
        ":/chat/cap_arrow",
        ":/chat/cap_text",
        ":/chat/cap_line",
        ":/chat/cap_cancel",
        ":/chat/cap_ok",
        // status menu and login status button
        ":/status/online",
        ":/status/invisible",
        ":/status/away",
        ":/status/eat",
        ":/status/sleep",
        // waiting animation and the account list's delete mark
        ":/login/1",
        ":/login/2",
        ":/login/3",
        ":/login/4",
        ":/login/5",
        ":/login/6",
        ":/login/7",
        ":/login/8",
        ":/login/delete",
        // the picture viewer's tool bar and the face picker's first and last faces
        ":/toolbar/rotate_left",
        ":/toolbar/rotate_right",
        ":/toolbar/download",
        ":/emotion/1",
        ":/emotion/105",
        // the rich text editor's tool bar, first and last
        ":/edit/undo",
        ":/edit/justify",
    };
    for (const QString& alias : aliases)
        // clang-format off
        QTest::newRow(qPrintable(alias)) << alias;
    // clang-format on
}

void ResourcesTest::namedPictureLoads()
{
    QFETCH(QString, alias);
    const QPixmap pixmap(alias);
    QVERIFY2(!pixmap.isNull(), qPrintable(alias));
    QVERIFY(pixmap.width() >= 9 && pixmap.height() >= 9);
}

void ResourcesTest::everyEmbeddedPictureLoads()
{
    int pictures = 0;
    for (const char* prefix :
         {":/logo", ":/toolbar", ":/tools", ":/chat", ":/status", ":/login", ":/emotion", ":/edit"}) {
        QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == QLatin1String(":/chat/style"))
                continue; // the transcript's page skeleton, no picture
            QImageReader reader(path);
            QVERIFY2(reader.canRead(), qPrintable(path));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(path));
            // A picture that is fully transparent is as good as missing.
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(path));
            ++pictures;
        }
    }
    QVERIFY(pictures >= 50 + 105);
}

void ResourcesTest::styleSheetHasTheNamedRules()
{
    QFile file(":/qss/velmora");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    for (const char* selector :
         {"QPushButton#loginGreenButton", "QPushButton#switchButton", "QPushButton#waitingButton",
          "QPushButton#switchChatButton", "QPushButton#sendCloseButton", "QToolButton#transparentToolButton",
          "QPushButton#captureOkButton"})
        QVERIFY2(sheet.contains(QLatin1String(selector)), selector);
    // Every picture that the sheet names is embedded.
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    auto matches = url.globalMatch(sheet);
    int urls = 0;
    while (matches.hasNext()) {
        const QString alias = matches.next().captured(1);
        QVERIFY2(!QPixmap(alias).isNull(), qPrintable(alias));
        ++urls;
    }
    QCOMPARE(urls, 6);
    // The sheet parses: a widget given the look gets the green login button colour.
    QPushButton button;
    setNamedLook(&button, QStringLiteral("loginGreenButton"));
    button.resize(80, 25);
    const QImage face = button.grab().toImage();
    QCOMPARE(QColor(face.pixel(40, 12)), QColor(110, 190, 10));
}

void ResourcesTest::applicationTranslation_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("login button") << "LoginDialog" << "login" << QString::fromUtf8("登录");
    QTest::newRow("auth failure") << "LoginDialog" << "username or password is wrong" << QString::fromUtf8("用户名或密码错误");
    QTest::newRow("placeholder kept") << "LoginDialog" << "are you sure to delete account %1 ?"
                                      << QString::fromUtf8("确定要删除此账号 %1 ?");
    QTest::newRow("enum name untranslated") << "LoginDialog" << "ConnTlsFailed" << "ConnTlsFailed";
    QTest::newRow("server names untranslated") << "LoginDialog" << QString::fromUtf8("普通服务器")
                                               << QString::fromUtf8("普通服务器");
    QTest::newRow("log untranslated") << "LoginDialog" << "log" << "log";
    QTest::newRow("window title") << "MainWindowClass" << "MainWindow" << "Velmora";
    QTest::newRow("page button") << "MainWindow" << "knowledge base" << QString::fromUtf8("知识库");
    QTest::newRow("version text untranslated") << "MainWindow" << QString::fromUtf8("检测新版本")
                                               << QString::fromUtf8("检测新版本");
    QTest::newRow("dialog caption") << "BaseDialogWidget" << "  Velmora" << " Velmora";
    QTest::newRow("waiting page") << "LoadingWidget" << "logining" << QString::fromUtf8("登录中");
    QTest::newRow("delete tooltip") << "AccountComboBoxDelegate" << "delete account" << QString::fromUtf8("删除账号");
    // clang-format on
}

void ResourcesTest::applicationTranslation()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QTranslator translator;
    QVERIFY(translator.load(":/qm/velmora_zh"));
    QString translated = translator.translate(context.toUtf8().constData(), source.toUtf8().constData());
    if (translated.isEmpty())
        translated = source;
    QCOMPARE(translated, expected);
}

void ResourcesTest::toolkitTranslation()
{
    QTranslator translator;
    QVERIFY(translator.load(":/qm/qt_zh_CN"));
    // A text of the toolkit's own dialogs.
    QCOMPARE(translator.translate("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));
}

void ResourcesTest::messageSoundIsPcmWave()
{
    QFile file(QString::fromLocal8Bit(qgetenv("VELMORA_BINARY_DIR")) + "/resources/type.wav");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray data = file.readAll();
    QVERIFY(data.size() > 44 + 1000);
    QCOMPARE(data.left(4), QByteArray("RIFF"));
    QCOMPARE(data.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(quint8(data.at(20)), quint8(1)); // PCM
}

void ResourcesTest::scriptLibraryIsEmbedded()
{
    // jQuery, as Debian ships it, for the picture viewer's page.
    QFile file(":/qss/jquery");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray script = file.readAll();
    QVERIFY(script.size() > 50 * 1024);
    QVERIFY(script.contains("jQuery"));
}

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
