// The profile page over the application object (fake connection) and the back-office
// stand-in (real HTTP on 127.0.0.1): the avatar upload as the stand-in receives it, its
// name and size rules, what a failed upload or a refused change leaves, and the labels.
#include "shell/settings/ProfilePage.h"
#include "BackOfficeStandIn.h"
#include "FakeHub.h"
#include "FakeShellHub.h"
#include "LogIn.h"
#include "shell/NetworkLabel.h"
#include "shell/settings/SettingsChangeNicknameDialog.h"
#include "storage/ConfigFile.h"

#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using testkit::app;
using testkit::server;
using testkit::settle;

namespace {

// A picture file of one colour.
QString writePicture(const QString& path, const QColor& colour, const char* format = "PNG")
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format) ? path : QString();
}

QColor centreOf(QLabel* label)
{
    const QImage shot = label->grab().toImage();
    return QColor(shot.pixel(shot.width() / 2, shot.height() / 2));
}

// A box of the page: its title and text in the page's translation.
QString pageBox(const char* text, const QString& argument = QString())
{
    QString translated = QCoreApplication::translate("ProfilePage", text);
    if (!argument.isNull())
        translated = translated.arg(argument);
    return QCoreApplication::translate("ProfilePage", "send pictrue error") + '|' + translated;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ProfilePageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void uploadIsAMultipartPost_data();
    void uploadIsAMultipartPost();
    void fileDialogEndsInTheUpload();
    void refusedFiles_data();
    void refusedFiles();
    void failedUploadKeepsTheAvatar_data();
    void failedUploadKeepsTheAvatar();
    void refusedAvatarChangeShowsTheOldOneAgain();
    void progressBalloonsPerQuarter();
    void labelsFollowTheHub();
    void theSessionsEndTakesTheAvatarAndTheUpload();

private:
    // Uploads the file and waits for its end; the request the stand-in received, if any.
    std::optional<backoffice::HttpRequest> upload(const QString& file);
    int avatarChangesSent() const;

    backoffice::BackOfficeStandIn m_office;
    FakeShellHub m_hub;
    QTemporaryDir m_pictures;
    std::unique_ptr<ProfilePage> m_page;
    long m_lastSequence = 0;
};

void ProfilePageTest::initTestCase()
{
    QVERIFY(m_office.start());
    m_office.setUploadEndpoint("/upload/avatar");
    QVERIFY(testkit::logIn(QStringLiteral("agent1"), QStringLiteral("secret12")));
    QVERIFY(server().waitForLogin());
    QTRY_VERIFY(!app().workgroupJid().isEmpty());
}

void ProfilePageTest::init()
{
    QVERIFY(writeConfigValue(userIniPath(), "uploadavatarurl",
                             QString::fromStdString(m_office.baseUrl()) + "/upload/avatar"));
    server().setAnswer("<change-avatar",
                       "<iq type='result' id='{id}' from='wg1@workgroup.xmpp.test' to='{from}'>"
                       "<change-avatar xmlns='http://jabber.org/protocol/workgroup' "
                       "result='success'/></iq>");
    m_hub.boxes.clear();
    m_hub.balloons.clear();
    m_page = std::make_unique<ProfilePage>(m_hub);
    m_page->resize(400, 300);
    m_page->show();
    const auto requests = m_office.requests();
    m_lastSequence = requests.empty() ? 0 : requests.back().sequence;
}

std::optional<backoffice::HttpRequest> ProfilePageTest::upload(const QString& file)
{
    const long after = m_lastSequence;
    m_page->uploadAvatar(file);
    if (!m_page->isUploading())
        return std::nullopt;
    if (!QTest::qWaitFor([this] { return !m_page->isUploading(); }, 10000))
        return std::nullopt;
    return m_office.waitFor([after](const backoffice::HttpRequest& r) { return r.sequence > after; }, 2000);
}

int ProfilePageTest::avatarChangesSent() const
{
    int count = 0;
    for (const std::string& stanza : server().sent())
        count += stanza.find("<change-avatar") != std::string::npos;
    return count;
}

// The part's file name is the user name, a dot and the file's suffix; a double quote, CR
// and LF in it are escaped, so the part header stays one well-formed line.
void ProfilePageTest::uploadIsAMultipartPost_data()
{
    QTest::addColumn<QString>("localName");
    QTest::addColumn<QString>("sentName"); // between the quotes of the part header
    // clang-format off
    QTest::newRow("jpeg") << "me.jpeg" << "agent1.jpeg";
    QTest::newRow("no dot") << "picture" << "agent1.";
    QTest::newRow("two dots: the last suffix") << "holiday.2016.png" << "agent1.png";
    QTest::newRow("quote and non-ASCII letter") << QString::fromUtf8("我的\"头像\".pñ\"g") << QString::fromUtf8("agent1.pñ%22g");
    QTest::newRow("line feed") << "head.p\ng" << "agent1.p%0Ag";
    // clang-format on
}

void ProfilePageTest::uploadIsAMultipartPost()
{
    QFETCH(QString, localName);
    QFETCH(QString, sentName);
    const QString file = writePicture(m_pictures.filePath(localName), Qt::red, "PNG");
    QVERIFY(!file.isEmpty());
    const std::size_t sentBefore = server().sentCount();
    const auto request = upload(file);
    QVERIFY(request);
    QCOMPARE(request->method, std::string("POST"));
    QCOMPARE(request->path, std::string("/upload/avatar"));
    const auto header = [&](const char* name) {
        const auto it = request->headers.find(name);
        return it == request->headers.end() ? std::string() : it->second;
    };
    QCOMPARE(header("content-type"), std::string("multipart/form-data;boundary=******"));
    QCOMPARE(header("connection"), std::string("Keep-Alive"));
    QCOMPARE(header("charset"), std::string("UTF-8"));
    QCOMPARE(request->uploads.size(), std::size_t(1));
    const backoffice::Upload& part = request->uploads.front();
    QCOMPARE(part.field, std::string("uploadedfile"));
    QCOMPARE(QString::fromStdString(part.fileName), sentName);
    QVERIFY(QByteArray::fromStdString(part.content) == fileBytes(file));
    QCOMPARE(m_hub.boxes, QStringList());

    // The stand-in's answer, the stored picture's address, is the new avatar.
    const std::string sent = server().waitForSent("<change-avatar", 5000, sentBefore);
    QCOMPARE(QString::fromStdString(hubtesting::FakeServer::withoutId(sent)),
             QString::fromStdString("<iq to='wg1@workgroup.xmpp.test' id='?' type='set' from='agent1@xmpp.test/pc' "
                                    "xmlns='jabber:client'><change-avatar xmlns='http://jabber.org/protocol/workgroup' "
                                    "avatar='" +
                                    part.url + "'/></iq>"));
    QCOMPARE(app().avatarUrl(), QString::fromStdString(part.url));
    QTRY_COMPARE(centreOf(m_page->findChild<QLabel*>("avatarLabel")), QColor(Qt::red));
}

// The upload button opens a file dialog without waiting for it; the chosen file is posted.
void ProfilePageTest::fileDialogEndsInTheUpload()
{
    const QString file = writePicture(m_pictures.filePath("chosen.png"), Qt::green);
    QTest::mouseClick(m_page->findChild<QPushButton*>("uploadAvatarButton"), Qt::LeftButton);
    auto* dialog = m_page->findChild<QFileDialog*>("avatarFileDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->nameFilters(),
             QStringList(QCoreApplication::translate("ProfilePage", "Image Format (*.png *.jpg *.bmp *.gif)")));
    emit dialog->fileSelected(file);
    QVERIFY(m_page->isUploading());
    QVERIFY(!m_page->findChild<QPushButton*>("uploadAvatarButton")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isUploading(), 10000);
    QVERIFY(m_page->findChild<QPushButton*>("uploadAvatarButton")->isEnabled());
    QTRY_COMPARE(centreOf(m_page->findChild<QLabel*>("avatarLabel")), QColor(Qt::green));
    dialog->close();
}

void ProfilePageTest::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    const QString notAPicture = pageBox("the file is not a picture that can be read");
    // clang-format off
    QTest::newRow("one byte over 2 MB") << "large" << pageBox("the picture is larger than %1 MB, please choose a smaller one", "2");
    QTest::newRow("text named .png") << "text" << notAPicture;
    QTest::newRow("missing file") << "missing" << notAPicture;
    QTest::newRow("a folder") << "folder" << notAPicture;
    // clang-format on
}

// Refused before anything is sent, with a box that says why.
void ProfilePageTest::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QString path = m_pictures.filePath(kind + ".png");
    if (kind == "large") {
        QVERIFY(!writePicture(path, Qt::red).isEmpty());
        QFile grow(path);
        QVERIFY(grow.open(QIODevice::Append));
        grow.write(QByteArray(int(ProfilePage::maximumAvatarBytes - grow.size() + 1), '\0'));
        grow.close();
        QCOMPARE(QFileInfo(path).size(), ProfilePage::maximumAvatarBytes + 1);
    } else if (kind == "text") {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("<html>not a picture</html>");
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    }
    const std::size_t sentBefore = server().sentCount();
    QVERIFY(!upload(path));
    QCOMPARE(m_hub.boxes, QStringList(box));
    QVERIFY(m_page->findChild<QPushButton*>("uploadAvatarButton")->isEnabled());
    QVERIFY(server().waitForSent("<change-avatar", 0, sentBefore).empty());
}

void ProfilePageTest::failedUploadKeepsTheAvatar_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("box"); // its beginning
    const QString title = QCoreApplication::translate("ProfilePage", "send pictrue error") + '|';
    // clang-format off
    QTest::newRow("not found") << "/nowhere" << title + "203:";
    QTest::newRow("answer is no web address") << "/upload/javascript" << pageBox("the server did not answer with the address of the picture");
    QTest::newRow("connection refused") << "http://127.0.0.1:1/upload" << title + "1:";
    // clang-format on
}

// After a failed upload the avatar and the hub's avatar address are as they were, and no
// change of avatar is sent.
void ProfilePageTest::failedUploadKeepsTheAvatar()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, box);
    QVERIFY(upload(writePicture(m_pictures.filePath("before.png"), Qt::blue)));
    auto* avatar = m_page->findChild<NetworkLabel*>("avatarLabel");
    QTRY_COMPARE(centreOf(avatar), QColor(Qt::blue));
    const QString avatarUrl = app().avatarUrl();
    const int changes = avatarChangesSent();

    m_office.setUploadEndpoint("/upload/javascript",
                               [](const backoffice::Upload&) { return std::string("javascript:alert(1)"); });
    const QString url = endpoint.startsWith("http") ? endpoint : QString::fromStdString(m_office.baseUrl()) + endpoint;
    QVERIFY(writeConfigValue(userIniPath(), "uploadavatarurl", url));
    m_page->uploadAvatar(writePicture(m_pictures.filePath("after.png"), Qt::yellow));
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->isUploading(), 10000);
    QTRY_COMPARE(m_hub.boxes.size(), 1);
    QVERIFY2(m_hub.boxes.first().startsWith(box), qPrintable(m_hub.boxes.first()));
    QVERIFY(settle()); // a change of avatar would be on the wire before the marker
    QCOMPARE(centreOf(avatar), QColor(Qt::blue));
    QCOMPARE(app().avatarUrl(), avatarUrl);
    QCOMPARE(avatarChangesSent(), changes);
    QVERIFY(m_page->findChild<QPushButton*>("uploadAvatarButton")->isEnabled());
}

// The server refuses the new avatar: the page says so and shows the old one again.
void ProfilePageTest::refusedAvatarChangeShowsTheOldOneAgain()
{
    QVERIFY(upload(writePicture(m_pictures.filePath("kept.png"), Qt::cyan)));
    auto* avatar = m_page->findChild<NetworkLabel*>("avatarLabel");
    QTRY_COMPARE(centreOf(avatar), QColor(Qt::cyan));
    server().setAnswer("<change-avatar",
                       "<iq type='error' id='{id}' from='wg1@workgroup.xmpp.test' to='{from}'>"
                       "<change-avatar xmlns='http://jabber.org/protocol/workgroup'/>"
                       "<error type='cancel'><not-allowed "
                       "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>");
    QVERIFY(upload(writePicture(m_pictures.filePath("refused.png"), Qt::magenta)));
    QTRY_COMPARE(m_hub.boxes, QStringList(pageBox("the avatar was not changed: %1", "StanzaErrorNotAllowed")));
    QTRY_COMPARE(centreOf(avatar), QColor(Qt::cyan));
}

// A balloon per quarter of the upload at most, the last one at 100%.
void ProfilePageTest::progressBalloonsPerQuarter()
{
    const QString path = m_pictures.filePath("big.bmp");
    QImage image(700, 700, QImage::Format_RGB32); // about 1.9 MB as BMP
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path, "BMP"));
    QVERIFY(upload(path));
    QVERIFY(!m_hub.balloons.isEmpty());
    QVERIFY2(m_hub.balloons.size() <= 5, qPrintable(m_hub.balloons.join('\n')));
    QCOMPARE(m_hub.balloons.last(),
             "information|" + QCoreApplication::translate("ProfilePage", "sending picture") + "|100%");
}

void ProfilePageTest::labelsFollowTheHub()
{
    m_page->refreshProfile();
    QCOMPARE(m_page->findChild<QLabel*>("usernameLabel")->text(), QString("agent1"));
    QCOMPARE(m_page->findChild<QLabel*>("workgroupLabel")->text(), QString("Support"));
    QCOMPARE(m_page->findChild<QLabel*>("nicknameLabel")->textFormat(), Qt::PlainText);
    // The nickname dialog's confirmed change reaches the label.
    emit m_page->nicknameDialog()->signalChanageNickname("<b>Lily</b>");
    QCOMPARE(m_page->findChild<QLabel*>("nicknameLabel")->text(), QString("<b>Lily</b>"));
}

// The agent's avatar and an upload still under way go with the session: the upload's answer
// never becomes the next agent's avatar, and the next opening fetches that agent's own.
void ProfilePageTest::theSessionsEndTakesTheAvatarAndTheUpload()
{
    QVERIFY(upload(writePicture(m_pictures.filePath("mine.png"), Qt::red)));
    auto* avatar = m_page->findChild<NetworkLabel*>("avatarLabel");
    QTRY_COMPARE(centreOf(avatar), QColor(Qt::red));
    QVERIFY(avatar->hasPicture());
    const int changes = avatarChangesSent();

    m_page->uploadAvatar(writePicture(m_pictures.filePath("unfinished.png"), Qt::yellow));
    QVERIFY(m_page->isUploading());
    emit app().signalAgentSessionEnded();
    QVERIFY(!m_page->isUploading());
    QVERIFY(m_page->findChild<QPushButton*>("uploadAvatarButton")->isEnabled());
    QVERIFY(!avatar->hasPicture());
    QVERIFY(!avatar->pixmap() || avatar->pixmap()->isNull());
    QVERIFY(settle()); // a change of avatar would be on the wire before the marker
    QCOMPARE(avatarChangesSent(), changes);
    QCOMPARE(m_hub.boxes, QStringList());
}

int main(int argc, char** argv)
{
    return testkit::runFakeHubTest<ProfilePageTest>(argc, argv);
}

#include "ProfilePageTest.moc"
