/*
 * Converts between slider values and pixel distances in double arithmetic, so a range wider than
 * an int cannot overflow. PosFromPoint and ThumbOffset are rough inverses that let results fall
 * outside the range or channel. Clamp is the separate step that holds a value to the range.
 */
#include "RibbonSliderMath.h"

#include <climits>
#include <cmath>

namespace VizoRibbonSliderMath {

int PosFromPoint(int coord, int start, int extent, int min, int max, bool reversed)
{
    // A channel of no length (a small slider with zoom buttons) or an
    // empty range has no point-to-value mapping.
    if (max <= min || extent <= 0)
        return min;
    const double dblRange = static_cast<double>(max) - static_cast<double>(min);
    const double dblDelta = reversed ? static_cast<double>(start) - coord : static_cast<double>(coord) - start;
    // With extent 200 and 0..100 a step is 2 pixels, so a delta of 51 gives 25.5 and then 25.
    const double dblValue = static_cast<double>(min) + std::trunc(dblDelta / (extent / dblRange));
    if (!(dblValue > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(dblValue < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(dblValue);
}

int ThumbOffset(int extent, int min, int max, int pos)
{
    if (max <= min)
        return 0;
    const double dblRange = static_cast<double>(max) - static_cast<double>(min);
    // Adding 0.5 before truncating rounds non-negative offsets to the nearest pixel: extent 50,
    // 0..100 and pos 25 give 12.5, then 13.
    const double dblOffset = std::trunc(extent / dblRange * (static_cast<double>(pos) - min) + 0.5);
    if (!(dblOffset > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(dblOffset < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(dblOffset);
}

int Clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value >= max)
        return max < min ? min : max;
    return value;
}

} // namespace VizoRibbonSliderMath
