/*
 * Turns clicks on a chat's tool buttons into signals for the owner or into uploads that are
 * answered later. A picked file or a capture is paired with an UploadPeer, which travels through
 * the dialog or viewer, startUpload and the reply's properties, so the answer is reported for the
 * conversation it was taken for, whichever chat is open by then. dropPeer and dropAllPeers record
 * ended conversations, and stillWanted is asked before an upload starts and again when its reply
 * finishes. The face picker, voice recorder and capture viewer are made on first use and then
 * reused.
 */
#include "composer/ChatInputToolbarWidget.h"

#include "basics/AgentSessionWindow.h"
#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/NamedLook.h"
#include "composer/CapImageViewer.h"
#include "composer/CapscreenWidget.h"
#include "composer/ChatFaceDialog.h"
#include "composer/ChatRecordVoiceDialog.h"
#include "basics/MultipartUpload.h"
#include "composer/Screenshot.h"
#include "hub/PictureIcon.h"
#include "hub/SingleApplication.h"
#include "storage/Jid.h"
#include "storage/Settings.h"
#include "storage/TimeStrings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Names of the dynamic properties that carry an upload's data on its own reply. Several uploads
// can run at once, so members of the toolbar could not hold this data.
const char kKindProperty[] = "uploadKind";
const char kPicturePathProperty[] = "picturePath";
const char kPeerProperty[] = "peerJid";
const char kSessionProperty[] = "peerSessionId";
const char kTakenAtProperty[] = "peerTakenAt";
const char kReportedProperty[] = "errorShown";
const char kDroppedProperty[] = "peerDropped";

// How long the desktop is given to repaint what the hidden main window covered before the
// capture freezes it.
constexpr int kHiddenWindowSettleMs = 300;

} // namespace

ChatInputToolbarWidget::ChatInputToolbarWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // Must exist before connectButtons, which connects its finished signal.
    m_manager = new QNetworkAccessManager(this);
    // Outside debug mode the two buttons are hidden but still made, so connectButtons and other
    // users of the pointers need no null test.
    if (!isDebug()) {
        m_sendFileButton->hide();
        m_pickVoiceButton->hide();
    }
    setFixedHeight(25);
    // Has to follow setupUi, since it reaches just the buttons that exist by now.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setFlat(true);
    connectButtons();
    // The toolbar's windows are the agent's session's: its file dialogs and boxes, the voice
    // recorder and the face picker close when the session ends; the capture viewer and a capture
    // still open go with what they hold (Screenshot windows tie themselves when opened).
    AgentSessionWindow::tieWindowsUnder(this);
}

// Both windows are made without a parent, so Qt does not delete them along with the toolbar.
// Deleting a null pointer does nothing, so it does not matter whether they were ever opened.
ChatInputToolbarWidget::~ChatInputToolbarWidget()
{
    delete m_captureWindow.data();
    delete m_captureViewer.data();
}

// The viewer is tied with Delete and can be gone after a session's end; the next call then makes
// and connects a new one. Go through this method and do not keep the pointer.
CapImageViewer* ChatInputToolbarWidget::captureViewer()
{
    if (!m_captureViewer) {
        m_captureViewer = new CapImageViewer;
        connect(m_captureViewer, &CapImageViewer::signalDoSendPixmap, this, &ChatInputToolbarWidget::slotDoSendPixmap);
        AgentSessionWindow::tie(m_captureViewer, AgentSessionWindow::Delete);
    }
    return m_captureViewer;
}

// Appends to the toolbar's layout, so the layout must be installed before the first call, and the
// order of the calls is the order of the buttons from left to right.
QPushButton* ChatInputToolbarWidget::addButton(const char* objectName, const QString& icon, const QString& toolTip)
{
    auto* button = new QPushButton(this);
    setNamedLook(button, QLatin1String(objectName));
    if (!icon.isEmpty())
        button->setIcon(pictureIcon(icon));
    button->setToolTip(toolTip);
    layout()->addWidget(button);
    return button;
}

void ChatInputToolbarWidget::setupUi()
{
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_emotionButton = addButton("emotionButton", QStringLiteral(":/chat/face"), tr("emotion"));
    m_pictureButton = addButton("pictureButton", QStringLiteral(":/chat/pick_pic"), tr("picture"));
    m_sendFileButton = addButton("sendFileButton", QStringLiteral(":/chat/sendfile"), tr("sendfile"));
    m_pickVoiceButton = addButton("pickVoiceButton", QStringLiteral(":/chat/voice"), tr("pick voice"));
    m_recordVoiceButton = addButton("switchChatButton", QStringLiteral(":/chat/record"), tr("record voice"));
    m_captureButton = addButton("captureButton", QStringLiteral(":/chat/take_pic"), tr("capture picture"));
    m_captureMenu = new QMenu(this);
    m_normalCaptureAction = m_captureMenu->addAction(tr("normal capture"));
    m_hideCaptureAction = m_captureMenu->addAction(tr("hide capture"));
    m_screenshotAction = m_captureMenu->addAction(tr("整个屏幕"));
    // A button with a menu opens it when pressed, so captures start from the three actions and the
    // button's own click is not connected.
    m_captureButton->setMenu(m_captureMenu);
    m_blockButton = addButton("blockButton", QStringLiteral(":/status/mute"), tr("block"));
    m_calcButton = addButton("calcButton", QStringLiteral(":/chat/calc"), tr("calc"));
    // The stretch takes the free width, which pushes the buttons added after it to the right edge.
    row->addStretch();
    m_settingsButton = addButton("settingsButton", QStringLiteral(":/tools/settings"), tr("settings"));
    m_messageRecordsButton = addButton("messageRecordsButton", QString(), tr("message records"));
    m_messageRecordsButton->setText(tr("message records"));
    m_messageRecordsMenu = new QMenu(this);
    m_mineMessageAction = m_messageRecordsMenu->addAction(tr("mine message"));
    m_allMessageAction = m_messageRecordsMenu->addAction(tr("all message"));
    m_messageRecordsButton->setMenu(m_messageRecordsMenu);
}

void ChatInputToolbarWidget::connectButtons()
{
    using Self = ChatInputToolbarWidget;
    connect(m_emotionButton, &QPushButton::clicked, this, &Self::slotShowEmotionButtonClicked);
    connect(m_pictureButton, &QPushButton::clicked, this, &Self::slotPickPictureButtonClicked);
    connect(m_sendFileButton, &QPushButton::clicked, this, &Self::slotSendFileButtonClicked);
    connect(m_pickVoiceButton, &QPushButton::clicked, this, &Self::slotPickVoiceButtonClicked);
    connect(m_recordVoiceButton, &QPushButton::clicked, this, &Self::slotRecordVoiceButtonClicked);
    connect(m_blockButton, &QPushButton::clicked, this, &Self::slotBlockButtonClicked);
    connect(m_calcButton, &QPushButton::clicked, this, &Self::slotCalcButtonClicked);
    connect(m_settingsButton, &QPushButton::clicked, this, &Self::slotWelcomeMessageButtonClicked);
    connect(m_messageRecordsButton, &QPushButton::clicked, this, &Self::slotShowMessageRecordsButtonClicked);
    connect(m_normalCaptureAction, &QAction::triggered, this, &Self::slotCaptureNormalActionClicked);
    connect(m_hideCaptureAction, &QAction::triggered, this, &Self::slotCaptureHideWindowActionClicked);
    connect(m_screenshotAction, &QAction::triggered, this, &Self::slotCaptureScreenshotActionClicked);
    connect(m_mineMessageAction, &QAction::triggered, this, &Self::slotShowMessageRecordsWithMeAction);
    connect(m_allMessageAction, &QAction::triggered, this, &Self::slotShowMessageRecordsWithAllAction);
    // The manager reports each finished reply here, failed ones included, so one connection serves
    // all uploads.
    connect(m_manager, &QNetworkAccessManager::finished, this, &Self::slotNetworkUploadReplyFinished);
}

// Made when first opened: until then no clip is on its way, so nothing of an ended conversation
// needs dropping in it.
ChatRecordVoiceDialog* ChatInputToolbarWidget::voiceRecorder()
{
    if (!m_recordVoiceDialog) {
        m_recordVoiceDialog = std::make_unique<ChatRecordVoiceDialog>();
        // Recorded clips leave through the same signal as uploaded voice files, so the receiver
        // has one path for both.
        connect(m_recordVoiceDialog.get(), &ChatRecordVoiceDialog::signalVoiceSend, this,
                &ChatInputToolbarWidget::signalVoiceSend);
        AgentSessionWindow::tie(m_recordVoiceDialog.get());
    }
    return m_recordVoiceDialog.get();
}

void ChatInputToolbarWidget::setPeerJid(const QString& jid, const QString& chatsessionid)
{
    // A new conversation (with another visitor, or the same visitor's next chat) takes uploads
    // from now on; what was taken for an ended one stays ended.
    m_peerJid = jid;
    m_peerSessionId = chatsessionid;
}

// Compares by sequence number and not by time. A drop raises m_sequence and stores the new number,
// so whatever was taken earlier has a smaller one: after a drop stored as 5, a peer taken at 4 is
// ended and a peer taken at 5 is still wanted.
bool ChatInputToolbarWidget::stillWanted(const UploadPeer& peer) const
{
    if (peer.takenAt < m_allDroppedAt)
        return false; // the agent's session ended since
    // A peer that was never dropped has no entry and reads as 0, and no unsigned number is below
    // that. The bare JID is the key, so a drop covers all resources of the peer.
    if (!peer.jid.isEmpty() && peer.takenAt < m_droppedAt.value(jidBare(peer.jid)))
        return false; // the peer's conversations up to then ended since
    // A peer without a session id cannot be matched to an ended session, so the two tests above
    // decide for it.
    return peer.sessionId.isEmpty() || !m_endedSessions.contains(peer.sessionId);
}

void ChatInputToolbarWidget::hideMessageRecordsButton()
{
    m_messageRecordsButton->hide();
}

void ChatInputToolbarWidget::hideWelcomeAndRecordsButtons()
{
    m_settingsButton->hide();
    m_messageRecordsButton->hide();
}

// The first match wins, so a JID that passes the first test gets the general image address even if
// a later test would match too. A JID that passes none of the tests gets that address as well.
QString ChatInputToolbarWidget::pictureEndpoint(const QString& peerJid)
{
    if (isGlooxDomainJid(peerJid))
        return uploadImageUrl();
    if (isWeixinJid(peerJid))
        return weixinUploadPicUrl();
    if (isWeixinOpenJid(peerJid))
        return weixinOpenUploadPicUrl();
    return uploadImageUrl();
}

// The suffix comes without its dot: user "anna", stamp "123" and suffix "png" give "anna_123.png".
// An empty user name leaves the leading underscore.
QString ChatInputToolbarWidget::uploadFileName(const QString& user, const QString& timeStamp, const QString& suffix)
{
    return user + QLatin1Char('_') + timeStamp + QLatin1Char('.') + suffix;
}

// The order of the list is the order of preference. findExecutable searches the PATH and gives the
// full path of the first hit; an empty result means that none of the listed programs was found.
QString ChatInputToolbarWidget::calculatorProgram()
{
    static const char* const kCalculators[] = {"gnome-calculator", "kcalc",  "galculator", "mate-calc",
                                               "qalculate-gtk",    "xfcalc", "xcalc"};
    for (const char* name : kCalculators) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

void ChatInputToolbarWidget::slotShowEmotionButtonClicked()
{
    // The panel opens at the button that sent the click. In a direct call there is no sender, and
    // the emotion button is used.
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button)
        button = m_emotionButton;
    // The face picker (a grid of some hundred pictures) is made on its first use.
    if (!m_faceDialog) {
        m_faceDialog = std::make_unique<ChatFaceDialog>();
        AgentSessionWindow::tie(m_faceDialog.get());
        connect(m_faceDialog.get(), &ChatFaceDialog::signalEmotionClicked, this,
                &ChatInputToolbarWidget::signalEmotionClicked);
    }
    // This is the button's top-left corner on the screen. showAt puts the panel's lower-left
    // corner there, so the panel stands above the button.
    m_faceDialog->showAt(button->mapToGlobal(QPoint(0, 0)));
}

// Returns at once; the chosen handler runs later, when a file has been selected. A cancelled
// dialog calls nothing.
void ChatInputToolbarWidget::pickFile(const QString& caption, const QString& filter,
                                      void (ChatInputToolbarWidget::*chosen)(const QString&, const UploadPeer&))
{
    auto* dialog = new QFileDialog(this, caption, QString(), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The peer is captured while the dialog is being opened, not when the file is selected. The
    // agent may switch to another chat in between, and the file still belongs to the first one.
    connect(dialog, &QFileDialog::fileSelected, this, [this, chosen, peer = currentPeer()](const QString& file) {
        if (!file.isEmpty())
            (this->*chosen)(file, peer);
    });
    dialog->open();
}

void ChatInputToolbarWidget::slotPickPictureButtonClicked()
{
    pickFile(tr("Please Select image file"), tr("Image Format (*.png *.jpg *.bmp *.gif)"),
             &ChatInputToolbarWidget::uploadPicture);
}

void ChatInputToolbarWidget::uploadPicture(const QString& file, const UploadPeer& peer)
{
    const QFileInfo picture(file);
    const QString user = appInstance() ? appInstance()->username() : QString();
    // The path is given twice: once as the file to upload and once to be kept on the reply, from
    // where signalNetworkUploadFinished hands it back beside the server's answer.
    startUpload(UploadKind::Picture, pictureEndpoint(peer.jid), picture.absoluteFilePath(),
                uploadFileName(user, currentTimeStampString(), picture.suffix()), picture.absoluteFilePath(), peer);
}

void ChatInputToolbarWidget::slotPickVoiceButtonClicked()
{
    pickFile(tr("Please Select voice file"), tr("Voice Format (*.amr)"), &ChatInputToolbarWidget::uploadVoiceClip);
}

void ChatInputToolbarWidget::uploadVoiceClip(const QString& file, const UploadPeer& peer)
{
    const QFileInfo clip(file);
    const QString user = appInstance() ? appInstance()->username() : QString();
    // Voice clips have one address for all peers, and the picture path stays empty because the
    // voice signal does not carry one.
    startUpload(UploadKind::Voice, uploadVoiceUrl(), clip.absoluteFilePath(),
                uploadFileName(user, currentTimeStampString(), clip.suffix()), QString(), peer);
}

void ChatInputToolbarWidget::slotSendFileButtonClicked()
{
    pickFile(tr("Please Select File"), tr("File Format (*.*)"), &ChatInputToolbarWidget::offerFile);
}

void ChatInputToolbarWidget::offerFile(const QString& file, const UploadPeer&)
{
    // Nothing is uploaded here; the path is handed on and the receiver of the signal decides what
    // happens with it.
    emit signalSendFileRequest(file);
}

void ChatInputToolbarWidget::slotDoSendPixmap(const QString& capPixmapPath)
{
    const QString user = appInstance() ? appInstance()->username() : QString();
    startUpload(UploadKind::Picture, uploadImageUrl(), capPixmapPath,
                uploadFileName(user, currentTimeStampString(), QStringLiteral("png")), capPixmapPath, m_viewerPeer);
}

// The common way of pictures and voice clips to the server. It either reports that the file cannot
// be read or returns with the upload running, whose outcome arrives in
// slotNetworkUploadReplyFinished.
void ChatInputToolbarWidget::startUpload(UploadKind kind, const QString& endpoint, const QString& file,
                                         const QString& partName, const QString& picturePath, const UploadPeer& peer)
{
    // A file dialog or the viewer may have stayed open past the conversation's end, so the peer is
    // tested at the last moment before anything is sent.
    if (!stillWanted(peer)) {
        qDebug("upload for an ended conversation not started");
        return;
    }
    QNetworkReply* reply = postMultipartFile(m_manager, endpoint, file, partName, this);
    const QString title = kind == UploadKind::Picture ? tr("send pictrue error") : tr("send voice error");
    if (!reply) {
        showUploadError(title, tr("The file %1 cannot be read.").arg(file));
        return;
    }
    // The answer is reported with what was sent, whatever upload starts meanwhile.
    reply->setProperty(kKindProperty, int(kind));
    // The finished signal comes from the event loop after this method has returned, so the slot
    // finds all the properties set. peerOf reads the three peer properties back; keep the two in
    // step.
    reply->setProperty(kPicturePathProperty, picturePath);
    reply->setProperty(kPeerProperty, peer.jid);
    reply->setProperty(kSessionProperty, peer.sessionId);
    reply->setProperty(kTakenAtProperty, peer.takenAt);
    m_upload = reply;
}

// With a session id just that session ends, and another chat with the same visitor goes on.
// Without one, everything taken for the peer so far ends, while what is taken afterwards is
// accepted again.
void ChatInputToolbarWidget::dropPeer(const QString& jid, const QString& chatsessionid)
{
    if (jid.isEmpty())
        return;
    const QString bare = jidBare(jid);
    // The number is raised before it is stored, so it is greater than that of any peer taken
    // before this call.
    if (chatsessionid.isEmpty())
        m_droppedAt.insert(bare, ++m_sequence);
    else
        m_endedSessions.insert(chatsessionid);
    // The manager's replies are its children until they are deleted.
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) {
        // When a session id is given it alone decides and the JID is not compared. Otherwise bare
        // JIDs are compared, so the resource makes no difference.
        const bool forIt = chatsessionid.isEmpty() ? jidBare(reply->property(kPeerProperty).toString()) == bare
                                                   : reply->property(kSessionProperty).toString() == chatsessionid;
        // The upload is not aborted; it runs to its end, and the mark makes the slots ignore its
        // result.
        if (forIt)
            reply->setProperty(kDroppedProperty, true);
    }
    if (m_recordVoiceDialog)
        m_recordVoiceDialog->dropPeer(jid, chatsessionid);
}

void ChatInputToolbarWidget::dropAllPeers()
{
    // The new number is above all earlier ones, so whatever was taken before fails the first test
    // in stillWanted. The records per peer and per session are then no longer needed for it and
    // can be cleared.
    m_allDroppedAt = ++m_sequence;
    m_droppedAt.clear();
    m_endedSessions.clear();
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>())
        reply->setProperty(kDroppedProperty, true);
    if (m_recordVoiceDialog)
        m_recordVoiceDialog->dropPeer(QString());
}

// Depends on sender() to learn which upload failed, so it has to run from a reply's signal.
// Without a reply it falls back to the picture title.
void ChatInputToolbarWidget::slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (reply && (reply->property(kDroppedProperty).toBool() || !stillWanted(peerOf(reply))))
        return; // nobody waits for it any more
    const bool voice = reply && reply->property(kKindProperty).toInt() == int(UploadKind::Voice);
    // Qt emits finished after the error too. The mark keeps slotNetworkUploadReplyFinished from
    // showing a second box for the same failure.
    if (reply)
        reply->setProperty(kReportedProperty, true);
    showUploadError(voice ? tr("send voice error") : tr("send pictrue error"), QString::number(int(errorCode)));
}

void ChatInputToolbarWidget::slotNetworkUploadProgress(qint64, qint64) { }

// Rebuilds the peer that startUpload wrote on the reply. A reply without these properties gives
// empty texts and the number 0.
ChatInputToolbarWidget::UploadPeer ChatInputToolbarWidget::peerOf(const QNetworkReply* reply)
{
    return {reply->property(kPeerProperty).toString(), reply->property(kSessionProperty).toString(),
            reply->property(kTakenAtProperty).toULongLong()};
}

void ChatInputToolbarWidget::slotNetworkUploadReplyFinished(QNetworkReply* reply)
{
    // Asked for first, so that each return below frees the reply. The object stays usable here,
    // because deleteLater waits for the event loop.
    reply->deleteLater();
    if (reply->property(kDroppedProperty).toBool() || !stillWanted(peerOf(reply))) {
        qDebug("upload answer for an ended conversation dropped");
        return;
    }
    const std::optional<QString> answer = uploadAnswer(reply);
    const bool voice = reply->property(kKindProperty).toInt() == int(UploadKind::Voice);
    // A missing answer and an empty one are treated alike: there is no address to pass on, so no
    // success signal is emitted.
    if (!answer || answer->isEmpty()) {
        // A failure with an error code has shown its box already.
        if (!reply->property(kReportedProperty).toBool())
            showUploadError(voice ? tr("send voice error") : tr("send pictrue error"),
                            tr("The server answered without an address."));
        return;
    }
    // The peer and session come from the reply and not from m_peerJid, which may name another chat
    // by now. Mind the argument order: the voice signal starts with the peer, the picture signal
    // with the server's answer.
    if (voice)
        emit signalVoiceSend(reply->property(kPeerProperty).toString(), *answer,
                             reply->property(kSessionProperty).toString());
    else
        emit signalNetworkUploadFinished(*answer, reply->property(kPicturePathProperty).toString(),
                                         reply->property(kPeerProperty).toString(),
                                         reply->property(kSessionProperty).toString());
}

void ChatInputToolbarWidget::showUploadError(const QString& title, const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    // The text can contain a file name; as plain text, characters such as "<" in it are shown and
    // not read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->show(); // not modal: the answers keep arriving from the event loop
}

void ChatInputToolbarWidget::slotRecordVoiceButtonClicked()
{
    // The current conversation is passed at each opening, because the one recorder is reused for
    // all of them.
    voiceRecorder()->openFor(m_peerJid, m_peerSessionId);
}

void ChatInputToolbarWidget::slotBlockButtonClicked()
{
    emit signalBlockUserClicked();
}

void ChatInputToolbarWidget::slotCalcButtonClicked()
{
    const QString program = calculatorProgram();
    // Started directly, without a shell and without arguments.
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return;
    // Reached in two cases, which the text tells apart: no program was found, or the one found did
    // not start.
    if (SingleApplication* app = appInstance())
        app->showTrayWarning(tr("calc"),
                             program.isEmpty() ? tr("No calculator is installed on this desktop.")
                                               : tr("The calculator %1 cannot be started.").arg(program));
}

void ChatInputToolbarWidget::slotWelcomeMessageButtonClicked()
{
    emit signalShowSettingsDialogForWelcomeMessage();
}

void ChatInputToolbarWidget::slotShowMessageRecordsButtonClicked()
{
    emit signalShowMessageRecordsButtonClicked();
}

void ChatInputToolbarWidget::slotShowMessageRecordsWithMeAction()
{
    emit signalShowMessageRecordsButtonClicked();
}

void ChatInputToolbarWidget::slotShowMessageRecordsWithAllAction()
{
    emit signalShowMessageRecordsWithAll();
}

void ChatInputToolbarWidget::slotCaptureNormalActionClicked()
{
    openCapture(false);
}

void ChatInputToolbarWidget::slotCaptureHideWindowActionClicked()
{
    // The window has to be gone before the capture is made, so the signal goes first and the
    // capture follows 300 ms later. The timer is bound to this object, so nothing is opened if the
    // toolbar is destroyed in the meantime.
    emit signalHideMainWindow();
    QTimer::singleShot(kHiddenWindowSettleMs, this, [this] { openCapture(true); });
}

// Opens the region capture and replaces one that is still open. Pass true to make the new window
// the active one, as the capture with a hidden main window does.
void ChatInputToolbarWidget::openCapture(bool activate)
{
    if (m_captureWindow) // one capture at a time: the unfinished one gives way
        m_captureWindow->deleteLater();
    auto* capture = new CapscreenWidget;
    // Tested before the window is tied, connected or shown, so on failure it can be deleted
    // directly and the user gets a tray warning.
    if (!capture->hasBackground()) {
        delete capture;
        if (SingleApplication* app = appInstance())
            app->showTrayWarning(tr("capture picture"), tr("The screen cannot be captured on this desktop."));
        return;
    }
    AgentSessionWindow::tie(capture, AgentSessionWindow::Delete);
    m_captureWindow = capture;
    // The peer is fixed when the capture opens. The picture goes to the viewer with that peer,
    // even if another chat is chosen while the region is being drawn.
    connect(capture, &CapscreenWidget::signalCapturedPixmap, this,
            [this, peer = currentPeer()](const QString& path) { showInViewer(path, peer); });
    capture->show();
    if (activate)
        capture->activateWindow();
}

void ChatInputToolbarWidget::slotCapturedPixmap(const QString& capPixmapPath)
{
    showInViewer(capPixmapPath, currentPeer());
}

// There is one viewer and so one m_viewerPeer: a newer capture replaces both the picture and the
// peer. The peer is set before the picture is shown, so slotDoSendPixmap finds the right one when
// "send" is clicked.
void ChatInputToolbarWidget::showInViewer(const QString& capPixmapPath, const UploadPeer& peer)
{
    // The viewer's "send" goes to the chat the capture was taken in, whatever is open by then.
    m_viewerPeer = peer;
    captureViewer()->showCapturedImage(capPixmapPath);
}

void ChatInputToolbarWidget::slotCaptureScreenshotActionClicked()
{
    // No pointer is kept, so several of these windows can be open at once. Each connection holds
    // the peer of the moment its window was opened.
    auto* window = new Screenshot; // frees itself when closed
    AgentSessionWindow::tie(window);
    connect(window, &Screenshot::signalSendScreenshot, this,
            [this, peer = currentPeer()](const QString& path) { showInViewer(path, peer); });
    window->show();
}
