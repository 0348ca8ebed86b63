// The whole-desktop screenshot window on the rig's X display: a new window shows a preview at
// once and a delay of 5 s; a delay of 0 disables and unchecks "Hide This Window" and shoots at
// once without hiding; the preview keeps the desktop's proportions when the window grows; the
// save dialog proposes untitled.png; "Send Screenshot" saves the shot for the capture viewer;
// a closed window frees itself. Screenshots in English and Chinese.
#include "ComposerTestMain.h"
#include "FolderMode.h"
#include "composer/Screenshot.h"
#include "storage/FileNames.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

// Drives real Screenshot windows through their buttons, spin box and check box, and checks the
// pixmap they hold, the preview and the files they write. Each test makes its own window, shows it
// and waits until it is exposed before touching it. The windows delete themselves on close, so the
// tests hold them by QPointer and never delete them. Some results are there as soon as a click
// returns, such as the save dialog and the sent file, while a new shot, a rescaled preview and the
// deletion need the event loop and are waited for.
class ScreenshotWindowTest : public QObject {
    Q_OBJECT

    static QFileDialog* saveDialog(Screenshot* window)
    {
        // A dialog from an earlier click may still exist as a hidden child, so visibility decides
        // which one is meant.
        for (QFileDialog* dialog : window->findChildren<QFileDialog*>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // The cast comes before the division, otherwise 1920 by 1080 would give 1 and not about 1.78.
    static double ratio(const QSize& size) { return double(size.width()) / size.height(); }

private slots:
    // If this fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(testkit::stayLoggedIn()); }
    void newWindowShowsAPreviewAndWaitsFiveSeconds();
    void delayZeroShootsAtOnceWithoutHiding();
    void previewKeepsTheProportions();
    void saveProposesUntitledPng();
    void sendSavesTheShotForTheViewer();
    void screenshots_data();
    void screenshots();
};

void ScreenshotWindowTest::newWindowShowsAPreviewAndWaitsFiveSeconds()
{
    QPointer<Screenshot> window = new Screenshot;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window->windowTitle(), QStringLiteral("Screenshot"));
    // The shot is measured in pixels and the geometry in logical units, so the two agree only on
    // an unscaled display.
    QCOMPARE(window->shot().size(), QGuiApplication::primaryScreen()->geometry().size());
    QVERIFY(!window->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(window->delaySpinBox()->value(), 5);
    QCOMPARE(window->delaySpinBox()->maximum(), 60);
    QCOMPARE(window->delaySpinBox()->suffix(), QStringLiteral(" s"));
    QVERIFY(window->hideThisWindowCheckBox()->isEnabled());
    QVERIFY(!window->hideThisWindowCheckBox()->isChecked());
    window->close();
    // QPointer turns null once the window is destroyed, and the waiting lets the event loop get to
    // that.
    QTRY_VERIFY(window.isNull()); // a closed window frees itself
}

void ScreenshotWindowTest::delayZeroShootsAtOnceWithoutHiding()
{
    QPointer<Screenshot> window = new Screenshot;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Checked first, so that the delay of 0 has something to clear; otherwise the unchecked state
    // below would prove nothing.
    window->hideThisWindowCheckBox()->setChecked(true);
    window->delaySpinBox()->setValue(0);
    QVERIFY(!window->hideThisWindowCheckBox()->isEnabled());
    QVERIFY(!window->hideThisWindowCheckBox()->isChecked());
    // The key changes with the pixmap's content, so a new shot can be told from the old one even
    // if the desktop looks the same.
    const qint64 before = window->shot().cacheKey();
    window->newScreenshotButton()->click();
    // The button is still disabled when click() returns, so the shot is taken later from the event
    // loop, and its being enabled again marks the end.
    QVERIFY(!window->newScreenshotButton()->isEnabled()); // until the shot is taken
    QVERIFY(window->isVisible());
    QTRY_VERIFY(window->newScreenshotButton()->isEnabled());
    QVERIFY(window->isVisible());
    QVERIFY(window->shot().cacheKey() != before);
    QCOMPARE(window->shot().size(), QGuiApplication::primaryScreen()->geometry().size());
    // The window itself is on the shot: it was not hidden. Its "Save Screenshot" button looks
    // on the shot as it looks now.
    const QImage shot = window->shot().toImage();
    QPushButton* save = window->saveScreenshotButton();
    const QImage button = save->grab().toImage();
    // The global position serves directly as a pixel position in the shot, which holds for a
    // screen that starts at 0,0.
    const QPoint onScreen = save->mapToGlobal(QPoint(0, 0));
    int same = 0, all = 0;
    // Leaves out a border of two pixels. A button of 80 by 24 gives 76 * 20 = 1520 compared
    // pixels, of which more than 1368 must match.
    for (int y = 2; y < save->height() - 2; ++y)
        for (int x = 2; x < save->width() - 2; ++x, ++all)
            same += shot.pixel(onScreen.x() + x, onScreen.y() + y) == button.pixel(x, y);
    // The strict comparison also fails if no pixel was compared at all, since 0 > 0 is false.
    QVERIFY2(same > all * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(all)));
    window->close();
    QTRY_VERIFY(window.isNull());
}

void ScreenshotWindowTest::previewKeepsTheProportions()
{
    QPointer<Screenshot> window = new Screenshot;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const double desktop = ratio(window->shot().size());
    QTRY_VERIFY(!window->previewLabel()->pixmap(Qt::ReturnByValue).isNull());
    const QSize small = window->previewLabel()->pixmap(Qt::ReturnByValue).size();
    // The preview has whole pixels, so its ratio is slightly off: 1920 by 1080 scaled to a width
    // of 300 becomes 300 by 169, or 1.775 against 1.778.
    QVERIFY(qAbs(ratio(small) - desktop) < 0.02);
    // This shape, about 1.29, differs from that of a wide desktop, so a preview stretched to fill
    // the window would show up below.
    window->resize(900, 700);
    QTRY_VERIFY(window->previewLabel()->pixmap(Qt::ReturnByValue).width() > small.width());
    const QSize large = window->previewLabel()->pixmap(Qt::ReturnByValue).size();
    QVERIFY2(qAbs(ratio(large) - desktop) < 0.02,
             qPrintable(QStringLiteral("%1x%2").arg(large.width()).arg(large.height())));
    QVERIFY(large.width() <= window->previewLabel()->width() && large.height() <= window->previewLabel()->height());
    window->close();
}

void ScreenshotWindowTest::saveProposesUntitledPng()
{
    QPointer<Screenshot> window = new Screenshot;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->saveScreenshotButton()->click();
    // The dialog is found right after the click, so the button must open it without blocking; a
    // dialog with its own event loop would hold the test here.
    QFileDialog* dialog = saveDialog(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save As"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), (QStringList{"PNG Files (*.png)", "All Files (*)"}));
    QCOMPARE(dialog->selectedFiles().value(0), QDir::currentPath() + QStringLiteral("/untitled.png"));
    const QString chosen = QDir::currentPath() + QStringLiteral("/desktop.png");
    dialog->selectFile(chosen);
    // QFileDialog declares accept() protected while QDialog has it public. The call is virtual, so
    // the file dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    // The file must be complete when accept() returns, as nothing waits for it. An unreadable file
    // would give an empty size and fail.
    QCOMPARE(QImage(chosen).size(), window->shot().size());
    // Cancelling saves nothing.
    window->saveScreenshotButton()->click();
    dialog = saveDialog(window);
    QVERIFY(dialog);
    dialog->selectFile(QDir::currentPath() + QStringLiteral("/never.png"));
    dialog->reject();
    QVERIFY(!QFile::exists(QDir::currentPath() + QStringLiteral("/never.png")));
    window->close();
}

void ScreenshotWindowTest::sendSavesTheShotForTheViewer()
{
    QPointer<Screenshot> window = new Screenshot;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The spy has to exist before the click, because it records only signals sent after it was
    // made.
    QSignalSpy sent(window.data(), &Screenshot::signalSendScreenshot);
    // Wherever the program was started, the shot goes into the data folder, the user's alone.
    QTemporaryDir elsewhere;
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    window->sendScreenshotButton()->click();
    // Goes back before the checks that follow, since a failing check leaves the function at once
    // and later tests would run in a folder that is gone.
    QVERIFY(QDir::setCurrent(started));
    QCOMPARE(sent.count(), 1);
    const QString path = sent.at(0).at(0).toString();
    const QString folder = QDir::cleanPath(userDataDir(QStringLiteral("captured_images")));
    // Accepts agent1_, fourteen digits and an optional underscore with a number. The folder is
    // escaped so that a dot in its path matches only a dot.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^%1/agent1_\\d{14}(_\\d+)?\\.png$").arg(QRegularExpression::escape(folder)))
            .match(path)
            .hasMatch(),
        qPrintable(path));
    // Octal mode: read, write and enter for the owner, nothing for group and others.
    QCOMPARE(composertest::folderMode(folder), 0700);
    QVERIFY(!QFileInfo::exists(elsewhere.path() + QStringLiteral("/captured_images")));
    QCOMPARE(QImage(path).size(), window->shot().size());
    window->close();
}

void ScreenshotWindowTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("en") << "en" << "Screenshot";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("屏幕截图");
    // clang-format on
}

void ScreenshotWindowTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    // Declared outside the if and before the window, so that the object is there while the window
    // is built and lasts until the function ends.
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh"))
        chinese = std::make_unique<mediatest::ChineseTexts>();
    QPointer<Screenshot> window = new Screenshot;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), title);
    // Lets pending events such as repaints run before the window is grabbed.
    QCoreApplication::processEvents();
    // The language is part of the file name, so the two rows do not overwrite each other's
    // picture.
    QVERIFY(
        window->grab().save(mediatest::artifactFolder() + QStringLiteral("/screenshot-window-%1.png").arg(language)));
    window->close();
}

VELMORA_COMPOSER_TEST_MAIN(ScreenshotWindowTest)
#include "ScreenshotWindowTest.moc"
