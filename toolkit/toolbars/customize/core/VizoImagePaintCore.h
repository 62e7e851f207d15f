// The button image editor's pixel grid without a window: where each
// enlarged pixel sits, which pixel a point hits, and the drawing tools on
// an image held in memory. The paint area copies the image to and from its
// bitmap around each tool; the tools write the colour they are given.
#pragma once

#include "Rect.h"

#include <vector>

class CVizoImagePaintCore {
public:
    enum Tool { Pencil = 0, Fill = 1, Line = 2, Rectangle = 3, Ellipse = 4, PickColor = 5 };

    // ---- geometry ----
    // Cells fill the client area less one pixel on each side.
    void SetLayout(const CRect& rectClient, int cxImage, int cyImage);
    int GetCellWidth() const { return m_cxCell; }
    int GetCellHeight() const { return m_cyCell; }
    CRect GetGridRect() const;
    CRect GetCellRect(int i, int j) const;
    // The pixel under a client point, clamped into the image.
    CPoint PointToPixel(CPoint point) const;
    // The rubber band runs between cell centres.
    CPoint PixelToBandPoint(CPoint pixel) const;
    // (3, 3)-(1, 1) covers pixels 1..3: the larger end of each differing
    // pair grows by one, as the outline primitives leave out their far edge.
    static CRect MakeInclusive(CRect rect);

    // ---- image ----
    void SetImage(int cx, int cy, const std::vector<COLORREF>& pixels);
    int GetWidth() const { return m_cx; }
    int GetHeight() const { return m_cy; }
    const std::vector<COLORREF>& GetPixels() const { return m_pixels; }
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF clr);

    // ---- tools; each answers whether a pixel changed ----
    bool DrawPencil(CPoint pixel, COLORREF clr);
    // Replaces the 4-connected area of the start pixel's colour.
    bool DrawFill(CPoint pixel, COLORREF clr);
    // From start to end, the end pixel included.
    bool DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF clr);
    // Outlines of an inclusive rectangle (see MakeInclusive) with the far
    // edge left out, as GDI draws them.
    bool DrawRectangle(const CRect& rect, COLORREF clr);
    bool DrawEllipse(const CRect& rect, COLORREF clr);

private:
    bool Put(int x, int y, COLORREF clr);

    CRect m_rectClient;
    int m_cxCell = 0;
    int m_cyCell = 0;
    int m_cx = 0;
    int m_cy = 0;
    std::vector<COLORREF> m_pixels;
};
