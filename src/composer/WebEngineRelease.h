#pragma once
// The web engine's own allocator hands the memory of dropped pages back to the system late: over a
// shift of chats opened and ended, an hour can stand 10-25 MB above the next until it does.
// `QWebSettings::clearMemoryCaches` has the engine collect its unreachable objects and hand its
// allocator's free memory back at once, but it also drops the engine's font cache, after which
// every page alive is styled and laid out again: a transcript on screen would be painted whole.
//
// So a conversation dropped from a transcript (a chat ended) asks for the release, and it is done
// on a later turn of the event loop, only while no transcript on screen shows a page
// (`TranscriptWebView::anyShowingOnScreen`); a transcript not on screen is laid out when shown.
// Otherwise the release waits until a transcript leaves the screen (`transcriptLeftScreen`).
// At most once in `kWebEngineReleaseIntervalMs`; the C library's heap is trimmed after it.
// GUI thread only.

constexpr long long kWebEngineReleaseIntervalMs = 10000;

// A shown conversation was dropped: its pages' memory is to be given back.
void requestWebEngineRelease();
// A transcript view was hidden or is going: an asked-for release may be done now.
void transcriptLeftScreen();

// Whether a release was asked for and not done yet.
bool isWebEngineReleasePending();
// How long until the next release may be done, in ms (0: now).
long long webEngineReleaseWaitMs();
// How many releases were done since the program started.
int webEngineReleases();
