#pragma once
// Pictures a hostile visitor sends: small files that claim many pixels, in the forms whose Qt
// readers decode the whole picture (they ignore a scaled size), made here because Qt writes
// neither GIF, run-length BMP nor interlaced PNG. And the peak memory of this process, to see what one decode
// really took.

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

namespace hostilepictures {

// A GIF of one colour: a 5,000 by 5,000 one is 17 KB. Its pixels are one run compressed by LZW
// (codes of ever longer runs, the table cleared when full). `restoreFrame`: the frame asks to be
// undone after it is shown, so the reader keeps a copy of the whole picture beside it.
inline QByteArray solidGif(int width, int height, bool restoreFrame = false)
{
    QByteArray out("GIF89a");
    const auto u16 = [&out](int value) {
        out.append(char(value & 0xff));
        out.append(char((value >> 8) & 0xff));
    };
    u16(width);
    u16(height);
    out.append(char(0x81)); // a colour table of four entries
    out.append(char(0));
    out.append(char(0));
    const char colours[12] = {char(22), char(140), char(204), char(255), char(255), char(255), 0, 0, 0, 0, 0, 0};
    out.append(colours, 12);
    if (restoreFrame) { // graphic control: restore to the previous picture, colour 1 transparent
        out.append("\x21\xf9\x04", 3);
        out.append(char((3 << 2) | 1));
        u16(0);
        out.append(char(1));
        out.append(char(0));
    }
    out.append(char(0x2c)); // the frame: all of the picture
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    out.append(char(0));
    out.append(char(2)); // the smallest code size
    QByteArray codes;
    quint32 pending = 0;
    int pendingBits = 0;
    const auto put = [&](int code, int bits) {
        pending |= quint32(code) << pendingBits;
        pendingBits += bits;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            codes.append(char(pending & 0xff));
    };
    const int clear = 4;
    const int end = 5;
    int bits = 3;
    int next = 6;
    qint64 run = 1;
    put(clear, bits);
    for (qint64 left = qint64(width) * height; left > 0;) {
        const qint64 length = std::min(run, left);
        put(length == 1 ? 0 : 6 + int(length) - 2, bits); // the code of a run of that length
        left -= length;
        if (left == 0)
            break;
        ++run;
        // A new entry of the table: the code widens once the next one would not fit (the
        // decoder adds its entries a code later).
        if (next == (1 << bits) && bits < 12)
            ++bits;
        if (++next >= 4095) {
            put(clear, bits);
            bits = 3;
            next = 6;
            run = 1;
        }
    }
    put(end, bits);
    if (pendingBits > 0)
        codes.append(char(pending & 0xff));
    for (int i = 0; i < codes.size(); i += 255) {
        const int size = std::min(255, int(codes.size()) - i);
        out.append(char(size));
        out.append(codes.mid(i, size));
    }
    out.append(char(0));
    out.append(char(0x3b));
    return out;
}

// An 8-bit run-length BMP of one colour: a 5,000 by 5,000 one is 211 KB.
inline QByteArray solidRleBmp(int width, int height)
{
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 255) {
            pixels.append(char(std::min(255, width - x)));
            pixels.append(char(1));
        }
        pixels.append("\0\0", 2); // end of the line
    }
    pixels.append("\0\1", 2); // end of the picture
    QByteArray out("BM");
    const auto u16 = [&out](int value) {
        out.append(char(value & 0xff));
        out.append(char((value >> 8) & 0xff));
    };
    const auto u32 = [&u16](quint32 value) {
        u16(int(value & 0xffff));
        u16(int(value >> 16));
    };
    const int headers = 14 + 40 + 256 * 4;
    u32(quint32(headers + pixels.size()));
    u32(0);
    u32(headers);
    u32(40);
    u32(quint32(width));
    u32(quint32(height));
    u16(1);
    u16(8);
    u32(1); // run-length, 8 bits
    u32(quint32(pixels.size()));
    u32(2835);
    u32(2835);
    u32(256);
    u32(0);
    for (int i = 0; i < 256; ++i) {
        const char entry[4] = {char(204), char(140), char(22), 0};
        out.append(entry, 4);
    }
    out.append(pixels);
    return out;
}

// A PNG of one colour with Adam7 interlacing (8-bit RGB), which Qt writes no more than it reads
// it into a box: the reader decodes it whole.
inline QByteArray interlacedPng(int width, int height)
{
    const auto u32 = [](QByteArray& out, quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((value >> shift) & 0xff));
    };
    const auto crc32 = [](const QByteArray& data) {
        quint32 crc = 0xffffffffu;
        for (const char byte : data) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xffffffffu;
    };
    const auto chunk = [&](QByteArray& out, const char* type, const QByteArray& data) {
        u32(out, quint32(data.size()));
        const QByteArray typed = QByteArray(type) + data;
        out.append(typed);
        u32(out, crc32(typed));
    };
    // The seven passes: first column and row, then the steps between columns and rows.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const auto& pass : passes) {
        const int columns = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const int rows = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        if (columns == 0 || rows == 0)
            continue;
        QByteArray line(1 + 3 * columns, 0); // filter "none", then the pixels
        for (int x = 0; x < columns; ++x) {
            line[1 + 3 * x] = char(22);
            line[2 + 3 * x] = char(140);
            line[3 + 3 * x] = char(204);
        }
        for (int y = 0; y < rows; ++y)
            raw.append(line);
    }
    QByteArray header;
    u32(header, quint32(width));
    u32(header, quint32(height));
    header.append("\x08\x02\x00\x00\x01", 5); // 8 bits, RGB, deflate, adaptive filters, Adam7
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", qCompress(raw, 9).mid(4)); // without Qt's length before the zlib stream
    chunk(out, "IEND", QByteArray());
    return out;
}

// The peak resident memory of this process (VmHWM), in kilobytes; -1 when unknown.
inline qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Starts measuring the peak anew (the peak becomes the memory resident now); false when the
// system does not allow it. What was freed goes back to the system first, and large blocks are
// from then on taken from the system and given back to it each time (the allocator would
// otherwise keep freed ones, per thread, and serve the next decode from them without the process
// growing): the peak is what the decodes hold at once.
inline bool resetPeak()
{
    static const bool direct = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    malloc_trim(0); // what was freed before goes back to the system
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return direct && clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Whether this build counts memory as the program does (an address sanitizer keeps what is
// freed for a while, so peaks mean nothing there).
inline bool peaksMeanSomething()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

} // namespace hostilepictures
