// Progress arithmetic shared by the default status-bar progress and the
// theme wrapper's: the position clamped to 0..range and products taken
// wide enough for any long (64 bits here), so nothing overflows, no fill
// leaves the pane and the percentage never passes 100.
#pragma once

#include <algorithm>

namespace VizoProgress {

inline long long Clamp(long long pos, long long range)
{
    return std::max(0LL, std::min(pos, range));
}

// value * pos / range, pos already clamped, range > 0.
inline long long Scale(long long value, long long pos, long long range)
{
    return static_cast<long long>(static_cast<__int128>(value) * pos / range);
}

// The frame of an endless bar's strip: (pos - min) / (max - min + 1) of
// `count` frames, taken in 128 bits so no range overflows, clamped to the
// strip. -1 (draw the track only) for a span of 0 or less or no frames.
inline int InfiniteFrame(long long pos, long long min, long long max, int count)
{
    if (count <= 0 || max <= min)
        return -1;
    const __int128 span = static_cast<__int128>(max) - min + 1;
    __int128 offset = static_cast<__int128>(pos) - min;
    if (offset < 0)
        offset = 0;
    const __int128 frame = offset * count / span;
    return static_cast<int>(frame >= count ? count - 1 : frame);
}

} // namespace VizoProgress
