/*
 * Stands in where no real player exists: play() records the file and reports it as failed, through
 * a warning box and a signal.
 */
#include "basics/VoiceClipPlayer.h"

#include "basics/CentredMessageBox.h"
#include "basics/MessageBoxTitle.h"
#include "basics/VoiceRecorder.h"

VoiceClipPlayer::VoiceClipPlayer(QWidget* parent) : QWidget(parent) { }

void VoiceClipPlayer::play(const QString& fileName)
{
    // Set before the report, which names the failed clip from this field.
    m_currentFile = fileName;
    reportFailure(true, VoiceRecorder::unavailableText(m_unavailable));
}

void VoiceClipPlayer::reportFailure(bool fatal, const QString& errorText)
{
    // With the error "x" a fatal failure is titled "Fatal Error:x", without a space after the
    // colon.
    const QString title = (fatal ? tr("Fatal Error") : tr("Error")) + QLatin1Char(':') + errorText;
    auto* box =
        new CentredMessageBox(QMessageBox::Warning, title,
                              tr("please setup voice decoder in current folder or you can find and play the voice "
                                 "file in folder downloaded_voices"),
                              QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    fitMessageBoxToTitle(box);
    box->show(); // not modal: playback reports arrive from the event loop
    emit signalPlaybackFailed(m_currentFile, errorText);
}
