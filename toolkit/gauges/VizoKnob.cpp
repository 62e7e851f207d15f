/*
 * Turns a circular gauge into a rotary control: the constructor puts labels and scale outside the
 * frame, sets the cap size to zero, picks a theme and installs a knob pointer. A rotate gesture
 * converts the current value to an angle, adds the turn and converts back. CreatePointerPoints
 * computes the pointer's outline from its animated value. The two label methods switch from text
 * to pictures once a cell width is set, and both rely on EnsureCellHeight to fill in a missing
 * cell height first.
 */
#include "VizoKnob.h"

#include "VizoGestureConfig.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

IMPLEMENT_DYNCREATE(CVizoKnob, CVizoCircularGaugeImpl)

namespace {

CVizoColor Darker(CVizoColor c, double ratio)
{
    c.MakeDarker(ratio);
    return c;
}

CVizoColor Lighter(CVizoColor c, double ratio)
{
    c.MakeLighter(ratio);
    return c;
}

const CVizoColor kKnobWhite(RGB(255, 255, 255), 1.0);

} // namespace

CVizoKnob::CVizoKnob(CVizoVisualContainer* pContainer) : CVizoCircularGaugeImpl(pContainer)
{
    m_bCacheImage = FALSE;
    m_bIsInteractive = TRUE;
    m_nFrameSize = 2;
    m_bLabelsOutside = TRUE;
    m_bScaleOutsideFrame = TRUE;
    m_dblCapSize = 0;
    SetKnobTheme(1);
    SetPointer(CVizoKnobPointer());
}

CVizoKnob::~CVizoKnob()
{
    m_ImageLabels.Destroy();
}

CVizoKnobPointer* CVizoKnob::GetKnobPointer(int nPointer) const
{
    // A data object of another class gives null, so callers have to check the result.
    return dynamic_cast<CVizoKnobPointer*>(GetData(nPointer));
}

void CVizoKnob::SetPointer(const CVizoKnobPointer& pointer, BOOL bRedraw)
{
    // The qualified call reaches the base version, whose scale holds the value range; GetScale of
    // the circular class returns the scale with the angles.
    const CVizoGaugeScaleObject* pScale = CVizoGaugeImpl::GetScale(0);
    if (!pScale)
        return;
    double value = pScale->m_dblStart;
    // The old pointer's value is read before the delete and passed on to the new one. Without an
    // old pointer the value is the scale's start.
    if (GetDataCount() > 0) {
        value = GetValue(0);
        delete m_arData.front();
        m_arData.erase(m_arData.begin());
    }
    auto* p = new CVizoKnobPointer(pointer);
    p->SetOwner(this);
    p->SetValue(value);
    AddData(p);
    if (bRedraw)
        Redraw();
}

void CVizoKnob::SetKnobTheme(int nTheme)
{
    m_Colors.SetTheme(nTheme);
    // A copy, since themes 3 and 4 overwrite m_brFill below. The pointer begins with the two fill
    // colours swapped, and themes 2 to 5 replace that brush again.
    const CVizoBrush fill = m_Colors.m_brFill;
    const double opacity = fill.GetOpacity();
    m_Colors.m_brPointer.SetColors(fill.GetGradientColor(), fill.GetColor(), 2, opacity);
    switch (nTheme) {
    case 2:
        m_Colors.m_brPointer.SetColors(kKnobWhite, Darker(fill.GetColor(), 0.05), 2, opacity);
        m_Colors.m_brPointerOutline = m_Colors.m_brFrameOutline;
        break;
    case 3:
        m_Colors.m_brPointer.SetColors(CVizoColor(RGB(128, 128, 128), 1.0), fill.GetColor(), 2, opacity);
        m_Colors.m_brFill.SetColors(CVizoColor(RGB(47, 79, 79), 1.0), CVizoColor(RGB(128, 128, 128), 1.0), 3);
        m_Colors.m_brText.SetColor(CVizoColor(RGB(128, 128, 128), 1.0));
        m_Colors.m_brTickmarkOutline.SetColor(CVizoColor(RGB(128, 128, 128), 1.0));
        break;
    case 4:
        m_Colors.m_brFill.SetColors(CVizoColor(RGB(250, 235, 215), 1.0), kKnobWhite, 3);
        m_Colors.m_brPointerOutline = m_Colors.m_brFrameOutline;
        m_Colors.m_brPointer.SetColors(kKnobWhite, Darker(CVizoColor(RGB(250, 235, 215), 1.0), 0.05), 2,
                                       m_Colors.m_brFill.GetOpacity());
        break;
    case 5:
        m_Colors.m_brPointer.SetColor(Lighter(m_Colors.m_brPointerOutline.GetColor(), 0.2));
        break;
    default:
        break;
    }
    SetDirty(TRUE, FALSE);
}

void CVizoKnob::SetLabelImage(const CVizoImage& image, double dblCellWidth, double dblCellHeight, double dblMarginX,
                              double dblMarginY)
{
    m_ImageLabels.Destroy();
    m_ImageLabels = image;
    // Width 0 keeps text labels and height 0 asks for the image's own height. Negative sizes count
    // as 0.
    m_dblLabelImageWidth = std::max(0.0, dblCellWidth);
    m_dblLabelImageHeight = std::max(0.0, dblCellHeight);
    m_dblLabelImageMarginX = dblMarginX;
    m_dblLabelImageMarginY = dblMarginY;
    SetDirty(TRUE, FALSE);
}

void CVizoKnob::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoCircularGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoKnob*>(&src);
    if (!p || p == this)
        return;
    m_ImageLabels.Destroy();
    m_ImageLabels = p->m_ImageLabels;
    m_dblLabelImageWidth = p->m_dblLabelImageWidth;
    m_dblLabelImageHeight = p->m_dblLabelImageHeight;
    m_dblLabelImageMarginX = p->m_dblLabelImageMarginX;
    m_dblLabelImageMarginY = p->m_dblLabelImageMarginY;
}

BOOL CVizoKnob::GetGestureConfig(void* pConfig)
{
    if (!pConfig)
        return FALSE;
    auto* pGC = static_cast<CVizoGestureConfig*>(pConfig);
    pGC->EnableRotate(TRUE);
    pGC->EnablePan(FALSE);
    pGC->EnableZoom(FALSE);
    return TRUE;
}

BOOL CVizoKnob::OnGestureRotate(const CVizoPoint&, double dblAngle)
{
    double angle = 0, value = 0;
    if (GetDataCount() == 0 || !ValueToAngle(GetValue(0), angle, 0))
        return FALSE;
    // A turn of pi / 2 adds 90 degrees. An angle without a value on the scale, or one that changes
    // nothing, leaves the gesture unhandled.
    if (!AngleToValue(angle + dblAngle * 180.0 / std::numbers::pi, value, 0) || value == GetValue(0))
        return FALSE;
    SetValue(value, 0, 0, TRUE);
    return TRUE;
}

void CVizoKnob::OnChangeVisualManager()
{
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    SetKnobTheme(5);
    Redraw();
}

void CVizoKnob::EnsureCellHeight(CVizoGraphicsManager* pGM)
{
    // The height is worked out once and then kept. While it is still 0, the next call asks the
    // image again.
    if (m_dblLabelImageHeight != 0 || !pGM)
        return;
    CVizoSize size = pGM->GetImageSize(m_ImageLabels);
    if (m_bScaleLabelImage) {
        const double k = VIZOGetGlobalData().GetDPIScale();
        size = CVizoSize(size.cx * k, size.cy * k);
    }
    m_dblLabelImageHeight = size.cy;
}

CVizoSize CVizoKnob::GetTextLabelSize(CVizoGraphicsManager* pGM, const CString& strLabel, const CVizoTextFormat& tf)
{
    if (m_dblLabelImageWidth == 0)
        return CVizoCircularGaugeImpl::GetTextLabelSize(pGM, strLabel, tf);
    EnsureCellHeight(pGM);
    const double h = Ratio();
    return CVizoSize((m_dblLabelImageWidth + 2 * m_dblLabelImageMarginX) * h,
                     (m_dblLabelImageHeight + 2 * m_dblLabelImageMarginY) * h);
}

void CVizoKnob::DrawTextLabel(CVizoGraphicsManager* pGM, const CVizoTextFormat& tf, const CVizoRect& rect,
                              const CString& strLabel, double dblValue, int nScale, const CVizoBrush& brDefault)
{
    if (m_dblLabelImageWidth == 0) {
        CVizoCircularGaugeImpl::DrawTextLabel(pGM, tf, rect, strLabel, dblValue, nScale, brDefault);
        return;
    }
    if (!pGM)
        return;
    EnsureCellHeight(pGM);
    const double pw = m_sizeScaleRatio.cx * m_dblLabelImageWidth, ph = m_sizeScaleRatio.cy * m_dblLabelImageHeight;
    double angle = 0;
    // Shifts the picture sideways by up to half its width: right at 0 degrees, not at all at 90
    // and left at 180.
    const double s = ValueToAngle(dblValue, angle, nScale) ? std::cos(angle * std::numbers::pi / 180) * pw / 2 : 0.0;
    const CVizoPoint pt(rect.left + std::max(0.0, (rect.Width() - pw) / 2) + s,
                        rect.top + std::max(0.0, (rect.Height() - ph) / 2));
    // Label 3 with cells 20 wide reads the strip from 60 to 80.
    const double n = m_nCurrLabel;
    pGM->DrawImage(m_ImageLabels, pt, CVizoSize(pw, ph), 1.0, TRUE,
                   CVizoRect(n * m_dblLabelImageWidth, 0, (n + 1) * m_dblLabelImageWidth, m_dblLabelImageHeight));
}

void CVizoKnob::CreatePointerPoints(double x, CVizoPointsArray& arPoints, int nPointer, BOOL bShadow)
{
    if (m_rect.Width() == 0 || m_rect.Height() == 0)
        return;
    const CVizoKnobPointer* pPointer = GetKnobPointer(nPointer);
    const CVizoGaugeScaleObject* p = pPointer ? CVizoGaugeImpl::GetScale(pPointer->m_nScale) : nullptr;
    const CVizoCircularGaugeScale* pc = pPointer ? GetScale(pPointer->m_nScale) : nullptr;
    // Equal scale ends would divide by zero below. These early returns leave arPoints as the
    // caller passed it.
    if (!p || !pc || p->m_dblFinish == p->m_dblStart)
        return;
    const double h = Ratio();
    CVizoPoint C = DrawingRect().CenterPoint();
    if (bShadow)
        C = CVizoPoint(C.x + 2 * m_sizeScaleRatio.cx, C.y + 2 * m_sizeScaleRatio.cy);
    const double v = pPointer->GetAnimatedValue();
    // Maps the value linearly to an angle. With values from 0 to 100 and angles from 225 down to
    // -45, the value 50 gives 225 - 50 * 270 / 100 = 90 degrees, which is straight up.
    double theta = (pc->m_dblStartAngle - (v - p->m_dblStart) * (pc->m_dblStartAngle - pc->m_dblFinishAngle) /
                                               (p->m_dblFinish - p->m_dblStart)) *
                   std::numbers::pi / 180;
    if (!std::isfinite(theta))
        return;
    theta = std::fmod(theta, 2 * std::numbers::pi);
    if (theta < 0)
        theta += 2 * std::numbers::pi;
    // u points from the centre along the pointer and n a quarter turn clockwise from it. The sines
    // are negated because y grows downward: at 90 degrees u is (0, -1) and n is (1, 0).
    const CVizoPoint u(std::cos(theta), -std::sin(theta));
    const CVizoPoint n(std::cos(theta - std::numbers::pi / 2), -std::sin(theta - std::numbers::pi / 2));
    const auto at = [&](const CVizoPoint& from, double along, double across) {
        return CVizoPoint(from.x + u.x * along + n.x * across, from.y + u.y * along + n.y * across);
    };
    const double off = pPointer->m_dblOffsetFromCenter;
    // Inner end of the line style: an offset below 0.5 gives half the radius, 0.7 gives 0.7 * x
    // and more than 1 gives x.
    const double t = off <= 0 || off < 0.5 ? x / 2 : (off <= 1 ? off * x : x);
    // Given widths are capped at a tenth of the radius. Zero is left for the styles to replace,
    // and their defaults may exceed the cap.
    double W = std::clamp(pPointer->m_dblWidth, 0.0, std::max(0.0, x / 10));
    arPoints.RemoveAll();
    switch (pPointer->m_Style) {
    case KnobCircle:
        if (bShadow)
            return;
        if (W == 0)
            W = std::max(2 * h, x / 8);
        arPoints.Add(at(C, x - 6 * h - W, 0));
        // Not a position: this point carries W twice. With x = 40 and h = 1, the default W is 5
        // and the first point lies 29 from the centre.
        arPoints.Add(CVizoPoint(W, W));
        break;
    case KnobLine:
        if (bShadow)
            return;
        if (W == 0)
            W = 2 * h;
        // W is half the thickness here. The corners go round the shape, so its edges do not cross.
        arPoints.Add(at(C, t, -W));
        arPoints.Add(at(C, t, W));
        arPoints.Add(at(C, x - 4 * h, W));
        arPoints.Add(at(C, x - 4 * h, -W));
        break;
    case KnobArrow: {
        // The arrow passes through the centre, with its tail d behind it and its tip x2 ahead; L
        // is the full length.
        const double x2 = x - 0.2 * h, d = 0.9 * x2, L = d + x2;
        const CVizoPoint P = at(C, -d, 0);
        if (W == 0)
            W = x2 / 3;
        const double w = W / 2;
        // Too thin for a polygon, so two points give a plain line.
        if (w < 1) {
            arPoints.Add(P);
            arPoints.Add(at(P, L, 0));
            break;
        }
        // K is the length of the head. The neck at M is as wide as the tail, so the sides run
        // parallel up to M and then meet at the tip.
        const double K = std::max(W, 10 * h);
        const CVizoPoint M = at(P, L - K, 0);
        arPoints.Add(at(P, 0, w));
        arPoints.Add(at(P, 0, -w));
        arPoints.Add(at(M, 0, -w));
        arPoints.Add(at(P, L, 0));
        arPoints.Add(at(M, 0, w));
        break;
    }
    default:
        break;
    }
}
