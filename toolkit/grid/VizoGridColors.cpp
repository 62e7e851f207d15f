// The grid's colour theme, the brushes, pens and fonts made from it, and
// the colour scale items draw with.
#include "VizoGridCtrl.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>
#include <cstring>

namespace {

// No RGB value equals this, since RGB leaves the top byte zero: white is 0x00FFFFFF, this is
// 0xFFFFFFFF.
constexpr COLORREF kUnsetColor = static_cast<COLORREF>(-1);

CVizoVisualManager* ColorVM()
{
    return CVizoVisualManager::GetActive();
}

CVizoGlobalData& ColorGD()
{
    return VIZOGetGlobalData();
}

// SetColorTheme copies the scroll-bar block as raw bytes. The assertion catches a difference in
// size, but not fields in another order.
static_assert(sizeof(VIZO_SCROLLBAR_COLORS) == sizeof(VIZO_GRID_COLOR_DATA::ScrollBarColors),
              "the theme's scroll-bar block is the scroll bar's colour record");

} // namespace

// The order matters: the theme is copied first, since RecreateBrushes reads m_ColorData, and the
// items are told only when brushes, pens and scroll bars match it.
void CVizoGridCtrl::SetColorTheme(const VIZO_GRID_COLOR_DATA& theme, BOOL bRedraw, BOOL bMemberwise)
{
    // 1-3.
    if (bMemberwise)
        m_ColorData = theme;
    else
        std::memcpy(static_cast<void*>(&m_ColorData), &theme, sizeof(VIZO_GRID_COLOR_DATA));
    RecreateBrushes();
    // Replaces whatever flag came with the theme: a grid that does not follow the visual manager
    // has no themed look.
    m_ColorData.m_bThemedLook = m_bFollowVM ? ColorVM()->IsGridThemedLook() : FALSE;

    // 4. Scroll bars: their own style back, or the theme's colours.
    const BOOL bOwnStyle = m_ColorData.m_ScrollBarColors.m_clr1[0] == kUnsetColor;
    for (CVizoScrollBar* pBar : {&m_wndScrollVert, &m_wndScrollHorz}) {
        // The first entry stands for the whole block: if it is unset, the theme is taken to bring
        // no scroll-bar colours.
        if (bOwnStyle) {
            pBar->m_nVisualStyle = m_nScrollBarsStyle;
        } else {
            pBar->m_nVisualStyle = CVizoScrollBar::StyleCustomColors;
            std::memcpy(static_cast<void*>(&pBar->m_colors), &m_ColorData.m_ScrollBarColors, sizeof(pBar->m_colors));
            pBar->PrepareCustomColors();
        }
        if (pBar->GetSafeHwnd())
            pBar->RedrawWindow();
    }

    // 5.
    UpdateFilterBarColors();
    NotifyItemsColorThemeChanged();
    if (bRedraw && GetSafeHwnd())
        RedrawWindow();
}

void CVizoGridCtrl::SetVisualManagerColorTheme(BOOL bFollow, BOOL bRedraw, BOOL bAutoRefresh, BOOL bSetScrollBarStyle)
{
    // Starts from the record's defaults. When bFollow is FALSE nothing fills it, and SetColorTheme
    // then puts the grid back on its own colours.
    VIZO_GRID_COLOR_DATA theme;
    if (bFollow) {
        ColorVM()->GetGridColorTheme(this, theme);
        m_bAutoRefreshTheme = bAutoRefresh;
    }
    if (bSetScrollBarStyle)
        SetScrollBarsStyle(bFollow ? CVizoScrollBar::StyleVisualManager : CVizoScrollBar::StyleSystem);
    // Set before SetColorTheme, which reads it to decide m_bThemedLook.
    m_bFollowVM = bFollow;
    // The header buttons take the new text colour.
    if (IsHeaderButtonStripLoaded())
        LoadHeaderButtonImages();
    SetColorTheme(theme, bRedraw, FALSE);
    UpdateFilterBarColors();
}

void CVizoGridCtrl::NotifyItemsColorThemeChanged()
{
    for (CVizoGridRow* pRow : m_arRows)
        for (int i = 0; i < pRow->GetItemCount(); ++i)
            pRow->GetItem(i)->OnColorThemeChanged();
}

void CVizoGridCtrl::CleanupBrushes()
{
    m_brBackground.DeleteObject();
    m_brGroup.DeleteObject();
    m_brSel.DeleteObject();
    m_penHorzLine.DeleteObject();
    m_penVertLine.DeleteObject();
    m_penTreeLine.DeleteObject();
    m_penDropMarker.DeleteObject();
}

// An unset background leaves its brush without a handle, while each pen falls back to another
// colour. The old handles go first, because a GDI wrapper object must be empty before it takes a
// new one.
void CVizoGridCtrl::RecreateBrushes()
{
    CleanupBrushes();
    m_clrSortedColumn = ColorVM()->GetGridSortedColumnColor(this);
    m_clrCustomItemBackground = m_clrSortedColumn;
    if (m_ColorData.m_clrBackground != kUnsetColor)
        m_brBackground.CreateSolidBrush(m_ColorData.m_clrBackground);
    if (m_ColorData.m_GroupColors.m_clrBackground != kUnsetColor)
        m_brGroup.CreateSolidBrush(m_ColorData.m_GroupColors.m_clrBackground);
    if (m_ColorData.m_SelColors.m_clrBackground != kUnsetColor)
        m_brSel.CreateSolidBrush(m_ColorData.m_SelColors.m_clrBackground);
    const COLORREF clrLineDefault = ColorGD().IsHighContrastMode() ? ColorGD().m_clrBarShadow : ColorGD().m_clrBtnFace;
    m_penHorzLine.CreatePen(PS_SOLID, 1,
                            m_ColorData.m_clrHorzLine != kUnsetColor ? m_ColorData.m_clrHorzLine : clrLineDefault);
    m_penVertLine.CreatePen(PS_SOLID, 1,
                            m_ColorData.m_clrVertLine != kUnsetColor ? m_ColorData.m_clrVertLine : clrLineDefault);
    m_penTreeLine.CreatePen(PS_SOLID, 1,
                            m_ColorData.m_clrTreeLine != kUnsetColor ? m_ColorData.m_clrTreeLine
                                                                     : ColorVM()->GetGridTreeLineColor(this));
    m_penDropMarker.CreatePen(PS_SOLID, 1, ColorGD().m_clrBtnText);
}

void CVizoGridCtrl::OnSysColorChange()
{
    Default();
    // A following grid leaves the work to the posted message, so its theme is fetched only after
    // this message is done. Otherwise the brushes and pens, some of which use system colours, are
    // rebuilt at once.
    if (m_bFollowVM) {
        PostMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
        return;
    }
    RecreateBrushes();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CVizoGridCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    // A grid that follows without auto-refresh keeps the colours it has; only its header buttons
    // are loaded again.
    if (m_bFollowVM && m_bAutoRefreshTheme) {
        RecreateBrushes();
        SetVisualManagerColorTheme(TRUE, TRUE, TRUE, TRUE);
    }
    if (IsHeaderButtonStripLoaded())
        LoadHeaderButtonImages();
    return 0;
}

LRESULT CVizoGridCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVMColors = wParam != 0;
    return 0;
}

// Key -1 holds the colours for columns without an entry of their own. The pointer leads into the
// map, so the caller must not free it; null means that neither entry exists.
const VIZO_GRID_COLOR_DATA::ColorData* CVizoGridCtrl::GetColumnDataBarColors(int nColumn) const
{
    auto it = m_mapDataBarColors.find(nColumn);
    if (it == m_mapDataBarColors.end())
        it = m_mapDataBarColors.find(-1);
    return it == m_mapDataBarColors.end() ? nullptr : &it->second;
}

COLORREF CVizoGridCtrl::GetGroupTextColor(BOOL bSelected) const
{
    const COLORREF clrBase = ColorVM()->GetGridItemTextColor(const_cast<CVizoGridCtrl*>(this), bSelected);
    auto orBase = [clrBase](COLORREF c) { return c != kUnsetColor ? c : clrBase; };
    // This path returns the theme's colour as it is, so the caller may receive kUnsetColor; the
    // later ones fall back to the visual manager's text colour.
    if (m_bGroupCaptionFrame || !bSelected)
        return m_ColorData.m_GroupColors.m_clrText;
    // The inactive set is judged by its background alone: if that is unset, an unfocused grid uses
    // the active selection's text.
    if (m_bFocused || m_ColorData.m_InactiveGroupSelColors.m_clrBackground == kUnsetColor)
        return orBase(m_ColorData.m_GroupSelColors.m_clrText);
    return orBase(m_ColorData.m_InactiveGroupSelColors.m_clrText);
}

// Null counts as not even. Zero and negative values work too: -4 % 2 is 0, and -3 % 2 is -1.
BOOL CVizoGridCtrl::IsEvenValue(const int* pnValue) const
{
    return pnValue && *pnValue % 2 == 0;
}

// ---- fonts ----

void CVizoGridCtrl::CleanupFonts()
{
    for (CFont* p : {&m_fontBold, &m_fontUnderline, &m_fontBoldUnderline, &m_fontScaled, &m_fontScaledBold,
                     &m_fontScaledUnderline, &m_fontScaledBoldUnderline})
        p->DeleteObject();
}

void CVizoGridCtrl::UpdateFonts()
{
    CleanupFonts();
    m_hFontDerivedFrom = GetGridFont();
    LOGFONTW lf{};
    ::GetObjectW(m_hFontDerivedFrom, sizeof(lf), &lf);
    LOGFONTW bold = lf;
    bold.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&bold);
    LOGFONTW under = lf;
    under.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&under);
    under.lfWeight = FW_BOLD;
    m_fontBoldUnderline.CreateFontIndirect(&under);
    CreateFonts();
}

// Makes the zoomed variants, and only when there is a zoom. At scale 1.0 they are left without
// handles, which is how SetCurrFont and the font getters know to use the plain fonts.
void CVizoGridCtrl::CreateFonts()
{
    for (CFont* p : {&m_fontScaled, &m_fontScaledBold, &m_fontScaledUnderline, &m_fontScaledBoldUnderline})
        p->DeleteObject();
    if (m_dblScale == 1.0)
        return;
    LOGFONTW lf{};
    ::GetObjectW(GetGridFont(), sizeof(lf), &lf);
    // The cast cuts toward zero: a height of -13 at scale 1.5 is -19.5 and becomes -19.
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * m_dblScale);
    m_fontScaled.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontScaledBold.CreateFontIndirect(&lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = TRUE;
    m_fontScaledUnderline.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontScaledBoldUnderline.CreateFontIndirect(&lf);
}

void CVizoGridCtrl::RefreshFontsAndLayout()
{
    // Remakes the zoomed fonts only; a new base font needs UpdateFonts, which also rebuilds the
    // bold and underlined ones.
    CreateFonts();
    // The boxes' margins first, so that they take the current ones.
    CalcFilterBarEditHeight();
    SetFilterBarFont();
    AdjustLayout();
}

// Returns the font that was selected before, for the caller to select again when it has finished
// drawing.
HFONT CVizoGridCtrl::SetCurrFont(CDC* pDC)
{
    HFONT hFont = m_fontScaled.GetSafeHandle() ? static_cast<HFONT>(m_fontScaled.GetSafeHandle()) : GetGridFont();
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), hFont));
}

// Tries the zoomed font, then the plain bold one, then the grid font, so before UpdateFonts has
// run there is still a font, though not a bold one. The handle stays the grid's.
HFONT CVizoGridCtrl::GetBoldFont(BOOL bZoomed) const
{
    if (bZoomed && m_fontScaledBold.GetSafeHandle())
        return static_cast<HFONT>(m_fontScaledBold.GetSafeHandle());
    return m_fontBold.GetSafeHandle() ? static_cast<HFONT>(m_fontBold.GetSafeHandle()) : GetGridFont();
}

HFONT CVizoGridCtrl::GetUnderlineFont(BOOL bZoomed) const
{
    if (bZoomed && m_fontScaledUnderline.GetSafeHandle())
        return static_cast<HFONT>(m_fontScaledUnderline.GetSafeHandle());
    return m_fontUnderline.GetSafeHandle() ? static_cast<HFONT>(m_fontUnderline.GetSafeHandle()) : GetGridFont();
}

HFONT CVizoGridCtrl::GetBoldUnderlineFont(BOOL bZoomed) const
{
    if (bZoomed && m_fontScaledBoldUnderline.GetSafeHandle())
        return static_cast<HFONT>(m_fontScaledBoldUnderline.GetSafeHandle());
    return m_fontBoldUnderline.GetSafeHandle() ? static_cast<HFONT>(m_fontBoldUnderline.GetSafeHandle())
                                               : GetGridFont();
}

HFONT CVizoGridCtrl::SelectBoldFont(CDC* pDC)
{
    if (m_bIsPrinting)
        return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), GetPrintFont(TRUE)));
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), GetBoldFont(TRUE)));
}

// ---- colour scale ----

BOOL CVizoGridItem::GetColorScaleColor(COLORREF& clr, BOOL bTintSelected) const
{
    // 1.
    int nValue = GetColorScaleValue();
    // A negative value means the item has no place on the scale; clr is left untouched.
    if (nValue < 0)
        return FALSE;
    CVizoGridCtrl* pGrid = GetOwnerList();
    // 2.
    COLORREF clrLow = kUnsetColor, clrMiddle = kUnsetColor, clrHigh = kUnsetColor;
    if (pGrid) {
        clrLow = pGrid->m_ColorData.m_clrColorScaleLow;
        clrMiddle = pGrid->m_ColorData.m_clrColorScaleMiddle;
        clrHigh = pGrid->m_ColorData.m_clrColorScaleHigh;
    }
    // The ends count as a pair: if either is unset, the visual manager is asked for the colours,
    // or the built-in set replaces all three, a middle from the theme included.
    if (clrLow == kUnsetColor || clrHigh == kUnsetColor) {
        if (pGrid && pGrid->IsVisualManagerStyle()) {
            ColorVM()->GetGridColorScaleColors(const_cast<CVizoGridItem*>(this), clrLow, clrMiddle, clrHigh);
        } else {
            clrLow = RGB(250, 149, 150);
            clrMiddle = RGB(255, 235, 132);
            clrHigh = RGB(99, 190, 123);
        }
    }
    // 3.
    if (clrMiddle == kUnsetColor)
        clrMiddle = CVizoDrawManager::InterpolateColor(clrLow, clrHigh, 0.5);
    // 4.
    nValue = std::min(nValue, 100);
    // The weights add up to 50 on either side of the middle: 20 mixes low and middle 30 to 20, 80
    // mixes high and middle 30 to 20, and 50 gives the high end no weight. The cap at 100 matters
    // here, since 130 would give the middle a weight of -30.
    clr = nValue < 50 ? CVizoDrawManager::MixColorsHSV(clrLow, clrMiddle, 1.0, 50 - nValue, nValue)
                      : CVizoDrawManager::MixColorsHSV(clrHigh, clrMiddle, 1.0, nValue - 50, 100 - nValue);
    // 5-6.
    if (ColorGD().IsHighContrastMode() && !(pGrid && pGrid->IsVisualManagerStyle()))
        clr = CVizoDrawManager::ColorMakeDarker(clr, 0.5);
    if (bTintSelected && IsSelected())
        clr = CVizoDrawManager::ColorMakeDarker(clr, 0.1);
    return TRUE;
}
