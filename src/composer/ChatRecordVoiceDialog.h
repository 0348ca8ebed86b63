#pragma once
// The voice recording dialog: the agent records a clip for the peer of the current chat (at
// most 60 seconds), listens to it and sends it; the uploaded clip's address is emitted with the
// peer's JID and the chat session it was recorded in. The input toolbar makes one and opens it
// with `openFor` for every clip. The dialog is application-modal but does not block its caller;
// closing it stops a recording or a playback and forgets the clip (an upload already started
// still ends in a message). Only the answer for the clip it sent last closes it or gives that
// clip back; an earlier clip's answer leaves the dialog as it is.

#include "basics/BaseDialogWidget.h"

class VoiceRecorder;
class QLabel;
class QMessageBox;
class QPushButton;

class ChatRecordVoiceDialog : public BaseDialogWidget {
    Q_OBJECT
public:
    explicit ChatRecordVoiceDialog(QWidget* parent = nullptr);

    // Prepares the dialog for a new clip to the peer (in that chat session) and shows it.
    void openFor(const QString& fulljid, const QString& chatsessionid = QString());
    // The conversation with this JID has ended (empty: every conversation), that chat session when
    // one is given: its clips still on their way are dropped, and the dialog, when open for it,
    // closes (the recording is discarded).
    void dropPeer(const QString& jid, const QString& chatsessionid = QString());

    // The level picture for a level from 0 to 1: ":/chat/amp1" to ":/chat/amp7".
    static QString levelPicture(qreal level);

    QString fullJid() const { return m_fullJid; }
    QString chatSessionId() const { return m_chatSessionId; }
    VoiceRecorder* recorder() const { return m_recorder; }
    QPushButton* recordButton() const { return m_recordButton; }
    QPushButton* playButton() const { return m_playButton; }
    QPushButton* sendButton() const { return m_sendButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QLabel* lengthLabel() const { return m_lengthLabel; }
    QString shownLevelPicture() const { return m_shownLevelPicture; }

signals:
    void signalVoiceSend(const QString& fulljid, const QString& content, const QString& chatsessionid = QString());

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void slotRecordButtonClicked();
    void slotPlayButtonClicked();
    void slotPlayfinished();
    void slotAMPLevel(qreal level);
    void slotSendButtonClicked();
    void slotCancelButtonClicked();
    void slotVoiceSend(const QString& fulljid, const QString& content, const QString& chatsessionid);
    void slotRecordVoiceLength(const QString& seconds);
    void slotVoiceSendFailed(const QString& errorText);
    void slotRecordError(const QString& errorText);

private:
    void setupUi();
    // The buttons as they stand before anything is recorded, or with a clip ready.
    void showNothingRecorded();
    void showRecorded();
    void showNotice(const QString& title, const QString& text);
    // Whether the answer the recorder reports now is the one for the clip the dialog sent last.
    bool answersCurrentClip() const;

    QString m_fullJid;
    QString m_chatSessionId;
    int m_sentUpload = 0; // the recorder's number of the upload the dialog waits for, 0: none
    VoiceRecorder* m_recorder;
    QLabel* m_micLabel;
    QLabel* m_levelLabel;
    QLabel* m_lengthLabel;
    QPushButton* m_recordButton;
    QPushButton* m_playButton;
    QPushButton* m_sendButton;
    QPushButton* m_cancelButton;
    QString m_shownLevelPicture;
};
