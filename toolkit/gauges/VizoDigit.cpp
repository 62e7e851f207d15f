/*
 * Chooses a digit size for a cell and draws characters from its segment outlines. PrepareDigits
 * first brings the outlines to a common left edge; then GetDigitRect picks and scales a size for
 * the cell, and DrawChar and DrawDot draw with that choice. The choice lives in m_nCurrDigit and
 * in the scaled points, so GetDigitRect has to run before drawing and again when the cell size or
 * the kind of graphics manager changes.
 */
#include "VizoDigit.h"

#include "Exception.h"
#include "VizoBrush.h"
#include "VizoGeometry.h"
#include "VizoGraphicsManager.h"

#include <algorithm>

namespace {

// Turns a bad index into an exception instead of a read outside the vector. Index 0 of an empty
// list throws as well, so a digit set without outlines fails at its first use.
template <typename T>
const T& DigitAt(const std::vector<T>& v, int i)
{
    if (i < 0 || i >= static_cast<int>(v.size()))
        AfxThrowInvalidArgException();
    return v[static_cast<size_t>(i)];
}

template <typename T>
T& DigitAt(std::vector<T>& v, int i)
{
    if (i < 0 || i >= static_cast<int>(v.size()))
        AfxThrowInvalidArgException();
    return v[static_cast<size_t>(i)];
}

// An empty running union takes the next rectangle; an empty one adds nothing.
void DigitUnion(CVizoRect& acc, const CVizoRect& r)
{
    if (r.IsRectEmpty())
        return;
    // Without this case the zero rectangle at the start would pull the union to the origin: a
    // first segment from 5 to 9 would give 0 to 9.
    if (acc.IsRectEmpty()) {
        acc = r;
        return;
    }
    acc.left = std::min(acc.left, r.left);
    acc.top = std::min(acc.top, r.top);
    acc.right = std::max(acc.right, r.right);
    acc.bottom = std::max(acc.bottom, r.bottom);
}

} // namespace

void CVizoDigit::XSegment::SetScale(double dblScale)
{
    // Starts from the design points each time, so scales do not multiply up and rounding errors do
    // not gather.
    m_arScaledPoints = m_arPoints;
    for (CVizoPoint& pt : m_arScaledPoints) {
        pt.x *= dblScale;
        pt.y *= dblScale;
        pt.z *= dblScale;
    }
}

CVizoRect CVizoDigit::XSegment::GetBounds() const
{
    if (m_arPoints.empty())
        return CVizoRect();
    CVizoRect r(m_arPoints[0].x, m_arPoints[0].y, m_arPoints[0].x, m_arPoints[0].y);
    for (const CVizoPoint& pt : m_arPoints) {
        r.left = std::min(r.left, pt.x);
        r.right = std::max(r.right, pt.x);
        r.top = std::min(r.top, pt.y);
        r.bottom = std::max(r.bottom, pt.y);
    }
    // A line is one unit thick: a vertical line at x = 5 covers 5 to 6.
    if (r.Width() < 1.0)
        r.right = r.left + 1.0;
    if (r.Height() < 1.0)
        r.bottom = r.top + 1.0;
    return r;
}

void CVizoDigit::XSegment::Draw(CVizoGraphicsManager* pGM, const CVizoBrush& brush, const CVizoRect& rectDigit) const
{
    // The scaled points are empty until SetScale has run, so an unscaled segment draws nothing.
    if (!pGM || m_arScaledPoints.size() < 2)
        return;
    // Works on a copy, because the stored points stay relative to the digit's corner and serve for
    // the next cell too.
    CVizoPointsArray pts = m_arScaledPoints;
    pts.Offset(rectDigit.left, rectDigit.top);
    // Three or more points make a filled polygon; two make a line one unit wide.
    if (pts.size() >= 3) {
        CVizoPolygonGeometry geometry(pts, TRUE, FALSE);
        pGM->FillGeometry(geometry, brush);
    } else {
        pGM->DrawLine(pts[0], pts[1], brush, 1.0);
    }
}

CVizoRect CVizoDigit::XDigit::GetRect(BOOL bWithDot) const
{
    CVizoRect r = m_rectBounds;
    // The dot only widens the digit: the right edge moves out to the dot's right edge and the
    // other sides stay.
    if (bWithDot)
        r.right = m_dblDotRight;
    return r;
}

void CVizoDigit::XDigit::SetScale(double dblScale)
{
    // Cells of the same size follow one another in a display, and this spares them scaling the
    // same points again.
    if (dblScale == m_dblScale)
        return;
    m_dblScale = dblScale;
    for (XSegment& seg : m_arSegments)
        seg.SetScale(dblScale);
}

// Shifts the digit so that its leftmost point lies at x = 0: bounds from 3 to 11 become 0 to 8.
// Heights stay as they are.
void CVizoDigit::XDigit::Prepare()
{
    m_rectBounds = CVizoRect();
    for (const XSegment& seg : m_arSegments)
        DigitUnion(m_rectBounds, seg.GetBounds());
    const double dx = m_rectBounds.left;
    for (XSegment& seg : m_arSegments)
        for (CVizoPoint& pt : seg.m_arPoints)
            pt.x -= dx;
    m_rectBounds.left -= dx;
    m_rectBounds.right -= dx;
    // Zero differs from any positive scale, so the next SetScale computes the points again from
    // the shifted outline.
    m_dblScale = 0.0;
}

void CVizoDigit::XDigit::DrawSegments(CVizoGraphicsManager* pGM, const CVizoBrush& brush, LPCTSTR lpszMask,
                                      const CVizoRect& rectDigit) const
{
    if (!lpszMask)
        return;
    // Stops at the end of a short mask. A lit place without a segment in the list throws through
    // DigitAt.
    for (int i = 0; i < SegCount && lpszMask[i]; ++i)
        if (lpszMask[i] != _T('0'))
            DigitAt(m_arSegments, i).Draw(pGM, brush, rectDigit);
}

void CVizoDigit::PrepareDigits()
{
    for (XDigit& d : m_arDigits)
        d.Prepare();
    for (XDigit& d : m_arDigitsGDI)
        d.Prepare();
}

const CVizoDigit::XDigit& CVizoDigit::GetDigit(int nManagerType, int nIndex) const
{
    return DigitAt(List(nManagerType), nIndex);
}

void CVizoDigit::GetDigitRect(CVizoRect& rectDigit, CVizoGraphicsManager* pGM, const CVizoRect& rectCell, BOOL bWithDot)
{
    // Without a graphics manager the size is worked out for type 2, which uses the anti-aliased
    // list.
    GetDigitRect(rectDigit, pGM ? pGM->GetType() : 2, rectCell, bWithDot);
}

void CVizoDigit::GetDigitRect(CVizoRect& rectDigit, int nManagerType, const CVizoRect& rectCell, BOOL bWithDot)
{
    rectDigit = rectCell;
    const double W = rectCell.Width(), H = rectCell.Height();
    auto& list = List(nManagerType);
    const bool gdi = nManagerType == 1;
    // GDI shapes are pixel-exact and may not shrink; anti-aliased ones may.
    const double threshold = gdi ? 1.0 : 0.75;
    const int count = static_cast<int>(list.size());
    // If no size reaches the threshold, the first one is used and shrunk.
    m_nCurrDigit = 0;
    // Goes from the last entry down and takes the first that fits, so the lists must run from
    // small to large. A 40 by 50 digit in a 30 by 40 cell gives the smaller of 0.75 and 0.8:
    // enough for the anti-aliased list, while GDI tries the next smaller size.
    for (int i = count - 1; i >= 0; --i) {
        const CVizoRect r = list[static_cast<size_t>(i)].GetRect(bWithDot);
        if (std::min(W / r.Width(), H / r.Height()) >= threshold) {
            m_nCurrDigit = i;
            break;
        }
    }
    XDigit& digit = DigitAt(list, m_nCurrDigit);
    const CVizoRect r = digit.GetRect(bWithDot);
    const double w = r.Width(), h = r.Height();
    // The tighter direction sets the scale, which keeps the digit's proportions. On GDI it holds
    // only for the first and last sizes, so that the first can shrink into a tiny cell and the
    // last can fill a large one.
    double s = std::min(W / w, H / h);
    // The middle GDI sizes are drawn pixel for pixel.
    if (gdi && m_nCurrDigit > 0 && m_nCurrDigit < count - 1)
        s = 1.0;
    // Centres the scaled digit. The 40 by 50 digit at 0.75 is 30 by 37.5, so in the 30 by 40 cell
    // it starts 1.25 below the top.
    rectDigit.left = rectCell.left + (W - w * s) / 2;
    rectDigit.top = rectCell.top + (H - h * s) / 2;
    rectDigit.right = rectDigit.left + w * s;
    rectDigit.bottom = rectDigit.top + h * s;
    digit.SetScale(s);
}

// Each place follows the order of the Seg values, so "0011000" lights the two right-hand segments
// for 1. Upper and lower case share one form; D is drawn as a small d, which keeps it apart from
// 0.
LPCTSTR CVizoDigit::GetSegmentMask(wchar_t ch)
{
    switch (ch) {
    case L'-': return _T("0000001");
    case L'0': return _T("1111110");
    case L'1': return _T("0011000");
    case L'2': return _T("0110111");
    case L'3': return _T("0111101");
    case L'4': return _T("1011001");
    case L'5': return _T("1101101");
    case L'6': return _T("1101111");
    case L'7': return _T("0111000");
    case L'8': return _T("1111111");
    case L'9': return _T("1111101");
    case L'A': case L'a': return _T("1111011");
    case L'B': case L'b': return _T("1001111");
    case L'C': case L'c': return _T("1100110");
    case L'D': case L'd': return _T("0011111");
    case L'E': case L'e': return _T("1100111");
    case L'F': case L'f': return _T("1100011");
    case L'O': case L'o': return _T("0001111");
    case L'R': case L'r': return _T("0000011");
    default: return nullptr;
    }
}

void CVizoDigit::DrawChar(CVizoGraphicsManager* pGM, const CVizoBrush& brush, wchar_t ch, const CVizoRect& rectDigit)
{
    LPCTSTR mask = GetSegmentMask(ch);
    if (!mask || !pGM)
        return;
    // Of rectDigit only the left and top count here, as the size is already in the scaled points.
    DigitAt(List(pGM->GetType()), m_nCurrDigit).DrawSegments(pGM, brush, mask, rectDigit);
}

CVizoRect CVizoDigit::GetDotRect(int nManagerType, const CVizoRect& rectDigit) const
{
    const XDigit& d = DigitAt(List(nManagerType), m_nCurrDigit);
    // Takes the dot's share of the full width, so rectDigit must have been found with the dot
    // included. A dot from 20 to 24 in a rectangle 48 wide gets a side of 4 * 48 / 24 = 8.
    double side = d.m_dblDotRight > 0 ? (d.m_dblDotRight - d.m_dblDotLeft) * rectDigit.Width() / d.m_dblDotRight : 0.0;
    side = std::max(side, 1.0);
    return CVizoRect(rectDigit.right - side, rectDigit.bottom - side, rectDigit.right, rectDigit.bottom);
}

void CVizoDigit::DrawDot(CVizoGraphicsManager* pGM, const CVizoBrush& brush, const CVizoRect& rectDigit)
{
    if (!pGM)
        return;
    pGM->FillRectangle(GetDotRect(pGM->GetType(), rectDigit), brush);
}

CVizoSize CVizoDigit::GetDigitSize(CVizoGraphicsManager* pGM, BOOL bWithDot) const
{
    return GetDigitSize(pGM ? pGM->GetType() : 2, bWithDot);
}

CVizoSize CVizoDigit::GetDigitSize(int nManagerType, BOOL bWithDot) const
{
    // Always the anti-aliased list's smallest size, widened per back end.
    if (m_arDigits.empty())
        return CVizoSize(0, 0);
    const CVizoRect r = m_arDigits[0].GetRect(bWithDot);
    // A smallest digit of 10 by 16 gives 20 by 32 for GDI and 17.5 by 28 otherwise.
    const double f = nManagerType == 1 ? 2.0 : 1.75;
    return CVizoSize(r.Width() * f, r.Height() * f);
}
