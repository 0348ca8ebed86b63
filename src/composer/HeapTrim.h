#pragma once
// The C library's heap keeps what a dropped page freed in the middle of its arena, resident until
// it is trimmed; over a shift of chats opened and ended that is a few megabytes. When a shown
// conversation is dropped (a chat ended) the transcript view asks for a trim here: done at most
// once in `kHeapTrimIntervalMs` (the trim walks every free block, about a millisecond), and only
// with the GNU C library; elsewhere nothing is done. GUI thread only.

constexpr long long kHeapTrimIntervalMs = 10000;

void trimFreedHeapAfterDroppedPage();

// The trim itself, now (GNU C library only): for a caller that bounds how often it asks.
void trimHeap();

// How many times a trim was asked for since the program started (done or not).
int heapTrimRequests();
