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
    if (!sinceTrim.isValid() || sinceTrim.elapsed() >= kHeapTrimIntervalMs) {
        malloc_trim(0);
        sinceTrim.start();
    }
#endif
}

int heapTrimRequests()
{
    return requests;
}
