#pragma once

#include <QByteArray>
#include <QString>

// The scrambled password form that older "accounts.xml" files may hold. It is only
// ever read, to move the password into the keyring; nothing writes it any more.

// Byte i of the result is data[i] ^ key[i % key.size()]; an empty key returns data.
QByteArray xorBytes(const QByteArray& data, const QByteArray& key);

// Base64 text of the password's UTF-8 bytes combined with the account's UTF-8 bytes
// by `xorBytes`, back to the password.
QString decodeScrambledPassword(const QString& scrambled, const QString& account);
