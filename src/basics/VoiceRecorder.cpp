/*
 * Refuses each start and upload with the same text built from the stored error, and ignores peers
 * and dropped conversations.
 */
#include "basics/VoiceRecorder.h"

VoiceRecorder::VoiceRecorder(QObject* parent) : QObject(parent) { }

QString VoiceRecorder::unavailableText(const QString& error)
{
    return tr("sound is not available: %1").arg(error);
}

void VoiceRecorder::setFullJid(const QString& fulljid, const QString& chatsessionid)
{
    Q_UNUSED(fulljid)
    Q_UNUSED(chatsessionid)
}

bool VoiceRecorder::startRecording()
{
    // Directly connected slots run before the caller sees false.
    emit signalRecordError(unavailableText(m_unavailable));
    return false;
}

bool VoiceRecorder::startPlaying()
{
    emit signalRecordError(unavailableText(m_unavailable));
    return false;
}

bool VoiceRecorder::uploadVoice()
{
    // A refused upload is reported through the sending signal, not the recording one.
    emit signalVoiceSendFailed(unavailableText(m_unavailable));
    return false;
}

void VoiceRecorder::dropUploadsFor(const QString& jid, const QString& chatsessionid)
{
    Q_UNUSED(jid)
    Q_UNUSED(chatsessionid)
}
