/*
 * Applies the header's bounds to the engine's object and page caches, process-wide.
 */
#include "composer/WebKitMemory.h"

#include <QWebSettings>

namespace webkit {

void boundCaches()
{
    QWebSettings::setObjectCacheCapacities(kDeadObjectsMinBytes, kDeadObjectsMaxBytes, kObjectCacheTotalBytes);
    QWebSettings::setMaximumPagesInCache(kPagesInCache);
}

} // namespace webkit
