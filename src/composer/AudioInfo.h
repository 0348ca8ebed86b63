#pragma once
// The level meter of a voice recording: a write-only device that receives the recorded samples
// and measures how loud each block is, from 0 (silence) to 1 (full scale). Unsigned samples are
// measured from their middle value, so silence reads 0 whatever the sample format. With a
// forward device set, every block is written there first (the recorder's clip file), so one
// audio input feeds both.

#include <QAudioFormat>
#include <QIODevice>

class AudioInfo : public QIODevice {
    Q_OBJECT
public:
    AudioInfo(const QAudioFormat& format, QObject* parent);

    // The largest distance from silence in the format: 127 for 8-bit signed, 128 for 8-bit
    // unsigned, 32767 for 16-bit signed, 32768 for 16-bit unsigned, 0 for any other format
    // (which switches the meter off).
    quint16 maxAmplitude() const { return m_maxAmplitude; }
    qreal level() const { return m_level; }

    // The device that receives every block before it is measured; none by default.
    void setForward(QIODevice* device) { m_forward = device; }

    // The level of one block of samples in the format.
    static qreal measure(const QAudioFormat& format, const char* data, qint64 len);

signals:
    // After every block written, measured or not.
    void signalUpdate();
    // A block could not be written to the forward device.
    void signalForwardFailed();

protected:
    qint64 readData(char* data, qint64 maxlen) override;
    qint64 writeData(const char* data, qint64 len) override;

private:
    QAudioFormat m_format;
    quint16 m_maxAmplitude;
    qreal m_level = 0;
    QIODevice* m_forward = nullptr;
};
