/*
 * Builds the samples in memory first, because the header ahead of them states their size, then
 * writes header and samples through a QSaveFile. The target path changes only when the commit
 * succeeds.
 */
#include "WaveFile.h"

#include <QByteArray>
#include <QDataStream>
#include <QSaveFile>
#include <QtMath>

bool writeMessageSound(const QString& path)
{
    const int rate = 22050;
    const int samples = rate * 3 / 10; // 300 ms
    QByteArray pcm;
    QDataStream pcmOut(&pcm, QIODevice::WriteOnly);
    pcmOut.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // Second tone starts after 90 ms; each decays quickly.
        double value = 0.45 * qSin(2 * M_PI * 880.0 * t) * qExp(-t * 14.0);
        if (t > 0.09)
            value += 0.45 * qSin(2 * M_PI * 1318.5 * (t - 0.09)) * qExp(-(t - 0.09) * 12.0);
        // Ramps the volume from 0 to full over the first 4 ms, about 88 samples, so the sound does
        // not begin with a click.
        const double attack = qMin(1.0, t / 0.004);
        pcmOut << qint16(qBound(-1.0, value * attack, 1.0) * 32000);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // Counts the bytes after this field: 36 of header plus the samples, so 6615 samples of 2 bytes
    // give 13266.
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), pcm.size());
    return file.commit();
}
