// The voice recording dialog on the rig's X display and sound server, its clip sent as a chat
// message over the hub's fake connection the way the chat area sends it: the button states
// through a recording, a playback and a send; the level pictures; the 61st tick stops the
// recording with its notice; closing stops the recording and forgets the clip; a sent clip is
// one message with the stored clip's address to the peer it was recorded for, and a failed
// upload sends no message at all. Screenshots in English and Chinese.
#include "composer/ChatRecordVoiceDialog.h"
#include "ComposerTestMain.h"
#include "composer/AudioRecord.h"

#include <QAudioDeviceInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// The states of the record, preview, send and cancel buttons: "e" enabled, "d" disabled, each
// followed by the text where it matters.
QString buttonStateText(const ChatRecordVoiceDialog& dialog)
{
    QStringList states;
    for (QPushButton* button : {dialog.recordButton(), dialog.playButton(), dialog.sendButton(), dialog.cancelButton()})
        states << (button->isEnabled() ? QStringLiteral("e ") : QStringLiteral("d ")) + button->text();
    return states.join(QLatin1String(" | "));
}

QMessageBox* shownNotice(QWidget& dialog)
{
    for (QMessageBox* box : dialog.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

// The stand-in's "/upload/held" answers only when the test lets it: with the stored clip's
// address, or without an address (a failed upload).
struct HeldUpload {
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    bool answerWithAddress = true;
    std::atomic<int> arrived{0};

    std::string answer(const backoffice::Upload& upload)
    {
        ++arrived;
        std::unique_lock<std::mutex> lock(mutex);
        released.wait_for(lock, std::chrono::seconds(20), [this] { return !holding; });
        return answerWithAddress ? upload.url : std::string(" ");
    }
    void hold(bool withAddress)
    {
        std::lock_guard<std::mutex> lock(mutex);
        holding = true;
        answerWithAddress = withAddress;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            holding = false;
        }
        released.notify_all();
    }
};

HeldUpload g_held;

void closeNotices(QWidget& dialog)
{
    for (QMessageBox* box : dialog.findChildren<QMessageBox*>())
        box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class ChatRecordVoiceDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ChatRecordVoiceDialog> m_dialog;
    QAudioDeviceInfo m_monitor;

    ChatRecordVoiceDialog& dialog() { return *m_dialog; }
    // The dialog's recorder: the sound parts' own, which the media parts set as the sound module.
    AudioRecord* recorder() { return static_cast<AudioRecord*>(dialog().recorder()); }
    // The dialog opened for the peer, recording from the null sink's monitor.
    bool open(const QString& peer)
    {
        recorder()->setInputDevice(m_monitor);
        dialog().openFor(peer);
        return QTest::qWaitForWindowExposed(m_dialog.get());
    }
    // Record for `milliseconds`, with the record button.
    void recordFor(int milliseconds)
    {
        QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
        QTest::qWait(milliseconds);
        QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void levelPictures_data();
    void levelPictures();
    void buttonStates_data();
    void buttonStates();
    void sixtyFirstTickStopsTheRecording();
    void closingStopsTheRecordingAndForgetsTheClip();
    void sentClipIsOneMessageToItsPeer();
    void failedUploadSendsNoMessage();
    void lateAnswerForAnEarlierClipLeavesTheNewRecording_data();
    void lateAnswerForAnEarlierClipLeavesTheNewRecording();
    void endedChatDropsItsClip_data();
    void endedChatDropsItsClip();
    void noInputDeviceIsReported();
    void screenshots_data();
    void screenshots();
};

void ChatRecordVoiceDialogTest::initTestCase()
{
    QVERIFY(testkit::stayLoggedIn());
    for (const QAudioDeviceInfo& device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
        if (device.deviceName() == QLatin1String("null.monitor"))
            m_monitor = device;
    QVERIFY(!m_monitor.isNull());
    // A visitor's chat is open: the session the voice message belongs to.
    testkit::server().send("<message from='v1@xmpp.test/web' to='agent1@xmpp.test/pc' type='chat' id='S1'>"
                           "<subject>Visitor</subject><body>hello</body></message>");
    testkit::server().waitForSent("<message-ack", 5000);
}

void ChatRecordVoiceDialogTest::init()
{
    QVERIFY(
        composertest::setUserIni(QStringLiteral("uploadvoiceurl"), composertest::officeUrl(composertest::kVoicePath)));
    m_dialog = std::make_unique<ChatRecordVoiceDialog>();
    // The chat area sends the clip's address as a text message to the JID the dialog names.
    connect(m_dialog.get(), &ChatRecordVoiceDialog::signalVoiceSend, appInstance(), &SingleApplication::sendTxtMessage);
}

void ChatRecordVoiceDialogTest::cleanup()
{
    g_held.release();
    if (m_dialog)
        closeNotices(*m_dialog);
    m_dialog.reset();
}

void ChatRecordVoiceDialogTest::levelPictures_data()
{
    QTest::addColumn<qreal>("level");
    QTest::addColumn<QString>("picture");
    // clang-format off
    QTest::newRow("silence") << 0.0 << ":/chat/amp1";
    QTest::newRow("just under 0.14") << 0.139 << ":/chat/amp1";
    QTest::newRow("exactly 0.14") << 0.14 << ":/chat/amp2";
    QTest::newRow("0.5") << 0.5 << ":/chat/amp4";
    QTest::newRow("exactly 0.70") << 0.70 << ":/chat/amp6";
    QTest::newRow("0.84") << 0.84 << ":/chat/amp7";
    QTest::newRow("full scale") << 1.0 << ":/chat/amp7";
    // clang-format on
}

void ChatRecordVoiceDialogTest::levelPictures()
{
    QFETCH(qreal, level);
    QFETCH(QString, picture);
    QCOMPARE(ChatRecordVoiceDialog::levelPicture(level), picture);
    emit recorder()->signalAMPLevel(level);
    QCOMPARE(dialog().shownLevelPicture(), picture);
    QVERIFY(!QPixmap(picture).isNull());
}

void ChatRecordVoiceDialogTest::buttonStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("states");
    const QString r = QString::fromUtf8("录音"), stop = QString::fromUtf8("停止录音"), p = QString::fromUtf8("试听"),
                  stopP = QString::fromUtf8("停止试听"), play = QString::fromUtf8("播放"),
                  s = QString::fromUtf8("发送"), c = QString::fromUtf8("取消");
    const auto row = [](std::initializer_list<QString> cells) { return QStringList(cells).join(QLatin1String(" | ")); };
    // clang-format off
    QTest::newRow("just opened") << QStringList{} << row({"e " + r, "d " + p, "d " + s, "e " + c});
    QTest::newRow("recording") << QStringList{"record"} << row({"e " + stop, "d " + p, "d " + s, "e " + c});
    QTest::newRow("recorded") << QStringList{"record", "stop"} << row({"e " + r, "e " + p, "e " + s, "e " + c});
    QTest::newRow("previewing") << QStringList{"record", "stop", "preview"} << row({"d " + r, "e " + stopP, "e " + s, "e " + c});
    QTest::newRow("preview stopped by hand") << QStringList{"record", "stop", "preview", "preview"} << row({"e " + r, "e " + p, "e " + s, "e " + c});
    QTest::newRow("preview ended") << QStringList{"record", "stop", "preview", "wait end"} << row({"e " + r, "e " + play, "e " + s, "e " + c});
    QTest::newRow("sending") << QStringList{"record", "stop", "send"} << row({"d " + r, "d " + p, "d " + s, "d " + c});
    QTest::newRow("a failed send") << QStringList{"record", "stop", "break upload", "send", "wait failure"} << row({"e " + r, "e " + p, "e " + s, "e " + c});
    // clang-format on
}

void ChatRecordVoiceDialogTest::buttonStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, states);
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    QSignalSpy ended(recorder(), &AudioRecord::signalPlayfinished);
    QSignalSpy failed(recorder(), &AudioRecord::signalVoiceSendFailed);
    for (const QString& step : steps) {
        if (step == QLatin1String("record") || step == QLatin1String("stop")) {
            if (step == QLatin1String("stop")) { // a clip of a second at least: its first tick
                QSignalSpy tick(recorder(), &AudioRecord::signalRecordVoiceLength);
                QVERIFY(tick.wait(15000));
            }
            QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
        } else if (step == QLatin1String("preview")) {
            QTest::mouseClick(dialog().playButton(), Qt::LeftButton);
        } else if (step == QLatin1String("wait end")) {
            QVERIFY(ended.wait(30000)); // the clip plays through the sound server: a bound for a hung run only
        } else if (step == QLatin1String("send")) {
            QTest::mouseClick(dialog().sendButton(), Qt::LeftButton);
        } else if (step == QLatin1String("break upload")) {
            QVERIFY(composertest::setUserIni(QStringLiteral("uploadvoiceurl"),
                                             QStringLiteral("http://127.0.0.1:1/upload")));
        } else if (step == QLatin1String("wait failure")) {
            QVERIFY(failed.wait(30000));
        }
    }
    QCOMPARE(buttonStateText(dialog()), states);
    if (steps.contains(QStringLiteral("send")))
        QTRY_VERIFY_WITH_TIMEOUT(!recorder()->isUploading(), 10000);
}

void ChatRecordVoiceDialogTest::sixtyFirstTickStopsTheRecording()
{
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    // The clock is driven tick by tick here, so the test does not race it.
    recorder()->setTickInterval(3600 * 1000);
    QSignalSpy ticks(recorder(), &AudioRecord::signalRecordVoiceLength);
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    const auto tick = [this] { QMetaObject::invokeMethod(recorder(), "slotRecordTimeout"); };
    for (int second = 1; second <= 60; ++second)
        tick();
    QCOMPARE(ticks.count(), 60);
    QCOMPARE(dialog().lengthLabel()->text(), QString::fromUtf8("时长(60秒)"));
    QVERIFY(recorder()->isRecording());
    tick();
    QCOMPARE(ticks.count(), 61);
    QVERIFY(!recorder()->isRecording());
    QMessageBox* notice = shownNotice(dialog());
    QVERIFY(notice);
    QCOMPARE(notice->windowTitle(), QString::fromUtf8("提示"));
    QCOMPARE(notice->text(), QString::fromUtf8("录音不能超过60秒"));
    QCOMPARE(dialog().lengthLabel()->text(), QString::fromUtf8("时长(60秒)"));
    QCOMPARE(dialog().recordButton()->text(), QString::fromUtf8("录音"));
    QVERIFY(dialog().playButton()->isEnabled() && dialog().sendButton()->isEnabled());
    QVERIFY(QFile::exists(recorder()->wavPath()));
    testkit::runPostedEvents();
    QCOMPARE(ticks.count(), 61); // no tick after the stop
}

void ChatRecordVoiceDialogTest::closingStopsTheRecordingAndForgetsTheClip()
{
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    recordFor(300);
    const QString firstClip = recorder()->wavPath();
    QVERIFY(QFile::exists(firstClip));
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton); // a second recording runs
    QVERIFY(recorder()->isRecording());
    const QString running = recorder()->rawPath();
    QSignalSpy ticks(recorder(), &AudioRecord::signalRecordVoiceLength);
    QTest::mouseClick(dialog().cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog().isVisible());
    QVERIFY(!recorder()->isRecording());
    QVERIFY(!QFile::exists(running));
    QVERIFY(!QFile::exists(firstClip));
    // The clock is the recorder's own one-second timer: the pause outlasts a tick whatever the
    // load, and can only miss a tick, never fail a sound dialog.
    QTest::qWait(1200);
    QCOMPARE(ticks.count(), 0);
    // Opened again for another peer: nothing to preview or send.
    QVERIFY(open(QStringLiteral("v2@xmpp.test/web")));
    QVERIFY(!dialog().playButton()->isEnabled());
    QVERIFY(!dialog().sendButton()->isEnabled());
    QVERIFY(dialog().lengthLabel()->text().isEmpty());
    // The title bar's close button stops a recording too.
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    QVERIFY(recorder()->isRecording());
    dialog().close();
    QVERIFY(!recorder()->isRecording());
}

void ChatRecordVoiceDialogTest::sentClipIsOneMessageToItsPeer()
{
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    recordFor(1200);
    const std::size_t before = testkit::server().sent().size();
    QSignalSpy sent(m_dialog.get(), &ChatRecordVoiceDialog::signalVoiceSend);
    QTest::mouseClick(dialog().sendButton(), Qt::LeftButton);
    QVERIFY(sent.wait(10000));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("v1@xmpp.test/web"));
    const QString address = sent.at(0).at(1).toString();
    QVERIFY2(address.startsWith(QString::fromStdString(composertest::office().baseUrl())), qPrintable(address));
    QVERIFY(!dialog().isVisible());
    const std::string message = testkit::server().waitForSent("<thread>agent2</thread>", 5000, before);
    QVERIFY(!message.empty());
    const std::string head = "<message to='wg1@workgroup.xmpp.test' id='S1' type='chat' from='agent1@xmpp.test/pc' "
                             "xmlns='jabber:client'><body>" +
        address.toHtmlEscaped().toStdString() + "</body><subject>v1@xmpp.test</subject><thread>agent2</thread><msgid>";
    QVERIFY2(message.rfind(head, 0) == 0, message.c_str());
    QVERIFY(message.find("<type>txt</type><userjid>v1@xmpp.test/web</userjid><version>3</version>") !=
            std::string::npos);
    QCOMPARE(testkit::sentSince(before, "<body>").size(), std::size_t(1));
}

void ChatRecordVoiceDialogTest::failedUploadSendsNoMessage()
{
    composertest::office().setUploadFailure("/upload/broken", 500, "oops");
    QVERIFY(composertest::setUserIni(QStringLiteral("uploadvoiceurl"), composertest::officeUrl("/upload/broken")));
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    recordFor(600);
    const std::size_t before = testkit::server().sent().size();
    QSignalSpy sent(m_dialog.get(), &ChatRecordVoiceDialog::signalVoiceSend);
    QSignalSpy failed(recorder(), &AudioRecord::signalVoiceSendFailed);
    QTest::mouseClick(dialog().sendButton(), Qt::LeftButton);
    QVERIFY(failed.wait(30000));
    QVERIFY(testkit::settle()); // a message would be on the wire before the marker
    QCOMPARE(sent.count(), 0);
    QVERIFY(testkit::sentSince(before, "<body>").empty());
    QVERIFY(dialog().isVisible());
    QMessageBox* notice = shownNotice(dialog());
    QVERIFY(notice);
    QCOMPARE(notice->windowTitle(), QStringLiteral("send voice error"));
    QVERIFY2(notice->text().contains(QStringLiteral("401")), qPrintable(notice->text()));
    QVERIFY(dialog().sendButton()->isEnabled()); // another try is possible
}

void ChatRecordVoiceDialogTest::lateAnswerForAnEarlierClipLeavesTheNewRecording_data()
{
    QTest::addColumn<bool>("success"); // how the earlier clip's upload ends
    QTest::newRow("the earlier clip is stored") << true;
    QTest::newRow("the earlier clip's upload fails") << false;
}

void ChatRecordVoiceDialogTest::lateAnswerForAnEarlierClipLeavesTheNewRecording()
{
    QFETCH(bool, success);
    composertest::office().setUploadEndpoint("/upload/held",
                                             [](const backoffice::Upload& upload) { return g_held.answer(upload); });
    QVERIFY(composertest::setUserIni(QStringLiteral("uploadvoiceurl"), composertest::officeUrl("/upload/held")));
    g_held.hold(success);
    const int arrived = g_held.arrived;
    // A clip for v1 is sent; the agent closes the dialog before the answer comes ...
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    recordFor(600);
    QSignalSpy sent(m_dialog.get(), &ChatRecordVoiceDialog::signalVoiceSend);
    QSignalSpy failed(recorder(), &AudioRecord::signalVoiceSendFailed);
    QTest::mouseClick(dialog().sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(g_held.arrived > arrived, 10000);
    dialog().close();
    // ... and records the next clip, for v2.
    QVERIFY(open(QStringLiteral("v2@xmpp.test/web")));
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    QVERIFY(recorder()->isRecording());
    const QString recording = buttonStateText(dialog());
    g_held.release();
    if (success) {
        QVERIFY(sent.wait(10000));
        // The earlier clip still goes to its own peer.
        QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("v1@xmpp.test/web"));
    } else {
        QVERIFY(failed.wait(30000));
        QCOMPARE(sent.count(), 0);
    }
    testkit::runPostedEvents(); // the ended upload's last signals
    // The recording in progress is left alone: still shown, still recording, the same buttons.
    QVERIFY(dialog().isVisible());
    QVERIFY(recorder()->isRecording());
    QCOMPARE(buttonStateText(dialog()), recording);
    // The new clip is the dialog's own: recorded and sent, its answer closes the dialog.
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    QVERIFY(dialog().sendButton()->isEnabled());
    g_held.hold(true);
    g_held.release();
    QTest::mouseClick(dialog().sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog().isVisible(), 10000);
    QCOMPARE(sent.last().at(0).toString(), QStringLiteral("v2@xmpp.test/web"));
}

void ChatRecordVoiceDialogTest::endedChatDropsItsClip_data()
{
    QTest::addColumn<bool>("waiting"); // the dialog still waits for the clip's answer when the chat ends
    QTest::newRow("the dialog waits for the clip") << true;
    QTest::newRow("the dialog records for another visitor") << false;
}

void ChatRecordVoiceDialogTest::endedChatDropsItsClip()
{
    QFETCH(bool, waiting);
    composertest::office().setUploadEndpoint("/upload/held",
                                             [](const backoffice::Upload& upload) { return g_held.answer(upload); });
    QVERIFY(composertest::setUserIni(QStringLiteral("uploadvoiceurl"), composertest::officeUrl("/upload/held")));
    g_held.hold(true);
    const int arrived = g_held.arrived;
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    recordFor(600);
    QSignalSpy sent(m_dialog.get(), &ChatRecordVoiceDialog::signalVoiceSend);
    QSignalSpy failed(recorder(), &AudioRecord::signalVoiceSendFailed);
    QTest::mouseClick(dialog().sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(g_held.arrived > arrived, 10000);
    const QString wav = recorder()->wavPath();
    if (!waiting) {
        dialog().close();
        QVERIFY(open(QStringLiteral("v2@xmpp.test/web")));
        QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
        QVERIFY(recorder()->isRecording());
    }
    const QString before = buttonStateText(dialog());
    const std::size_t sentBefore = testkit::server().sent().size();
    // v1's chat ends before the answer comes (the bare JID names the visitor).
    dialog().dropPeer(QStringLiteral("v1@xmpp.test"));
    QCOMPARE(dialog().isVisible(), !waiting); // a dialog open for v1 closes; one for v2 stays
    g_held.release();
    QTRY_VERIFY_WITH_TIMEOUT(!recorder()->isUploading(), 10000);
    QVERIFY(testkit::settle()); // a message would be on the wire before the marker
    // Nothing of the clip reaches anybody, and nothing is said about it.
    QCOMPARE(sent.count(), 0);
    QCOMPARE(failed.count(), 0);
    QVERIFY(testkit::sentSince(sentBefore, "<body>").empty());
    QVERIFY(!shownNotice(dialog()));
    QVERIFY(!QFile::exists(wav)); // the clip's files go all the same
    if (!waiting) {
        QVERIFY(recorder()->isRecording());
        QCOMPARE(buttonStateText(dialog()), before);
        QCOMPARE(dialog().fullJid(), QStringLiteral("v2@xmpp.test/web"));
    }
}

void ChatRecordVoiceDialogTest::noInputDeviceIsReported()
{
    dialog().openFor(QStringLiteral("v1@xmpp.test/web"));
    recorder()->setInputDevice(QAudioDeviceInfo());
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    QVERIFY(!recorder()->isRecording());
    QMessageBox* notice = shownNotice(dialog());
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("There is no audio input device: the voice cannot be recorded."));
    QCOMPARE(dialog().recordButton()->text(), QString::fromUtf8("录音"));
    QVERIFY(!dialog().sendButton()->isEnabled());
}

void ChatRecordVoiceDialogTest::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("en") << "en" << " record voice";
    QTest::newRow("zh") << "zh" << QString::fromUtf8("录音");
    // clang-format on
}

void ChatRecordVoiceDialogTest::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    std::unique_ptr<mediatest::ChineseTexts> chinese;
    if (language == QLatin1String("zh"))
        chinese = std::make_unique<mediatest::ChineseTexts>();
    m_dialog = std::make_unique<ChatRecordVoiceDialog>();
    QCOMPARE(dialog().dialogTitle(), title);
    QVERIFY(open(QStringLiteral("v1@xmpp.test/web")));
    QTest::mouseClick(dialog().recordButton(), Qt::LeftButton);
    QSignalSpy ticks(recorder(), &AudioRecord::signalRecordVoiceLength);
    QVERIFY(ticks.wait(3000));
    emit recorder()->signalAMPLevel(0.6);
    QCoreApplication::processEvents();
    QVERIFY(dialog().grab().save(mediatest::artifactFolder() + QStringLiteral("/record-voice-%1.png").arg(language)));
    dialog().close();
}

VELMORA_COMPOSER_TEST_MAIN(ChatRecordVoiceDialogTest)
#include "ChatRecordVoiceDialogTest.moc"
