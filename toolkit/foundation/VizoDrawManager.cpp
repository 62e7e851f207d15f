/*
 * Implements the colour arithmetic of CVizoDrawManager as static functions that keep no state. The
 * lightness functions take a COLORREF apart with RGBtoHSL, change the parts and rebuild it with
 * HLStoRGB; MixColorsHSV takes the HSV pair for the same round trip. The percentage and
 * interpolation functions work on the red, green and blue channels directly. Results pass through
 * either LowByte, which wraps, or ClampChannel, which stops at 0 and 255, so the two are not
 * interchangeable.
 */
#include "VizoDrawManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Wraps instead of limiting: 256 becomes 0 and 300 becomes 44.
BYTE LowByte(int value) { return static_cast<BYTE>(value & 0xFF); }

// (int) of a double, held in the int range: out-of-range colour arithmetic
// (from file values) must not be undefined.
int ToInt(double value) {
    // NaN fails both range tests below and would reach the cast, so it is taken out first.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because the literal 2147483648 does not fit an int.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

float ToFloat(double value) {
    if (std::isnan(value)) return 0.0f;
    // Narrowing a double beyond the float range is undefined, hence the clamp to the largest
    // finite float. NaN would pass through the clamp, so it is handled before.
    return static_cast<float>(std::clamp(value, -3.4028234663852886e38, 3.4028234663852886e38));
}

int ClampChannel(int value) { return std::clamp(value, 0, 255); }

// One channel of the colour wheel, with h in turns: it rises from m1 to m2 over the first sixth,
// stays at m2 up to a half, falls back by two thirds and rests at m1. With m1 = 0, m2 = 1 and h =
// 1/12 the result is 0.5. Only one turn is added or removed, which covers a hue in 0..1 shifted by
// a third.
double HueToChannel(double m1, double m2, double h) {
    if (h < 0) h += 1.0;
    if (h > 1) h -= 1.0;
    if (6.0 * h < 1) return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1) return m2;
    if (3.0 * h < 2) return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

// The same curve in degrees, with its corners at 60, 180 and 240. It too corrects by a single
// turn.
float HueToChannelDeg(float m1, float m2, float h) {
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    if (h < 60.0f) return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f) return m2;
    if (h < 240.0f) return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

}  // namespace

void CVizoDrawManager::RGBtoHSL(COLORREF color, double& hue, double& saturation, double& lightness) {
    const double r = GetRValue(color) / 255.0;
    const double g = GetGValue(color) / 255.0;
    const double b = GetBValue(color) / 255.0;
    const double maxc = std::max({r, g, b});
    const double minc = std::min({r, g, b});
    lightness = (maxc + minc) / 2.0;
    // Greys leave here because d would be 0 and the hue division below has no meaning for them.
    if (maxc == minc) {
        saturation = 0;
        hue = 0;
        return;
    }
    const double d = maxc - minc;
    saturation = lightness < 0.5 ? d / (maxc + minc) : d / (2.0 - maxc - minc);
    // The largest channel picks the base position, 0 for red, 2 for green and 4 for blue, and the
    // other two shift it by at most 1. Pure blue gives 4, which becomes 4 / 6 = 0.667 of a turn.
    if (r == maxc)
        hue = (g - b) / d;
    else if (g == maxc)
        hue = 2.0 + (b - r) / d;
    else
        hue = 4.0 + (r - g) / d;
    hue /= 6.0;
    // Reds with more blue than green come out negative: RGB(255, 0, 128) gives about -0.084, which
    // becomes 0.916.
    if (hue < 0) hue += 1.0;
}

// Channels are truncated, not rounded, and a lightness above 1 wraps: grey at 1.1 gives 280,
// stored as 24. For pure red (0, 0.5, 1), m2 is 1 and m1 is 0, so red reads m2 and the other two
// read m1.
COLORREF CVizoDrawManager::HLStoRGB(double hue, double lightness, double saturation) {
    if (saturation == 0) {
        const BYTE grey = LowByte(ToInt(lightness * 255));
        return RGB(grey, grey, grey);
    }
    const double m2 = lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    const BYTE r = LowByte(ToInt(HueToChannel(m1, m2, hue + 1.0 / 3.0) * 255));
    const BYTE g = LowByte(ToInt(HueToChannel(m1, m2, hue) * 255));
    const BYTE b = LowByte(ToInt(HueToChannel(m1, m2, hue - 1.0 / 3.0) * 255));
    return RGB(r, g, b);
}

// Follows HLStoRGB in float, with a third of a turn as 120 degrees. Saturation is tested after
// narrowing, so a value too small for a float counts as grey.
COLORREF CVizoDrawManager::HLStoRGBDeg(double hueDegrees, double lightness, double saturation) {
    const float h = ToFloat(hueDegrees);
    const float l = ToFloat(lightness);
    const float s = ToFloat(saturation);
    if (s == 0.0f) {
        const BYTE grey = LowByte(ToInt(l * 255.0f));
        return RGB(grey, grey, grey);
    }
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    const BYTE r = LowByte(ToInt(HueToChannelDeg(m1, m2, h + 120.0f) * 255.0f));
    const BYTE g = LowByte(ToInt(HueToChannelDeg(m1, m2, h) * 255.0f));
    const BYTE b = LowByte(ToInt(HueToChannelDeg(m1, m2, h - 120.0f) * 255.0f));
    return RGB(r, g, b);
}

void CVizoDrawManager::RGBtoHSV(COLORREF color, double& hue, double& saturation, double& value) {
    const double r = GetRValue(color) / 255.0;
    const double g = GetGValue(color) / 255.0;
    const double b = GetBValue(color) / 255.0;
    const double maxc = std::max({r, g, b});
    const double minc = std::min({r, g, b});
    value = maxc;
    // Black leaves before the division by maxc. Its hue of -1, like the 60 given to greys below,
    // is a placeholder that HSVtoRGB ignores while saturation is 0.
    if (maxc == 0) {
        saturation = 0;
        hue = -1;
        return;
    }
    const double d = maxc - minc;
    saturation = d / maxc;
    if (d == 0) {
        hue = 60;
        return;
    }
    if (r == maxc)
        hue = (g - b) / d;
    else if (g == maxc)
        hue = 2.0 + (b - r) / d;
    else
        hue = 4.0 + (r - g) / d;
    hue *= 60.0;
    if (hue < 0) hue += 360.0;
}

// Rounds to the nearest channel value, unlike HLStoRGB. Hue 120 at full saturation and value gives
// i = 2 and f = 0, so r = p = 0, g = 1 and b = t = 0: pure green.
COLORREF CVizoDrawManager::HSVtoRGB(double hue, double saturation, double value) {
    auto byte = [](double x) { return LowByte(ToInt(x * 255 + 0.5)); };
    if (saturation == 0) return RGB(byte(value), byte(value), byte(value));
    const double h = hue / 60.0;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    double r, g, b;
    switch (static_cast<long long>(i)) {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    // Takes sector 5 and also a hue outside 0..360, so callers should bring the hue into that
    // range first.
    default: r = value; g = p; b = q; break;
    }
    return RGB(byte(r), byte(g), byte(b));
}

// A ratio of 1 or more gives black, since the factor stops at 0. Pure red at 0.1 has s = 0.9 and l
// = 0.45, which gives RGB(218, 11, 11).
COLORREF CVizoDrawManager::ColorMakeDarker(COLORREF color, double ratio, BOOL keepSaturation) {
    const double factor = std::max(0.0, 1.0 - ratio);
    double h, s, l;
    RGBtoHSL(color, h, s, l);
    if (!keepSaturation) s = std::min(1.0, s * factor);
    l = std::min(1.0, l * factor);
    return HLStoRGB(h, l, s);
}

COLORREF CVizoDrawManager::ColorMakeLighter(COLORREF color, double ratio, BOOL keepSaturation) {
    // Black at the default ratio gets a fixed grey of 50; the formula below would give 26.
    if ((color & 0xFFFFFF) == 0 && ratio == 0.1) return RGB(50, 50, 50);
    double h, s, l;
    RGBtoHSL(color, h, s, l);
    // Scaling a lightness of 0 leaves it 0, so black and the greys RGB(1, 1, 1) and RGB(2, 2, 2)
    // take their grey from the ratio alone: 0.2 gives 51.
    if (h < 0.01 && s < 0.01 && l < 0.01) {
        const BYTE grey = LowByte(ToInt(std::floor(ratio * 255 + 0.5)));
        return RGB(grey, grey, grey);
    }
    if (!keepSaturation) s = std::min(1.0, s * (1.0 + ratio));
    l = std::min(1.0, l * (1.0 + ratio));
    return HLStoRGB(h, l, s);
}

COLORREF CVizoDrawManager::ColorSetLightness(COLORREF color, double lightness) {
    double h, s, l;
    RGBtoHSL(color, h, s, l);
    return HLStoRGB(h, lightness, s);
}

COLORREF CVizoDrawManager::InvertColor(COLORREF color) {
    return RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
}

// The weights add up to 1000, so the result stays in 0..255. Pure green gives 149685 / 1000 = 149.
int CVizoDrawManager::GetLuminance(COLORREF color) {
    return (299 * GetRValue(color) + 587 * GetGValue(color) + 114 * GetBValue(color)) / 1000;
}

// Luminance 143 to 178 is neither dark nor light, as with pure green at 149.
BOOL CVizoDrawManager::IsDarkColor(COLORREF color) { return GetLuminance(color) < 143; }
BOOL CVizoDrawManager::IsLightColor(COLORREF color) { return GetLuminance(color) > 178; }
BOOL CVizoDrawManager::IsVeryLightColor(COLORREF color) { return GetLuminance(color) >= 230; }

COLORREF CVizoDrawManager::GetContrastTextColor(COLORREF color, COLORREF second) {
    const BOOL dark = IsDarkColor(color);
    if (second == static_cast<COLORREF>(-1) || IsDarkColor(second) == dark) return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // RGB leaves the high byte 0, so -1 cannot be mistaken for a colour.
    return static_cast<COLORREF>(-1);
}

BOOL CVizoDrawManager::AreColorsDistinct(COLORREF a, COLORREF b, double threshold) {
    if ((a & 0xFFFFFF) == (b & 0xFFFFFF)) return FALSE;
    double ha, sa, la, hb, sb, lb;
    RGBtoHSL(a, ha, sa, la);
    RGBtoHSL(b, hb, sb, lb);
    // Enough difference in lightness settles it; hue counts only for colours of similar lightness.
    if (std::fabs(la - lb) > threshold) return TRUE;
    const double hmax = std::max(ha, hb);
    const double hmin = std::min(ha, hb);
    if (threshold > hmax - hmin) return FALSE;
    if (2 * threshold > std::fabs(1 - hmax - hmin)) return FALSE;
    return TRUE;
}

COLORREF CVizoDrawManager::InterpolateColor(COLORREF a, COLORREF b, double fraction) {
    auto mix = [fraction](int x, int y) {
        return static_cast<BYTE>(ClampChannel(ToInt(std::min(255.0, x + (y - x) * fraction))));
    };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// Multiplies before dividing, since percentage / 100 alone would be 0 below 100. A channel of 200
// at 150 gives 300, held at 255.
COLORREF CVizoDrawManager::ScaleColorPercent(COLORREF color, int percentage) {
    auto scale = [percentage](int c) { return static_cast<BYTE>(ClampChannel(c * percentage / 100)); };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

// 100 gives a and 0 gives b: channels 200 and 100 at 25 give (7500 + 5000) / 100 = 125.
COLORREF CVizoDrawManager::BlendColors(COLORREF a, COLORREF b, int percentageOfFirst) {
    const int p = percentageOfFirst;
    auto blend = [p](int x, int y) { return static_cast<BYTE>(ClampChannel((y * (100 - p) + x * p) / 100)); };
    return RGB(blend(GetRValue(a), GetRValue(b)), blend(GetGValue(a), GetGValue(b)), blend(GetBValue(a), GetBValue(b)));
}

// The rule for 0 applies to single channels, so pure red with factors of 1.2 becomes RGB(255, 51,
// 51).
COLORREF CVizoDrawManager::ScaleColorChannels(COLORREF color, double red, double green, double blue) {
    auto scale = [](int c, double factor) {
        // Black has nothing to multiply, so a factor above 1 lightens it by the excess.
        const int v = (c == 0 && factor > 1) ? ToInt((factor - 1) * 255 + 0.5) : ToInt(c * factor + 0.5);
        return static_cast<BYTE>(ClampChannel(v));
    };
    return RGB(scale(GetRValue(color), red), scale(GetGValue(color), green), scale(GetBValue(color), blue));
}

// Takes the hue from the weighted RGB mix, the value from b, and averages the saturations of the
// mix and b. Red and blue at equal weights mix to RGB(127, 0, 127), hue 300, and with blue's full
// value the result is RGB(255, 0, 255). Weights adding up to 0 return black before any division.
COLORREF CVizoDrawManager::MixColorsHSV(COLORREF a, COLORREF b, double lightnessRatio, int weightA, int weightB) {
    const int total = weightA + weightB;
    if (total == 0) return 0;
    auto mix = [&](int x, int y) { return static_cast<BYTE>(ClampChannel((weightA * x + weightB * y) / total)); };
    const COLORREF m = RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
    double hm, sm, vm, hb, sb, vb;
    RGBtoHSV(m, hm, sm, vm);
    RGBtoHSV(b, hb, sb, vb);
    COLORREF result = HSVtoRGB(hm, (weightB * sb + weightA * sm) / total, vb);
    if (lightnessRatio != 1.0) {
        double h, s, l;
        RGBtoHSL(result, h, s, l);
        result = HLStoRGB(h, std::min(1.0, l * lightnessRatio), s);
    }
    return result;
}

// trunc keeps the sign, so -1.25 leaves -0.25 and becomes 0.75, while 1.25 becomes 0.25 and a
// whole turn becomes 0.
double CVizoDrawManager::WrapHue(double hue) {
    double f = hue - std::trunc(hue);
    if (f < 0) f += 1.0;
    return f;
}
