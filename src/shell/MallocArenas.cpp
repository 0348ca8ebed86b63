/*
 * Caps the C library's malloc arenas unless the environment variable is set, even to nothing.
 */
#include "MallocArenas.h"

#include <QtGlobal>

#include <malloc.h>

void limitMallocArenas()
{
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, maximumMallocArenas);
}
