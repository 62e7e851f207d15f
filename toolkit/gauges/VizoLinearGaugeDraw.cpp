// The linear gauge's drawing: frame, ranges, scales, level bars and
// pointers, with the static part kept in an image.
#include "VizoLinearGaugeImpl.h"

#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Tolerance within which DrawDynamic takes a level bar's value as equal to the scale's start or
// finish.
constexpr double kLinearEpsilon = 1.1920928955078125e-7;

// Bit 1 of the feature mask decides whether pointer shadows are computed and drawn.
bool LinearShadows(const CVizoGraphicsManager* pGM)
{
    return (pGM->GetFeatureMask() & 1) != 0;
}

// When bit 8 is set, DrawStatic leaves out its extra inner outline.
bool LinearFineSampling(const CVizoGraphicsManager* pGM)
{
    return (pGM->GetFeatureMask() & 8) != 0;
}

// Width and height each drop by 2 * d.
CVizoRect LinearShrink(const CVizoRect& r, double d)
{
    return CVizoRect(r.left + d, r.top + d, r.right - d, r.bottom - d);
}

// Both shape builders call this before their failure returns, so the shape of an earlier build is
// dropped even if the new one fails.
void LinearResetGeometry(CVizoComplexGeometry& g)
{
    g.Destroy();
    g.Clear();
}

// Looks at no more than the first four points. pts[0] is read without a test, so the array must
// not be empty; DrawPointer checks that first.
CVizoRect LinearBounds(const CVizoPointsArray& pts)
{
    const size_t n = std::min<size_t>(pts.size(), 4);
    double l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (size_t i = 1; i < n; ++i) {
        l = std::min(l, pts[i].x);
        r = std::max(r, pts[i].x);
        t = std::min(t, pts[i].y);
        b = std::max(b, pts[i].y);
    }
    return CVizoRect(l, t, r, b);
}

CVizoEllipse LinearInscribed(const CVizoRect& r)
{
    return CVizoEllipse(r.CenterPoint(), r.Width() / 2, r.Height() / 2);
}

} // namespace

// Gives its result in one of two forms: equal widths fill rect, different widths fill geometry and
// leave rect at zero. Callers choose the form by testing whether rect has a size. FALSE means that
// the scale is missing or a value has no position on it.
BOOL CVizoLinearGaugeImpl::CreateRangeShape(CVizoRect& rect, CVizoComplexGeometry& geometry, double dblStartValue,
                                            double dblFinishValue, double dblStartWidth, double dblFinishWidth,
                                            double dblOffset, int nScale) const
{
    rect = CVizoRect(0, 0, 0, 0);
    LinearResetGeometry(geometry);
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    CVizoPoint P1, P2;
    if (!p || !GetPointFromValue(dblStartValue, P1, nScale, TRUE) || !GetPointFromValue(dblFinishValue, P2, nScale, TRUE))
        return FALSE;
    const double h = Ratio();
    // Widths are unscaled and 0 asks for a default. With tick mark sizes of 10 and 5, two zeros
    // become 10 and 10, which gives a rectangle.
    if (dblStartWidth == 0)
        dblStartWidth = std::max(p->m_dblMajorTickMarkSize, p->m_dblMinorTickMarkSize);
    if (dblFinishWidth == 0)
        dblFinishWidth = dblStartWidth;
    const double sw = dblStartWidth * h, fw = dblFinishWidth * h, o = dblOffset * h;
    if (sw == fw) {
        if (m_bIsVertical)
            rect = CVizoRect(P1.x + o, P1.y, P1.x + o + sw, P2.y);
        else
            rect = CVizoRect(P1.x, P1.y + o, P2.x, P1.y + o + sw);
        // The finish point may lie left of or above the start point.
        rect.Normalize();
        return TRUE;
    }
    CVizoPointsArray pts;
    // The corners go out along the base edge and back along the outer one. Horizontal example at
    // ratio 1 with offset 2 and widths 4 and 8: the start side spans P1.y + 2 to P1.y + 6, the
    // finish side P2.y + 2 to P2.y + 10.
    if (m_bIsVertical) {
        pts.Add(CVizoPoint(P1.x + o, P1.y));
        pts.Add(CVizoPoint(P2.x + o, P2.y));
        pts.Add(CVizoPoint(P2.x + o + fw, P2.y));
        pts.Add(CVizoPoint(P1.x + o + sw, P1.y));
    } else {
        pts.Add(CVizoPoint(P1.x, P1.y + o));
        pts.Add(CVizoPoint(P2.x, P2.y + o));
        pts.Add(CVizoPoint(P2.x, P2.y + o + fw));
        pts.Add(CVizoPoint(P1.x, P1.y + o + sw));
    }
    geometry.AddPoints(pts);
    return TRUE;
}

// Builds the closed outline of the whole bar, whatever its current value: DrawStatic paints it as
// background and DrawDynamic fills the part up to the value through a clip. The path crosses the
// bar at the start, runs along the outer edge, crosses back at the finish and closes along the
// base.
BOOL CVizoLinearGaugeImpl::CreateLevelBarGeometry(CVizoComplexGeometry& geometry, double dblWidth, double dblOffset,
                                                  int nScale, int nStyle) const
{
    LinearResetGeometry(geometry);
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return FALSE;
    if (dblWidth == 0)
        dblWidth = std::max(p->m_dblMajorTickMarkSize, p->m_dblMinorTickMarkSize);
    CVizoPoint P1, P2;
    if (!GetPointFromValue(p->m_dblStart, P1, nScale, TRUE) || !GetPointFromValue(p->m_dblFinish, P2, nScale, TRUE))
        return FALSE;
    const double h = Ratio();
    const double W = dblWidth * h, O = dblOffset * h, R = W / 4;
    const bool v = m_bIsVertical != FALSE;
    // a and b are positions along the scale and base is the fixed edge across it, so the path
    // below needs no separate vertical version.
    const double base = v ? P1.x + O : P1.y + O;
    double a = v ? P1.y : P1.x, b = v ? P2.y : P2.x;
    if (nStyle == 1) {
        a += R + 0.5;
        b -= R + 0.5;
    }
    // (along, across) to a point.
    const auto at = [v](double along, double across) { return v ? CVizoPoint(across, along) : CVizoPoint(along, across); };
    geometry.SetStart(at(a, base));
    geometry.SetClosed(TRUE);
    // Style 2 asks for a larger arc at the start, of radius W instead of W / 4. Style 1 uses W / 4
    // at both ends, and other styles have straight ends.
    if (nStyle == 2) {
        geometry.AddArc(at(a, base + W), W, W, FALSE, TRUE);
        geometry.AddLine(at(b, base + W));
        geometry.AddArc(at(b, base), R, R, FALSE, FALSE);
    } else if (nStyle == 1) {
        geometry.AddArc(at(a, base + W), R, R, FALSE, FALSE);
        geometry.AddLine(at(b, base + W));
        geometry.AddArc(at(b, base), R, R, FALSE, FALSE);
    } else {
        geometry.AddLine(at(a, base + W));
        geometry.AddLine(at(b, base + W));
        geometry.AddLine(at(b, base));
    }
    return TRUE;
}

// DrawScale passes the base edge end as ptFrom and the outer end as ptTo. The polygon styles are
// laid out from ptTo back over the mark's size.
void CVizoLinearGaugeImpl::DrawTickMark(CVizoGraphicsManager* pGM, const CVizoPoint& ptFrom, const CVizoPoint& ptTo,
                                        int nStyle, BOOL bMajor, double dblValue, int nScale,
                                        const CVizoBrush& brFillIn, const CVizoBrush& brOutlineIn)
{
    const CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return;
    const double h = Ratio();
    const double d = (bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) * h;
    const auto [brFill, brOutline] = GetTickMarkBrushes(dblValue, nScale, brFillIn, brOutlineIn,
                                                        m_Colors.m_brTickmark, m_Colors.m_brTickmarkOutline);
    switch (nStyle) {
    // A line uses the outline brush alone.
    case Line:
        pGM->DrawLine(ptFrom, ptTo, brOutline, h);
        return;
    case Circle:
        DrawRoundTickMark(pGM, ptFrom, ptTo, bMajor ? d / 2 : d / 4, brFill, brOutline);
        return;
    case TriangleInward:
    case Box:
    case TriangleOutward:
        break;
    // An unknown style draws nothing.
    default:
        return;
    }
    // e is the nominal breadth and b half of it, but at least 3. At ratio 1 a major triangle of
    // size 15 gives e = 10 and b = 5, while a minor one of size 5 gives e = 2.5 and b = 3.
    const double e = nStyle == Box ? d / 4 : (bMajor ? 2 * d / 3 : d / 2);
    const double b = std::max(e / 2, 3.0);
    // A is the reach in x and B in y. The long side d lies across the scale, hence the swap.
    const double A = m_bIsVertical ? d : b, B = m_bIsVertical ? b : d;
    const double X = ptTo.x, Y = ptTo.y;
    CVizoPointsArray pts;
    const auto add = [&pts](double x, double y) { pts.Add(CVizoPoint(x, y)); };
    // The tip is at ptTo and the broad side at the base edge.
    if (nStyle == TriangleInward) {
        if (m_bIsVertical) {
            add(X - A, Y - B), add(X - A, Y + B), add(X, Y);
        } else {
            add(X + A, Y - B), add(X - A, Y - B), add(X, Y);
        }
    } else if (nStyle == Box) {
        if (m_bIsVertical) {
            add(X - A, Y - B), add(X - A, Y + B), add(X, Y + B), add(X, Y - B);
        } else {
            add(X + A, Y - B), add(X - A, Y - B), add(X - A, Y), add(X + A, Y);
        }
    } else {
        // The reverse of TriangleInward: the broad side is at ptTo and the tip at the base edge.
        if (m_bIsVertical) {
            add(X, Y - B), add(X, Y + B), add(X - A, Y);
        } else {
            add(X + A, Y), add(X - A, Y), add(X, Y - B);
        }
    }
    CVizoComplexGeometry poly;
    poly.AddPoints(pts);
    pGM->FillGeometry(poly, brFill);
    pGM->DrawGeometry(poly, brOutline, h);
}

// Needs the label measurements and m_dblMaxRangeWidth that DrawStatic prepares before calling it.
void CVizoLinearGaugeImpl::DrawScale(CVizoGraphicsManager* pGM, int nScale)
{
    CVizoGaugeScaleObject* p = GetScale(nScale);
    if (!p)
        return;
    const double h = Ratio();
    const CVizoBrush& brBand = p->m_brFill.IsEmpty() ? m_Colors.m_brScale : p->m_brFill;
    const CVizoBrush& brBandOutline = p->m_brFillOutline.IsEmpty() ? m_Colors.m_brScaleOutline : p->m_brFillOutline;
    // The band is skipped if neither the scale nor the gauge supplies a brush for it.
    if (!brBand.IsEmpty() || !brBandOutline.IsEmpty()) {
        CVizoRect rect;
        if (CreateRangeShape(rect, p->m_Shape, p->m_dblStart, p->m_dblFinish, p->m_dblMajorTickMarkSize,
                             p->m_dblMajorTickMarkSize, 0, nScale)) {
            if (rect.Width() != 0 && rect.Height() != 0) {
                pGM->FillRectangle(rect, brBand);
                pGM->DrawRectangle(rect, brBandOutline, h);
            } else {
                pGM->FillGeometry(p->m_Shape, brBand);
                pGM->DrawGeometry(p->m_Shape, brBandOutline, h);
            }
        }
    }
    const CVizoBrush& brText = p->m_brText.IsEmpty() ? m_Colors.m_brText : p->m_brText;
    const double major = p->m_dblMajorTickMarkSize * h;
    CString label;
    // A null pointer means that nothing is stored for this scale; sizes are then measured and
    // texts formatted on the spot.
    const std::vector<CVizoSize>* pSizes =
        static_cast<size_t>(nScale) < m_arLabelSizes.size() ? &m_arLabelSizes[static_cast<size_t>(nScale)] : nullptr;
    const std::vector<CString>* pTexts =
        static_cast<size_t>(nScale) < m_arLabelTexts.size() ? &m_arLabelTexts[static_cast<size_t>(nScale)] : nullptr;
    // Two counters, because texts are indexed by major mark but sizes by non-empty label. Texts
    // "0", "" and "20" use text indices 0, 1 and 2, with size indices 0 and 1 for the two that
    // show.
    size_t nLabel = 0, nMajor = 0;
    for (const CVizoLinearTickMark& t : GetTickMarks(nScale)) {
        const double S = (t.bMajor ? p->m_dblMajorTickMarkSize : p->m_dblMinorTickMarkSize) * h;
        // Labels go in the order GetMaxLabelSize measured them.
        size_t nThisLabel = SIZE_MAX;
        // Counting comes before the position test, so a mark without a point still uses up its
        // index and later labels keep their own sizes.
        if (t.bMajor) {
            if (pTexts && nMajor < pTexts->size())
                label = (*pTexts)[nMajor];
            else
                FormatLabel(label, p->m_strLabelFormat, t.dblValue, nScale);
            ++nMajor;
            if (!label.IsEmpty())
                nThisLabel = nLabel++;
        }
        CVizoPoint P;
        if (!GetPointFromValue(t.dblValue, P, nScale, TRUE))
            continue;
        // Shorter minor marks can move off the base edge: position 1 centres them, another
        // non-zero value aligns the outer ends. With major = 10 and S = 4 the shift is 3 or 6.
        if (!t.bMajor && p->m_MinorTickMarkPosition != 0 && S < major) {
            double d = major - S;
            if (p->m_MinorTickMarkPosition == 1)
                d /= 2;
            (m_bIsVertical ? P.x : P.y) += d;
        }
        CVizoPoint Q = P;
        (m_bIsVertical ? Q.x : Q.y) += S;
        // A size of zero hides the mark, yet a major one still goes on to its label.
        if (S > 0)
            DrawTickMark(pGM, P, Q, t.bMajor ? p->m_MajorTickMarkStyle : p->m_MinorTickMarkStyle, t.bMajor, t.dblValue,
                         nScale, t.bMajor ? p->m_brTickmarkMajor : p->m_brTickmarkMinor,
                         t.bMajor ? p->m_brTickmarkMajorOutline : p->m_brTickmarkMinorOutline);
        if (!t.bMajor)
            continue;
        if (nThisLabel == SIZE_MAX)
            continue;
        // Without major marks to hold the labels off, the widest coloured range pushes them
        // outward instead.
        const double o = p->m_dblMajorTickMarkSize == 0 ? m_dblMaxRangeWidth : 0.0;
        const CVizoSize size = pSizes && nThisLabel < pSizes->size() ? (*pSizes)[nThisLabel]
                                                                     : GetTextLabelSize(pGM, label, m_textFormat);
        // Vertical labels begin 2 units right of the mark, centred on its y; horizontal ones hang
        // below it, centred on its x.
        const CVizoRect rect = m_bIsVertical
                                   ? CVizoRect(Q.x + 2 + o, Q.y - size.cy / 2, Q.x + 2 + o + size.cx, Q.y + size.cy / 2)
                                   : CVizoRect(Q.x - size.cx / 2, Q.y + o, Q.x + size.cx / 2, Q.y + o + size.cy);
        DrawTextLabel(pGM, m_textFormat, rect, label, t.dblValue, nScale, brText);
    }
}

void CVizoLinearGaugeImpl::DrawPointer(CVizoGraphicsManager* pGM, const CVizoPointsArray& arPoints,
                                       const CVizoPointsArray& arShadowPoints, int nPointer)
{
    const CVizoLinearGaugePointer* pPointer = GetPointer(nPointer);
    if (!pPointer)
        return;
    const double h = Ratio();
    const CVizoBrush& brFill = pPointer->m_brFill.IsEmpty() ? m_Colors.m_brPointer : pPointer->m_brFill;
    const CVizoBrush& brOutline =
        pPointer->m_brFillOutline.IsEmpty() ? m_Colors.m_brPointerOutline : pPointer->m_brFillOutline;
    const bool shadows = LinearShadows(pGM);
    if (pPointer->IsSpecialStyle()) {
        // The ellipse is fitted into the bounding box of the points. A shadow needs exactly four
        // of them, so an empty array draws none.
        if (shadows && arShadowPoints.GetSize() == 4)
            pGM->FillEllipse(LinearInscribed(LinearBounds(arShadowPoints)), m_brShadow);
        if (arPoints.empty())
            return;
        const CVizoEllipse e = LinearInscribed(LinearBounds(arPoints));
        pGM->FillEllipse(e, brFill);
        pGM->DrawEllipse(e, brOutline, h);
        return;
    }
    DrawPolygonPointer(pGM, arPoints, shadows ? &arShadowPoints : nullptr, brFill, brOutline);
}

// Paints from back to front what does not depend on pointer or bar values: frame, coloured ranges,
// scales and bar backgrounds. OnDraw directs it to the cached image or straight to the target.
void CVizoLinearGaugeImpl::DrawStatic(CVizoGraphicsManager* pGM)
{
    const double h = Ratio();
    CVizoRect frame = LinearShrink(m_rect, 1);
    if (m_bIsSubGauge)
        frame = CVizoRect(frame.left - m_ptScrollOffset.x, frame.top - m_ptScrollOffset.y,
                          frame.right - m_ptScrollOffset.x, frame.bottom - m_ptScrollOffset.y);
    // With a frame size above 2 the frame brush covers the whole area and the inner rectangle is
    // painted over it; otherwise the fill goes on directly.
    pGM->FillRectangle(frame, m_nFrameSize > 2 ? m_Colors.m_brFrame : m_Colors.m_brFill);
    pGM->DrawRectangle(frame, m_Colors.m_brFrameOutline, h);
    if (h == 1 && !LinearFineSampling(pGM))
        pGM->DrawRectangle(LinearShrink(frame, 1), m_Colors.m_brFrameOutline, 1);
    if (m_nFrameSize > 2) {
        const CVizoRect inner = LinearShrink(frame, m_nFrameSize * h);
        pGM->FillRectangle(inner, m_Colors.m_brFill);
        pGM->DrawRectangle(inner, m_Colors.m_brFrameOutline, h);
    }
    // Measuring has to come before DrawScale, which places its labels by the stored sizes.
    m_sizeMaxLabel = GetMaxLabelSize(pGM);
    GetLevelBarMargins();
    m_dblMaxRangeWidth = 0;
    for (CVizoGaugeColoredRangeObject* r : m_arRanges) {
        CVizoRect rect;
        if (CreateRangeShape(rect, r->m_Shape, r->m_dblStartValue, r->m_dblFinishValue, r->m_dblStartWidth,
                             r->m_dblFinishWidth, r->m_dblOffsetFromFrame, r->m_nScale)) {
            if (rect.Width() != 0 && rect.Height() != 0) {
                pGM->FillRectangle(rect, r->m_brFill);
                pGM->DrawRectangle(rect, r->m_brFillOutline, h);
            } else {
                pGM->FillGeometry(r->m_Shape, r->m_brFill);
                pGM->DrawGeometry(r->m_Shape, r->m_brFillOutline, h);
            }
            // Multiplied by h because DrawScale adds this width to scaled coordinates.
            m_dblMaxRangeWidth = std::max(m_dblMaxRangeWidth, std::max(r->m_dblStartWidth, r->m_dblFinishWidth) * h);
        }
    }
    for (int i = 0; i < GetScaleCount(); ++i)
        DrawScale(pGM, i);
    for (CVizoGaugeLevelBarObject* b : m_arLevelBars)
        if (CreateLevelBarGeometry(b->m_Shape, b->m_dblWidth, b->m_dblOffsetFromFrame, b->m_nScale, b->m_Style)) {
            pGM->FillGeometry(b->m_Shape, b->m_brFill);
            pGM->DrawGeometry(b->m_Shape, b->m_brFillOutline, h);
        }
}

// Paints the pointers first and then the filled part of the level bars over them.
void CVizoLinearGaugeImpl::DrawDynamic(CVizoGraphicsManager* pGM)
{
    const double h = Ratio();
    // A sub-gauge works with a shifted m_rect until the end of the method. A return from inside
    // the loops would leave the gauge displaced.
    const CVizoRect saved = m_rect;
    if (m_bIsSubGauge)
        m_rect = CVizoRect(m_rect.left - m_ptScrollOffset.x, m_rect.top - m_ptScrollOffset.y,
                           m_rect.right - m_ptScrollOffset.x, m_rect.bottom - m_ptScrollOffset.y);
    for (int i = 0; i < GetDataCount(); ++i) {
        CVizoPointsArray points, shadow;
        CreatePointerPoints(points, i, FALSE);
        if (LinearShadows(pGM))
            CreatePointerPoints(shadow, i, TRUE);
        DrawPointer(pGM, points, shadow, i);
    }
    for (CVizoGaugeLevelBarObject* b : m_arLevelBars) {
        const CVizoGaugeScaleObject* p = GetScale(b->m_nScale);
        const double v = b->GetDisplayValue();
        CVizoPoint P;
        if (!p || !GetPointFromValue(v, P, b->m_nScale, FALSE))
            continue;
        // At the start value there is nothing to fill; style 2 is the exception and is still
        // drawn.
        if (std::fabs(v - p->m_dblStart) <= kLinearEpsilon && b->m_Style != 2)
            continue;
        // The static pass normally leaves the shape ready. When just this layer is drawn after a
        // reset, it may have to be built here.
        if (b->m_Shape.IsPathEmpty() &&
            !CreateLevelBarGeometry(b->m_Shape, b->m_dblWidth, b->m_dblOffsetFromFrame, b->m_nScale, b->m_Style))
            continue;
        // Below the finish the clip cuts the full shape at P: the part below P stays when
        // vertical, the part left of it when horizontal. With m_rect from 0 to 200 and P.x at 80,
        // the span 0 to 80 shows. At the finish no clip is set, so the end of the shape is not
        // cut.
        const bool clip = std::fabs(v - p->m_dblFinish) > kLinearEpsilon;
        if (clip) {
            CVizoRect r = m_rect;
            (m_bIsVertical ? r.top : r.right) = m_bIsVertical ? P.y : P.x;
            pGM->SetClipRect(r, CVizoGraphicsManager::ClipReplace);
        }
        pGM->FillGeometry(b->m_Shape, b->m_brValue.IsEmpty() ? m_Colors.m_brText : b->m_brValue);
        pGM->DrawGeometry(b->m_Shape, b->m_brFillOutline, h);
        if (clip)
            pGM->ReleaseClipArea();
    }
    m_rect = saved;
}

// In dwFlags, 1 asks for the static part and 2 for the pointers and bar values, so a value change
// can be shown without repainting the scales.
void CVizoLinearGaugeImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    if (!pGM || m_rect.Width() == 0 || m_rect.Height() == 0 || !IsVisible())
        return;
    // A manager that has a parent is drawn to directly, without the cache.
    const BOOL bCaching = m_bCacheImage && pGM->GetParentManager() == nullptr;
    CVizoGraphicsManager* pOff = nullptr;
    const CVizoRect saved = m_rect;
    if (bCaching) {
        // Marking the gauge dirty makes the shapes reset below before the new image is drawn.
        if (m_ImageCache.IsEmpty())
            SetDirty(TRUE, FALSE);
        // A clean image stands in for the static part. Its bit is then cleared: flags of 3 carry
        // on as 2, and flags of 1 end here.
        if (!m_ImageCache.IsEmpty() && !m_bIsDirty && (dwFlags & 1)) {
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
            dwFlags &= ~1u;
            if (dwFlags == 0)
                return;
        }
        if (dwFlags & 1) {
            m_ImageCache.Destroy();
            pOff = pGM->CreateOffScreenManager(m_rect, &m_ImageCache);
        }
    }
    // The resets come before any drawing, because the passes below rebuild the shapes they need.
    if (m_bIsDirty) {
        for (CVizoGaugeColoredRangeObject* p : m_arRanges)
            p->ResetCache();
        for (CVizoGaugeLevelBarObject* p : m_arLevelBars)
            p->ResetCache();
        for (CVizoGaugeScaleObject* p : m_arScales)
            p->ResetCache();
        m_bIsDirty = FALSE;
    }
    if (dwFlags & 1) {
        if (pOff) {
            // The image has its own origin. A 200 by 40 gauge at (50, 30) is painted from (0, 0)
            // to (200, 40) and the image is then placed at (50, 30), which is why m_rect has to be
            // restored first.
            m_rect = CVizoRect(0, 0, saved.Width(), saved.Height());
            if (pOff->BeginDraw()) {
                DrawStatic(pOff);
                pOff->EndDraw();
            }
            delete pOff;
            m_rect = saved;
            // The bars' shapes were built for the image at the origin.
            for (CVizoGaugeLevelBarObject* b : m_arLevelBars)
                CreateLevelBarGeometry(b->m_Shape, b->m_dblWidth, b->m_dblOffsetFromFrame, b->m_nScale, b->m_Style);
            pGM->DrawImage(m_ImageCache, m_rect.TopLeft());
        } else {
            // Reached without caching, and also when no off-screen manager could be created.
            DrawStatic(pGM);
        }
    }
    if (dwFlags & 2)
        DrawDynamic(pGM);
}
