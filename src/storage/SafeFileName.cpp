/*
 * Turns arbitrary text into a name usable as a single path component, and finds a free variant of
 * it in a folder. The other public functions all go through safeBaseName, whose steps run in a
 * fixed order: cut the path, drop hidden characters, strip blanks and dots, escape device names,
 * limit the length. The disk is only looked at, by uniqueFileName; creating the file is left to
 * the caller.
 */
#include "storage/SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

const int kMaxNameBytes = 255;

QString withoutHiddenCharacters(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            result.append(c);
    }
    return result;
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, alone or before a dot.
bool isReservedDeviceName(const QString& name)
{
    // Only the text before the first dot counts, so "con .tar.gz" gives "CON" and is caught.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    if (devices.contains(stem))
        return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
        stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

// Cuts `text` to at most `maxBytes` UTF-8 bytes without splitting a character.
QString truncatedUtf8(const QString& text, int maxBytes)
{
    QString result;
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        // Both halves of a surrogate pair are measured and appended together: with 3 bytes left, a
        // 4-byte emoji is dropped whole.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.mid(i, pair ? 2 : 1);
        const int size = character.toUtf8().size();
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        result += character;
        if (pair)
            ++i;
    }
    return result;
}

QString limitedLength(const QString& name)
{
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension. The 32-byte cap leaves the stem at least 223 of the
    // 255 bytes.
    const QString extension = dot > 0 ? truncatedUtf8(name.mid(dot), 32) : QString();
    const QString stem = dot > 0 ? name.left(dot) : name;
    return truncatedUtf8(stem, kMaxNameBytes - extension.toUtf8().size()) + extension;
}

} // namespace

QString safeBaseName(const QString& name)
{
    QString base = name;
    const int separator = qMax(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (separator >= 0)
        base = base.mid(separator + 1);
    // Hidden characters go first, since one placed before a dot or blank would shield it from the
    // stripping below.
    base = withoutHiddenCharacters(base).trimmed();
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = base.trimmed();
    if (isReservedDeviceName(base))
        base.prepend(QLatin1Char('_'));
    // Limited after the "_" is added, because that prefix counts towards the bytes too.
    base = limitedLength(base);
    return base.isEmpty() ? QStringLiteral("file") : base;
}

QString safeFilePath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + safeBaseName(name);
}

QString uniqueFileName(const QString& folder, const QString& name)
{
    const QString base = safeBaseName(name);
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(base)))
        return base;
    const int dot = base.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? base.left(dot) : base;
    const QString extension = dot > 0 ? base.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString tail = QStringLiteral("_%1").arg(n) + extension;
        // The tail's bytes are reserved first: "_2.txt" takes 6, leaving 249 for the stem, and a
        // longer number leaves less.
        const QString candidate = truncatedUtf8(stem, kMaxNameBytes - tail.toUtf8().size()) + tail;
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

QString uniqueFilePath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + uniqueFileName(folder, name);
}
