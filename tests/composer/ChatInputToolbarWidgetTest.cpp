// The input toolbar on the rig's X display, logged in as agent1 over the hub's fake connection,
// uploading to the back-office stand-in: the buttons in normal and debug mode, the picture
// endpoint by the peer's domain (a table), the part file names, a capture always to the image
// endpoint, a failed upload shown with its code and never reported as an answer (so the host
// sends no message), a picked voice clip to its peer, the capture flow from the menu to the
// upload, "hide capture" asking to hide the main window first, the calculator started without
// a shell or reported missing, and the relays of the face picker and the other buttons.
// Screenshots in English and Chinese.
#include "composer/ChatInputToolbarWidget.h"
#include "ComposerTestMain.h"
#include "composer/CapImageViewer.h"
#include "composer/CapscreenToolsWidget.h"
#include "composer/CapscreenWidget.h"
#include "composer/ChatFaceDialog.h"
#include "composer/ChatRecordVoiceDialog.h"
#include "composer/Screenshot.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace {

// A window holding the toolbar as a chat view does.
struct Host {
    // The window is a plain member and the toolbar its heap child, so the toolbar and what it
    // parents go away with the Host at the end of a test.
    QWidget window;
    ChatInputToolbarWidget* toolbar;
    Host()
    {
        // Zero margins let the toolbar fill the window: with the 25 pixels set below, a layout
        // margin would squeeze it and the height check of 25 would no longer describe the toolbar
        // itself.
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        toolbar = new ChatInputToolbarWidget(&window);
        column->addWidget(toolbar);
        window.resize(560, 25);
        // Children count as visible only once their window is shown, and the button tests read
        // isVisible().
        window.show();
    }
};

// Finds a button by its object name. The name must exist in the toolbar, because callers use the
// result at once without testing for null.
QPushButton* button(ChatInputToolbarWidget* toolbar, const char* name)
{
    return toolbar->findChild<QPushButton*>(QLatin1String(name));
}

// Picks the file in the toolbar's open file dialog, as its Open button does.
bool pickInDialog(ChatInputToolbarWidget* toolbar, const QString& file, QString* caption = nullptr,
                  QStringList* filters = nullptr)
{
    // A dialog from an earlier pick may still be a child of the toolbar, so only a visible one
    // counts. If several were visible, the last one found would be taken.
    QFileDialog* dialog = nullptr;
    for (QFileDialog* candidate : toolbar->findChildren<QFileDialog*>())
        if (candidate->isVisible())
            dialog = candidate;
    // False means that no dialog is open, so a QVERIFY around the call also checks that the button
    // did open one.
    if (!dialog)
        return false;
    // The title and filters are read while the dialog is still open, before it is accepted or
    // rejected.
    if (caption)
        *caption = dialog->windowTitle();
    if (filters)
        *filters = dialog->nameFilters();
    // An empty path stands for Cancel. The result is still true, since the dialog was there.
    if (file.isEmpty()) {
        dialog->reject();
        return true;
    }
    dialog->selectFile(file);
    // QFileDialog narrows accept() to protected, while QDialog has it public. The cast makes the
    // call possible, and as accept() is virtual, QFileDialog's own version still runs and hands
    // over the selected file.
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

// Searches all descendants, so passing either the toolbar or the host's window finds a box that
// belongs to the toolbar. Null means that no box is on screen.
QMessageBox* shownBox(QWidget* parent)
{
    for (QMessageBox* box : parent->findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// Writes a file into the working directory, replacing one of the same name, and returns its full
// path. A failed or short write gives an empty string, which pickInDialog would take as Cancel, so
// the test would then fail for want of an upload.
QString writeFile(const QString& name, const QByteArray& content)
{
    QFile file(QDir::currentPath() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    // The QFile closes as it goes out of scope, so the content is on disk by the time the caller
    // has the path.
    return file.fileName();
}

// The sequence of the newest request in the office's list, or 0 when there is none. Tests take it
// before they act: the same value afterwards means no new request, and postAfter() uses it to pass
// over requests of earlier tests.
long lastSequence()
{
    const auto all = composertest::office().requests();
    return all.empty() ? 0 : all.back().sequence;
}

// Waits for a POST newer than the given sequence. Requests of other methods do not match, and the
// result is empty when none came, so it has to be checked before use unless a finished upload
// already proves that there was one.
std::optional<backoffice::HttpRequest> postAfter(long sequence)
{
    return composertest::office().waitFor(
        [sequence](const backoffice::HttpRequest& r) { return r.method == "POST" && r.sequence > sequence; });
}

// Group 1 is the 14-digit time and group 2 whatever follows the dot. For example
// agent1_20160315093012.JPG gives "JPG", and a name ending in the dot gives an empty suffix. The
// prefix is the user the tests are logged in as.
const QRegularExpression kPartName(QStringLiteral("^agent1_(\\d{14})\\.(.*)$"));

} // namespace

// Qt Test runs the private slots: initTestCase() once, then init() and cleanup() around each test
// and each row of its table. A slot ending in _data fills the table for the test of the same name.
// Toolbars are built inside the tests, while the login, the fake hub, the office and the ini
// settings are shared, which is why tests measure from a "before" mark.
class ChatInputToolbarWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonsInNormalAndDebugMode_data();
    void buttonsInNormalAndDebugMode();
    void hostsHideButtons();
    void pictureEndpointByPeer_data();
    void pictureEndpointByPeer();
    void uploadFileNames_data();
    void uploadFileNames();
    void pictureAddressGoesOutAsAMessage();
    void captureGoesToTheImageEndpoint();
    void failedUploadReportsNoSuccess_data();
    void failedUploadReportsNoSuccess();
    void cancelledPickDoesNothing();
    void pickedVoiceClipGoesToItsPeer();
    void pickedFileIsOffered();
    void regionCaptureIsViewedThenUploaded();
    void hideCaptureAsksToHideFirst();
    void wholeScreenWindowSendsThroughTheViewer();
    void captureGoesToTheChatItWasTakenIn();
    void pickForAChatThatEndedUploadsNothing();
    void captureOfAnEndedChatStaysOutOfTheNextOne_data();
    void captureOfAnEndedChatStaysOutOfTheNextOne();
    void calculatorStartsWithoutAShell();
    void calculatorMissingIsReported();
    void facesAndButtonsAreRelayed();
    void recordVoiceOpensTheDialogForThePeer();
    void aRecorderMadeWhenFirstOpenedOpensAsOneMadeBefore();
    void screenshots_data();
    void screenshots();
};

void ChatInputToolbarWidgetTest::initTestCase()
{
    QVERIFY(testkit::stayLoggedIn());
    // The visitor's message brings a chat with the id S1 into the application.
    // pictureAddressGoesOutAsAMessage() relies on it: the message it sends has to carry id='S1'.
    testkit::server().send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                           "<subject>Visitor</subject><body>hello</body></message>");
    // The acknowledgement shows that the message has been handled, so no test starts before the
    // chat is known.
    QVERIFY(!testkit::server().waitForSent("<message-ack", 5000).empty());
}

// Some tests turn on debug mode or point the picture address at a failing endpoint. Setting both
// values again here keeps that from reaching the next test or row. A test that wants other values
// sets them before it builds its Host.
void ChatInputToolbarWidgetTest::init()
{
    QVERIFY(composertest::setUserIni(QStringLiteral("isdebug"), QStringLiteral("false")));
    QVERIFY(
        composertest::setUserIni(QStringLiteral("uploadimageurl"), composertest::officeUrl(composertest::kImagePath)));
}

void ChatInputToolbarWidgetTest::cleanup()
{
    // A failed check returns from the test at once and skips the close() at its end. The Host is
    // already gone here, so this catches windows that outlive it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) || qobject_cast<Screenshot*>(window))
            window->close();
    // Deletions asked for by deleteLater() normally wait for an event loop. Running them now keeps
    // an old Screenshot out of the next test's search through the top-level windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ChatInputToolbarWidgetTest::buttonsInNormalAndDebugMode_data()
{
    QTest::addColumn<QString>("isdebug");
    QTest::addColumn<QStringList>("shown");
    // The order counts as well, because the test compares this list with the buttons from left to
    // right.
    const QStringList always{"emotionButton", "pictureButton", "switchChatButton", "captureButton",
                             "blockButton",   "calcButton",    "settingsButton",   "messageRecordsButton"};
    // clang-format off
    QTest::newRow("normal") << "false" << always;
    // Debug mode adds the file and voice clip buttons, directly after the picture button.
    QTest::newRow("debug") << "true" << QStringList{"emotionButton", "pictureButton", "sendFileButton", "pickVoiceButton", "switchChatButton", "captureButton", "blockButton", "calcButton", "settingsButton", "messageRecordsButton"};
    // Only the exact text "true" turns debug mode on, so "True" leaves the normal set.
    QTest::newRow("debug is case-sensitive") << "True" << always;
    // clang-format on
}

void ChatInputToolbarWidgetTest::buttonsInNormalAndDebugMode()
{
    QFETCH(QString, isdebug);
    QFETCH(QStringList, shown);
    QVERIFY(composertest::setUserIni(QStringLiteral("isdebug"), isdebug));
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QStringList visible;
    auto* row = qobject_cast<QHBoxLayout*>(host.toolbar->layout());
    QVERIFY(row);
    QCOMPARE(row->spacing(), 0);
    QCOMPARE(row->contentsMargins(), QMargins(0, 0, 0, 0));
    // Walking the layout instead of the children gives the buttons in their order on screen. An
    // item without a widget, such as the stretch, yields null from the cast and is passed over.
    for (int i = 0; i < row->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(row->itemAt(i)->widget())) {
            QVERIFY(b->isFlat());
            if (b->isVisible())
                visible << b->objectName();
        }
    QCOMPARE(visible, shown);
    QCOMPARE(host.toolbar->height(), 25);
    // The stretch stands between the calculator and the settings button.
    QVERIFY(row->itemAt(8)->spacerItem());
    QCOMPARE(button(host.toolbar, "switchChatButton")->toolTip(), QStringLiteral("record voice"));
    QCOMPARE(button(host.toolbar, "messageRecordsButton")->text(), QStringLiteral("message records"));
    QStringList captureEntries, recordsEntries;
    for (QAction* action : host.toolbar->captureMenu()->actions())
        captureEntries << action->text();
    for (QAction* action : host.toolbar->messageRecordsMenu()->actions())
        recordsEntries << action->text();
    // Later tests trigger these entries by position: 0 is the plain capture, 1 the one that hides
    // the main window, 2 the whole screen. A changed order would make them test the wrong entry.
    QCOMPARE(captureEntries, (QStringList{"normal capture", "hide capture", QString::fromUtf8("整个屏幕")}));
    // Position matters here too: facesAndButtonsAreRelayed() triggers 0 for the agent's own
    // messages and 1 for all.
    QCOMPARE(recordsEntries, (QStringList{"mine message", "all message"}));
    QCOMPARE(button(host.toolbar, "captureButton")->menu(), host.toolbar->captureMenu());
    QCOMPARE(button(host.toolbar, "messageRecordsButton")->menu(), host.toolbar->messageRecordsMenu());
}

void ChatInputToolbarWidgetTest::hostsHideButtons()
{
    Host internalChat;
    internalChat.toolbar->hideMessageRecordsButton();
    // isHidden() tells whether the button itself was hidden, whatever the state of its window, so
    // there is no need to wait until the window is on screen.
    QVERIFY(button(internalChat.toolbar, "messageRecordsButton")->isHidden());
    QVERIFY(!button(internalChat.toolbar, "settingsButton")->isHidden());
    Host monitor;
    // This call hides the settings button along with the records button, whereas the one above
    // leaves the settings button in place.
    monitor.toolbar->hideWelcomeAndRecordsButtons();
    QVERIFY(button(monitor.toolbar, "messageRecordsButton")->isHidden());
    QVERIFY(button(monitor.toolbar, "settingsButton")->isHidden());
}

void ChatInputToolbarWidgetTest::pictureEndpointByPeer_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("endpoint");
    // clang-format off
    QTest::newRow("no peer (the monitor)") << "" << composertest::kImagePath;
    // The row has the same host domain as the WeChat rows but without their prefix, and it goes to
    // the general image endpoint.
    QTest::newRow("web visitor") << "v1@xmpp.test/web" << composertest::kImagePath;
    QTest::newRow("colleague") << "agent2@xmpp.test" << composertest::kImagePath;
    QTest::newRow("WeChat visitor") << "oAbC1@weixin.xmpp.test/wx" << composertest::kWeixinPath;
    // "weixinopen" begins with "weixin" but has an endpoint of its own, so a mere prefix test on
    // the domain would send this row to the wrong one. The address also has no resource part,
    // which must not matter.
    QTest::newRow("WeChat open-platform visitor") << "oXyZ2@weixinopen.xmpp.test" << composertest::kWeixinOpenPath;
    // Domains are compared without regard to letter case.
    QTest::newRow("domain letter case") << "oAbC1@WEIXIN.xmpp.test" << composertest::kWeixinPath;
    // A domain that is not recognised falls back to the general image endpoint.
    QTest::newRow("another domain") << "x@elsewhere.example/r" << composertest::kImagePath;
    // clang-format on
}

void ChatInputToolbarWidgetTest::pictureEndpointByPeer()
{
    QFETCH(QString, peer);
    QFETCH(QString, endpoint);
    Host host;
    host.toolbar->setPeerJid(peer);
    QCOMPARE(host.toolbar->peerJid(), peer);
    // The length 24 is the byte \x89 plus the 23 characters after it, so the terminating zero is
    // not part of the file. The first byte is not valid text on its own, which shows that the
    // upload passes bytes through unchanged.
    const QByteArray content("\x89PNG picture of the test", 24);
    const QString picture = writeFile(QStringLiteral("photo.JPG"), content);
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    // Taken before the click, so that the request made by this pick has a higher sequence.
    const long before = lastSequence();
    button(host.toolbar, "pictureButton")->click();
    QString caption;
    QStringList filters;
    // click() has returned with the dialog still open, so the dialog does not block. That is what
    // lets the test fill it in from the same thread.
    QVERIFY(pickInDialog(host.toolbar, picture, &caption, &filters));
    QCOMPARE(caption, QStringLiteral("Please Select image file"));
    QCOMPARE(filters, QStringList{"Image Format (*.png *.jpg *.bmp *.gif)"});
    // wait() counts only signals that arrive while it runs. That works because the reply comes
    // through the event loop, which does not turn between accepting the dialog and this line.
    QVERIFY(finished.wait(10000));
    const auto posted = postAfter(before);
    QVERIFY(posted);
    QCOMPARE(QString::fromStdString(posted->path), endpoint);
    QCOMPARE(QByteArray::fromStdString(posted->uploads.at(0).content), content);
    const auto name = kPartName.match(QString::fromStdString(posted->uploads.at(0).fileName));
    QVERIFY2(name.hasMatch(), posted->uploads.at(0).fileName.c_str());
    // The suffix keeps the letter case of the picked file.
    QCOMPARE(name.captured(2), QStringLiteral("JPG"));
    // The first argument is the address the office gave for the stored upload, the second the full
    // path of the local file.
    QCOMPARE(finished.at(0).at(0).toString(), QString::fromStdString(posted->uploads.at(0).url));
    QCOMPARE(finished.at(0).at(1).toString(), QFileInfo(picture).absoluteFilePath());
}

void ChatInputToolbarWidgetTest::uploadFileNames_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("picked picture") << "agent7" << QFileInfo("photo.JPG").suffix() << "agent7_20160315093012.JPG";
    // A name without a dot has an empty suffix, yet the dot after the time stays.
    QTest::newRow("picture without a dot") << "agent7" << QFileInfo("photo").suffix() << "agent7_20160315093012.";
    // QFileInfo::suffix() takes what follows the last dot, so "tar" is dropped.
    QTest::newRow("last suffix only") << "agent7" << QFileInfo("clip.tar.amr").suffix() << "agent7_20160315093012.amr";
    QTest::newRow("screen capture") << "agent7" << "png" << "agent7_20160315093012.png";
    // clang-format on
}

void ChatInputToolbarWidgetTest::uploadFileNames()
{
    QFETCH(QString, user);
    QFETCH(QString, suffix);
    QFETCH(QString, name);
    // The time is passed in as text, so the whole name can be compared here. The upload tests use
    // the current time and can check only its pattern.
    QCOMPARE(ChatInputToolbarWidget::uploadFileName(user, QStringLiteral("20160315093012"), suffix), name);
}

void ChatInputToolbarWidgetTest::pictureAddressGoesOutAsAMessage()
{
    // The chat area sends a web visitor the upload's answer as a text message.
    Host host;
    host.toolbar->setPeerJid(QStringLiteral("v1@xmpp.test/web"));
    // Plays the part of the chat area: it sends on what the toolbar reports. The connection ends
    // with the toolbar, so it does not act in later tests.
    connect(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished, appInstance(),
            [](const QString& address, const QString&) {
                appInstance()->sendTxtMessage(QStringLiteral("v1@xmpp.test/web"), address);
            });
    // The number of stanzas sent so far. The search below starts from it, so a message sent by an
    // earlier test cannot match.
    const std::size_t before = testkit::server().sent().size();
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    button(host.toolbar, "pictureButton")->click();
    QVERIFY(pickInDialog(host.toolbar, writeFile(QStringLiteral("p.png"), "png")));
    QVERIFY(finished.wait(10000));
    const std::string address = finished.at(0).at(0).toString().toStdString();
    const std::string message = testkit::server().waitForSent("<thread>agent2</thread>", 5000, before);
    // The message id and the timestamp depend on the clock. They are cut out of the actual message
    // and put into the expected one, so that all the rest can be compared exactly.
    const QRegularExpressionMatch times =
        QRegularExpression(QStringLiteral("<msgid>(\\d{14})</msgid>.*<timestamp>([^<]*)</timestamp>"))
            .match(QString::fromStdString(message));
    QVERIFY2(times.hasMatch(), message.c_str());
    // The message is addressed to the workgroup and not to the visitor. The visitor appears as a
    // bare address in the subject and with the resource in userjid, and the body is the upload's
    // address alone.
    QCOMPARE(message,
             "<message to='wg1@workgroup.xmpp.test' id='S1' type='chat' from='agent1@xmpp.test/pc' "
             "xmlns='jabber:client'><body>" +
                 address + "</body><subject>v1@xmpp.test</subject><thread>agent2</thread><msgid>" +
                 times.captured(1).toStdString() +
                 "</msgid><type>txt</type><userjid>v1@xmpp.test/web</userjid><version>3</version><timestamp>" +
                 times.captured(2).toStdString() + "</timestamp></message>");
}

void ChatInputToolbarWidgetTest::captureGoesToTheImageEndpoint()
{
    Host host;
    // A picture picked for this peer would go to the WeChat endpoint, so the general path checked
    // below can come only from the rule for captures.
    host.toolbar->setPeerJid(QStringLiteral("oAbC1@weixin.xmpp.test/wx"));
    const QString shot = writeFile(QStringLiteral("shot.png"), "captured");
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    const long before = lastSequence();
    // The image is handed straight to the viewer, without a real capture, so this test covers just
    // the way from the viewer to the upload.
    host.toolbar->captureViewer()->showCapturedImage(shot);
    host.toolbar->captureViewer()->sendButton()->click();
    // The viewer closes on the click itself and does not wait for the upload to end.
    QVERIFY(!host.toolbar->captureViewer()->isVisible());
    QVERIFY(finished.wait(10000));
    const auto posted = postAfter(before);
    QVERIFY(posted);
    QCOMPARE(QString::fromStdString(posted->path), QString::fromLatin1(composertest::kImagePath));
    const auto name = kPartName.match(QString::fromStdString(posted->uploads.at(0).fileName));
    QVERIFY(name.hasMatch());
    QCOMPARE(name.captured(2), QStringLiteral("png"));
    QCOMPARE(finished.at(0).at(1).toString(), shot);
}

void ChatInputToolbarWidgetTest::failedUploadReportsNoSuccess_data()
{
    QTest::addColumn<QString>("endpoint");
    // The numbers are QNetworkReply error codes and not HTTP states: 500 is reported as 401
    // (internal server error), 404 as 203 (content not found), and a refused connection as 1.
    QTest::addColumn<QString>("shownText");
    // clang-format off
    QTest::newRow("server error") << "/upload/broken" << "401";
    // A complete address instead of a path: port 1 on the local machine, where the connection is
    // expected to be refused before any HTTP is spoken.
    QTest::newRow("connection refused") << "http://127.0.0.1:1/upload" << "1";
    QTest::newRow("content not found") << "/upload/missing" << "203";
    // Here the transfer itself succeeds, so there is no error code to show and the box gives a
    // sentence.
    QTest::newRow("an empty answer") << "/upload/empty" << "The server answered without an address.";
    // clang-format on
}

void ChatInputToolbarWidgetTest::failedUploadReportsNoSuccess()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, shownText);
    composertest::office().setUploadFailure("/upload/broken", 500, "oops");
    composertest::office().setUploadFailure("/upload/missing", 404, "");
    // The answer consists of white space alone. It has to count as empty, or a blank message would
    // go out to the visitor.
    composertest::office().setUploadEndpoint("/upload/empty", [](const backoffice::Upload&) { return " \r\n"; });
    // Rows that begin with a slash are paths on the office and get its address in front. The
    // others are used as they stand.
    const QString url =
        endpoint.startsWith(QLatin1Char('/')) ? composertest::officeUrl(qPrintable(endpoint)) : endpoint;
    QVERIFY(composertest::setUserIni(QStringLiteral("uploadimageurl"), url));
    Host host;
    host.toolbar->setPeerJid(QStringLiteral("v1@xmpp.test/web"));
    // The same forwarding as in the successful case: if the toolbar reported an answer after a
    // failure, a message would really be sent, and the check on the wire below would find it.
    connect(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished, appInstance(),
            [](const QString& address, const QString&) {
                appInstance()->sendTxtMessage(QStringLiteral("v1@xmpp.test/web"), address);
            });
    const std::size_t before = testkit::server().sent().size();
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    button(host.toolbar, "pictureButton")->click();
    QVERIFY(pickInDialog(host.toolbar, writeFile(QStringLiteral("p.png"), "png")));
    // The error comes in through the event loop, so the box is polled for. It does not block, or
    // the test could not go on to read it.
    QTRY_VERIFY_WITH_TIMEOUT(shownBox(host.toolbar), 10000);
    QMessageBox* box = shownBox(host.toolbar);
    QCOMPARE(box->windowTitle(), QStringLiteral("send pictrue error"));
    QCOMPARE(box->text(), shownText);
    QVERIFY(testkit::settle()); // a message would be on the wire before the marker
    QCOMPARE(finished.count(), 0);
    QVERIFY(testkit::sentSince(before, "<body>").empty());
    QCOMPARE(host.toolbar->findChildren<QMessageBox*>().size(), 1); // one box per failure
}

void ChatInputToolbarWidgetTest::cancelledPickDoesNothing()
{
    Host host;
    const long before = lastSequence();
    button(host.toolbar, "pictureButton")->click();
    // The empty path presses Cancel. The check still proves that the dialog had opened.
    QVERIFY(pickInDialog(host.toolbar, QString()));
    // No reply marks an upload that is not made: the pause can only miss a late one, never fail.
    QTest::qWait(200);
    QCOMPARE(lastSequence(), before);
}

void ChatInputToolbarWidgetTest::pickedVoiceClipGoesToItsPeer()
{
    // The voice clip button belongs to the debug set of buttons.
    QVERIFY(composertest::setUserIni(QStringLiteral("isdebug"), QStringLiteral("true")));
    Host host;
    host.toolbar->setPeerJid(QStringLiteral("oAbC1@weixin.xmpp.test/wx"));
    QSignalSpy voice(host.toolbar, &ChatInputToolbarWidget::signalVoiceSend);
    QSignalSpy picture(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    const long before = lastSequence();
    button(host.toolbar, "pickVoiceButton")->click();
    QString caption;
    QStringList filters;
    QVERIFY(pickInDialog(host.toolbar, writeFile(QStringLiteral("clip.amr"), "#!AMR\n"), &caption, &filters));
    QCOMPARE(caption, QStringLiteral("Please Select voice file"));
    QCOMPARE(filters, QStringList{"Voice Format (*.amr)"});
    // The clip has been picked but its reply cannot have been handled yet, since the event loop
    // runs only in the wait below. The signal must therefore carry the peer remembered at the pick
    // and not the one set here.
    host.toolbar->setPeerJid(QStringLiteral("v9@xmpp.test/web")); // another chat opened meanwhile
    QVERIFY(voice.wait(10000));
    const auto posted = postAfter(before);
    QCOMPARE(QString::fromStdString(posted->path), QString::fromLatin1(composertest::kVoicePath));
    QCOMPARE(kPartName.match(QString::fromStdString(posted->uploads.at(0).fileName)).captured(2),
             QStringLiteral("amr"));
    QCOMPARE(voice.at(0).at(0).toString(), QStringLiteral("oAbC1@weixin.xmpp.test/wx"));
    QCOMPARE(voice.at(0).at(1).toString(), QString::fromStdString(posted->uploads.at(0).url));
    // A voice clip has its own signal. Were it also reported as a picture, the host would send it
    // twice.
    QCOMPARE(picture.count(), 0);
}

void ChatInputToolbarWidgetTest::pickedFileIsOffered()
{
    // The file button, too, belongs to the debug set.
    QVERIFY(composertest::setUserIni(QStringLiteral("isdebug"), QStringLiteral("true")));
    Host host;
    QSignalSpy offered(host.toolbar, &ChatInputToolbarWidget::signalSendFileRequest);
    const long before = lastSequence();
    const QString file = writeFile(QStringLiteral("report.pdf"), "pdf");
    button(host.toolbar, "sendFileButton")->click();
    QString caption;
    QVERIFY(pickInDialog(host.toolbar, file, &caption));
    QCOMPARE(caption, QStringLiteral("Please Select File"));
    // No wait is needed: the offer is emitted while the dialog is being accepted.
    QCOMPARE(offered.count(), 1);
    QCOMPARE(offered.at(0).at(0).toString(), file);
    // No reply marks an upload that is not made: the pause can only miss a late one, never fail.
    QTest::qWait(200);
    QCOMPARE(lastSequence(), before); // nothing is uploaded
}

void ChatInputToolbarWidgetTest::regionCaptureIsViewedThenUploaded()
{
    Host host;
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    host.toolbar->captureMenu()->actions().at(0)->trigger();
    // A QPointer, because the capture window is deleted once the capture is done. It turns null
    // then, which is what the test polls for after the OK click.
    QPointer<CapscreenWidget> capture = host.toolbar->captureWindow();
    QVERIFY(capture);
    QVERIFY(QTest::qWaitForWindowExposed(capture));
    QTest::mousePress(capture, Qt::LeftButton, {}, QPoint(40, 40));
    // A move event names no button of its own. The held left button goes into the following
    // argument, and that is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPoint(140, 90), capture->mapToGlobal(QPoint(140, 90)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(capture, &move); // not the real pointer, whose motion comes late
    QTest::mouseRelease(capture, Qt::LeftButton, {}, QPoint(140, 90));
    capture->toolStrip()->okButton()->click();
    QTRY_VERIFY(capture.isNull());
    CapImageViewer* viewer = host.toolbar->captureViewer();
    QVERIFY(viewer->isVisible());
    const QString path = viewer->imagePath();
    // The drag from (40, 40) to (140, 90) gives 140 - 40 = 100 by 90 - 40 = 50 pixels, so the end
    // point is not counted in. The file and the label must agree on this size.
    QCOMPARE(QImage(path).size(), QSize(100, 50));
    QCOMPARE(viewer->imageLabel()->pixmap(Qt::ReturnByValue).size(), QSize(100, 50));
    const long before = lastSequence();
    viewer->sendButton()->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.at(0).at(1).toString(), path);
    // The file must still exist after the upload, and the bytes sent must be exactly those saved,
    // not a picture encoded a second time.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QByteArray::fromStdString(postAfter(before)->uploads.at(0).content), saved.readAll());
}

void ChatInputToolbarWidgetTest::hideCaptureAsksToHideFirst()
{
    Host host;
    // Starts as true, so the check below fails both when the capture was already open and when the
    // signal never came.
    bool captureOpenAtHide = true;
    connect(host.toolbar, &ChatInputToolbarWidget::signalHideMainWindow, this,
            [&] { captureOpenAtHide = host.toolbar->captureWindow() != nullptr; });
    QSignalSpy hide(host.toolbar, &ChatInputToolbarWidget::signalHideMainWindow);
    host.toolbar->captureMenu()->actions().at(1)->trigger();
    QCOMPARE(hide.count(), 1);
    // The request to hide must come before the capture window, or the main window could still be
    // in the picture.
    QVERIFY(!captureOpenAtHide);
    // The capture window may open some time after the request, so it is polled for.
    QTRY_VERIFY(host.toolbar->captureWindow() && host.toolbar->captureWindow()->isVisible());
    QPointer<CapscreenWidget> capture = host.toolbar->captureWindow();
    QTest::keyClick(capture, Qt::Key_Escape);
    QTRY_VERIFY(capture.isNull());
    // Escape drops the capture, so there is nothing to look at and the viewer stays closed.
    QVERIFY(!host.toolbar->captureViewer()->isVisible());
}

void ChatInputToolbarWidgetTest::wholeScreenWindowSendsThroughTheViewer()
{
    Host host;
    host.toolbar->captureMenu()->actions().at(2)->trigger();
    Screenshot* window = nullptr;
    // The window is looked for among the application's top-level windows. Hidden ones are passed
    // over, since they may be left from an earlier capture.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<Screenshot*>(top); candidate && candidate->isVisible())
            window = candidate;
    QVERIFY(window);
    // Watches for the deletion of the window, which has to follow its closing.
    QPointer<Screenshot> guard = window;
    // Sending from this window uploads nothing yet: it passes the picture to the viewer, where the
    // agent decides.
    window->sendScreenshotButton()->click();
    CapImageViewer* viewer = host.toolbar->captureViewer();
    QVERIFY(viewer->isVisible());
    // The picture covers the primary screen in full, with no region to choose first.
    QCOMPARE(QImage(viewer->imagePath()).size(), QGuiApplication::primaryScreen()->geometry().size());
    viewer->clearButton()->click();
    QVERIFY(!viewer->isVisible());
    // The window is still open after it has handed over its picture, so the test closes it.
    window->close();
    QTRY_VERIFY(guard.isNull());
}

// The whole-screen window and the viewer stay open while the agent opens other chats: the
// capture still goes to the chat it was taken in.
void ChatInputToolbarWidgetTest::captureGoesToTheChatItWasTakenIn()
{
    Host host;
    host.toolbar->setPeerJid(QStringLiteral("a1@xmpp.test/web"), QStringLiteral("S-A"));
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    host.toolbar->captureMenu()->actions().at(2)->trigger();
    Screenshot* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<Screenshot*>(top); candidate && candidate->isVisible())
            window = candidate;
    QVERIFY(window);
    QPointer<Screenshot> guard = window;
    // The chat changes twice: to B between opening the window and taking the picture, and to C
    // between viewing and sending. The recipient must stay A, the chat open when the menu entry
    // was used.
    host.toolbar->setPeerJid(QStringLiteral("b2@xmpp.test/web"), QStringLiteral("S-B"));
    window->sendScreenshotButton()->click();
    host.toolbar->setPeerJid(QStringLiteral("oC3@weixin.xmpp.test/wx"), QStringLiteral("S-C"));
    const long before = lastSequence();
    host.toolbar->captureViewer()->sendButton()->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(QString::fromStdString(postAfter(before)->path), QString::fromLatin1(composertest::kImagePath));
    // Arguments 2 and 3 of the signal are the recipient's address and chat session. With them the
    // host can deliver the picture correctly even though another chat is open.
    QCOMPARE(finished.at(0).at(2).toString(), QStringLiteral("a1@xmpp.test/web"));
    QCOMPARE(finished.at(0).at(3).toString(), QStringLiteral("S-A"));
    window->close();
    QTRY_VERIFY(guard.isNull());
}

// The visitor leaves while the agent is still choosing a picture for them: nothing is uploaded,
// and nothing goes to the chat that is open by then.
void ChatInputToolbarWidgetTest::pickForAChatThatEndedUploadsNothing()
{
    Host host;
    host.toolbar->setPeerJid(QStringLiteral("a1@xmpp.test/web"), QStringLiteral("S-A"));
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    const long before = lastSequence();
    button(host.toolbar, "pictureButton")->click();
    // The chat ends while the dialog is open. The dialog stays usable, so the decision not to
    // upload has to be made after the file is accepted.
    host.toolbar->dropPeer(QStringLiteral("a1@xmpp.test/web"));
    host.toolbar->setPeerJid(QStringLiteral("b2@xmpp.test/web"), QStringLiteral("S-B"));
    QVERIFY(pickInDialog(host.toolbar, writeFile(QStringLiteral("late.png"), "picture")));
    // No reply marks an upload that is not made: the pause can only miss a late one, never fail.
    QTest::qWait(300);
    QCOMPARE(lastSequence(), before);
    QCOMPARE(finished.count(), 0);
    // The pick is dropped silently: no error box either. The search starts at the window, so it
    // covers the toolbar as well.
    QVERIFY(!shownBox(&host.window));
}

// A chat is its session: a capture taken in visitor A's chat waits in the viewer, that chat
// ends, A comes back in a new chat and the agent opens it: "send" uploads nothing. The end of an
// earlier chat of A, reported after the new one began, leaves the new chat's capture alone.
void ChatInputToolbarWidgetTest::captureOfAnEndedChatStaysOutOfTheNextOne_data()
{
    QTest::addColumn<QString>("ended"); // session: that chat; visitor: A's chats so far; earlier: S-A0, late
    // Whether "send" in the viewer still leads to an upload.
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("its chat session ended") << "session" << false;
    QTest::newRow("the visitor's chats ended") << "visitor" << false;
    // The one row in which the capture survives: the session that ends is not the one the capture
    // was taken in.
    QTest::newRow("an earlier chat's end, reported late") << "earlier" << true;
}

void ChatInputToolbarWidgetTest::captureOfAnEndedChatStaysOutOfTheNextOne()
{
    QFETCH(QString, ended);
    QFETCH(bool, uploaded);
    const QString visitor = QStringLiteral("a1@xmpp.test/web");
    Host host;
    QSignalSpy finished(host.toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished);
    // In this row the new chat S-A2 is already open when the capture is taken. In the others the
    // capture belongs to S-A1, and S-A2 is opened later.
    if (ended == "earlier")
        host.toolbar->setPeerJid(visitor, QStringLiteral("S-A2"));
    else
        host.toolbar->setPeerJid(visitor, QStringLiteral("S-A1"));
    // Calls the slot by name, as if a capture had just finished. invokeMethod() returns false when
    // there is no such slot, so a renamed slot fails here. Within one thread the call is direct,
    // so the viewer can be checked on the next line.
    QVERIFY(QMetaObject::invokeMethod(host.toolbar, "slotCapturedPixmap",
                                      Q_ARG(QString, writeFile(QStringLiteral("s1.png"), "captured in S-A1"))));
    QVERIFY(host.toolbar->captureViewer()->isVisible());
    // With a session id, dropPeer() ends that one chat. Without it, the visitor's chats up to now
    // are ended.
    if (ended == "session")
        host.toolbar->dropPeer(visitor, QStringLiteral("S-A1"));
    else if (ended == "visitor")
        host.toolbar->dropPeer(visitor);
    else
        host.toolbar->dropPeer(visitor, QStringLiteral("S-A0"));
    // The address is the same as before, so comparing addresses alone would let the old capture
    // into this chat. Only the session tells the two apart.
    host.toolbar->setPeerJid(visitor, QStringLiteral("S-A2")); // A is back; the agent opens the row
    const long before = lastSequence();
    host.toolbar->captureViewer()->sendButton()->click();
    // There is no pause here, unlike in the tests above: the check looks for a reply object below
    // the toolbar right after the click, and so relies on uploads keeping their replies there.
    if (!uploaded) {
        // Nothing started: no request on its way, none answered, nothing said.
        QVERIFY(host.toolbar->findChildren<QNetworkReply*>().isEmpty());
        QCOMPARE(lastSequence(), before);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!shownBox(&host.window));
        return;
    }
    QVERIFY(finished.wait(10000));
    QCOMPARE(QString::fromStdString(postAfter(before)->path), QString::fromLatin1(composertest::kImagePath));
    QCOMPARE(finished.at(0).at(2).toString(), visitor);
    QCOMPARE(finished.at(0).at(3).toString(), QStringLiteral("S-A2"));
}

void ChatInputToolbarWidgetTest::calculatorStartsWithoutAShell()
{
    QTemporaryDir bin;
    const QString marker = bin.filePath(QStringLiteral("started"));
    QFile program(bin.filePath(QStringLiteral("galculator")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(QStringLiteral("#!/bin/sh\necho \"$# arguments\" > '%1'\n").arg(marker).toUtf8());
    // Closing writes out the buffered script, which must be complete before it is run.
    program.close();
    QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    Host host;
    QCOMPARE(ChatInputToolbarWidget::calculatorProgram(), program.fileName());
    // Calls recorded by earlier tests are dropped, so the balloon check at the end concerns this
    // click alone.
    mediatest::parts().calls.clear();
    button(host.toolbar, "calcButton")->click();
    // The program is looked up during the click, so PATH can be put back at once for whatever runs
    // later.
    qputenv("PATH", path);
    QTRY_VERIFY(QFile::exists(marker));
    // Opens the file anew on each call, so that polling sees fresh content. A file that cannot be
    // opened reads as empty.
    const auto written = [&marker] {
        QFile started(marker);
        return started.open(QIODevice::ReadOnly) ? started.readAll() : QByteArray();
    };
    // The shell creates the marker before echo writes to it, so the file may exist and still be
    // empty. The content is therefore polled for as well.
    QTRY_COMPARE(written(), QByteArray("0 arguments\n"));
    QVERIFY(mediatest::parts().callsStartingWith(QStringLiteral("balloon")).isEmpty());
}

void ChatInputToolbarWidgetTest::calculatorMissingIsReported()
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // A PATH with just an empty folder hides any calculator that is installed on the machine.
    qputenv("PATH", empty.path().toLocal8Bit());
    Host host;
    mediatest::parts().calls.clear();
    button(host.toolbar, "calcButton")->click();
    qputenv("PATH", path);
    // Comparing the whole list also shows that the click gives one balloon and not several.
    QCOMPARE(mediatest::parts().balloonTexts(QStringLiteral("calc")),
             QStringList{"No calculator is installed on this desktop."});
}

void ChatInputToolbarWidgetTest::facesAndButtonsAreRelayed()
{
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QSignalSpy emotion(host.toolbar, &ChatInputToolbarWidget::signalEmotionClicked);
    QPushButton* face = button(host.toolbar, "emotionButton");
    QVERIFY(!host.toolbar->faceDialog()); // made on first use
    face->click();
    ChatFaceDialog* picker = host.toolbar->faceDialog();
    QTRY_VERIFY(picker->isVisible());
    // The picker stands directly on top of the button, left edges aligned. QRect's bottom is the
    // last row inside: a picker at y 100 with height 200 has its bottom at 299, and adding 1 gives
    // 300, the button's top.
    QCOMPARE(picker->geometry().bottomLeft() + QPoint(0, 1), face->mapToGlobal(QPoint(0, 0)));
    // Emits the picker's own signal in place of a click on a face, so what is tested is the relay
    // through the toolbar.
    emit picker->signalEmotionClicked(QStringLiteral("[smile]"));
    QCOMPARE(emotion.count(), 1);
    QCOMPARE(emotion.at(0).at(0).toString(), QStringLiteral("[smile]"));
    picker->close();

    QSignalSpy block(host.toolbar, &ChatInputToolbarWidget::signalBlockUserClicked);
    QSignalSpy settings(host.toolbar, &ChatInputToolbarWidget::signalShowSettingsDialogForWelcomeMessage);
    QSignalSpy mine(host.toolbar, &ChatInputToolbarWidget::signalShowMessageRecordsButtonClicked);
    QSignalSpy all(host.toolbar, &ChatInputToolbarWidget::signalShowMessageRecordsWithAll);
    button(host.toolbar, "blockButton")->click();
    button(host.toolbar, "settingsButton")->click();
    host.toolbar->messageRecordsMenu()->actions().at(0)->trigger();
    host.toolbar->messageRecordsMenu()->actions().at(1)->trigger();
    QCOMPARE(block.count(), 1);
    QCOMPARE(settings.count(), 1);
    QCOMPARE(mine.count(), 1);
    QCOMPARE(all.count(), 1);
}

void ChatInputToolbarWidgetTest::recordVoiceOpensTheDialogForThePeer()
{
    Host host;
    host.toolbar->setPeerJid(QStringLiteral("v1@xmpp.test/web"));
    QSignalSpy voice(host.toolbar, &ChatInputToolbarWidget::signalVoiceSend);
    button(host.toolbar, "switchChatButton")->click(); // returns at once: nothing waits
    ChatRecordVoiceDialog* dialog = host.toolbar->recordVoiceDialog();
    QVERIFY(dialog->isVisible());
    // The dialog blocks input to the rest of the application although the click has returned, so
    // it was opened without a loop of its own.
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->fullJid(), QStringLiteral("v1@xmpp.test/web"));
    // Stands in for a finished recording. Nothing is recorded or uploaded here.
    emit dialog->signalVoiceSend(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("http://clip"));
    QCOMPARE(voice.count(), 1);
    dialog->close();
}

// The voice recorder is made when the record button is first clicked. One made after the
// conversations before it ended opens for the current peer exactly as one made before them
// (opened and closed once) does, and sends through the toolbar the same way.
void ChatInputToolbarWidgetTest::aRecorderMadeWhenFirstOpenedOpensAsOneMadeBefore()
{
    Host early;
    Host late;
    early.toolbar->setPeerJid(QStringLiteral("v0@xmpp.test/web"), QStringLiteral("S0"));
    // The early host makes its recorder now, so that dialog lives through all the chat changes
    // below. The late host makes none until they are over.
    button(early.toolbar, "switchChatButton")->click();
    QVERIFY(early.toolbar->recordVoiceDialog()->isVisible());
    early.toolbar->recordVoiceDialog()->close();
    QVERIFY(!late.toolbar->recordVoiceDialog()); // nothing made before the first click

    // Both toolbars go through the same history: one chat dropped by its session, one dropped with
    // all the others, and v3 left as the current peer. Any trace of v1 or v2 in a recorder would
    // show up in the comparison.
    for (Host* host : {&early, &late}) {
        ChatInputToolbarWidget* toolbar = host->toolbar;
        toolbar->setPeerJid(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("S1"));
        toolbar->dropPeer(QStringLiteral("v1@xmpp.test/web"), QStringLiteral("S1"));
        toolbar->setPeerJid(QStringLiteral("v2@xmpp.test/web"), QStringLiteral("S2"));
        toolbar->dropAllPeers();
        toolbar->setPeerJid(QStringLiteral("v3@xmpp.test/web"), QStringLiteral("S3"));
    }
    QVERIFY(!late.toolbar->recordVoiceDialog());
    // Clicks the record button and collects the dialog's state as texts, with each button as its
    // label and 1 or 0 for enabled. A mismatch is then reported with readable values.
    const auto shown = [](Host& host) {
        button(host.toolbar, "switchChatButton")->click();
        ChatRecordVoiceDialog* dialog = host.toolbar->recordVoiceDialog();
        return QStringList{dialog->fullJid(),
                           dialog->chatSessionId(),
                           dialog->isVisible() ? "visible" : "hidden",
                           QString::number(int(dialog->windowModality())),
                           dialog->lengthLabel()->text(),
                           dialog->shownLevelPicture(),
                           dialog->recordButton()->text() + ":" + QString::number(dialog->recordButton()->isEnabled()),
                           dialog->playButton()->text() + ":" + QString::number(dialog->playButton()->isEnabled()),
                           dialog->sendButton()->text() + ":" + QString::number(dialog->sendButton()->isEnabled()),
                           dialog->cancelButton()->text() + ":" + QString::number(dialog->cancelButton()->isEnabled())};
    };
    // The early dialog is application-modal and open while the late host's button is clicked. That
    // works because click() calls the button directly, and modality holds back only user input.
    const QStringList before = shown(early);
    QCOMPARE(shown(late), before);
    // Equal lists could both be wrong, so the peer, the session and the visibility are also
    // checked against fixed values.
    QCOMPARE(before.mid(0, 3), (QStringList{"v3@xmpp.test/web", "S3", "visible"}));

    for (Host* host : {&early, &late}) {
        QSignalSpy voice(host->toolbar, &ChatInputToolbarWidget::signalVoiceSend);
        // The third argument is the chat session, which the toolbar must pass on unchanged for
        // both recorders.
        emit host->toolbar->recordVoiceDialog()->signalVoiceSend(QStringLiteral("v3@xmpp.test/web"),
                                                                 QStringLiteral("http://clip"), QStringLiteral("S3"));
        QCOMPARE(voice.count(), 1);
        QCOMPARE(voice.at(0).at(2).toString(), QStringLiteral("S3"));
        host->toolbar->recordVoiceDialog()->close();
    }
}

void ChatInputToolbarWidgetTest::screenshots_data()
{
    // The language chooses the texts and also becomes part of the picture file names, so the rows
    // do not overwrite each other.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("recordsText");
    // clang-format off
    QTest::newRow("en") << "en" << "message records";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("消息记录");
    // clang-format on
}

void ChatInputToolbarWidgetTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, recordsText);
    // Holds the Chinese texts in place until the test ends. It is made before the Host, so the
    // toolbar is built with them, and it goes away after the Host.
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh"))
        chinese = std::make_unique<mediatest::ChineseTexts>();
    // Debug mode puts the full set of buttons into the picture.
    QVERIFY(composertest::setUserIni(QStringLiteral("isdebug"), QStringLiteral("true")));
    Host host;
    // A fixed position, because the screen area grabbed below is given in fixed coordinates.
    host.window.move(40, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    QCOMPARE(button(host.toolbar, "messageRecordsButton")->text(), recordsText);
    QCoreApplication::processEvents();
    const QString folder = mediatest::artifactFolder();
    QVERIFY(host.window.grab().save(folder + QStringLiteral("/input-toolbar-%1.png").arg(language)));
    QPushButton* capture = button(host.toolbar, "captureButton");
    // popup() returns at once, where exec() would hold the test until the menu closed. The menu
    // opens at the lower left corner of the button.
    host.toolbar->captureMenu()->popup(capture->mapToGlobal(QPoint(0, capture->height())));
    QTRY_VERIFY(host.toolbar->captureMenu()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(host.toolbar->captureMenu()));
    QCoreApplication::processEvents();
    // The window spans x 40 to 600 and y 200 to 225. The area runs from 20 to 620 and from 180 to
    // 340, which leaves 20 pixels around the toolbar at the top and sides and 115 below it for the
    // menu.
    const QRect area(20, 180, 600, 160);
    // The menu is a window of its own, so grabbing the host's window would miss it. The picture is
    // taken from the screen instead.
    QVERIFY(QGuiApplication::primaryScreen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(folder + QStringLiteral("/input-toolbar-capture-menu-%1.png").arg(language)));
    host.toolbar->captureMenu()->close();
}

VELMORA_COMPOSER_TEST_MAIN(ChatInputToolbarWidgetTest)
#include "ChatInputToolbarWidgetTest.moc"
