#include "composer/WebEngineMemory.h"

#include <QWebSettings>

namespace {
int releases = 0;
}

void releaseWebEngineMemory()
{
    QWebSettings::clearMemoryCaches();
    ++releases;
}

int webEngineMemoryReleases()
{
    return releases;
}
