#pragma once

#include <QDateTime>
#include <QString>

// The local time in the three text forms of the workstation. The `current...`
// functions read the clock; the others format a given moment. All use ASCII digits, whatever
// the system's language.

// The local time to the whole second, the precision of stored time stamps: the moment an
// arriving message is stamped with once, for the store and for what shows it.
QDateTime currentSecond();

// "yyyy-MM-dd hh:mm:ss": time stamps of stored messages and note nicknames.
QString currentDateTimeString();
QString dateTimeString(const QDateTime& moment);

// "yyyyMMddhhmmss": stems of file names and the message id of messages to visitors.
QString currentTimeStampString();
QString timeStampString(const QDateTime& moment);

// "hh:mm:ss" (00 to 23 hours): times shown beside list rows and messages.
QString currentTimeString();
QString timeString(const QDateTime& moment);

// The message id given to every message sent to a visitor: `currentTimeStampString()`.
// Two messages sent within one second share it; the platform expects this form.
QString newMessageId();

// File names of a voice recording: the time stamp with ".raw" or ".wav". When a
// folder is given and a file of that name already exists in it, a suffix "_2", "_3"
// and so on is added to the stem so that no earlier recording is overwritten.
QString newRawVoiceFileName(const QString& folder = QString());
QString newWavVoiceFileName(const QString& folder = QString());
