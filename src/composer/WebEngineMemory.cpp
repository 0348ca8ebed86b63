#include "composer/WebEngineMemory.h"

#include <QElapsedTimer>
#include <QWebSettings>

#include <malloc.h>

namespace {
int releases = 0;
// The C library's trim walks every free block of the heap: at most once in this time.
constexpr qint64 kTrimIntervalMs = 10000;
}

void releaseWebEngineMemory()
{
    QWebSettings::clearMemoryCaches();
    ++releases;
    // What the dropped page and its caches freed lies in the middle of the heap, where the C
    // library keeps it resident until a trim.
    static QElapsedTimer sinceTrim;
    if (!sinceTrim.isValid() || sinceTrim.elapsed() >= kTrimIntervalMs) {
        malloc_trim(0);
        sinceTrim.start();
    }
}

int webEngineMemoryReleases()
{
    return releases;
}
