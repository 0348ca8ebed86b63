#pragma once
// What the web engine keeps of pages it no longer shows. Its object cache holds the style sheets
// and pictures of dropped pages (with their decoded data) for pages to come; its page cache holds
// whole pages for going back. A transcript sets its page anew at every conversation and never goes
// back, and the back-office pages are loaded when opened: `boundCaches` bounds both caches
// once for the process, with the engine's own settings, where the web views' settings are applied
// (before the first page is made, or the bounds reach the pages already made at their next prune).
// The engine then drops what is beyond them itself.
// GUI thread only.

namespace webkit {

// Object cache: what pages in use may hold (their decoded pictures beyond it are decoded again
// when painted) and what is kept of resources no page uses any more.
constexpr int kObjectCacheTotalBytes = 8 * 1024 * 1024;
constexpr int kDeadObjectsMinBytes = 0;
constexpr int kDeadObjectsMaxBytes = 1024 * 1024;
// Pages kept whole for going back: none.
constexpr int kPagesInCache = 0;

void boundCaches();

} // namespace webkit
