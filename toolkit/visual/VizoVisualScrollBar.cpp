/*
 * Lays out a scroll bar inside a rectangle, turns mouse input into offset changes and paints the
 * result. SetRect cuts the rectangle into two end buttons and a track, and RecalcThumb places the
 * thumb from m_dblTotal and m_dblOffset. Presses, drags and steps clamp the offset, then call
 * RecalcThumb, then NotifyScroll, so the owner hears of a change when offset and thumb already
 * agree. Orientation has to be set before SetRect, and RecalcThumb on a bar without a rectangle
 * wipes total and offset.
 */
#include "VizoVisualScrollBar.h"

#include "VizoBaseVisualObject.h"
#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"
#include "VizoPointsArray.h"
#include "VizoRoundedRect.h"
#include "VizoVisualContainer.h"
#include "VizoVisualManager.h"
#include "VizoScrollBar.h"
#include "VizoImage.h"
#include "DC.h"

#include <algorithm>
#include <cmath>

CVizoVisualScrollBar::~CVizoVisualScrollBar()
{
    FreeLookImage();
}

// GDI will not delete a bitmap that is still selected into a device context, so
// DrawThroughVisualManager must select the old object back before it returns.
void CVizoVisualScrollBar::FreeLookImage()
{
    if (m_hbmpLook) {
        ::DeleteObject(m_hbmpLook);
        m_hbmpLook = nullptr;
    }
}

BOOL CVizoVisualScrollBar::CanUseVisualManagerLook()
{
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_bUseBuiltIn32BitIcons && gd.m_nBitsPerPixel > 15 && !gd.IsHighContrastMode();
}

// Paints into a memory bitmap and hands that to pGM as an image. FALSE means nothing reached pGM,
// and Draw then falls back to its own shapes.
BOOL CVizoVisualScrollBar::DrawThroughVisualManager(CVizoGraphicsManager* pGM)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    const double w = m_rect.Width(), h = m_rect.Height();
    // Written as !(w >= 1) so that a NaN size is refused too, before the casts to int.
    if (!pVM || !(w >= 1) || !(h >= 1) || w > 32767 || h > 32767)
        return FALSE;
    const CSize size(static_cast<int>(w), static_cast<int>(h));
    // The bitmap is reused between draws without a size check; SetRect and Reset free it so that
    // it cannot lag behind m_rect.
    if (!m_hbmpLook) {
        void* pBits = nullptr;
        m_hbmpLook = CVizoDrawManager::CreateBitmap32(size, &pBits);
        if (!m_hbmpLook)
            return FALSE;
    }
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return FALSE;
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_hbmpLook);
    const int grow =
        pGM->GetType() == CVizoGraphicsManager::KindGDI || pGM->GetType() == CVizoGraphicsManager::KindGdiPlus ? 1 : 0;
    // The bitmap starts at 0,0 while the parts share m_rect's coordinates. With m_rect.left at
    // 0.5, a button from 0.5 to 16.5 becomes 0 to 16.
    auto rel = [this](const CVizoRect& r) {
        return CRect(static_cast<int>(r.left - m_rect.left), static_cast<int>(r.top - m_rect.top),
                     static_cast<int>(r.right - m_rect.left), static_cast<int>(r.bottom - m_rect.top));
    };
    // The look draws a real scroll bar; this one stands in for it.
    CVizoScrollBar bar;
    pVM->OnFillScrollBarTrack(&dc, &bar, CRect(0, 0, size.cx + grow, size.cy + grow), m_bIsHorizontal, FALSE, FALSE,
                              TRUE, FALSE);
    // A press shows only while the pointer is over the button, because the pressed flag stays set
    // until ResetState or Reset.
    pVM->OnDrawScrollBarArrowButton(&dc, &bar, rel(m_rectButton1), m_bIsHorizontal, m_bIsButton1Hot,
                                    m_bIsButton1Hot && m_bIsButton1Pressed, TRUE, FALSE);
    pVM->OnDrawScrollBarArrowButton(&dc, &bar, rel(m_rectButton2), m_bIsHorizontal, m_bIsButton2Hot,
                                    m_bIsButton2Hot && m_bIsButton2Pressed, FALSE, FALSE);
    if (!m_rectThumb.IsRectEmpty())
        pVM->OnDrawScrollBarThumb(&dc, &bar, rel(m_rectThumb), m_bIsHorizontal, m_bIsThumbHot, m_bIsDragging, FALSE);
    ::SelectObject(dc.GetSafeHdc(), old);
    // GDI drawing generally leaves the alpha bytes of a 32-bit bitmap at zero, so alpha is made
    // opaque after the last part is painted.
    CVizoDrawManager::FillBitmapAlpha(CRect(CPoint(0, 0), size), m_hbmpLook, 255);
    CVizoImage image(m_hbmpLook, TRUE);
    pGM->DrawImage(image, m_rect.TopLeft(), CVizoSize(), 1.0);
    image.Destroy();
    return TRUE;
}

// Drops total and offset along with the layout, so an owner must supply them again. Owners,
// orientation, step and colours stay.
void CVizoVisualScrollBar::Reset()
{
    FreeLookImage();
    m_bIsDragging = m_bIsButton1Pressed = m_bIsButton2Pressed = FALSE;
    m_bIsThumbHot = m_bIsButton1Hot = m_bIsButton2Hot = FALSE;
    m_rect.SetRectEmpty();
    m_rectTrack.SetRectEmpty();
    m_rectThumb.SetRectEmpty();
    m_rectButton1.SetRectEmpty();
    m_rectButton2.SetRectEmpty();
    m_dblTotal = 0.0;
    m_dblOffset = 0.0;
}

// The end buttons are square, as long as the bar is thick. A vertical 17 x 100 bar at 0,0 gets
// buttons 16 high and a track from 16.5 to 83.5.
void CVizoVisualScrollBar::SetRect(const CVizoRect& rect)
{
    FreeLookImage();
    if (rect.IsRectEmpty()) {
        Reset();
        return;
    }
    // The inset keeps a one-wide outline centred on these edges within the caller's rectangle.
    // Passing GetRect() back in would shrink the bar again.
    const CVizoRect inner(rect.left + 0.5, rect.top + 0.5, rect.right - 0.5, rect.bottom - 0.5);
    m_rect = m_rectTrack = m_rectButton1 = m_rectButton2 = inner;
    if (m_bIsHorizontal) {
        const double d = inner.Height();
        m_rectButton1.right = inner.left + d;
        m_rectButton2.left = inner.right - d;
        m_rectTrack.left = inner.left + d;
        m_rectTrack.right = inner.right - d;
    } else {
        const double d = inner.Width();
        m_rectButton1.bottom = inner.top + d;
        m_rectButton2.top = inner.bottom - d;
        m_rectTrack.top = inner.top + d;
        m_rectTrack.bottom = inner.bottom - d;
    }
    RecalcThumb();
}

double CVizoVisualScrollBar::GetTrackLength() const
{
    return AxisEnd(m_rectTrack) - AxisStart(m_rectTrack);
}

double CVizoVisualScrollBar::ClampOffset(double offset) const
{
    // A NaN offset counts as the start; content shorter than the track
    // cannot scroll at all.
    if (!(offset > 0))
        return 0.0;
    // A total of 400 and a track of 100 give a limit of 300, so 350 becomes 300.
    const double maxOffset = std::max(0.0, m_dblTotal - GetTrackLength());
    return std::min(offset, maxOffset);
}

// Length and position share one scale, track over total. Track 100, total 400 and offset 200 give
// a ratio of 0.25, a thumb 25 long and a start 50 into the track. m_dblOffset is read, not
// corrected, so clamp it before the call.
void CVizoVisualScrollBar::RecalcThumb()
{
    if (m_rect.IsRectEmpty()) {
        Reset();
        return;
    }
    m_rectThumb = m_rectTrack;
    const double L = GetTrackLength();
    const double ratio = m_dblTotal > 0 ? L / m_dblTotal : 1.0;
    double len = std::min(ratio, 1.0) * L;
    len = std::max(len, CVizoGlobalUtils::ScaleDoubleByDPI(7));
    if (!std::isfinite(len))
        len = L;
    const double trackStart = AxisStart(m_rectTrack), trackEnd = AxisEnd(m_rectTrack);
    double start = trackStart + m_dblOffset * std::min(ratio, 1.0);
    if (!std::isfinite(start))
        start = trackStart;
    double end = start + len;
    // The minimum length can push the thumb past the end: with a minimum of 7, track 100, total
    // 2000 and offset 1900 give 95 to 102. Moving it back whole, to 93 to 100, keeps its length.
    if (end > trackEnd) {
        end = trackEnd;
        start = end - len;
    }
    if (m_bIsHorizontal) {
        m_rectThumb.left = start;
        m_rectThumb.right = end;
    } else {
        m_rectThumb.top = start;
        m_rectThumb.bottom = end;
    }
}

// An owner object takes precedence over a container, here and in the two methods below; with
// neither, nothing happens.
void CVizoVisualScrollBar::RedrawBar(const CVizoRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    if (m_pOwnerObject)
        m_pOwnerObject->RedrawRect(rect);
    else if (m_pOwnerContainer)
        m_pOwnerContainer->RedrawRect(rect);
}

// The delta is what remains after clamping: paging by 100 from 250 with a limit of 300 reports 50.
void CVizoVisualScrollBar::NotifyScroll(double dblDelta)
{
    if (m_pOwnerObject)
        m_pOwnerObject->OnScroll(this, dblDelta);
    else if (m_pOwnerContainer)
        m_pOwnerContainer->OnScroll(this, dblDelta);
}

void CVizoVisualScrollBar::RegisterClickAndHold(const CVizoRect& rect, UINT nID)
{
    if (m_pOwnerObject)
        m_pOwnerObject->SetClickAndHoldEvent(rect, nID);
    else if (m_pOwnerContainer)
        m_pOwnerContainer->SetClickAndHoldEvent(rect, nID);
}

// TRUE means the press was taken. The thumb is tested before the track because it lies inside it;
// otherwise a press on it would page instead of starting a drag.
BOOL CVizoVisualScrollBar::OnMouseDown(const CVizoPoint& pt)
{
    if (!(m_dblTotal > 0) || m_rect.IsRectEmpty())
        return FALSE;
    if (m_rectThumb.PtInRect(pt)) {
        m_bIsDragging = TRUE;
        m_ptDrag = pt;
        RedrawBar(m_rect);
        return TRUE;
    }
    if (m_rectButton1.PtInRect(pt) || m_rectButton2.PtInRect(pt)) {
        const BOOL bFirst = m_rectButton1.PtInRect(pt);
        ScrollStep(!bFirst);
        RegisterClickAndHold(bFirst ? m_rectButton1 : m_rectButton2, bFirst ? ClickAndHoldButton1 : ClickAndHoldButton2);
        (bFirst ? m_bIsButton1Pressed : m_bIsButton2Pressed) = TRUE;
        RedrawBar(m_rect);
        return TRUE;
    }
    if (m_rectTrack.PtInRect(pt)) {
        const double old = m_dblOffset;
        const double page = GetTrackLength();
        // The thumb was ruled out above, so a press that is not before its start lies after it.
        // The owner is notified even when clamping left the offset unchanged.
        m_dblOffset = ClampOffset(Axis(pt) < AxisStart(m_rectThumb) ? old - page : old + page);
        RecalcThumb();
        NotifyScroll(m_dblOffset - old);
        return TRUE;
    }
    return FALSE;
}

// Corrects one hover flag per call, the first that is out of date, and returns TRUE for it. Going
// straight from thumb to button takes two calls: one clears the thumb, the next lights the button.
BOOL CVizoVisualScrollBar::OnMouseMove(const CVizoPoint& pt)
{
    if (m_rect.IsRectEmpty())
        return FALSE;
    struct Part {
        BOOL& hot;
        const CVizoRect& rect;
    } parts[] = {{m_bIsThumbHot, m_rectThumb}, {m_bIsButton1Hot, m_rectButton1}, {m_bIsButton2Hot, m_rectButton2}};
    for (Part& p : parts) {
        const BOOL bIn = p.rect.PtInRect(pt);
        // Negating both sides compares truth values, since any non-zero BOOL counts as true.
        if (!p.hot != !bIn) {
            p.hot = bIn;
            RedrawBar(p.rect);
            return TRUE;
        }
    }
    return FALSE;
}

// Moves by the distance since the previous call, so m_ptDrag advances each time. Dividing by track
// over total turns pointer distance into content: 10 along a track of 100 with a total of 400
// moves the offset by 40.
BOOL CVizoVisualScrollBar::OnDrag(const CVizoPoint& pt)
{
    if (!m_bIsDragging || !(m_dblTotal > 0))
        return FALSE;
    const double L = GetTrackLength();
    const double d = Axis(pt) - Axis(m_ptDrag);
    const double old = m_dblOffset;
    const double ratio = L > 0 ? L / m_dblTotal : 0;
    if (ratio > 0)
        m_dblOffset = ClampOffset(old + d / ratio);
    m_ptDrag = pt;
    RecalcThumb();
    NotifyScroll(m_dblOffset - old);
    return TRUE;
}

// Replays a pan as a single thumb drag. TRUE says the pan began on the bar, even if it began off
// the thumb and moved nothing.
BOOL CVizoVisualScrollBar::PanDrag(const CVizoPoint& ptFrom, const CVizoPoint& ptTo)
{
    if (!m_rect.PtInRect(ptFrom))
        return FALSE;
    if (!m_rectThumb.PtInRect(ptFrom))
        return TRUE;
    // OnDrag ignores calls without this flag and measures from m_ptDrag, so both must be set
    // first.
    m_bIsDragging = TRUE;
    m_ptDrag = ptFrom;
    OnDrag(ptTo);
    m_bIsDragging = FALSE;
    return TRUE;
}

void CVizoVisualScrollBar::ScrollStep(BOOL bForward)
{
    if (!(m_dblTotal > 0))
        return;
    // Zero asks for a derived step: button width 16, track 100 and total 400 give 16 * 0.25 = 4.
    double step = m_dblStep;
    if (step == 0)
        step = m_rectButton1.Width() * (GetTrackLength() / m_dblTotal);
    const double old = m_dblOffset;
    m_dblOffset = ClampOffset(bForward ? old + step : old - step);
    // At either end clamping leaves the offset as it was, and the owner is not told of a zero
    // move.
    if (m_dblOffset != old) {
        RecalcThumb();
        NotifyScroll(m_dblOffset - old);
    }
}

// Ends a drag, press or hover but keeps the layout and scroll position, which Reset would drop.
void CVizoVisualScrollBar::ResetState()
{
    m_bIsDragging = m_bIsButton1Pressed = m_bIsButton2Pressed = FALSE;
    m_bIsThumbHot = m_bIsButton1Hot = m_bIsButton2Hot = FALSE;
    RedrawBar(m_rect);
}

// Clears hover only; a drag or press in progress survives the pointer leaving the bar.
void CVizoVisualScrollBar::OnMouseLeave()
{
    if (m_bIsThumbHot) {
        m_bIsThumbHot = FALSE;
        RedrawBar(m_rect);
    }
    if (m_bIsButton1Hot) {
        m_bIsButton1Hot = FALSE;
        RedrawBar(m_rectButton1);
    }
    if (m_bIsButton2Hot) {
        m_bIsButton2Hot = FALSE;
        RedrawBar(m_rectButton2);
    }
}

// The style is stored even when the look cannot be used, so that OnChangeVisualManager can take
// the colours later. Styles other than 4 leave the theme's brushes alone.
void CVizoVisualScrollBar::SetColorTheme(int nStyle)
{
    m_nColorStyle = nStyle;
    if (nStyle == 4 && CanUseVisualManagerLook()) {
        const CVizoGlobalData& gd = VIZOGetGlobalData();
        CVizoColor face(gd.m_clrBtnFace, 1.0);
        // The face is shifted away from the system button colour so that the track stands apart
        // from the buttons.
        if (CVizoDrawManager::IsVeryLightColor(gd.m_clrBtnFace))
            face.MakeDarker(0.1);
        else
            face.MakeLighter(0.1);
        m_ColorTheme.m_brFace = CVizoBrush(face);
        m_ColorTheme.m_brBorder = CVizoBrush(CVizoColor(gd.m_clrBtnShadow, 1.0));
        m_ColorTheme.m_brButton = CVizoBrush(CVizoColor(gd.m_clrBtnFace, 1.0));
        m_ColorTheme.m_brButtonPressed = CVizoBrush(CVizoColor(gd.m_clrBtnShadow, 1.0));
        m_ColorTheme.m_brButtonHighlighted = CVizoBrush(face);
    }
    RedrawBar(m_rect);
}

// The theme holds its own brushes made from the system colours, so style 4 must take them again
// after a change.
void CVizoVisualScrollBar::OnChangeVisualManager()
{
    if (m_nColorStyle == 4 && CanUseVisualManagerLook())
        SetColorTheme(4);
}

namespace {

CVizoBrush Adjusted(const CVizoBrush& br, bool lighter, double ratio)
{
    CVizoBrush out(br);
    if (lighter)
        out.MakeLighter(ratio);
    else
        out.MakeDarker(ratio);
    return out;
}

// The points are joined in this order, so b has to be the arrow's tip.
void Three(CVizoPointsArray& pts, const CVizoPoint& a, const CVizoPoint& b, const CVizoPoint& c)
{
    pts.Add(a);
    pts.Add(b);
    pts.Add(c);
}

} // namespace

void CVizoVisualScrollBar::Draw(CVizoGraphicsManager* pGM)
{
    if (!pGM || m_rect.IsRectEmpty())
        return;
    // Without a picture from the look, the plain drawing with the system
    // colours SetColorTheme took.
    if (m_nColorStyle == 4 && CanUseVisualManagerLook() && DrawThroughVisualManager(pGM))
        return;
    // Style 1 rounds the thumb, 2 uses gradients and 3 does both; the buttons below keep square
    // corners either way.
    const bool rounded = m_nColorStyle == 1 || m_nColorStyle == 3;
    const bool gradient = m_nColorStyle == 2 || m_nColorStyle == 3;
    CVizoVisualScrollBarColorTheme& t = m_ColorTheme;
    if (gradient) {
        // Gradients are built once from the solid brushes and kept in the theme. Changing a solid
        // brush or the orientation does not rebuild them, so such a change must also empty them,
        // as the theme's CopyFrom does.
        if (t.m_brFaceGradient.IsEmpty()) {
            CVizoColor c1 = t.m_brFace.GetColor(), c2 = c1;
            if (c2.IsDark())
                c2.MakeLighter(0.1);
            else
                c2.MakeDarker(0.1);
            t.m_brFaceGradient = m_bIsHorizontal ? CVizoBrush(c2, c1, 1) : CVizoBrush(c1, c2, 2);
        }
        if (t.m_brButtonGradient.IsEmpty()) {
            CVizoColor c1 = t.m_brButton.GetColor(), c2 = c1;
            c1.MakeDarker(0.1);
            c2.SetLightness(0.97);
            t.m_brButtonGradient = CVizoBrush(c1, c2, m_bIsHorizontal ? 18 : 17);
        }
        // Dark buttons respond by getting lighter, light ones by getting darker. A press shifts
        // further than hover: 0.1 against 0.07 when dark, 0.07 against 0.05 when light.
        const bool dark = t.m_brButtonGradient.GetColor().IsDark();
        if (t.m_brButtonPressedGradient.IsEmpty())
            t.m_brButtonPressedGradient = Adjusted(t.m_brButtonGradient, dark, dark ? 0.1 : 0.07);
        if (t.m_brButtonHighlightedGradient.IsEmpty())
            t.m_brButtonHighlightedGradient = Adjusted(t.m_brButtonGradient, dark, dark ? 0.07 : 0.05);
    }
    const CVizoBrush& face = gradient ? t.m_brFaceGradient : t.m_brFace;
    const CVizoBrush& normal = gradient ? t.m_brButtonGradient : t.m_brButton;
    const CVizoBrush& pressed = gradient ? t.m_brButtonPressedGradient : t.m_brButtonPressed;
    const CVizoBrush& hot = gradient ? t.m_brButtonHighlightedGradient : t.m_brButtonHighlighted;

    pGM->FillRectangle(m_rect, face);
    pGM->DrawRectangle(m_rect, t.m_brBorder, 1.0);

    const CVizoBrush& thumb = m_bIsDragging ? pressed : (m_bIsThumbHot ? hot : normal);
    if (!m_rectThumb.IsRectEmpty()) {
        if (rounded) {
            // For a bar 18 thick the inset is 3 on each side, leaving a thumb 12 across, and the
            // corner value is 6, half of that.
            const double v = std::min(m_rect.Width(), m_rect.Height());
            CVizoRect r = m_rectThumb;
            r.left += v / 6;
            r.top += v / 6;
            r.right -= v / 6;
            r.bottom -= v / 6;
            const CVizoRoundedRect rr(r, v / 3, v / 3);
            pGM->FillRoundedRectangle(rr, thumb);
            pGM->DrawRoundedRectangle(rr, t.m_brBorder, 1.0);
        } else {
            pGM->FillRectangle(m_rectThumb, thumb);
            pGM->DrawRectangle(m_rectThumb, t.m_brBorder, 1.0);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const CVizoRect& r = i == 0 ? m_rectButton1 : m_rectButton2;
        const BOOL bHot = i == 0 ? m_bIsButton1Hot : m_bIsButton2Hot;
        const BOOL bPressed = i == 0 ? m_bIsButton1Pressed : m_bIsButton2Pressed;
        pGM->FillRectangle(r, !bHot ? normal : (bPressed ? pressed : hot));
        pGM->DrawRectangle(r, t.m_brBorder, 1.0);
        const double l = r.left, rt = r.right, tp = r.top, b = r.bottom;
        const double mx = (l + rt) / 2, my = (tp + b) / 2;
        CVizoPointsArray pts;
        // Each arrow is an open line with its tip in the middle. A first button from 0 to 16 both
        // ways gives 11,3 then 5,8 then 11,13, pointing left.
        if (m_bIsHorizontal && i == 0)
            Three(pts, CVizoPoint(rt - 5, tp + 3), CVizoPoint(l + 5, my), CVizoPoint(rt - 5, b - 3));
        else if (m_bIsHorizontal)
            Three(pts, CVizoPoint(l + 5, tp + 3), CVizoPoint(rt - 5, my), CVizoPoint(l + 5, b - 3));
        else if (i == 0)
            Three(pts, CVizoPoint(l + 3, b - 5), CVizoPoint(mx, tp + 5), CVizoPoint(rt - 3, b - 5));
        else
            Three(pts, CVizoPoint(l + 3, tp + 5), CVizoPoint(mx, b - 5), CVizoPoint(rt - 3, tp + 5));
        // On a solid pressed button the arrow takes the face colour for contrast: in the default
        // theme, grey 245 on 169 instead of 128 on 169.
        const bool useFace = bHot && bPressed && !gradient;
        pGM->DrawLines(pts, useFace ? t.m_brFace : t.m_brBorder, 2.0);
    }
}
