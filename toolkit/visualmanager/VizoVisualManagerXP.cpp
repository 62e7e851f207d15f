// The Office XP look: construction, the palette, bars, toolbar buttons and
// menus. Panes, captions, frames, tabs and the tasks pane live in
// VizoVisualManagerXP_Panes.cpp.
#include "VizoVisualManagerXP.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoToolbarButton.h"

#include "Bitmap.h"
#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoVisualManagerXP, CVizoVisualManager)

namespace {

// (a * wa + b * wb) / 255 per channel, truncated.
COLORREF Mix255(COLORREF a, int wa, COLORREF b, int wb)
{
    auto ch = [&](int sh) {
        const int v = (static_cast<int>((a >> sh) & 0xFF) * wa + static_cast<int>((b >> sh) & 0xFF) * wb) / 255;
        return static_cast<COLORREF>(std::clamp(v, 0, 255)) << sh;
    };
    return ch(0) | ch(8) | ch(16);
}

void ResetBrush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

void ResetPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

} // namespace

CVizoVisualManagerXP::CVizoVisualManagerXP(BOOL bNoColorUpdate) : CVizoVisualManager(FALSE)
{
    m_bLook2000 = TRUE;
    m_nMenuShadowDepth = 4;
    m_bMenuFlatLook = TRUE;
    m_bFadeInactiveImage = TRUE;
    m_bEmbossDisabledImage = FALSE;
    m_bShadowHighlightedImage = TRUE;

    const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetDPIScale() : 1.0;
    m_nVertMargin = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_nHorzMargin = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_nGroupVertOffset = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_nGroupCaptionHeight = 0;
    m_nGroupCaptionHorzOffset = 0;
    m_nGroupCaptionVertOffset = 0;
    m_nTasksIconVertOffset = CVizoGlobalUtils::ScaleByDPI(12, dblScale);
    m_nTasksTextOffset = CVizoGlobalUtils::ScaleByDPI(5, dblScale);
    m_nTasksCaptionHorzOffset = CVizoGlobalUtils::ScaleByDPI(4, dblScale);
    m_bReserved2 = FALSE;
    m_bMenuAttachedToButton = TRUE;
    m_nPopupMenuBorderSize = 1;

    m_connectMenuToButton = TRUE;
    m_shadowUnderDroppedButton = TRUE;
    m_drawLastTabSeparator = TRUE;

    if (!bNoColorUpdate && VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    CVizoVisualManagerXP::OnUpdateSystemColors();
}

CVizoVisualManagerXP::~CVizoVisualManagerXP()
{
    m_floatingBorderBrush.DeleteObject();
    m_highlightBorderPen.DeleteObject();
    m_separatorPen.DeleteObject();
    m_highlightCheckedBrush.DeleteObject();
    m_highlightPressedBrush.DeleteObject();
    m_highlightBrush.DeleteObject();
    m_tabAreaBrush.DeleteObject();
    m_menuConnectorBrush.DeleteObject();
    m_menuBackBrush.DeleteObject();
    m_menuRunStripBrush.DeleteObject();
    m_barBackBrush.DeleteObject();
    m_gripperColumnsBrush.DeleteObject();
    m_gripperRowsBrush.DeleteObject();
}

BOOL CVizoVisualManagerXP::IsLowColorMode()
{
    if (!VIZOIsGlobalDataBuilt())
        return FALSE;
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    return gd.m_nBitsPerPixel <= 8 || gd.IsHighContrastMode();
}

// ---- the palette ----

void CVizoVisualManagerXP::OnUpdateSystemColors()
{
    CVizoVisualManager::OnUpdateSystemColors();
    if (!VIZOIsGlobalDataBuilt())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();

    COLORREF clrTabArea = gd.m_clrBtnFace;
    COLORREF clrFloatingBorder = gd.m_clrBtnShadow;
    if (IsLowColorMode()) {
        m_menuBackColor = gd.m_clrBarWindow;
        m_barBackColor = gd.m_clrBtnFace;
        clrTabArea = gd.m_clrBtnFace;
        m_inactiveTabTextColor = gd.m_clrBtnDkShadow;
        if (!gd.IsHighContrastMode()) {
            m_highlightColor = m_highlightPressedColor = gd.m_clrBtnFace;
            m_highlightCheckedColor = gd.m_clrBarWindow;
            m_menuRunStripColor = gd.m_clrBarLight;
        } else {
            m_highlightColor = m_highlightPressedColor = m_highlightCheckedColor = gd.m_clrHilite;
            m_menuRunStripColor = gd.m_clrBtnFace;
        }
        m_separatorColor = m_gripperColor = m_paneBorderColor = gd.m_clrBtnShadow;
        m_menuBorderColor = gd.m_clrBtnDkShadow;
        clrFloatingBorder = gd.m_clrBtnShadow;
        m_highlightBorderColor = gd.IsHighContrastMode() ? gd.m_clrBtnDkShadow : gd.m_clrHilite;
        m_scrollButtonFaceColor = gd.m_clrBarFace;
    } else {
        const COLORREF clrBase = GetBaseWindowColor();
        const COLORREF clrFace = gd.m_clrBarFace;
        const COLORREF clrHilite = gd.m_clrHilite;
        const COLORREF clrShadow = gd.m_clrBarShadow;

        m_menuBackColor = Mix255(clrBase, 219, clrFace, 36);

        double h = 0, s = 0, l = 0;
        CVizoDrawManager::RGBtoHSL(clrFace, h, s, l);
        double l2 = 0, s2 = 0;
        if (s < 0.1) {
            l2 = l + (1.0 - l) * 0.5;
            s2 = s == 0.0 ? 0.0 : std::min(s + 0.1, 1.0);
        } else {
            l2 = l * 0.5 + 0.5;
            s2 = std::min(s * 2.0, 1.0);
        }
        clrTabArea = CVizoDrawManager::HLStoRGB(h, std::min(l2, 1.0), s2);

        m_barBackColor = Mix255(clrFace, 215, clrBase, 40);
        m_menuRunStripColor = CVizoDrawManager::ScaleColorPercent(m_barBackColor, 94);
        m_inactiveTabTextColor = CVizoDrawManager::ScaleColorPercent(clrFace, 55);

        const COLORREF clrMix = Mix255(m_menuBackColor, 178, clrHilite, 77);
        double hh = 0, sh = 0, lh = 0;
        CVizoDrawManager::RGBtoHSL(clrHilite, hh, sh, lh);
        if (lh > 0.8) {
            m_highlightColor = CVizoDrawManager::ScaleColorPercent(clrMix, 91);
            m_highlightPressedColor = CVizoDrawManager::ScaleColorPercent(clrMix, 98);
            m_highlightBorderColor = CVizoDrawManager::ScaleColorPercent(clrHilite, 84);
        } else {
            m_highlightColor = CVizoDrawManager::ScaleColorPercent(clrMix, 102);
            m_highlightPressedColor = CVizoDrawManager::ScaleColorPercent(m_highlightColor, 87);
            m_highlightBorderColor = clrHilite;
        }

        auto sixth = [&](int sh2) {
            const int v = (static_cast<int>((clrHilite >> sh2) & 0xFF) + static_cast<int>((m_menuBackColor >> sh2) & 0xFF) * 5) / 6;
            return static_cast<COLORREF>(std::clamp(v, 0, 255)) << sh2;
        };
        m_highlightCheckedColor = sixth(0) | sixth(8) | sixth(16);

        m_separatorColor = CVizoDrawManager::ScaleColorChannels(clrFace, 0.86, 0.86, 0.86);
        m_paneBorderColor = clrShadow;
        m_menuBorderColor = CVizoDrawManager::ScaleColorPercent(clrFace, 55);
        clrFloatingBorder = CVizoDrawManager::ScaleColorChannels(clrShadow, 0.85, 0.85, 0.85);
        m_gripperColor = CVizoDrawManager::ScaleColorPercent(clrShadow, 110);
        m_scrollButtonFaceColor = CVizoDrawManager::ScaleColorPercent(clrFace, 91);
    }

    ResetBrush(m_barBackBrush, m_barBackColor);
    ResetBrush(m_menuConnectorBrush, m_barBackColor);
    ResetBrush(m_menuRunStripBrush, m_menuRunStripColor);
    ResetBrush(m_menuBackBrush, m_menuBackColor);
    ResetBrush(m_highlightBrush, m_highlightColor);
    ResetBrush(m_highlightPressedBrush, m_highlightPressedColor);
    ResetBrush(m_highlightCheckedBrush, m_highlightCheckedColor);
    ResetBrush(m_tabAreaBrush, clrTabArea);
    ResetBrush(m_floatingBorderBrush, clrFloatingBorder);
    ResetPen(m_separatorPen, m_separatorColor);
    ResetPen(m_highlightBorderPen, m_highlightBorderColor);

    m_pressedBorderColor = static_cast<COLORREF>(-1);
    m_menuSeparatorColor = static_cast<COLORREF>(-1);
    m_hotTextColor = gd.m_clrHotLinkNormalText;
    m_scrollButtonBorderColor = gd.m_clrBarShadow;
    ResetBrush(m_brDlgButtonsArea, gd.m_clrBarShadow);
}

// ---- added operations ----

void CVizoVisualManagerXP::OnFillFramedBarArea(CDC* pDC, CRect rect)
{
    if (!pDC)
        return;
    pDC->FillRect(rect, &m_barBackBrush);
    pDC->Draw3dRect(rect, m_menuBorderColor, m_menuBorderColor);
}

void CVizoVisualManagerXP::CreateGripperBrushes()
{
    if (m_gripperRowsBrush.GetSafeHandle() && m_gripperColumnsBrush.GetSafeHandle())
        return;
    // One-bit rows are word aligned: two bytes per row of eight pixels.
    const WORD rows[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    const WORD columns[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    CBitmap bmpRows;
    CBitmap bmpColumns;
    if (!m_gripperRowsBrush.GetSafeHandle() && bmpRows.CreateBitmap(8, 8, 1, 1, rows))
        m_gripperRowsBrush.CreatePatternBrush(&bmpRows);
    if (!m_gripperColumnsBrush.GetSafeHandle() && bmpColumns.CreateBitmap(8, 8, 1, 1, columns))
        m_gripperColumnsBrush.CreatePatternBrush(&bmpColumns);
}

void CVizoVisualManagerXP::ExtendHighlightToPopupMenu(CVizoToolbarMenuButton* pButton, CRect& rect)
{
    (void)pButton;
    (void)rect;
}

COLORREF CVizoVisualManagerXP::GetBaseWindowColor()
{
    return VIZOGetGlobalData().m_clrBarWindow;
}

void CVizoVisualManagerXP::FillAreaWithBrush(CDC* pDC, CRect rect, CBrush* pBrush, CVizoToolbarButton* pButton)
{
    (void)pButton;
    if (!pDC || !pBrush || !pBrush->GetSafeHandle())
        return;
    if (IsDrawOnGlass()) {
        LOGBRUSH lb = {};
        pBrush->GetLogBrush(&lb);
        CVizoDrawManager dm(*pDC);
        dm.DrawRect(rect, lb.lbColor, static_cast<COLORREF>(-1));
        return;
    }
    pDC->FillRect(rect, pBrush);
}

void CVizoVisualManagerXP::FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient)
{
    CVizoWinXPThemeManager::FillRebarPane(pDC, pBar, rectClient);
}

// ---- overrides ----

void CVizoVisualManagerXP::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient)
{
    CVizoVisualManager::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

void CVizoVisualManagerXP::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
    CVizoVisualManager::OnDrawBarBorder(pDC, pBar, rect);
}

void CVizoVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    CVizoVisualManager::OnDrawMenuBorder(pDC, pMenu, rect);
}

void CVizoVisualManagerXP::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth, int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, BOOL bRTL)
{
    CVizoVisualManager::OnDrawMenuShadow(pDC, rectClient, rectExclude, nDepth, iMinBrightness, iMaxBrightness, pBmpSaveBottom, pBmpSaveRight, bRTL);
}

void CVizoVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    CVizoVisualManager::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
}

void CVizoVisualManagerXP::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    CVizoVisualManager::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
}

COLORREF CVizoVisualManagerXP::GetSeparatorColor()
{
    return m_separatorColor;
}

COLORREF CVizoVisualManagerXP::OnDrawMenuLabel(CDC* pDC, CRect rect)
{
    return CVizoVisualManager::OnDrawMenuLabel(pDC, rect);
}

BOOL CVizoVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    return CVizoVisualManager::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle);
}

void CVizoVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    CVizoVisualManager::OnDrawTearOffCaption(pDC, rect, bActive);
}

void CVizoVisualManagerXP::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    CVizoVisualManager::OnDrawMenuResizeBar(pDC, rect, nSide);
}

void CVizoVisualManagerXP::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bScrollDown, BOOL bHighlighted)
{
    CVizoVisualManager::OnDrawMenuScrollButton(pDC, rect, bScrollDown, bHighlighted);
}

void CVizoVisualManagerXP::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    CVizoVisualManager::OnFillButtonInterior(pDC, pButton, rect, state);
}

void CVizoVisualManagerXP::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    CVizoVisualManager::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoVisualManagerXP::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal)
{
    CVizoVisualManager::OnDrawMenuButtonSeparator(pDC, pButton, rect, state, bHorizontal);
}

void CVizoVisualManagerXP::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    CVizoVisualManager::OnHighlightMenuItem(pDC, pButton, rect);
}

COLORREF CVizoVisualManagerXP::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    if (pButton && (pButton->m_nStyle & TBBS_VIZO_DISABLED))
        return VIZOGetGlobalData().m_clrGrayedText;
    return CVizoDrawManager::GetContrastTextColor(m_highlightColor);
}

BOOL CVizoVisualManagerXP::IsHighlightWholeMenuItem()
{
    return TRUE;
}

COLORREF CVizoVisualManagerXP::GetMenuBackgroundColor()
{
    return m_menuBackColor;
}

void CVizoVisualManagerXP::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    CVizoVisualManager::OnFillMenuItemRun(pDC, rect);
}

COLORREF CVizoVisualManagerXP::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    return CVizoVisualManager::GetToolbarButtonTextColor(pButton, state);
}

BOOL CVizoVisualManagerXP::IsLightButtonText(CVizoToolbarButton* pButton, int state)
{
    if (pButton && (pButton->m_nStyle & (TBBS_VIZO_CHECKED | TBBS_VIZO_INDETERMINATE)))
        return FALSE;
    return state != 1 && state != 2;
}

COLORREF CVizoVisualManagerXP::GetDisabledImageBaseColor()
{
    return m_highlightColor;
}

COLORREF CVizoVisualManagerXP::GetHighlightGradientColor(BOOL bPressed)
{
    return bPressed ? m_highlightPressedColor : m_highlightColor;
}

COLORREF CVizoVisualManagerXP::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    return CVizoVisualManager::OnFillCommandsListItem(pDC, rect, bSelected);
}

void CVizoVisualManagerXP::OnDrawMenuButtonArrow(CDC* pDC, CRect rect, BOOL bWhiteGlyph)
{
    CVizoVisualManager::OnDrawMenuButtonArrow(pDC, rect, bWhiteGlyph);
}

int CVizoVisualManagerXP::GetMenuImageMargin()
{
    return CVizoGlobalUtils::ScaleByDPI(3, VIZOGetDPIScale());
}

int CVizoVisualManagerXP::GetSubMenuOffset()
{
    return 0;
}

BOOL CVizoVisualManagerXP::IsLook2000Allowed()
{
    return FALSE;
}
