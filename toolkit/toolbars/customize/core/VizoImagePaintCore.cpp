/*
 * Maps points in a client area to the pixels of a small image and draws on that image in memory.
 * The layout is given an image size and the grid uses the size stored with the pixels, so both
 * have to be set alike for the cells to match the image. Drawing ends in one write routine that
 * drops points off the image and reports real changes, so the shape tools do no clipping and just
 * collect its answers.
 */
#include "VizoImagePaintCore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Divides the area inside the margin into whole cells; the remainder stays unused at the right and
// bottom. A client 100 wide leaves 98, so 16 image pixels get 98 / 16 = 6 each and fill 96. An
// image larger than the space, or a size of zero or less, gives cell size 0.
void CVizoImagePaintCore::SetLayout(const CRect& rectClient, int cxImage, int cyImage)
{
    m_rectClient = rectClient;
    CRect rect = rectClient;
    rect.DeflateRect(1, 1);
    m_cxCell = cxImage > 0 ? std::max(0, rect.Width()) / cxImage : 0;
    m_cyCell = cyImage > 0 ? std::max(0, rect.Height()) / cyImage : 0;
}

CRect CVizoImagePaintCore::GetGridRect() const
{
    CRect rect = m_rectClient;
    rect.DeflateRect(1, 1);
    rect.right = rect.left + m_cx * m_cxCell;
    rect.bottom = rect.top + m_cy * m_cyCell;
    return rect;
}

CRect CVizoImagePaintCore::GetCellRect(int i, int j) const
{
    const CRect rectGrid = GetGridRect();
    const int x = rectGrid.left + i * m_cxCell;
    const int y = rectGrid.top + j * m_cyCell;
    return CRect(x, y, x + m_cxCell, y + m_cyCell);
}

CPoint CVizoImagePaintCore::PointToPixel(CPoint point) const
{
    // Cell sizes are divisors below, and the clamp needs an upper bound of at least 0.
    if (m_cxCell <= 0 || m_cyCell <= 0 || m_cx <= 0 || m_cy <= 0)
        return CPoint(0, 0);
    const int i = (point.x - 1) / m_cxCell;
    const int j = (point.y - 1) / m_cyCell;
    // Points in the margin or in the leftover strip go to the nearest edge pixel, so a drag that
    // leaves the grid still has a valid pixel.
    return CPoint(std::clamp(i, 0, m_cx - 1), std::clamp(j, 0, m_cy - 1));
}

CPoint CVizoImagePaintCore::PixelToBandPoint(CPoint pixel) const
{
    // With cells 10 wide, pixel 2 gives 2 * 10 + 1 + 5 = 26, and PointToPixel takes 26 back to (26
    // - 1) / 10 = 2.
    return CPoint(pixel.x * m_cxCell + 1 + m_cxCell / 2, pixel.y * m_cyCell + 1 + m_cyCell / 2);
}

CRect CVizoImagePaintCore::MakeInclusive(CRect rect)
{
    if (rect.top != rect.bottom) {
        if (rect.top > rect.bottom)
            ++rect.top;
        else
            ++rect.bottom;
    }
    if (rect.left != rect.right) {
        if (rect.left > rect.right)
            ++rect.left;
        else
            ++rect.right;
    }
    return rect;
}

void CVizoImagePaintCore::SetImage(int cx, int cy, const std::vector<COLORREF>& pixels)
{
    // The factors are widened before multiplying so that the product is not formed in int. A size
    // that does not match the pixel count empties the image, which keeps m_pixels.size() equal to
    // m_cx * m_cy, as the index arithmetic in GetPixel and Put requires.
    const bool bFits = cx > 0 && cy > 0 && pixels.size() == static_cast<size_t>(cx) * static_cast<size_t>(cy);
    m_cx = bFits ? cx : 0;
    m_cy = bFits ? cy : 0;
    m_pixels = bFits ? pixels : std::vector<COLORREF>();
}

COLORREF CVizoImagePaintCore::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)];
}

void CVizoImagePaintCore::SetPixel(int x, int y, COLORREF clr)
{
    Put(x, y, clr);
}

// The write behind the tools. It answers false both off the image and when the pixel already has
// the colour, so a true result means that the image differs.
bool CVizoImagePaintCore::Put(int x, int y, COLORREF clr)
{
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return false;
    COLORREF& target = m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_cx) + static_cast<size_t>(x)];
    if (target == clr)
        return false;
    target = clr;
    return true;
}

bool CVizoImagePaintCore::DrawPencil(CPoint pixel, COLORREF clr)
{
    return Put(pixel.x, pixel.y, clr);
}

bool CVizoImagePaintCore::DrawFill(CPoint pixel, COLORREF clr)
{
    const COLORREF clrOld = GetPixel(pixel.x, pixel.y);
    // Filling with the same colour must stop here: a written pixel would still match clrOld and be
    // pushed again without end. Ruling out CLR_INVALID also bounds the fill, since GetPixel
    // answers that value past the edges and it can then never equal clrOld.
    if (clrOld == CLR_INVALID || clrOld == clr)
        return false;
    // Each pixel is pushed at most once (it changes colour when pushed), so
    // the stack never holds more than the image's pixel count.
    std::vector<CPoint> stack{pixel};
    Put(pixel.x, pixel.y, clr);
    while (!stack.empty()) {
        const CPoint pt = stack.back();
        stack.pop_back();
        const CPoint next[] = {{pt.x - 1, pt.y}, {pt.x + 1, pt.y}, {pt.x, pt.y - 1}, {pt.x, pt.y + 1}};
        for (const CPoint& n : next)
            if (GetPixel(n.x, n.y) == clrOld) {
                Put(n.x, n.y, clr);
                stack.push_back(n);
            }
    }
    return true;
}

bool CVizoImagePaintCore::DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF clr)
{
    bool bChanged = false;
    int x = ptFrom.x;
    int y = ptFrom.y;
    const int dx = std::abs(ptTo.x - x);
    const int dy = -std::abs(ptTo.y - y);
    const int sx = x < ptTo.x ? 1 : -1;
    const int sy = y < ptTo.y ? 1 : -1;
    int err = dx + dy;
    // Bresenham: at most dx + |dy| + 1 steps.
    for (;;) {
        // The |= form calls Put even once bChanged is true; a short-circuiting || would stop
        // drawing after the first change.
        bChanged |= Put(x, y, clr);
        if (x == ptTo.x && y == ptTo.y)
            break;
        // From (0, 0) to (3, 1), dx = 3, dy = -1 and err starts at 2. The steps visit (0, 0), (1,
        // 0), (2, 1) and (3, 1); x and y both move in the second step, where e2 = 2 passes both
        // tests.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return bChanged;
}

bool CVizoImagePaintCore::DrawRectangle(const CRect& rectIn, COLORREF clr)
{
    CRect rect = rectIn;
    // A drag up or to the left arrives with its edges swapped; the loops need left < right and top
    // < bottom.
    rect.NormalizeRect();
    if (rect.Width() < 1 || rect.Height() < 1)
        return false;
    bool bChanged = false;
    for (int x = rect.left; x < rect.right; ++x) {
        bChanged |= Put(x, rect.top, clr);
        bChanged |= Put(x, rect.bottom - 1, clr);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        bChanged |= Put(rect.left, y, clr);
        bChanged |= Put(rect.right - 1, y, clr);
    }
    return bChanged;
}

bool CVizoImagePaintCore::DrawEllipse(const CRect& rectIn, COLORREF clr)
{
    CRect rect = rectIn;
    rect.NormalizeRect();
    if (rect.Width() < 1 || rect.Height() < 1)
        return false;
    // The outline of the ellipse inscribed in the pixels left..right-1,
    // top..bottom-1: per row and per column the pixels nearest the curve.
    const double cx = (rect.left + rect.right - 1) / 2.0;
    const double cy = (rect.top + rect.bottom - 1) / 2.0;
    const double rx = (rect.Width() - 1) / 2.0;
    const double ry = (rect.Height() - 1) / 2.0;
    bool bChanged = false;
    // A single row or column has radius 0, which would be a divisor below, so it is drawn as a
    // rectangle.
    if (rx < 0.5 || ry < 0.5)
        return DrawRectangle(rect, clr);
    // One pass by columns leaves gaps where the curve is steep. For a 5 by 5 box at the origin,
    // column 0 yields only (0, 2); the row pass then adds (0, 1) and (0, 3).
    for (int x = rect.left; x < rect.right; ++x) {
        const double t = std::clamp((x - cx) / rx, -1.0, 1.0);
        const double h = ry * std::sqrt(1.0 - t * t);
        bChanged |= Put(x, static_cast<int>(std::lround(cy - h)), clr);
        bChanged |= Put(x, static_cast<int>(std::lround(cy + h)), clr);
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        const double t = std::clamp((y - cy) / ry, -1.0, 1.0);
        const double w = rx * std::sqrt(1.0 - t * t);
        bChanged |= Put(static_cast<int>(std::lround(cx - w)), y, clr);
        bChanged |= Put(static_cast<int>(std::lround(cx + w)), y, clr);
    }
    return bChanged;
}
