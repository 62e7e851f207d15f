// The toolkit's drawing operations on one borrowed device context: gradient
// fills, drop shadows, pixel effects and 32-bit work bitmaps, anti-aliased
// primitives, and the colour arithmetic (pure functions on COLORREF values).
#pragma once

#include "Afx.h"
#include "Rect.h"
#include "WinGdi.h"
#include "WinTypes.h"

class CDC;
class CBitmap;

class CVizoDrawManager : public CObject {
public:
    explicit CVizoDrawManager(CDC& dc) : m_dc(dc) {}
    ~CVizoDrawManager() override = default;
    CVizoDrawManager(const CVizoDrawManager&) = delete;
    CVizoDrawManager& operator=(const CVizoDrawManager&) = delete;

    // ---- fills and effects ----
    // Horizontal: start colour at the bottom, finish at the top; vertical: start at the left.
    void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz = TRUE,
                      int nStartFlatPercentage = 0, int nEndFlatPercentage = 0);
    void FillAngleGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, int nAngle);
    void Fill4ColorsGradient(CRect rect, COLORREF colorStart1, COLORREF colorFinish1, COLORREF colorStart2,
                             COLORREF colorFinish2, BOOL bHorz = TRUE, int nPercentage = 50);
    static void FillTwoPartGradient(CDC& dc, int left, int top, int right, int bottom, COLORREF color1,
                                    COLORREF color2, COLORREF color3, COLORREF color4);
    static void DrawTwoPartGradientBorder(CDC& dc, int left, int top, int right, int bottom, COLORREF color1,
                                          COLORREF color2, COLORREF color3, COLORREF color4);
    // The cache bitmaps belong to the caller, who keeps them between paints.
    BOOL DrawShadow(CRect rect, int nDepth, int iMinBrightness = 100, int iMaxBrightness = 50,
                    CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr,
                    COLORREF clrBase = static_cast<COLORREF>(-1), BOOL bRightShadow = TRUE);
    // Shadows drawn without cache bitmaps are kept (a few, by size, colours
    // and the pixels under them) and copied on the next paint; a look
    // change lets them go.
    static void ReleaseKeptShadows();
    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = static_cast<COLORREF>(-1),
                       int nTolerance = 0, COLORREF clrBlend = static_cast<COLORREF>(-1));
    BOOL GrayRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = static_cast<COLORREF>(-1),
                  COLORREF clrDisabled = static_cast<COLORREF>(-1));
    void MirrorRect(CRect rect, BOOL bHorz = TRUE);
    void DrawRotated(int left, int top, int right, int bottom, CDC& dcSrc, BOOL bClockWise);
    void FillAlpha(const CRect& rect, BYTE bValue = 255);
    static void FillBitmapAlpha(const CRect& rect, HBITMAP hBitmap, BYTE bValue);
    static void MakeColorTransparent(const CRect& rect, HBITMAP hBitmap, COLORREF color);
    static HBITMAP CreateBitmap32(const CSize& size, void** pBits);
    static HBITMAP CreateBitmap32(HBITMAP bitmap, COLORREF clrTransparent = static_cast<COLORREF>(-1));
    static HBITMAP CreateBitmap24(const CSize& size, void** pBits);
    static BOOL ShiftBitmapColors(HBITMAP& hbmp, COLORREF clrBase, COLORREF clrTarget, BOOL bKeepLightness,
                                  COLORREF clrTransparent = static_cast<COLORREF>(-1), int nBitsPerPixel = 0);
    static HBITMAP CreateShadowBitmap(int nRadius, COLORREF clrBase, int nMinPercentage, int nMaxPercentage,
                                      double dSharpness = 1.0, double dBrightness = 1.0);
    static void AlphaBlendRect(CDC* pDstDC, const CRect& rectDst, CDC* pSrcDC, const CRect& rectSrc,
                               BYTE nOpacity = 255);

    // ---- primitives (through a 32-bit work bitmap, so they blend) ----
    void DrawLine(int x1, int y1, int x2, int y2, COLORREF clrLine, int nStyle = 0);
    void DrawAntialiasedLine(double x1, double y1, double x2, double y2, COLORREF clrLine, int nStyle = 0);
    void DrawRect(const CRect& rect, COLORREF clrFill, COLORREF clrLine);
    void DrawEllipse(const CRect& rect, COLORREF clrFill, COLORREF clrLine, int nStyle = 0);
    void DrawArc(const CRect& rect, double dblStartAngle, double dblFinishAngle, BOOL bIsClockwise,
                 COLORREF clrLine, int nStyle = 0);
    void DrawCheckMark(const CRect& rect, COLORREF clr, int nWidth);
    void DrawFocusRect(const CRect& rect, COLORREF clr);

    // Whether pixel `n` along a figure is drawn under dash style `style` (0 solid ... 4 dash dot dot).
    static bool IsDashPixel(int style, int n);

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

    // Set while a caller draws on a composition surface (glass): fills then
    // keep their alpha opaque and the check mark is drawn from pixel lines.
    static BOOL IsDrawingOnGlass();

protected:
    CDC& m_dc;
};
