// Pixel operations on whole bitmaps (grey, invert, lightness, brightness,
// colour tables, tint tables, quarter turns, icons to alpha bitmaps), the
// transfer curves that build colour tables, and a resizable memory DC.
// 24- and 32-bit sections are changed in place through CVizoScanliner;
// other depths go through a DC pixel by pixel.
#pragma once

#include <vector>

#include "WinGdi.h"

// Keeps a premultiplied pixel valid: when a colour byte exceeds alpha, all
// three are scaled by alpha / (largest byte) and limited to alpha.
void VIZOAlphaClamp(BYTE* bgr, BYTE alpha);

BOOL VIZOGrayBitmap(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, double luminanceFactor = 1.0);
BOOL VIZOInvertBitmap(HBITMAP hbm, COLORREF transparent);
BOOL VIZOBitmapLightness(HBITMAP hbm, COLORREF transparent, double factor);
BOOL VIZOBitmapBrightness(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, double factor);
// `table`: 768 bytes, the blue, green and red lookups in that order.
BOOL VIZOApplyColorTable(HBITMAP hbm, COLORREF transparent, BOOL ignoreAlpha, const BYTE* table, BOOL gray);
void VIZOInitColorTable(BYTE* table);
void VIZOColorizeTable(BYTE* table, COLORREF color, int percentage);
// A new bitmap turned a quarter turn (clockwise on screen when `clockwise`); null on failure.
HBITMAP VIZORotateBitmap(HBITMAP hbm, BOOL clockwise);
// A new 32-bit bitmap with the icon's alpha (or its mask as alpha); null without an icon.
HBITMAP VIZOIconToAlphaBitmap(HICON icon);

// A piecewise-linear curve sampled over an input range.
class CVizoTransferFunction {
public:
    struct XPoint {
        double x, y;
    };
    CVizoTransferFunction() = default;
    // Sets the range and removes all points.
    void SetRange(double inputMin, double inputMax, double step);
    void SetOutputRange(double outputMin, double outputMax);
    // Keeps ascending x; an equal x replaces its y.
    void AddPoint(double x, double y);
    // One value per input step; nothing without points.
    void Calculate(std::vector<double>& output) const;
    const std::vector<XPoint>& GetPoints() const { return m_points; }

private:
    double m_inputMin = 0, m_inputMax = 255, m_step = 1;
    double m_outputMin = 0, m_outputMax = 255;
    std::vector<XPoint> m_points;
};

// Three curves (red, green, blue) over 0 .. count - 1 that build a colour table.
class CVizoColorTransfer {
public:
    explicit CVizoColorTransfer(int count = 256);
    CVizoTransferFunction& Red() { return m_red; }
    CVizoTransferFunction& Green() { return m_green; }
    CVizoTransferFunction& Blue() { return m_blue; }
    void BuildTable();
    const std::vector<RGBQUAD>& GetTable() const { return m_table; }
    int GetCount() const { return m_count; }

private:
    int m_count;
    CVizoTransferFunction m_red, m_green, m_blue;
    std::vector<RGBQUAD> m_table;
};

// A screen-compatible memory DC over a 32-bit section that can be resized.
class CMemoryDC {
public:
    CMemoryDC() = default;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;
    virtual ~CMemoryDC();
    virtual void SetSize(SIZE size);
    virtual void OnSizeChanged() {}

    HDC GetDC() const { return m_hDC; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BYTE* GetBits() const { return m_pBits; }
    SIZE GetSize() const { return m_size; }

private:
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    SIZE m_size = {0, 0};
};

// A new 32-bit BI_RGB section (bottom-up for a positive height); null for an empty size.
HBITMAP VIZOCreateDib(int width, int height, int bitsPerPixel, void** bits);
