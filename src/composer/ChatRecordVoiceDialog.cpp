/*
 * Lets the agent record, replay and send one voice clip, while the recorder does the audio and
 * upload work and reports back through signals. openFor has to come first: it gives the recorder
 * its peer and clears what an earlier opening left. m_sentUpload ties the recorder's answers to
 * the clip sent last, so that a late answer for an earlier clip does not disturb a new recording.
 * Cancelling, a successful send and a dropped peer all close the dialog, and hiding it is what
 * discards the clip and resets the buttons.
 */
#include "composer/ChatRecordVoiceDialog.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/SoundModule.h"
#include "basics/VoiceRecorder.h"
#include "storage/Jid.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaximumSeconds = 60;
}

ChatRecordVoiceDialog::ChatRecordVoiceDialog(QWidget* parent)
    : BaseDialogWidget(parent)
    , m_recorder(soundModule().makeRecorder(this))
{
    setupUi();
    // Connected once for the dialog's whole life, so answers for uploads still running arrive
    // while the dialog is hidden too.
    connect(m_recorder, &VoiceRecorder::signalPlayfinished, this, &ChatRecordVoiceDialog::slotPlayfinished);
    connect(m_recorder, &VoiceRecorder::signalAMPLevel, this, &ChatRecordVoiceDialog::slotAMPLevel);
    connect(m_recorder, &VoiceRecorder::signalVoiceSend, this, &ChatRecordVoiceDialog::slotVoiceSend);
    connect(m_recorder, &VoiceRecorder::signalRecordVoiceLength, this, &ChatRecordVoiceDialog::slotRecordVoiceLength);
    connect(m_recorder, &VoiceRecorder::signalVoiceSendFailed, this, &ChatRecordVoiceDialog::slotVoiceSendFailed);
    connect(m_recorder, &VoiceRecorder::signalRecordError, this, &ChatRecordVoiceDialog::slotRecordError);
}

void ChatRecordVoiceDialog::setupUi()
{
    setDialogTitle(tr(" record voice"));
    m_micLabel = new QLabel(this);
    m_micLabel->setPixmap(QPixmap(QStringLiteral(":/chat/mic")));
    m_levelLabel = new QLabel(this);
    // Remembered as well as shown, because slotAMPLevel compares against it; the first level below
    // 0.84 replaces this picture.
    m_shownLevelPicture = QStringLiteral(":/chat/amp7");
    m_levelLabel->setPixmap(QPixmap(m_shownLevelPicture));
    auto* pictures = new QHBoxLayout;
    pictures->addStretch();
    pictures->addWidget(m_micLabel);
    pictures->addWidget(m_levelLabel);
    pictures->addStretch();

    m_lengthLabel = new QLabel(this);
    m_lengthLabel->setTextFormat(Qt::PlainText);
    m_recordButton = new QPushButton(tr("录音"), this);
    m_playButton = new QPushButton(tr("试听"), this);
    m_sendButton = new QPushButton(tr("发送"), this);
    m_cancelButton = new QPushButton(tr("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_lengthLabel);
    for (QPushButton* button : {m_recordButton, m_playButton, m_sendButton, m_cancelButton}) {
        button->setFixedWidth(80);
        buttons->addWidget(button);
    }
    m_playButton->setDisabled(true);
    m_sendButton->setDisabled(true);

    dialogLayout()->addLayout(pictures);
    dialogLayout()->addLayout(buttons);

    connect(m_recordButton, &QPushButton::clicked, this, &ChatRecordVoiceDialog::slotRecordButtonClicked);
    connect(m_playButton, &QPushButton::clicked, this, &ChatRecordVoiceDialog::slotPlayButtonClicked);
    connect(m_sendButton, &QPushButton::clicked, this, &ChatRecordVoiceDialog::slotSendButtonClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChatRecordVoiceDialog::slotCancelButtonClicked);
}

void ChatRecordVoiceDialog::openFor(const QString& fulljid, const QString& chatsessionid)
{
    m_fullJid = fulljid;
    m_chatSessionId = chatsessionid;
    m_sentUpload = 0; // an earlier clip still on its way is no longer this dialog's
    m_recorder->setFullJid(fulljid, chatsessionid);
    m_recorder->discardRecording(); // a clip of an earlier opening never goes to this peer
    m_lengthLabel->clear();
    showNothingRecorded();
    // Has to be set before showing: Qt does not apply a changed modality to a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    showAndActivate();
}

void ChatRecordVoiceDialog::dropPeer(const QString& jid, const QString& chatsessionid)
{
    // Runs before the checks below, so uploads for a peer the dialog is no longer open for are
    // dropped as well.
    m_recorder->dropUploadsFor(jid, chatsessionid);
    // An empty own JID means there is no peer to close for; an empty argument matches every peer.
    if (m_fullJid.isEmpty() || (!jid.isEmpty() && jidBare(m_fullJid) != jidBare(jid)))
        return;
    // The sessions decide only when both are known: ending "s1" leaves a dialog open for "s2"
    // alone, but closes one that was opened without a session.
    if (!chatsessionid.isEmpty() && !m_chatSessionId.isEmpty() && chatsessionid != m_chatSessionId)
        return; // open for the visitor's next chat
    m_sentUpload = 0;
    close(); // discards the recording
    m_fullJid.clear();
    m_chatSessionId.clear();
    m_recorder->setFullJid(QString());
}

void ChatRecordVoiceDialog::showNothingRecorded()
{
    m_recordButton->setText(tr("录音"));
    m_playButton->setText(tr("试听"));
    m_recordButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    m_playButton->setDisabled(true);
    m_sendButton->setDisabled(true);
}

// Lifts both the lock on play and send during a recording and the lock on all four buttons during
// an upload.
void ChatRecordVoiceDialog::showRecorded()
{
    m_recordButton->setText(tr("录音"));
    for (QPushButton* button : {m_recordButton, m_playButton, m_sendButton, m_cancelButton})
        button->setEnabled(true);
}

QString ChatRecordVoiceDialog::levelPicture(qreal level)
{
    static const qreal limits[] = {0.14, 0.28, 0.42, 0.56, 0.70, 0.84};
    int step = 1;
    while (step <= 6 && !(level < limits[step - 1]))
        ++step;
    return QStringLiteral(":/chat/amp%1").arg(step);
}

// One button both starts and stops; the recorder's state decides which, not the button's text.
void ChatRecordVoiceDialog::slotRecordButtonClicked()
{
    if (m_recorder->isRecording()) {
        if (m_recorder->stopRecording())
            showRecorded();
        return;
    }
    if (!m_recorder->startRecording())
        return; // the recorder's error is shown
    m_recordButton->setText(tr("停止录音"));
    // No finished clip exists while recording, so play and send are locked until the stop; cancel
    // stays usable.
    m_playButton->setDisabled(true);
    m_sendButton->setDisabled(true);
}

void ChatRecordVoiceDialog::slotPlayButtonClicked()
{
    if (m_recorder->isPlaying()) {
        m_recorder->stopPlaying();
        m_playButton->setText(tr("试听"));
        m_recordButton->setEnabled(true);
        return;
    }
    if (!m_recorder->startPlaying())
        return;
    m_playButton->setText(tr("停止试听"));
    // Recording is locked during playback; a second click on play or the end of the clip unlocks
    // it.
    m_recordButton->setDisabled(true);
}

void ChatRecordVoiceDialog::slotPlayfinished()
{
    m_playButton->setText(tr("播放"));
    m_recordButton->setEnabled(true);
}

void ChatRecordVoiceDialog::slotAMPLevel(qreal level)
{
    const QString picture = levelPicture(level);
    // Levels within one step, such as 0.30 and 0.40, give the same picture, which is then not
    // loaded again.
    if (picture == m_shownLevelPicture)
        return;
    m_shownLevelPicture = picture;
    m_levelLabel->setPixmap(QPixmap(picture));
}

void ChatRecordVoiceDialog::slotRecordVoiceLength(const QString& seconds)
{
    // The limit is inclusive: "60" is still shown as a length, "61" ends the recording. Text that
    // is not a number converts to 0 and so counts as within the limit.
    if (seconds.toInt() <= kMaximumSeconds) {
        m_lengthLabel->setText(tr("时长(%1秒)").arg(seconds));
        return;
    }
    // Going through the button's slot leaves the buttons as after a manual stop. The check matters
    // because the same slot would start a new recording if none were running.
    if (m_recorder->isRecording())
        slotRecordButtonClicked();
    showNotice(tr("提示"), tr("录音不能超过60秒"));
}

void ChatRecordVoiceDialog::slotSendButtonClicked()
{
    // Cancel is locked too; the buttons come back with a failure answer or when the dialog is
    // hidden.
    for (QPushButton* button : {m_recordButton, m_playButton, m_sendButton, m_cancelButton})
        button->setDisabled(true);
    m_recorder->stopPlaying();
    // Cleared before the upload starts, since a refusal may arrive inside uploadVoice and must not
    // meet the number of an earlier clip.
    m_sentUpload = 0;
    // A refusal comes back as slotVoiceSendFailed, at once or with the answer.
    if (m_recorder->uploadVoice())
        m_sentUpload = m_recorder->lastUpload();
}

bool ChatRecordVoiceDialog::answersCurrentClip() const
{
    // 0: refused before anything went out, which happens only inside the send button's click.
    const int answered = m_recorder->answeredUpload();
    // While waiting for upload 5, answer 5 is current and answer 4 is not. After the dialog was
    // hidden m_sentUpload is 0, so no numbered answer matches.
    return answered == 0 || (m_sentUpload != 0 && answered == m_sentUpload);
}

void ChatRecordVoiceDialog::slotCancelButtonClicked()
{
    close();
}

void ChatRecordVoiceDialog::slotVoiceSend(const QString& fulljid, const QString& content,
                                          const QString& chatsessionid)
{
    // Every clip that arrived goes to its peer; only the clip the dialog waits for closes it (an
    // earlier one's answer leaves a new recording alone).
    const bool current = answersCurrentClip();
    // Whether the answer is current was settled above, because a directly connected receiver runs
    // inside this emit and could change the dialog's state.
    emit signalVoiceSend(fulljid, content, chatsessionid);
    if (!current)
        return;
    m_sentUpload = 0;
    close();
}

void ChatRecordVoiceDialog::slotVoiceSendFailed(const QString& errorText)
{
    if (answersCurrentClip()) {
        m_sentUpload = 0;
        // A hidden dialog has already discarded its clip, so play and send must not be enabled for
        // it.
        if (isVisible())
            showRecorded(); // the clip stays: the agent may send it again or give up
    }
    // Shown for an earlier clip's failure too, so the agent learns of it even while recording a
    // new one.
    showNotice(tr("send voice error"), errorText);
}

void ChatRecordVoiceDialog::slotRecordError(const QString& errorText)
{
    showNothingRecorded();
    showNotice(tr("提示"), errorText);
}

void ChatRecordVoiceDialog::showNotice(const QString& title, const QString& text)
{
    auto* box = new CentredMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    // Stops Qt from interpreting markup that the text might contain.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->show(); // results keep arriving from the event loop meanwhile
}

void ChatRecordVoiceDialog::hideEvent(QHideEvent* event)
{
    BaseDialogWidget::hideEvent(event);
    // A spontaneous hide comes from the window system and keeps the clip; only a hide made by the
    // program goes on to discard it.
    if (event->spontaneous())
        return; // minimised
    m_recorder->discardRecording();
    m_sentUpload = 0; // its answer still reaches the peer, but no longer changes the dialog
    showNothingRecorded();
}

void ChatRecordVoiceDialog::paintEvent(QPaintEvent* event)
{
    // The base paints first and the blue then covers the whole area; the child widgets are drawn
    // on top afterwards.
    BaseDialogWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(22, 140, 204));
    painter.setBrush(QColor(22, 140, 204));
    painter.drawRect(rect());
}
