#pragma once
// The input toolbar between a chat's transcript and its input box: the agent picks a face,
// sends a picture, a screen capture or a voice clip, records a voice clip, offers a file,
// blocks the visitor, opens the calculator, the welcome-message settings and the message
// records. The toolbar picks, captures and uploads by itself and tells its host the outcome
// through its signals; the host decides what to send and show. The visitor chat area, the
// internal chat and the monitor view each make one. GUI thread only; nothing waits.
//
//     auto* toolbar = new ChatInputToolbarWidget(this);
//     toolbar->setPeerJid(fulljid, chatsessionid);   // whenever another conversation opens
//     connect(toolbar, &ChatInputToolbarWidget::signalNetworkUploadFinished, ...); // a picture's address
//     connect(toolbar, &ChatInputToolbarWidget::signalVoiceSend, ...);             // a voice clip's address
//
// Uploads report only success through the signals; a failure shows a box with the network
// error code and emits nothing. Every upload keeps the peer and the chat session it was started
// for: its answer names them, whatever conversation is open when it arrives, unless that chat
// ended meanwhile (`dropPeer`). A chat is its session: the visitor's next chat is another one, and
// what was started for the ended chat (a capture still in the viewer, say) never goes to it.
// The toolbar's windows end with the agent's session (AgentSessionWindow).

#include "composer/CapscreenWidget.h" // captureWindow() hands out a QPointer to it

#include <QHash>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

class CapImageViewer;
class ChatFaceDialog;
class ChatRecordVoiceDialog;
class QAction;
class QMenu;
class QNetworkAccessManager;
class QPushButton;

class ChatInputToolbarWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatInputToolbarWidget(QWidget* parent = nullptr);
    ~ChatInputToolbarWidget() override;

    // The conversation the toolbar serves: chooses the picture endpoint and is the peer of
    // uploads and of recorded and picked voice clips. The chat session id goes with the
    // uploads' answers (the monitor view names its chat by it alone).
    void setPeerJid(const QString& jid, const QString& chatsessionid = QString());
    QString peerJid() const { return m_peerJid; }
    QString peerSessionId() const { return m_peerSessionId; }
    // A conversation with the peer has ended (closed, transferred away): with a chat session id,
    // that chat; without one, every conversation with the peer so far. The uploads taken for it
    // (on their way, or still to start: a chosen file, a capture in the viewer) end without a word
    // (nothing emitted, no box), and the voice dialog open for it closes with its clip. Uploads
    // of a new conversation with the peer, or of its next chat session, are not touched.
    void dropPeer(const QString& jid, const QString& chatsessionid = QString());
    // The same for every peer (the agent's session ended).
    void dropAllPeers();
    void hideMessageRecordsButton();
    void hideWelcomeAndRecordsButtons();

    // The endpoint of a picked picture for the peer: "weixinuploadpicurl" for a WeChat
    // visitor, "weixinopenuploadpicurl" for a WeChat open-platform visitor, "uploadimageurl"
    // otherwise (also without a peer).
    static QString pictureEndpoint(const QString& peerJid);
    // The part file name of an upload: user, "_", the time stamp, ".", the suffix.
    static QString uploadFileName(const QString& user, const QString& timeStamp, const QString& suffix);
    // The desktop's calculator program, empty when none is installed.
    static QString calculatorProgram();

    // The face picker, made when the face button is first clicked (null before).
    ChatFaceDialog* faceDialog() const { return m_faceDialog.get(); }
    // The voice recorder, made when the record button is first clicked (null before): it opens the
    // desktop's audio devices, which the login does not wait for.
    ChatRecordVoiceDialog* recordVoiceDialog() const { return m_recordVoiceDialog.get(); }
    // Made when first needed (and again after the agent's session ended, which deletes it).
    CapImageViewer* captureViewer();
    CapscreenWidget* captureWindow() const { return m_captureWindow; }
    QMenu* captureMenu() const { return m_captureMenu; }
    QMenu* messageRecordsMenu() const { return m_messageRecordsMenu; }

signals:
    void signalBlockUserClicked();
    void signalEmotionClicked(const QString& emotionText);
    // A picture (picked or captured) was uploaded: the endpoint's answer, the local file, and
    // the peer and chat session id the upload was started for.
    void signalNetworkUploadFinished(const QString& networkReplayText, const QString& imageFilePath,
                                     const QString& peerJid, const QString& chatsessionid);
    void signalShowMessageRecordsButtonClicked();
    void signalShowMessageRecordsWithAll();
    void signalShowSettingsDialogForWelcomeMessage();
    void signalHideMainWindow();
    void signalSendFileRequest(const QString& filename);
    // A recorded or picked voice clip was uploaded: the peer it was sent for and its address, and
    // the chat session it was recorded or picked in.
    void signalVoiceSend(const QString& fulljid, const QString& content, const QString& chatsessionid = QString());

public slots:
    // Wired to every upload's reply (see postMultipartFile).
    void slotNetworkUpLoadError(QNetworkReply::NetworkError errorCode);
    void slotNetworkUploadProgress(qint64 bytesSent, qint64 bytesTotal);

private slots:
    void slotShowEmotionButtonClicked();
    void slotPickPictureButtonClicked();
    void slotSendFileButtonClicked();
    void slotPickVoiceButtonClicked();
    void slotRecordVoiceButtonClicked();
    void slotBlockButtonClicked();
    void slotCalcButtonClicked();
    void slotWelcomeMessageButtonClicked();
    void slotShowMessageRecordsButtonClicked();
    void slotCaptureNormalActionClicked();
    void slotCaptureHideWindowActionClicked();
    void slotCaptureScreenshotActionClicked();
    void slotShowMessageRecordsWithMeAction();
    void slotShowMessageRecordsWithAllAction();
    void slotNetworkUploadReplyFinished(QNetworkReply* reply);
    void slotCapturedPixmap(const QString& capPixmapPath);
    void slotDoSendPixmap(const QString& capPixmapPath);

private:
    enum class UploadKind { Picture, Voice };
    // The conversation an upload is for, taken when the agent starts it (opens the file dialog or
    // a capture), so that a later change of the open chat does not redirect it.
    struct UploadPeer {
        QString jid;
        QString sessionId;
        quint64 takenAt = 0; // the drop count when taken: a later drop of its peer ends it
    };
    UploadPeer currentPeer() const { return {m_peerJid, m_peerSessionId, m_sequence}; }
    static UploadPeer peerOf(const QNetworkReply* reply);
    // Whether the conversation still takes uploads: its chat session has not ended, nor its peer's
    // conversations or the agent's session been dropped since it was taken (a host without
    // conversations sets no peer).
    bool stillWanted(const UploadPeer& peer) const;
    void showInViewer(const QString& capPixmapPath, const UploadPeer& peer);

    void setupUi();
    void connectButtons();
    ChatRecordVoiceDialog* voiceRecorder();
    QPushButton* addButton(const char* objectName, const QString& icon, const QString& toolTip);
    // Opens a file dialog of the toolbar; `chosen` runs with the picked file.
    void pickFile(const QString& caption, const QString& filter,
                  void (ChatInputToolbarWidget::*chosen)(const QString&, const UploadPeer&));
    void uploadPicture(const QString& file, const UploadPeer& peer);
    void uploadVoiceClip(const QString& file, const UploadPeer& peer);
    void offerFile(const QString& file, const UploadPeer& peer);
    void startUpload(UploadKind kind, const QString& endpoint, const QString& file, const QString& partName,
                     const QString& picturePath, const UploadPeer& peer);
    void openCapture(bool activate);
    void showUploadError(const QString& title, const QString& text);

    QString m_peerJid;
    QString m_peerSessionId;
    quint64 m_sequence = 0; // counts the drops
    quint64 m_allDroppedAt = 0; // the drop of every peer (the agent's session ended)
    QHash<QString, quint64> m_droppedAt; // bare JID -> its last drop without a session
    QSet<QString> m_endedSessions; // chat session ids that ended
    UploadPeer m_viewerPeer; // whom the capture in the viewer is for
    std::unique_ptr<ChatFaceDialog> m_faceDialog;
    std::unique_ptr<ChatRecordVoiceDialog> m_recordVoiceDialog;
    QPointer<CapImageViewer> m_captureViewer;
    QPointer<CapscreenWidget> m_captureWindow;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_upload; // the last upload started

    QPushButton* m_emotionButton = nullptr;
    QPushButton* m_pictureButton = nullptr;
    QPushButton* m_sendFileButton = nullptr;
    QPushButton* m_pickVoiceButton = nullptr;
    QPushButton* m_recordVoiceButton = nullptr;
    QPushButton* m_captureButton = nullptr;
    QPushButton* m_blockButton = nullptr;
    QPushButton* m_calcButton = nullptr;
    QPushButton* m_settingsButton = nullptr;
    QPushButton* m_messageRecordsButton = nullptr;
    QMenu* m_captureMenu = nullptr;
    QAction* m_normalCaptureAction = nullptr;
    QAction* m_hideCaptureAction = nullptr;
    QAction* m_screenshotAction = nullptr;
    QMenu* m_messageRecordsMenu = nullptr;
    QAction* m_mineMessageAction = nullptr;
    QAction* m_allMessageAction = nullptr;
};
