#pragma once
// The web engine's own allocator hands the memory of dropped pages back to the system late: over a
// shift of chats opened and ended, an hour can stand 10-25 MB above the next until it does.
// `QWebSettings::clearMemoryCaches` has the engine collect its unreachable objects and hand its
// allocator's free memory back at once, but it also drops the engine's font cache, after which
// every page alive is styled and laid out again: a transcript on screen would be painted whole.
//
// So a conversation dropped from a transcript (a chat ended) asks for the release, and it is done
// only while no transcript on screen shows a page (`TranscriptWebView::anyShowingOnScreen`); the
// engine lays hidden transcripts out anew then, which draws nothing on screen. Otherwise the
// release waits until a transcript leaves the screen (`transcriptLeftScreen`). Each look comes
// `kWebEngineReleaseSettleMs` after the drop or the leaving, so that what the page coming on
// screen drops meanwhile (a back-office page loaded anew when its tab is shown) goes back too.
// At most once in `kWebEngineReleaseIntervalMs`; the C library's heap is trimmed after it.
// GUI thread only.

constexpr long long kWebEngineReleaseIntervalMs = 10000;
constexpr long long kWebEngineReleaseSettleMs = 1500;

// A shown conversation was dropped: its pages' memory is to be given back.
void requestWebEngineRelease();
// A transcript view was hidden or is going: an asked-for release may be done now.
void transcriptLeftScreen();

// Whether a look for a release is to come (a timer runs).
bool isWebEngineReleaseLookDue();
// Whether a release was asked for and not done yet.
bool isWebEngineReleasePending();
// How long until the next release may be done, in ms (0: now).
long long webEngineReleaseWaitMs();
// How many releases were done since the program started.
int webEngineReleases();
