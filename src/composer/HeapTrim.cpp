/*
 * Counts every request to trim after a dropped page, but passes on to malloc_trim() only those far
 * enough apart; trimHeap() itself is neither counted nor limited.
 */
#include "composer/HeapTrim.h"

#include <QElapsedTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
int requests = 0;
}

void trimFreedHeapAfterDroppedPage()
{
    ++requests;
#ifdef __GLIBC__
    static QElapsedTimer sinceTrim;
    // The timer is invalid until its first start, so the first request trims at once.
    if (!sinceTrim.isValid() || sinceTrim.elapsed() >= kHeapTrimIntervalMs) {
        trimHeap();
        sinceTrim.start();
    }
#endif
}

void trimHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int heapTrimRequests()
{
    return requests;
}
