#include "basics/VoiceClipPlayer.h"

#include "basics/VoiceRecorder.h"

VoiceClipPlayer::VoiceClipPlayer(QWidget* parent) : QWidget(parent) { }

void VoiceClipPlayer::play(const QString& fileName)
{
    m_currentFile = fileName;
    emit signalPlaybackFailed(fileName, VoiceRecorder::unavailableText(m_unavailable));
}
