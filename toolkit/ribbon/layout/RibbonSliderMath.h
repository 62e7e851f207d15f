// The ribbon slider's arithmetic, free of windows: the value under a point
// of the channel and the thumb's offset for a value.
#pragma once

namespace VizoRibbonSliderMath {

// The value under coordinate `coord` of a channel running from `start` for
// `extent` pixels (vertical sliders count from the bottom: pass
// start = bottom, coord = y and reversed = true). Not clamped to min..max;
// min for an empty range or a channel of no length, and the double is held
// to the int range before it is converted.
int PosFromPoint(int coord, int start, int extent, int min, int max, bool reversed);

// The thumb's distance from the channel's start for `pos`: 0 for an empty
// range.
int ThumbOffset(int extent, int min, int max, int pos);

// `value` held to min..max (min wins when max < min).
int Clamp(int value, int min, int max);

} // namespace VizoRibbonSliderMath
