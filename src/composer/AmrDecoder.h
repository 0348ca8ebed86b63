#pragma once
// Decoding of the platform's voice clips: AMR files in the storage format ("#!AMR\n" narrow
// band at 8000 Hz, "#!AMR-WB\n" wide band at 16000 Hz) into 16-bit signed little-endian mono
// PCM, with the opencore decoders. A clip that is not an AMR file, is damaged or cut short, or
// holds no sound at all is reported, never handed on as noise. Frames that carry no data
// (NO_DATA, a lost frame) become silence.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

struct DecodedVoice {
    QByteArray pcm; // 16-bit signed little-endian mono samples
    int sampleRate = 0;
    QString error; // empty when decoded
    bool ok() const { return error.isEmpty(); }
    qint64 durationMs() const { return sampleRate > 0 ? qint64(pcm.size() / 2) * 1000 / sampleRate : 0; }
};

class AmrDecoder {
    Q_DECLARE_TR_FUNCTIONS(AmrDecoder)
public:
    // Clips longer than this are refused (61 s is the longest the workstation records).
    static constexpr int kMaximumSeconds = 600;

    static DecodedVoice decode(const QByteArray& clip);
    static DecodedVoice decodeFile(const QString& fileName);
};
