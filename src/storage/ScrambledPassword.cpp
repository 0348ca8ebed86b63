/*
 * Undoes Base64 and then a repeating-key XOR; XOR is its own inverse, so the same xorBytes call
 * with the same key both scrambles and restores.
 */
#include "storage/ScrambledPassword.h"

QByteArray xorBytes(const QByteArray& data, const QByteArray& key)
{
    if (key.isEmpty())
        return data;
    QByteArray result = data;
    for (int i = 0; i < result.size(); ++i)
        result[i] = static_cast<char>(result.at(i) ^ key.at(i % key.size()));
    return result;
}

QString decodeScrambledPassword(const QString& scrambled, const QString& account)
{
    const QByteArray bytes = QByteArray::fromBase64(scrambled.toLatin1());
    return QString::fromUtf8(xorBytes(bytes, account.toUtf8()));
}
