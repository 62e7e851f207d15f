// Colour arithmetic of the draw manager: pure functions on COLORREF values.
#pragma once

#include "WinTypes.h"

class CVizoDrawManager {
public:
    // HSL in 0..1. Note the order: RGBtoHSL gives (h, s, l), the HLS builders take (h, l, s).
    static void RGBtoHSL(COLORREF color, double& hue, double& saturation, double& lightness);
    static COLORREF HLStoRGB(double hue, double lightness, double saturation);
    static COLORREF HLStoRGBDeg(double hueDegrees, double lightness, double saturation);
    // HSV: hue in degrees (-1 for black), saturation and value in 0..1.
    static void RGBtoHSV(COLORREF color, double& hue, double& saturation, double& value);
    static COLORREF HSVtoRGB(double hue, double saturation, double value);

    static COLORREF ColorMakeDarker(COLORREF color, double ratio = 0.1, BOOL keepSaturation = FALSE);
    static COLORREF ColorMakeLighter(COLORREF color, double ratio = 0.1, BOOL keepSaturation = FALSE);
    static COLORREF ColorSetLightness(COLORREF color, double lightness);
    static COLORREF InvertColor(COLORREF color);

    static int GetLuminance(COLORREF color);
    static BOOL IsDarkColor(COLORREF color);
    static BOOL IsLightColor(COLORREF color);
    static BOOL IsVeryLightColor(COLORREF color);
    // White or black for text on `color`; -1 when `second` disagrees on darkness.
    static COLORREF GetContrastTextColor(COLORREF color, COLORREF second = static_cast<COLORREF>(-1));
    static BOOL AreColorsDistinct(COLORREF a, COLORREF b, double threshold);

    static COLORREF InterpolateColor(COLORREF a, COLORREF b, double fraction);
    static COLORREF ScaleColorPercent(COLORREF color, int percentage);
    static COLORREF BlendColors(COLORREF a, COLORREF b, int percentageOfFirst);
    static COLORREF ScaleColorChannels(COLORREF color, double red, double green, double blue);
    static COLORREF MixColorsHSV(COLORREF a, COLORREF b, double lightnessRatio, int weightA, int weightB);

    // Brings a hue moved out of 0..1 by a difference back into range.
    static double WrapHue(double hue);
};
