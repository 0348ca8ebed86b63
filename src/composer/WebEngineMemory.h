#pragma once
// The web engine's memory left over from transcript pages that were dropped. The engine keeps
// the documents of pages set anew (and its caches of them) until its own garbage collection and
// its allocator's release, which on a busy machine come late or not at all: over a shift of chats
// opened and ended the resident memory grows by them. `releaseWebEngineMemory` empties the
// engine's caches, collects its unreachable objects now and hands its allocator's free memory back
// to the system; at most once in 10 s it also trims the C library's heap, where what the page
// freed stays resident otherwise. It takes a few milliseconds: call it when a conversation's page
// has been dropped (a chat ended), not per message. GUI thread only.

void releaseWebEngineMemory();

// How many times the memory was released since the program started.
int webEngineMemoryReleases();
