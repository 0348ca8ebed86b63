/*
 * Limits the engine's object cache and page cache for the whole process through static settings.
 */
#include "composer/WebEngineMemory.h"

#include <QWebSettings>

namespace webengine {

void boundWebEngineCaches()
{
    QWebSettings::setObjectCacheCapacities(kDeadObjectsMinBytes, kDeadObjectsMaxBytes, kObjectCacheTotalBytes);
    QWebSettings::setMaximumPagesInCache(kPagesInCache);
}

} // namespace webengine
