#pragma once

// The C library's allocator gives every thread that allocates while the others hold their
// arena an arena of its own (up to eight per core), and a thread's arena keeps the chunks freed
// in it for that thread. The workstation's threads (the connection, the web engine's, the
// network's) each built one; over a shift the free memory kept across them grew by megabytes
// while the memory in use stayed flat. Two arenas at most, one for the GUI thread and one the
// other threads share, keep that free memory in one place to be reused. Call first in main,
// before any thread starts; nothing when the environment sets "MALLOC_ARENA_MAX" itself.
constexpr int maximumMallocArenas = 2;
void limitMallocArenas();
