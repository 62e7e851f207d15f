// Memory for pixels of windows and bitmaps. Large blocks are kept for a
// while after release and handed to the next request they fit: the first
// touch of every fresh page costs a fault, and a window or memory bitmap a
// few megabytes large would pay thousands of them each time one is made.
#pragma once

#include <chrono>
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
// The same as if it were `now` (a later time ages what is kept).
unsigned PlatformTrimPixels(std::chrono::steady_clock::time_point now);

// What the calling thread keeps of its own for its next paints (a toolkit's
// paint buffers): PlatformTrimPixels on that thread calls `trim` after the
// shared blocks, so an idle window holds no buffers either. `trim` frees
// what has rested and answers as PlatformTrimPixels does. Null: none.
using PIXEL_TRIM = unsigned (*)(std::chrono::steady_clock::time_point now);
void PlatformSetThreadPixelTrim(PIXEL_TRIM trim);
// Bytes kept for reuse now.
size_t PlatformKeptPixelBytes();
