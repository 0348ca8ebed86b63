#pragma once
// Marks the points where work changes threads through the toolkit's event queue, so that the
// thread sanitizer sees the order that the queue's own lock gives (the toolkit's locks are not
// visible to it). Without the sanitizer these compile to nothing.

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#define HUB_HAND_OVER(address) __tsan_release(const_cast<void*>(static_cast<const void*>(address)))
#define HUB_TAKE_OVER(address) __tsan_acquire(const_cast<void*>(static_cast<const void*>(address)))
#else
#define HUB_HAND_OVER(address) ((void)0)
#define HUB_TAKE_OVER(address) ((void)0)
#endif
