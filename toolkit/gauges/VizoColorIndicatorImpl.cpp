/*
 * Draws a lamp over the background and border brushes of the base class and keeps the lamp's
 * colour themes. Two colour sets are in play: m_Colors, and m_ColorsLight, which UpdateLightColors
 * derives from it; OnDraw takes the light set while m_bFlashOn is set. Code that replaces m_Colors
 * has to derive the light set again, or flashing shows the former colours. The lamp's theme list
 * runs beside the base class's themes, so the theme methods here also call their base versions
 * with the same index or count.
 */
#include "VizoColorIndicatorImpl.h"

#include "VizoGlobalUtils.h"
#include "VizoGraphicsManager.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CVizoColorIndicatorImpl, CVizoStaticGaugeImpl)

CVizoColorIndicatorImpl::CVizoColorIndicatorImpl(CVizoVisualContainer* pContainer, BOOL bScaleDefaultSizeByDPI)
    : CVizoStaticGaugeImpl(pContainer), m_bScaleDefaultSizeByDPI(bScaleDefaultSizeByDPI)
{
    // The light set must match m_Colors from the start, since the first draw may already fall in a
    // flash.
    UpdateLightColors();
}

// Copies the normal brushes afresh before lightening them, so repeated calls do not make the lamp
// paler and paler.
void CVizoColorIndicatorImpl::UpdateLightColors()
{
    m_ColorsLight.m_brFill = m_Colors.m_brFill;
    m_ColorsLight.m_brFill.MakeLighter(0.3);
    m_ColorsLight.m_brFillOutline = m_Colors.m_brFillOutline;
    m_ColorsLight.m_brFillOutline.MakeLighter(0.3);
}

void CVizoColorIndicatorImpl::SetColors(const CVizoColorIndicatorColors& colors)
{
    m_Colors = colors;
    UpdateLightColors();
    SetDirty(TRUE, FALSE);
}

// Takes the shorter side as the square's side and halves the surplus of the longer one. A 40 by 20
// rectangle with left at 0 gives left 10 and right 30.
CVizoRect CVizoColorIndicatorImpl::GetLampRect(const CVizoRect& R) const
{
    CVizoRect L = R;
    if (m_bStretched)
        return L;
    const double w = R.Width(), h = R.Height();
    if (h > w) {
        L.top += (h - w) / 2;
        L.bottom = L.top + w;
    } else if (w > h) {
        L.left += (w - h) / 2;
        L.right = L.left + h;
    }
    return L;
}

void CVizoColorIndicatorImpl::OnDraw(CVizoGraphicsManager* pGM, const CVizoRect&, DWORD dwFlags)
{
    // The sizes are tested as "not greater than zero", which also turns away a NaN. A skipped draw
    // leaves the dirty state as it was, because only the last line clears it.
    if (!pGM || !(m_rect.Width() > 0) || !(m_rect.Height() > 0) || !m_bIsVisible || !IsOnDrawLayer(dwFlags))
        return;
    const CVizoRect R = DrawRect();
    pGM->FillRectangle(R, m_brFill);
    const CVizoRect L = GetLampRect(R);
    const CVizoColorIndicatorColors& colors = m_bFlashOn ? m_ColorsLight : m_Colors;
    const double s = GetScaleRatioMid();
    const BOOL gdi = pGM->GetType() == CVizoGraphicsManager::KindGDI;
    if (m_Style == StyleEllipse) {
        const CVizoEllipse e(L.CenterPoint(), L.Width() / 2, L.Height() / 2);
        // Clipped to the ellipse, a gradient fills exactly the lamp.
        pGM->SetClipEllipse(e, CVizoGraphicsManager::ClipReplace);
        pGM->FillRectangle(L, colors.m_brFill);
        pGM->ReleaseClipArea();
        pGM->DrawEllipse(e, colors.m_brFillOutline, s);
        // GDI gets a second outline one unit inside the first, which makes the border look
        // thicker.
        if (gdi)
            pGM->DrawEllipse(CVizoEllipse(e.point, e.radiusX - 1, e.radiusY - 1), colors.m_brFillOutline, s);
    } else {
        pGM->FillRectangle(L, colors.m_brFill);
        pGM->DrawRectangle(L, colors.m_brFillOutline, s);
        if (gdi) {
            // The inner rectangle is inset by the scale ratio on each axis, so at a ratio of 2 it
            // lies two units inside.
            const CVizoSize& ratio = GetScaleRatio();
            pGM->DrawRectangle(CVizoRect(L.left + ratio.cx, L.top + ratio.cy, L.right - ratio.cx, L.bottom - ratio.cy),
                               colors.m_brFillOutline, s);
        }
    }
    // The element's own border comes last and so lies over the lamp where the two touch.
    pGM->DrawRectangle(R, m_brFillOutline, s);
    SetDirty(FALSE, FALSE);
}

CVizoSize CVizoColorIndicatorImpl::GetDefaultSize(CVizoGraphicsManager*, const CWnd*)
{
    const CVizoSize& ratio = GetScaleRatio();
    double cx = 15 * ratio.cx, cy = 15 * ratio.cy;
    if (m_bScaleDefaultSizeByDPI) {
        // The casts cut off fractions before the DPI scaling: at a ratio of 1.25 the side is 18.75
        // and 18 is passed on.
        const SIZE sz = CVizoGlobalUtils::ScaleSizeByDPI(static_cast<int>(cx), static_cast<int>(cy));
        cx = sz.cx;
        cy = sz.cy;
    }
    return CVizoSize(cx, cy);
}

void CVizoColorIndicatorImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    // The base class is called only for a new value, but the four lamp brushes are set each time,
    // so brushes that SetColors has replaced since then also get the opacity.
    if (dblOpacity != m_dblOpacity)
        CVizoStaticGaugeImpl::SetOpacity(dblOpacity, FALSE);
    m_Colors.m_brFill.SetOpacity(dblOpacity);
    m_Colors.m_brFillOutline.SetOpacity(dblOpacity);
    m_ColorsLight.m_brFill.SetOpacity(dblOpacity);
    m_ColorsLight.m_brFillOutline.SetOpacity(dblOpacity);
    if (bRedraw)
        Redraw();
}

BOOL CVizoColorIndicatorImpl::SetColorTheme(int nTheme, BOOL bRedraw)
{
    // With no themes added the count is 0 and any index is refused.
    const int count = static_cast<int>(m_arOwnThemes.size());
    if (nTheme < 0 || nTheme >= count)
        return FALSE;
    if (nTheme != m_nColorTheme) {
        // In edit mode the current colours go back into the theme being left, so changes made to
        // them survive the switch.
        if (IsEditMode() && m_nColorTheme >= 0 && m_nColorTheme < count)
            m_arOwnThemes[static_cast<size_t>(m_nColorTheme)] = m_Colors;
        m_Colors = m_arOwnThemes[static_cast<size_t>(nTheme)];
        CVizoStaticGaugeImpl::SetColorTheme(nTheme, FALSE);
        UpdateLightColors();
        // The index moves only after the base call, which therefore still sees the theme being
        // left.
        m_nColorTheme = nTheme;
    }
    if (bRedraw)
        Redraw();
    return TRUE;
}

int CVizoColorIndicatorImpl::AddColorTheme(int nCopyFrom)
{
    // The colours in use become theme 0 before the first theme is added, so the first call on an
    // empty list returns 1.
    if (m_arOwnThemes.empty())
        m_arOwnThemes.push_back(m_Colors);
    if (nCopyFrom < 0 || nCopyFrom >= static_cast<int>(m_arOwnThemes.size()))
        nCopyFrom = 0;
    CVizoStaticGaugeImpl::AddColorTheme(nCopyFrom);
    const CVizoColorIndicatorColors copy = m_arOwnThemes[static_cast<size_t>(nCopyFrom)];
    m_arOwnThemes.push_back(copy);
    return static_cast<int>(m_arOwnThemes.size()) - 1;
}

BOOL CVizoColorIndicatorImpl::RemoveColorTheme(int nTheme)
{
    // The theme in use cannot be removed; to drop it, switch to another one first.
    if (nTheme < 0 || nTheme >= static_cast<int>(m_arOwnThemes.size()) || nTheme == m_nColorTheme)
        return FALSE;
    m_arOwnThemes.erase(m_arOwnThemes.begin() + nTheme);
    return CVizoStaticGaugeImpl::RemoveColorTheme(nTheme);
}

void CVizoColorIndicatorImpl::SaveColorTheme()
{
    CVizoStaticGaugeImpl::SaveColorTheme();
    if (m_nColorTheme >= 0 && m_nColorTheme < static_cast<int>(m_arOwnThemes.size()))
        m_arOwnThemes[static_cast<size_t>(m_nColorTheme)] = m_Colors;
}

void CVizoColorIndicatorImpl::SetColorThemeCount(int nCount)
{
    if (nCount <= 0 || nCount == static_cast<int>(m_arOwnThemes.size()))
        return;
    CVizoStaticGaugeImpl::SetColorThemeCount(nCount);
    // Growing fills the new places with the current colours and shrinking drops themes from the
    // end. From 2 to 4, themes 2 and 3 start as m_Colors.
    m_arOwnThemes.resize(static_cast<size_t>(nCount), m_Colors);
}

void CVizoColorIndicatorImpl::CopyFrom(const CVizoBaseVisualObject& src)
{
    CVizoStaticGaugeImpl::CopyFrom(src);
    // A source of another class gives a null pointer here, and then only the base part is copied.
    const auto* p = dynamic_cast<const CVizoColorIndicatorImpl*>(&src);
    if (!p || p == this)
        return;
    m_Colors = p->m_Colors;
    m_Style = p->m_Style;
    m_bScaleDefaultSizeByDPI = p->m_bScaleDefaultSizeByDPI;
    UpdateLightColors();
}

HRESULT CVizoColorIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CVizoStaticGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr >= 0 && pvarRole) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_INDICATOR;
    }
    return hr;
}

HRESULT CVizoColorIndicatorImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (!pszValue)
        return E_INVALIDARG;
    // Only the element itself has a value. For a child the output stays untouched; otherwise it is
    // the text of the normal fill colour, even during a flash, in a string the caller must free.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    *pszValue = m_Colors.m_brFill.GetColor().ToString().AllocSysString();
    return S_OK;
}
