// Memory for pixels of windows and bitmaps. Large blocks are kept for a
// while after release and handed to the next request they fit: the first
// touch of every fresh page costs a fault, and a window or memory bitmap a
// few megabytes large would pay thousands of them each time one is made.
#pragma once

#include <cstddef>

// At least `bytes` of uninitialised memory; `*pCapacity` receives the size
// of the block, which is what PlatformFreePixels must be given. Null when
// memory is short.
void* PlatformAllocPixels(size_t bytes, size_t* pCapacity);
void PlatformFreePixels(void* p, size_t capacity);

// Frees the kept blocks that have waited a second or more; the message loop
// calls it before it sleeps. Answers the milliseconds until the next kept
// block is due, kNoPixelsKept when none is kept.
constexpr unsigned kNoPixelsKept = 0xFFFFFFFFu;
unsigned PlatformTrimPixels();
// Bytes kept for reuse now.
size_t PlatformKeptPixelBytes();
