/*
 * Builds voice clips in memory and measures decoded sound. A sine tone passes through the
 * narrow-band encoder frame by frame, while a wide-band clip is put together byte by byte;
 * writeClip() then stores either one for a player to open. Samples are read and written in the
 * machine's own byte order.
 */
#include "AmrFixtures.h"

#include <QFile>
#include <QFileInfo>

#include <opencore-amrnb/interf_enc.h>

#include <cmath>
#include <vector>

namespace amrfixtures {

QByteArray narrowBandPcm(int ms, int hz, int peak)
{
    const int samples = ms * 8;
    QByteArray pcm(samples * 2, '\0');
    auto* out = reinterpret_cast<short*>(pcm.data());
    for (int i = 0; i < samples; ++i)
        out[i] = short(std::lround(peak * std::sin(2 * M_PI * hz * i / 8000.0)));
    return pcm;
}

QByteArray narrowBandTone(int ms, int hz, int peak, int mode)
{
    const QByteArray pcm = narrowBandPcm(ms, hz, peak);
    const auto* samples = reinterpret_cast<const short*>(pcm.constData());
    QByteArray clip("#!AMR\n");
    void* encoder = Encoder_Interface_init(0);
    unsigned char frame[64];
    // A frame takes 160 samples, 20 ms at 8000 Hz. A shorter rest is dropped: 50 ms give 400
    // samples, two frames, and 80 left out.
    for (int offset = 0; offset + 160 <= pcm.size() / 2; offset += 160) {
        const int bytes = Encoder_Interface_Encode(encoder, Mode(mode), samples + offset, frame, 0);
        clip.append(reinterpret_cast<const char*>(frame), bytes);
    }
    Encoder_Interface_exit(encoder);
    return clip;
}

QByteArray wideBandFrames(int speechFrames, int noDataFrames)
{
    QByteArray clip("#!AMR-WB\n");
    for (int i = 0; i < speechFrames; ++i) {
        clip += char(0x04); // type 0, quality bit set
        // 132 speech bits need 16.5 bytes, so 17 follow the header byte.
        for (int b = 0; b < 17; ++b)
            clip += char((i * 29 + b * 71) & 0xff);
    }
    for (int i = 0; i < noDataFrames; ++i)
        clip += char(0x7c); // type 15, quality bit set
    return clip;
}

QString writeClip(const QString& fileName, const QByteArray& clip)
{
    QFile file(fileName);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(clip) != clip.size())
        return {};
    return QFileInfo(file).absoluteFilePath();
}

double rms(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const short*>(pcm.constData());
    const int count = pcm.size() / 2;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    // Without samples the result is 0, not a division by zero.
    return count ? std::sqrt(sum / count) : 0;
}

} // namespace amrfixtures
