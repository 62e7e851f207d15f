// A colour of the drawing interface: red, green, blue, alpha in 0..1.
// All four 0 is the empty colour (no colour given).
#pragma once

#include "String.h"
#include "WinTypes.h"

class CVizoColor {
public:
    CVizoColor() = default;
    CVizoColor(double r, double g, double b, double a = 1.0) : red(r), green(g), blue(b), alpha(a) {}
    // From a GDI colour (red in the low byte).
    CVizoColor(COLORREF color, double a);
    // From a 0xRRGGBB number (red in bits 16..23), as colour tables write them.
    static CVizoColor FromRGBHex(DWORD rrggbb, double a = 1.0);

    bool operator==(const CVizoColor& o) const { return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha; }
    bool operator!=(const CVizoColor& o) const { return !(*this == o); }
    // Alpha is dropped; each channel rounded half away from zero and clamped.
    operator COLORREF() const;

    BOOL IsNull() const { return red == 0 && green == 0 && blue == 0 && alpha == 0; }
    BOOL IsDark() const;
    BOOL IsBright() const;
    BOOL IsLight() const;

    void MakeDarker(double ratio = 0.1);
    void MakeLighter(double ratio = 0.1);
    void SetLightness(double lightness);
    BOOL ReplaceHue(COLORREF from, COLORREF to, BOOL keepLightness = FALSE);
    void ConvertToGray(double luminanceRatio = 1.0);
    void InvertColors();
    void MakeMonochrome();
    void Interpolate(const CVizoColor& other, double fraction);
    CString ToString() const;

    // Dark bevel edge (darker by 0.1) and light one (lightness 0.97); returns the bevel width.
    static double GetBevelColors(const CVizoColor& color, CVizoColor& light, CVizoColor& dark);

    // The process-wide named-colour table (140 entries), built once.
    static void BuildNamedColors();
    static int GetNamedColorCount();
    static COLORREF GetNamedColor(int index);

    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

private:
    void SetRGBFrom(COLORREF color);
};
