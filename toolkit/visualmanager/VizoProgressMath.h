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

} // namespace VizoProgress
