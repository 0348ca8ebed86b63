#include "composer/AmrDecoder.h"

#include <QFile>

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrwb/dec_if.h>

#include <algorithm>
#include <memory>

namespace {

struct Band {
    const char* magic;
    int sampleRate;
    int samplesPerFrame;
    // Payload bytes after the table-of-contents byte, by frame type; -1: a type the storage
    // format does not allow.
    int payload[16];
    int firstSilentType; // frame types from here on (SID excluded) carry no speech
    void* (*init)();
    void (*exit)(void*);
    void (*decodeFrame)(void*, const unsigned char*, short*, int);
};

void nbDecode(void* state, const unsigned char* in, short* out, int bfi)
{
    Decoder_Interface_Decode(state, in, out, bfi);
}

void wbDecode(void* state, const unsigned char* in, short* out, int bfi)
{
    D_IF_decode(state, in, out, bfi);
}

// Narrow band: types 0-7 speech modes, 8 comfort noise, 9-14 not for storage, 15 no data.
const Band kNarrow = {"#!AMR\n",
                      8000,
                      160,
                      {12, 13, 15, 17, 19, 20, 26, 31, 5, -1, -1, -1, -1, -1, -1, 0},
                      15,
                      Decoder_Interface_init,
                      Decoder_Interface_exit,
                      nbDecode};
// Wide band: types 0-8 speech modes, 9 comfort noise, 10-13 not for storage, 14 lost, 15 no data.
const Band kWide = {"#!AMR-WB\n", 16000,     320,       {17, 23, 32, 36, 40, 46, 50, 58, 60, 5, -1, -1, -1, -1, 0, 0},
                    14,           D_IF_init, D_IF_exit, wbDecode};

} // namespace

DecodedVoice AmrDecoder::decodeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        DecodedVoice result;
        result.error = tr("cannot read the voice clip: %1").arg(file.errorString());
        return result;
    }
    // The cap of the decoded length bounds what a sound file may hold, too.
    return decode(file.read(qint64(kMaximumSeconds) * 50 * 61 + 16 + 62));
}

DecodedVoice AmrDecoder::decode(const QByteArray& clip)
{
    DecodedVoice result;
    const Band* band = nullptr;
    for (const Band* candidate : {&kWide, &kNarrow})
        if (clip.startsWith(candidate->magic))
            band = candidate;
    if (!band) {
        result.error = tr("the file is not an AMR voice clip");
        return result;
    }
    result.sampleRate = band->sampleRate;
    const int maximumFrames = kMaximumSeconds * 50;

    // First pass: the frame structure, before any sound is made.
    int position = int(qstrlen(band->magic));
    int frames = 0;
    int speechFrames = 0;
    while (position < clip.size()) {
        const auto toc = static_cast<unsigned char>(clip.at(position));
        const int type = (toc >> 3) & 0x0f;
        if ((toc & 0x83) != 0 || band->payload[type] < 0) {
            result.error = tr("the voice clip is damaged");
            return result;
        }
        if (position + 1 + band->payload[type] > clip.size()) {
            result.error = tr("the voice clip is cut short");
            return result;
        }
        if (++frames > maximumFrames) {
            result.error = tr("the voice clip is too long");
            return result;
        }
        if (type < band->firstSilentType)
            ++speechFrames;
        position += 1 + band->payload[type];
    }
    if (speechFrames == 0) {
        result.error = tr("the voice clip holds no sound");
        return result;
    }

    std::unique_ptr<void, void (*)(void*)> state(band->init(), band->exit);
    result.pcm.resize(frames * band->samplesPerFrame * 2);
    auto* out = reinterpret_cast<short*>(result.pcm.data());
    position = int(qstrlen(band->magic));
    for (int frame = 0; frame < frames; ++frame) {
        const auto* in = reinterpret_cast<const unsigned char*>(clip.constData()) + position;
        const int type = (in[0] >> 3) & 0x0f;
        short* samples = out + frame * band->samplesPerFrame;
        if (type >= band->firstSilentType)
            std::fill(samples, samples + band->samplesPerFrame, short(0));
        else
            band->decodeFrame(state.get(), in, samples, 0);
        position += 1 + band->payload[type];
    }
    return result;
}
