// Pictures of every page of the settings dialog and of the two account dialogs, in English
// and with the Chinese translation, saved under the test artifacts ("shell"); and a check
// that the translated texts reach the widgets.
#include "BackOfficeStandIn.h"
#include "FakeHub.h"
#include "FakeShellHub.h"
#include "LogIn.h"
#include "Screenshots.h"
#include "shell/NetworkLabel.h"
#include "shell/settings/ProfilePage.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "shell/settings/SettingsChangePasswordDialog.h"
#include "shell/settings/SettingsDialog.h"
#include "storage/AccountsCache.h"
#include "storage/ConfigFile.h"
#include "storage/MemoryCredentialStore.h"

#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSignalSpy>
#include <QTranslator>

using testkit::app;
using testkit::server;

namespace {

QString artifactFolder()
{
    return testsupport::artifactFolder(QStringLiteral("shell"));
}

// An avatar picture: a face in a circle.
QByteArray avatarPicture()
{
    QImage image(150, 150, QImage::Format_ARGB32);
    image.fill(QColor(230, 240, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(22, 140, 204));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(75, 60), 32, 32);
    // The shoulders reach down to y = 190 in a picture 150 high, so the edge cuts them off.
    painter.drawEllipse(QRect(25, 100, 100, 90));
    // Drawing has to be finished before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The application object loads the Chinese translation at start; this one, installed
// after it, is asked first and answers every text with its English source.
class EnglishTranslator : public QTranslator {
public:
    // A QTranslator with no file loaded counts as empty, and installing an empty one sends the
    // widgets no language change event.
    bool isEmpty() const override { return false; }
    // A null result would pass the lookup on to the translator installed before. The source text
    // is not null, so the search ends here.
    QString translate(const char*, const char* sourceText, const char*, int) const override
    {
        return QString::fromUtf8(sourceText);
    }
};

} // namespace

class SettingsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pages_data();
    void pages();

private:
    // Serves the avatar over HTTP, so it lives as long as the test object and covers both language
    // rows.
    backoffice::BackOfficeStandIn m_office;
};

void SettingsScreenshotTest::initTestCase()
{
    QFile sheet(":/qss/velmora");
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QVERIFY(m_office.start());
    // The picture has to be on offer before the avatar's address is sent at the end of this
    // function.
    m_office.setPage("/avatar.png", avatarPicture().toStdString(), "image/png");
    // Written before a dialog is built, so the welcome and auto-answer pages have content in the
    // pictures. The messages are Chinese in both languages, as they are an agent's data and not
    // translated text.
    QVERIFY(
        writeConfigValue(userIniPath(), "welcomeMessage", QString::fromUtf8("您好，欢迎光临！请问有什么可以帮您？")));
    QVERIFY(writeConfigValue(userIniPath(), "autoAnswerMessage", QString::fromUtf8("请稍等，马上为您服务。")));
    QVERIFY(testkit::logIn(QStringLiteral("agent1"), QStringLiteral("secret12")));
    QVERIFY(server().waitForLogin());
    QTRY_VERIFY(!app().workgroupJid().isEmpty());
    app().setNickname("Agent One");
    app().sendWorkgroupChangeAvatar(QString::fromStdString(m_office.baseUrl()) + "/avatar.png");
}

void SettingsScreenshotTest::pages_data()
{
    QTest::addColumn<QString>("language");
    // The text expected in the first row of the page list, which shows that the translation
    // reached a widget.
    QTest::addColumn<QString>("firstPageName");
    // clang-format off
    QTest::newRow("en") << "en" << "welcome message";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("欢迎语");
    // clang-format on
}

void SettingsScreenshotTest::pages()
{
    QFETCH(QString, language);
    QFETCH(QString, firstPageName);
    // Declared outside the blocks below, so the translators outlive every dialog that shows their
    // texts.
    QTranslator application, toolkit;
    EnglishTranslator english;
    // The Chinese row loads two files, one for the program's own texts and one for Qt's, such as
    // standard button texts.
    if (language == "zh") {
        QVERIFY(application.load(":/qm/velmora_zh"));
        QVERIFY(toolkit.load(":/qm/qt_zh_CN"));
        qApp->installTranslator(&application);
        qApp->installTranslator(&toolkit);
    } else {
        qApp->installTranslator(&english);
    }
    FakeShellHub hub;
    {
        // Built after the translators are installed, so its texts are looked up in the wanted
        // language from the start.
        SettingsDialog dialog(hub);
        QCOMPARE(dialog.findChild<QListWidget*>("settingsPageList")->item(0)->text(), firstPageName);
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* avatar = dialog.findChild<NetworkLabel*>("avatarLabel");
        // The avatar is fetched over the network. Without this wait the picture of the profile
        // page could be taken before it arrives.
        QTRY_VERIFY_WITH_TIMEOUT(avatar->hasPicture(), 10000);
        // Indexed by page row. If a page is added without a name, its entry is null: the loop
        // still checks that the page opens but saves no picture. Too many names do not compile.
        const char* names[settingsPageCount] = {"welcome",  "profile",      "auto-answer",
                                                "subjects", "voice-player", "new-version"};
        auto* list = dialog.findChild<QListWidget*>("settingsPageList");
        for (int page = 0; page < settingsPageCount; ++page) {
            list->setCurrentRow(page);
            QCOMPARE(int(dialog.currentPage()), page);
            if (!names[page])
                continue;
            // Lets the page switch finish its pending layout and paint work before the grab.
            QCoreApplication::processEvents();
            // For the first page in English this gives settings-welcome-en.png.
            QVERIFY(dialog.grab().save(QString("%1/settings-%2-%3.png").arg(artifactFolder(), names[page], language)));
        }
    }
    {
        SettingsChangeNicknameDialog dialog(hub);
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(QString("%1/change-nickname-%2.png").arg(artifactFolder(), language)));
    }
    {
        // An in-memory store and a temporary file keep the user's own keyring and remembered
        // accounts out of the test. The folder is declared before the dialog, so it is removed
        // after the dialog is gone.
        auto credentials = std::make_shared<MemoryCredentialStore>();
        QTemporaryDir folder;
        SettingsChangePasswordDialog dialog(hub, new AccountsCache(credentials, folder.filePath("accounts.xml")));
        dialog.showDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(QString("%1/change-password-%2.png").arg(artifactFolder(), language)));
        // The same dialog is switched to its first-login form, so the events must run again before
        // the second picture.
        dialog.showForFirstLogin();
        QCoreApplication::processEvents();
        QVERIFY(dialog.grab().save(QString("%1/change-password-first-login-%2.png").arg(artifactFolder(), language)));
    }
    // Removing a translator that was not installed does nothing, so no language check is needed.
    // If a check above ends the function early, the destructors of the translators remove them.
    qApp->removeTranslator(&application);
    qApp->removeTranslator(&toolkit);
    qApp->removeTranslator(&english);
}

int main(int argc, char** argv)
{
    return testkit::runFakeHubTest<SettingsScreenshotTest>(argc, argv);
}

#include "SettingsScreenshotTest.moc"
