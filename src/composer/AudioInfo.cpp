/*
 * Passes recorded blocks on to another device and turns them into a level between 0 and 1. A write
 * goes to the forward device first, then through measure, which divides the block's peak by the
 * format's largest amplitude. The result stays in m_level until the next measured block, and
 * signalUpdate tells listeners when to read it.
 */
#include "composer/AudioInfo.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

quint16 amplitudeOf(const QAudioFormat& format)
{
    if (format.sampleSize() == 8)
        return format.sampleType() == QAudioFormat::SignedInt  ? 127
            : format.sampleType() == QAudioFormat::UnSignedInt ? 128
                                                               : 0;
    if (format.sampleSize() == 16)
        return format.sampleType() == QAudioFormat::SignedInt  ? 32767
            : format.sampleType() == QAudioFormat::UnSignedInt ? 32768
                                                               : 0;
    return 0;
}

// The distance of one sample from silence.
int distanceAt(const QAudioFormat& format, const uchar* sample)
{
    const bool little = format.byteOrder() == QAudioFormat::LittleEndian;
    if (format.sampleSize() == 8)
        return format.sampleType() == QAudioFormat::SignedInt ? std::abs(int(*reinterpret_cast<const qint8*>(sample)))
                                                              : std::abs(int(*sample) - 128);
    const quint16 value = little ? qFromLittleEndian<quint16>(sample) : qFromBigEndian<quint16>(sample);
    return format.sampleType() == QAudioFormat::SignedInt ? std::abs(int(qint16(value))) : std::abs(int(value) - 32768);
}

} // namespace

AudioInfo::AudioInfo(const QAudioFormat& format, QObject* parent)
    : QIODevice(parent)
    , m_format(format)
    , m_maxAmplitude(amplitudeOf(format))
{
}

qreal AudioInfo::measure(const QAudioFormat& format, const char* data, qint64 len)
{
    const quint16 largest = amplitudeOf(format);
    if (largest == 0)
        return 0;
    const int bytes = format.sampleSize() / 8;
    // Counting at least one channel keeps the division below from dividing by zero. An incomplete
    // frame at the end is left out: 7 bytes of 16-bit stereo count as one frame.
    const int frameBytes = bytes * std::max(1, format.channelCount());
    const qint64 frames = len / frameBytes;
    int peak = 0;
    const auto* sample = reinterpret_cast<const uchar*>(data);
    for (qint64 i = 0; i < frames * format.channelCount(); ++i, sample += bytes)
        peak = std::max(peak, distanceAt(format, sample));
    // The lowest signed sample lies one step beyond the highest: -128 gives a distance of 128,
    // capped at 127 so the level stops at 1.
    return qreal(std::min<int>(peak, largest)) / largest;
}

qint64 AudioInfo::readData(char*, qint64)
{
    return 0;
}

qint64 AudioInfo::writeData(const char* data, qint64 len)
{
    // A short write counts as a failure, and the block is then neither measured nor announced.
    if (m_forward && m_forward->write(data, len) != len) {
        emit signalForwardFailed();
        return -1;
    }
    if (m_maxAmplitude != 0)
        m_level = measure(m_format, data, len);
    emit signalUpdate();
    return len;
}
