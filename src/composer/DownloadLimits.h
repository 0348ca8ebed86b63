#pragma once

#include <QtGlobal>

// How far a download may go before the downloader gives it up and reports it as failed.
struct DownloadLimits {
    qint64 voiceClipBytes = 10 * 1024 * 1024; // a voice clip (61 s of sound is far below this)
    qint64 fileBytes = qint64(1024) * 1024 * 1024; // any other file
    int idleMs = 30 * 1000; // no data for this long
    int voiceClipMs = 120 * 1000; // a voice clip from request to its last byte
};
