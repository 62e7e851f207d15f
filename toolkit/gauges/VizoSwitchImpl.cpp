/*
 * Draws and operates an on/off switch made of a track, a label and a thumb that slides between two
 * ends. A click, a key or the accessibility action ends in SetOn, which stores the new state at
 * once and, if asked, runs an animation value from 1 down to 0; OnDraw turns that value into the
 * thumb's distance from its new end. The change event of an animated toggle waits until the
 * animation ends, with the click point kept in m_ptPendingClick. The switch colours have a theme
 * list of their own, parallel to the fill and outline list of the base class.
 */
#include "VizoSwitchImpl.h"
#include "VizoSwitchCtrl.h"

#include "VizoEllipse.h"
#include "VizoGlobalData.h"
#include "VizoGraphicsManager.h"
#include "VizoGraphicsManagerGDI.h"
#include "VizoRoundedRect.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CVizoSwitchImpl, CVizoStaticGaugeImpl)

namespace {

// The switch exposes no child elements, so most accessibility methods answer only for the element
// itself.
bool IsSelf(const VARIANT& v) { return v.vt == VT_I4 && v.lVal == CHILDID_SELF; }

// Moves every edge inwards, so the size shrinks by twice the amount: 100 wide with dx 20 leaves
// 60.
void Deflate(CVizoRect& r, double dx, double dy)
{
    r.left += dx;
    r.right -= dx;
    r.top += dy;
    r.bottom -= dy;
}

CVizoRoundedRect Rounded(const CVizoRect& r, double radius) { return CVizoRoundedRect(r, radius, radius); }

} // namespace

CVizoSwitchImpl::CVizoSwitchImpl(CVizoVisualContainer* pContainer)
    : CVizoStaticGaugeImpl(pContainer), m_strLabelOn(_T("On")), m_strLabelOff(_T("Off"))
{
    m_bIsInteractive = TRUE;
    // Moves the switch from the default pass bit 1 to bit 2; a pass with flags 1 skips it.
    m_dwDrawFlags = 2;
    LOGFONTW lf{};
    // Without a created bold font the label keeps the default text format.
    if (VIZOGetGlobalData().m_fontBold.GetSafeHandle() && VIZOGetGlobalData().m_fontBold.GetLogFont(&lf))
        m_LabelTextFormat = CVizoTextFormat(lf);
    m_LabelTextFormat.SetTextAlignment(CVizoTextFormat::AlignCenter);
    m_LabelTextFormat.SetTextVerticalAlignment(CVizoTextFormat::AlignVCenter);
    m_FocusStrokeStyle = CVizoStrokeStyle(CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat, CVizoStrokeStyle::CapFlat,
                                          CVizoStrokeStyle::JoinMiter, 10.0f, CVizoStrokeStyle::DashDash);
}

CVizoSwitchImpl::~CVizoSwitchImpl()
{
    // The toggle animation runs on the switch itself, apart from the data object that the base
    // destructor stops.
    CVizoAnimationManager::StopAnimation(FALSE);
}

void CVizoSwitchImpl::SetOn(BOOL bOn, BOOL bRedraw, BOOL bAnimate)
{
    // Any non-zero value becomes TRUE, so the comparison below is between exactly two values.
    bOn = bOn ? TRUE : FALSE;
    // With no change, or nothing visible or enabled to move, the state is still stored but the
    // thumb jumps.
    if (bOn == m_bOn || m_rect.Width() < 1 || m_nEnabled == 0 || !m_bIsVisible)
        bAnimate = FALSE;
    m_bOn = bOn;
    // The running toggle's notification goes out now, with its own point.
    if (m_bRunning)
        CVizoAnimationManager::StopAnimation(TRUE);
    if (bAnimate && m_nAnimationTime > 0) {
        SetDirty(TRUE, FALSE);
        // Value 1 puts the thumb at the end it comes from, 0 at its new end. The time is in
        // milliseconds, so 300 runs for 0.3 seconds; the redraws come from
        // OnAnimationValueChanged.
        StartAnimation(1.0, 0.0, m_nAnimationTime / 1000.0, TransitionSmoothStop);
        return;
    }
    SetDirty(TRUE, bRedraw);
}

void CVizoSwitchImpl::SetColors(const CVizoSwitchColors& colors, BOOL bRedraw)
{
    m_Colors = colors;
    SetDirty(TRUE, bRedraw);
}

void CVizoSwitchImpl::SetLabelTextFormat(const CVizoTextFormat& format, BOOL bRedraw)
{
    m_LabelTextFormat = format;
    SetDirty(TRUE, bRedraw);
}

void CVizoSwitchImpl::OnAnimationValueChanged(double, double)
{
    Redraw();
}

void CVizoSwitchImpl::OnAnimationFinished()
{
    Redraw();
    // Taken out and reset before the event, so a handler that toggles again can store its own
    // point without losing it to a later reset.
    const CVizoPoint pt = m_ptPendingClick;
    m_ptPendingClick = CVizoPoint(-1, -1, 0);
    // The base version is named on purpose: the override in this class would toggle the switch
    // once more.
    CVizoGaugeImpl::FireValueChangedEvent(pt);
}

void CVizoSwitchImpl::FireValueChangedEvent(const CVizoPoint& pt)
{
    if (m_bIsInteractive) {
        SetOn(!m_bOn, TRUE, TRUE);
        // Still running means that OnAnimationFinished will send the event. The point is stored
        // only after SetOn, because SetOn may first finish an earlier toggle, whose event needs
        // the point stored before.
        if (m_bRunning) {
            m_ptPendingClick = pt;
            return;
        }
    }
    CVizoGaugeImpl::FireValueChangedEvent(pt);
}

BOOL CVizoSwitchImpl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bIsInteractive)
        return CVizoStaticGaugeImpl::OnKeyboardDown(nChar, nRepCnt, nFlags);
    // Arrows work only along the longer side and follow the thumb: left or up is off, right or
    // down is on. On a square switch neither test holds, so only Space acts.
    const double w = m_rect.Width(), h = m_rect.Height();
    BOOL bNew = m_bOn;
    switch (nChar) {
    case VK_SPACE: bNew = !m_bOn; break;
    case VK_LEFT: if (w > h) bNew = FALSE; break;
    case VK_UP: if (h > w) bNew = FALSE; break;
    case VK_RIGHT: if (w > h) bNew = TRUE; break;
    case VK_DOWN: if (h > w) bNew = TRUE; break;
    default: break;
    }
    // A key that changes nothing, such as Right on a switch that is already on, is left to the
    // base class.
    if (bNew == m_bOn)
        return CVizoStaticGaugeImpl::OnKeyboardDown(nChar, nRepCnt, nFlags);
    SetOn(bNew, TRUE, TRUE);
    // A key has no position, so the event carries the point (-1, -1), now or when the animation
    // ends.
    m_ptPendingClick = CVizoPoint(-1, -1, 0);
    if (!m_bRunning)
        CVizoGaugeImpl::FireValueChangedEvent(m_ptPendingClick);
    return TRUE;
}

BOOL CVizoSwitchImpl::IsFocused() const
{
    return m_bFocusRect && HostHasFocus();
}

BOOL CVizoSwitchImpl::HostHasFocus() const
{
    // Only a switch window gives its focus to the switch.
    auto* pHost = DYNAMIC_DOWNCAST(CVizoSwitchCtrl, m_pWndOwner);
    // A switch placed in any other window gets a null host here and counts as unfocused.
    return pHost && pHost->GetSafeHwnd() && ::GetFocus() == pHost->GetSafeHwnd();
}

CVizoBrush CVizoSwitchImpl::Faded(const CVizoBrush& brush, CVizoGraphicsManager* pGM) const
{
    CVizoBrush b(brush);
    if (m_nEnabled != 0)
        return b;
    // GDI without translucency ignores opacity and would draw a disabled
    // switch as an enabled one: mix plain colours towards white instead.
    if (pGM && pGM->GetType() == 1 && !CVizoGraphicsManagerGDI::IsTransparencyEnabled() &&
        b.GetGradientStops().empty() && b.GetImage().IsEmpty()) {
        const CVizoColor white(1.0, 1.0, 1.0, 1.0);
        CVizoColor c1 = b.GetColor(), c2 = b.GetGradientColor();
        // A null colour is left alone, so an unset gradient colour stays unset.
        if (!c1.IsNull())
            c1.Interpolate(white, 0.4);
        if (!c2.IsNull())
            c2.Interpolate(white, 0.4);
        b.SetColors(c1, c2, b.GetGradientType(), b.GetOpacity());
        return b;
    }
    // Scales the brush's own opacity instead of replacing it: 0.5 becomes 0.2.
    b.SetOpacity(brush.GetOpacity() * 0.4);
    return b;
}

void CVizoSwitchImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect& rectClip, DWORD dwFlags)
{
    CVizoRect rect = m_rect;
    // Normalizes a copy, so a rectangle with swapped edges can be drawn while m_rect stays
    // untouched.
    rect.Normalize();
    if (!pGM || !(rect.Width() > 0) || !(rect.Height() > 0) || !m_bIsVisible || !IsOnDrawLayer(dwFlags))
        return;
    // An infinite size passes the greater-than-zero test above, so it is caught separately.
    if (!std::isfinite(rect.Width()) || !std::isfinite(rect.Height()))
        return;
    const BOOL bFocused = IsFocused();
    CVizoRect inner = rect;
    // The wider margin leaves room for the focus frame. It depends on m_bFocusRect and not just on
    // the focus, so the track does not change size when the focus comes and goes.
    Deflate(inner, bFocused || m_bFocusRect ? 2.0 : 0.5, bFocused || m_bFocusRect ? 2.0 : 0.5);
    const CVizoImage& track = m_bOn ? m_ImageOn : m_ImageOff;
    // An image that is not stretched and is smaller than the track area shrinks that area to its
    // own size, centred, so the thumb travels over the image only: 100 wide with a 60 wide image
    // loses 20 on each side.
    if (!m_bStretchImages && !track.IsEmpty()) {
        const CVizoSize sz = track.GetSize(pGM);
        if (sz.cx < inner.Width())
            Deflate(inner, (inner.Width() - sz.cx) / 2, 0);
        if (sz.cy < inner.Height())
            Deflate(inner, 0, (inner.Height() - sz.cy) / 2);
    }
    const double w = inner.Width(), h = inner.Height();
    const bool vertical = w < h;
    // t is the thumb's length along the travel. Styles 4 and 5 use the whole short side, which
    // makes the thumb square; the others use two thirds, so a track 30 high gets a thumb 20 long
    // and 30 high.
    double t = vertical ? w : h;
    if (m_nStyle != 4 && m_nStyle != 5)
        t = t * 2 / 3;
    // The margin and corner unit for all parts, never below 2: t = 30 gives 5, t = 6 gives 2.
    const double m = std::max(t / 6, 2.0);
    const double v = AnimationValue();
    CVizoRect thumb = inner, label = inner;
    Deflate(label, m, m);
    if (!vertical) {
        // For a style 4 track of 90 by 30 from left edge 0, just turned on: v = 1 gives travel 60
        // and thumb.left 90 - 30 - 60 = 0, v = 0.5 gives 30, and v = 0 gives the resting place at
        // 60.
        const double travel = (w - t) * v;
        if (m_bOn) {
            thumb.left = inner.right - t - travel;
            // The label is cut off one unit before the thumb's resting place and does not depend
            // on v, so the text stands still while the thumb moves. In the example above it ends
            // at 59.
            label.right = std::min(label.right, inner.right - t - 1);
        } else {
            thumb.left = inner.left + travel;
            label.left = std::max(label.left, inner.left + t + 1);
        }
        thumb.right = thumb.left + t;
    } else {
        const double travel = (h - t) * v;
        if (m_bOn) {
            thumb.top = inner.bottom - t - travel;
            label.bottom = std::min(label.bottom, inner.bottom - t - 1);
        } else {
            thumb.top = inner.top + travel;
            label.top = std::max(label.top, inner.top + t + 1);
        }
        thumb.bottom = thumb.top + t;
    }
    // Painting order matters: the thumb comes after the label and covers it while passing.
    DrawTrack(pGM, inner, m, t);
    if (m_bDrawLabels) {
        const double angle = vertical ? 90.0 : 0.0;
        // On a vertical switch the text is turned to run along the track; the format is touched
        // only when the angle differs.
        if (m_LabelTextFormat.GetDrawingAngle() != angle)
            m_LabelTextFormat.SetDrawingAngle(angle);
        Deflate(label, 1, 1);
        if (vertical)
            label.right -= 1;
        else
            label.bottom -= 1;
        DrawLabel(pGM, label);
    }
    if (!(m_bOn ? m_bNoThumbOn : m_bNoThumbOff))
        DrawThumb(pGM, thumb, m * 1.5);
    if (bFocused) {
        // Based on the full rectangle, not on the inner one, so the frame surrounds the whole
        // switch even if an image has shrunk the track.
        CVizoRect focus = rect;
        focus.left += 0.1;
        focus.top += 0.1;
        focus.right -= 0.5;
        focus.bottom -= 0.5;
        pGM->DrawRectangle(focus, Faded(m_Colors.Brush(CVizoSwitchColors::Focus), pGM), 1.0, &m_FocusStrokeStyle);
    }
}

void CVizoSwitchImpl::DrawTrack(CVizoGraphicsManager* pGM, const CVizoRect& rect, double m, double t)
{
    const CVizoImage& image = m_bOn ? m_ImageOn : m_ImageOff;
    // An image replaces the track entirely, whatever the style.
    if (!image.IsEmpty()) {
        DrawImageInRect(pGM, image, rect);
        return;
    }
    const CVizoBrush fill = Faded(m_Colors.Brush(m_bOn ? CVizoSwitchColors::OnFill : CVizoSwitchColors::OffFill), pGM);
    const CVizoBrush outline = Faded(m_Colors.Brush(CVizoSwitchColors::TrackOutline), pGM);
    CVizoRect r = rect;
    double radius = 0;
    switch (m_nStyle) {
    // Style 0 alone paints a background and then a separate filled area, inset by m.
    case 0:
        pGM->FillRectangle(r, Faded(m_Colors.Brush(CVizoSwitchColors::TrackBackground), pGM));
        pGM->DrawRectangle(r, outline, 1.0);
        Deflate(r, m, m);
        pGM->FillRectangle(r, fill);
        return;
    case 1:
        Deflate(r, m * 1.5, m * 1.5);
        pGM->FillRectangle(r, fill);
        pGM->DrawRectangle(r, outline, 1.0);
        return;
    // The remaining styles only choose inset and radius here and share the rounded drawing below;
    // an unknown style keeps radius 0.
    case 2: radius = 2 * m; break;
    case 3: Deflate(r, 1.5 * m, 1.5 * m); radius = 1.5 * m; break;
    // t is the full short side here, so half of it rounds the ends to semicircles: 15 on a track
    // 30 high.
    case 4: radius = t / 2; break;
    case 5: Deflate(r, m, m); radius = t / 4; break;
    default: break;
    }
    pGM->FillRoundedRectangle(Rounded(r, radius), fill);
    pGM->DrawRoundedRectangle(Rounded(r, radius), outline, 1.0);
}

void CVizoSwitchImpl::DrawLabel(CVizoGraphicsManager* pGM, const CVizoRect& rect)
{
    CVizoBrush brush = Faded(m_Colors.Brush(m_bOn ? CVizoSwitchColors::OnLabel : CVizoSwitchColors::OffLabel), pGM);
    // The animation value falls from 1 to 0, so the text of the new state fades in: at 0.75 it has
    // a quarter of its opacity.
    if (m_bRunning && m_nEnabled != 0)
        brush.SetOpacity(brush.GetOpacity() * (1.0 - m_dblCurrentValue));
    pGM->DrawText(m_bOn ? m_strLabelOn : m_strLabelOff, rect, m_LabelTextFormat, brush);
}

void CVizoSwitchImpl::DrawThumb(CVizoGraphicsManager* pGM, const CVizoRect& rect, double radius)
{
    if (!m_ImageThumb.IsEmpty()) {
        DrawImageInRect(pGM, m_ImageThumb, rect);
        return;
    }
    const CVizoBrush fill = Faded(m_Colors.Brush(CVizoSwitchColors::ThumbFill), pGM);
    const CVizoBrush outline = Faded(m_Colors.Brush(CVizoSwitchColors::ThumbOutline), pGM);
    switch (m_nStyle) {
    case 2:
    case 3:
        pGM->FillRoundedRectangle(Rounded(rect, radius), fill);
        pGM->DrawRoundedRectangle(Rounded(rect, radius), outline, 1.0);
        break;
    case 4:
    case 5: {
        // For these styles the thumb rectangle is square, so the ellipse is a circle.
        const CVizoEllipse e(rect.CenterPoint(), rect.Width() / 2, rect.Height() / 2);
        pGM->FillEllipse(e, fill);
        pGM->DrawEllipse(e, outline, 1.0);
        break;
    }
    // Covers styles 0 and 1 as well as values outside the known ones.
    default:
        pGM->FillRectangle(rect, fill);
        pGM->DrawRectangle(rect, outline, 1.0);
        break;
    }
}

void CVizoSwitchImpl::DrawImageInRect(CVizoGraphicsManager* pGM, const CVizoImage& image, const CVizoRect& rect)
{
    if (!pGM || image.IsEmpty())
        return;
    // Images have no brush to pass through Faded, so the same factor of 0.4 is applied as drawing
    // opacity.
    const double opacity = m_nEnabled != 0 ? 1.0 : 0.4;
    if (m_bStretchImages) {
        pGM->DrawImage(image, rect.TopLeft(), rect.Size(), opacity, TRUE);
        return;
    }
    const CVizoSize sz = image.GetSize(pGM);
    // Centres the image but never moves it before the top left corner: in a width of 40, an image
    // 20 wide starts at 10, and one 60 wide starts at 0 instead of -10.
    const CVizoPoint pt(rect.left + std::max(0.0, (rect.Width() - sz.cx) / 2),
                        rect.top + std::max(0.0, (rect.Height() - sz.cy) / 2));
    pGM->DrawImage(image, pt, CVizoSize(), opacity, TRUE);
}

CVizoSize CVizoSwitchImpl::GetDefaultSize(CVizoGraphicsManager* pGM, const CWnd*)
{
    if (!m_bDrawLabels || !pGM)
        return CVizoSize(50, 20);
    const CVizoSize on = pGM->GetTextSize(m_strLabelOn, m_LabelTextFormat);
    const CVizoSize off = pGM->GetTextSize(m_strLabelOff, m_LabelTextFormat);
    // Sized for the larger of the two labels, so toggling never needs another size. With texts of
    // 20 by 16 and 24 by 16 the result is 36 by 20; the extra width leaves space for the thumb.
    return CVizoSize(std::max(on.cx, off.cx) * 1.5, std::max(on.cy, off.cy) * 1.25);
}

void CVizoSwitchImpl::OnScaleRatioChanged(const CVizoSize&)
{
    // The other sizes are worked out from m_rect on every draw; the label font is not, so it is
    // scaled here.
    m_LabelTextFormat.Scale(GetScaleRatioMid());
    SetDirty(TRUE, FALSE);
}

void CVizoSwitchImpl::OnChangeVisualManager()
{
    // Colours that were not taken from the visual manager are kept when it changes.
    if (!m_Colors.m_bVisualManager)
        return;
    m_Colors = CVizoSwitchColors(TRUE, FALSE, 0);
    SetDirty(TRUE, TRUE);
    Redraw();
}

void CVizoSwitchImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoStaticGaugeImpl::CopyFrom(src);
    const auto* p = dynamic_cast<const CVizoSwitchImpl*>(&src);
    if (!p || p == this)
        return;
    m_Colors = p->m_Colors;
    // Assigned directly and not through SetOn, so copying neither animates nor sends an event.
    m_bOn = p->m_bOn;
    m_nStyle = p->m_nStyle;
    m_bDrawLabels = p->m_bDrawLabels;
    m_strLabelOn = p->m_strLabelOn;
    m_strLabelOff = p->m_strLabelOff;
    m_LabelTextFormat = p->m_LabelTextFormat;
    m_bFocusRect = p->m_bFocusRect;
    m_ImageOn = p->m_ImageOn;
    m_ImageOff = p->m_ImageOff;
    m_ImageThumb = p->m_ImageThumb;
    m_bStretchImages = p->m_bStretchImages;
    m_bNoThumbOn = p->m_bNoThumbOn;
    m_bNoThumbOff = p->m_bNoThumbOff;
    m_nAnimationTime = p->m_nAnimationTime;
    // This is the list of switch colours; the base CopyFrom has already copied its own list of
    // fills and outlines.
    m_arColorThemes = p->m_arColorThemes;
}

HRESULT CVizoSwitchImpl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    CString name = m_strName;
    // The name falls back to the tooltip and then to a fixed word, so a screen reader always gets
    // some text. The caller frees the returned string.
    if (name.IsEmpty())
        name = m_strToolTip;
    if (name.IsEmpty())
        name = _T("Switch");
    *pszName = name.AllocSysString();
    return S_OK;
}

HRESULT CVizoSwitchImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    const CString& label = m_bOn ? m_strLabelOn : m_strLabelOff;
    // An empty label gives S_FALSE and leaves the output untouched.
    if (!IsSelf(varChild) || label.IsEmpty())
        return S_FALSE;
    *pszValue = label.AllocSysString();
    return S_OK;
}

HRESULT CVizoSwitchImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_CHECKBUTTON;
    return S_OK;
}

HRESULT CVizoSwitchImpl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bOn)
        state |= STATE_SYSTEM_CHECKED;
    // Asks HostHasFocus and not IsFocused, so the focus is reported even when the focus frame is
    // turned off.
    if (HostHasFocus())
        state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
}

HRESULT CVizoSwitchImpl::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction)
        return E_INVALIDARG;
    if (!IsSelf(varChild))
        return S_FALSE;
    *pszDefaultAction = SysAllocString(L"Toggle");
    return S_OK;
}

HRESULT CVizoSwitchImpl::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (m_bIsInteractive) {
        // Toggles without animation, so the new state and its event are both out before the call
        // returns.
        SetOn(!m_bOn, FALSE, FALSE);
        SetDirty(TRUE, TRUE);
        CVizoGaugeImpl::FireValueChangedEvent(CVizoPoint(-1, -1, 0));
    }
    return S_OK;
}

BOOL CVizoSwitchImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    if (nTheme < 0 || nTheme >= static_cast<int>(m_arColorThemes.size()))
        return FALSE;
    if (nTheme != m_nColorTheme) {
        if (IsEditMode() && m_nColorTheme >= 0 && m_nColorTheme < static_cast<int>(m_arColorThemes.size()))
            m_arColorThemes[static_cast<size_t>(m_nColorTheme)] = m_Colors;
        m_Colors = m_arColorThemes[static_cast<size_t>(nTheme)];
        // The base SetColorTheme indexes its own list with nTheme, so that list is first brought
        // to the length of this one. The base call also stores the new m_nColorTheme.
        CVizoStaticGaugeImpl::SetColorThemeCount(static_cast<int>(m_arColorThemes.size()));
        CVizoStaticGaugeImpl::SetColorTheme(nTheme, FALSE);
    }
    SetDirty(TRUE, FALSE);
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoSwitchImpl::AddColorTheme(int nCopyFrom)
{
    // The current colours become theme 0 of an empty list, so the first call leaves two entries
    // here and returns 1.
    if (m_arColorThemes.empty())
        m_arColorThemes.push_back(m_Colors);
    if (nCopyFrom < 0 || nCopyFrom >= static_cast<int>(m_arColorThemes.size()))
        nCopyFrom = 0;
    CVizoStaticGaugeImpl::AddColorTheme(nCopyFrom);
    // Copied by value, since a reference into the vector would not survive its growth.
    const CVizoSwitchColors copy = m_arColorThemes[static_cast<size_t>(nCopyFrom)];
    m_arColorThemes.push_back(copy);
    return static_cast<int>(m_arColorThemes.size()) - 1;
}

BOOL CVizoSwitchImpl::RemoveColorTheme(int nTheme)
{
    // The active theme cannot be removed. Otherwise both lists drop the same index, which keeps
    // their entries paired.
    if (nTheme < 0 || nTheme >= static_cast<int>(m_arColorThemes.size()) || nTheme == m_nColorTheme)
        return FALSE;
    m_arColorThemes.erase(m_arColorThemes.begin() + nTheme);
    CVizoStaticGaugeImpl::RemoveColorTheme(nTheme);
    return TRUE;
}

void CVizoSwitchImpl::SaveColorTheme()
{
    CVizoStaticGaugeImpl::SaveColorTheme();
    // With no valid active theme there is no entry to write to, and the switch colours stay only
    // in m_Colors.
    if (m_nColorTheme >= 0 && m_nColorTheme < static_cast<int>(m_arColorThemes.size()))
        m_arColorThemes[static_cast<size_t>(m_nColorTheme)] = m_Colors;
}

void CVizoSwitchImpl::SetColorThemeCount(int nCount)
{
    // Zero, negative and unchanged counts are ignored, so this method cannot empty the list.
    if (nCount <= 0 || nCount == static_cast<int>(m_arColorThemes.size()))
        return;
    CVizoStaticGaugeImpl::SetColorThemeCount(nCount);
    // New entries start as copies of the current colours: going from 2 to 4 fills entries 2 and 3
    // with m_Colors. A smaller count drops entries from the end.
    m_arColorThemes.resize(static_cast<size_t>(nCount), m_Colors);
}
