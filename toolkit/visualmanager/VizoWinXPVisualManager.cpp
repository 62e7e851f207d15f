// The Windows visual-styles look: construction, the colour update, bars,
// menus, toolbar and caption buttons, floating frames and the status bar.
// Tabs, the tasks pane, controls, grid and popups live in
// VizoWinXPVisualManager_Controls.cpp.
#include "VizoWinXPVisualManager.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMenuImages.h"

#include "DC.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CVizoWinXPVisualManager, CVizoVisualManagerXP)

BOOL CVizoWinXPVisualManager::s_themedPropertyPages = TRUE;

CVizoWinXPVisualManager::CVizoWinXPVisualManager(BOOL bNoColorUpdate) : CVizoVisualManagerXP(TRUE)
{
    // The XP constructor changed these; the visual-styles look keeps the
    // base's tasks-pane spacing.
    const double dblScale = VIZOIsGlobalDataBuilt() ? VIZOGetDPIScale() : 1.0;
    int* const metrics[] = {&m_nVertMargin,         &m_nHorzMargin,          &m_nGroupVertOffset,
                            &m_nGroupCaptionHeight, &m_nGroupCaptionHorzOffset, &m_nGroupCaptionVertOffset,
                            &m_nTasksIconVertOffset, &m_nTasksTextOffset,    &m_nTasksCaptionHorzOffset};
    const int values[] = {12, 12, 15, 25, 13, 7, 12, 5, 4};
    for (size_t i = 0; i < std::size(values); i++)
        *metrics[i] = CVizoGlobalUtils::ScaleByDPI(values[i], dblScale);
    m_bReserved2 = TRUE;
    m_bFadeInactiveImage = FALSE;
    m_officeStyleMenus = FALSE;
    if (!bNoColorUpdate && VIZOIsGlobalDataBuilt())
        VIZOGetGlobalData().UpdateSysColors();
    CVizoWinXPVisualManager::OnUpdateSystemColors();
}

CVizoWinXPVisualManager::~CVizoWinXPVisualManager()
{
    if (AfxGetResourceHandle() != nullptr)
        CVizoMenuImages::PrepareImages(CVizoMenuImages::ImageBlack2, static_cast<COLORREF>(-1));
}

BOOL CVizoWinXPVisualManager::DrawThemePart(HTHEME hTheme, CDC* pDC, int nPart, int nState, const CRect& rect,
                                            const CRect* pClip) const
{
    if (hTheme == nullptr || m_pfDrawThemeBackground == nullptr || pDC == nullptr)
        return FALSE;
    const RECT r = rect;
    RECT rc{};
    if (pClip != nullptr)
        rc = *pClip;
    return m_pfDrawThemeBackground(hTheme, pDC->GetSafeHdc(), nPart, nState, &r, pClip ? &rc : nullptr) == S_OK;
}

BOOL CVizoWinXPVisualManager::ReadThemeColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF& clr) const
{
    if (hTheme == nullptr || m_pfGetThemeColor == nullptr)
        return FALSE;
    COLORREF c = 0;
    if (m_pfGetThemeColor(hTheme, nPart, nState, nProp, &c) != S_OK)
        return FALSE;
    clr = c;
    return TRUE;
}

void CVizoWinXPVisualManager::FillRebarPane(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectClient)
{
    CVizoWinXPThemeManager::FillRebarPane(pDC, pBar, rectClient);
}

void CVizoWinXPVisualManager::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID,
                                                      BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    CVizoVisualManagerXP::OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
}

void CVizoWinXPVisualManager::OnFillPopupMenuBackground(CDC* pDC, CRect rect)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_MENU)));
}

BOOL CVizoWinXPVisualManager::IsWinXPThemeAvailable()
{
    return CVizoVisualManagerXP::IsWinXPThemeAvailable();
}

void CVizoWinXPVisualManager::OnUpdateSystemColors()
{
    CVizoVisualManagerXP::OnUpdateSystemColors();
}

void CVizoWinXPVisualManager::OnFillBarBackground(CDC* pDC, CVizoBaseControlBar* pBar, CRect rectArea, CRect rectClip, BOOL bNonClient)
{
    CVizoVisualManagerXP::OnFillBarBackground(pDC, pBar, rectArea, rectClip, bNonClient);
}

void CVizoWinXPVisualManager::OnDrawBarBorder(CDC* pDC, CVizoBaseControlBar* pBar, CRect& rect)
{
    CVizoVisualManagerXP::OnDrawBarBorder(pDC, pBar, rect);
}

void CVizoWinXPVisualManager::OnDrawMenuBorder(CDC* pDC, CVizoPopupMenu* pMenu, CRect rect)
{
    CVizoVisualManagerXP::OnDrawMenuBorder(pDC, pMenu, rect);
}

void CVizoWinXPVisualManager::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorizontal, CVizoBaseControlBar* pBar)
{
    CVizoVisualManagerXP::OnDrawBarGripper(pDC, rect, bHorizontal, pBar);
}

void CVizoWinXPVisualManager::OnDrawSeparator(CDC* pDC, CVizoBaseControlBar* pBar, CRect rect, BOOL bHorizontal)
{
    CVizoVisualManagerXP::OnDrawSeparator(pDC, pBar, rect, bHorizontal);
}

void CVizoWinXPVisualManager::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    CVizoVisualManagerXP::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
}

BOOL CVizoWinXPVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle)
{
    return CVizoVisualManagerXP::OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle);
}

void CVizoWinXPVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle)
{
    CVizoVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, pStatusBar, rect, nID, nStyle);
}

void CVizoWinXPVisualManager::OnDrawStatusBarProgress(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, long nRange, long nPos, COLORREF clrBar, COLORREF clrGradientEnd, COLORREF clrText, BOOL bShowPercent)
{
    CVizoVisualManagerXP::OnDrawStatusBarProgress(pDC, pStatusBar, rect, nRange, nPos, clrBar, clrGradientEnd, clrText, bShowPercent);
}

void CVizoWinXPVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect)
{
    CVizoVisualManagerXP::OnDrawStatusBarSizeBox(pDC, pStatusBar, rect);
}

void CVizoWinXPVisualManager::OnDrawProgressBarFrame(CDC* pDC, CVizoProgressCtrl* pProgressCtrl, CRect rect, CRect rectInner)
{
    CVizoVisualManagerXP::OnDrawProgressBarFrame(pDC, pProgressCtrl, rect, rectInner);
}

void CVizoWinXPVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    CVizoVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
}

void CVizoWinXPVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bDropped, BOOL bHighlighted, CVizoToolbarComboBoxButton* pButton)
{
    CVizoVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bDropped, bHighlighted, pButton);
}

void CVizoWinXPVisualManager::OnDrawEditBoxBorder(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, BOOL bHighlighted)
{
    CVizoVisualManagerXP::OnDrawEditBoxBorder(pDC, rect, pButton, bHighlighted);
}

void CVizoWinXPVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bActive)
{
    CVizoVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bActive);
}

void CVizoWinXPVisualManager::OnDrawMenuResizeBar(CDC* pDC, CRect rect, int nSide)
{
    CVizoVisualManagerXP::OnDrawMenuResizeBar(pDC, rect, nSide);
}

void CVizoWinXPVisualManager::OnFillButtonInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    CVizoVisualManagerXP::OnFillButtonInterior(pDC, pButton, rect, state);
}

void CVizoWinXPVisualManager::OnDrawButtonBorder(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    CVizoVisualManagerXP::OnDrawButtonBorder(pDC, pButton, rect, state);
}

void CVizoWinXPVisualManager::OnDrawMenuButtonSeparator(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state, BOOL bHorizontal)
{
    CVizoVisualManagerXP::OnDrawMenuButtonSeparator(pDC, pButton, rect, state, bHorizontal);
}

void CVizoWinXPVisualManager::OnHighlightMenuItem(CDC* pDC, CVizoToolbarMenuButton* pButton, CRect rect)
{
    CVizoVisualManagerXP::OnHighlightMenuItem(pDC, pButton, rect);
}

COLORREF CVizoWinXPVisualManager::GetHighlightedMenuItemTextColor(CVizoToolbarMenuButton* pButton)
{
    return CVizoVisualManagerXP::GetHighlightedMenuItemTextColor(pButton);
}

BOOL CVizoWinXPVisualManager::IsHighlightWholeMenuItem()
{
    return CVizoVisualManagerXP::IsHighlightWholeMenuItem();
}

COLORREF CVizoWinXPVisualManager::GetMenuBackgroundColor()
{
    return CVizoVisualManagerXP::GetMenuBackgroundColor();
}

void CVizoWinXPVisualManager::OnFillMenuItemRun(CDC* pDC, CRect rect)
{
    CVizoVisualManagerXP::OnFillMenuItemRun(pDC, rect);
}

void CVizoWinXPVisualManager::OnFillMenuImageInterior(CDC* pDC, CVizoToolbarButton* pButton, CRect rect, int state)
{
    CVizoVisualManagerXP::OnFillMenuImageInterior(pDC, pButton, rect, state);
}

COLORREF CVizoWinXPVisualManager::GetToolbarButtonTextColor(CVizoToolbarButton* pButton, int state)
{
    return CVizoVisualManagerXP::GetToolbarButtonTextColor(pButton, state);
}

int CVizoWinXPVisualManager::GetDockingBarCaptionExtraHeight()
{
    return CVizoVisualManagerXP::GetDockingBarCaptionExtraHeight();
}

COLORREF CVizoWinXPVisualManager::GetCaptionBarTextColor(CVizoCaptionBar* pBar)
{
    return CVizoVisualManagerXP::GetCaptionBarTextColor(pBar);
}

void CVizoWinXPVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, COLORREF clrBorder, BOOL bFlat)
{
    CVizoVisualManagerXP::OnDrawCaptionBarBorder(pDC, pBar, rect, clrBorder, bFlat);
}

void CVizoWinXPVisualManager::OnFillOutlookButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, COLORREF& clrText)
{
    CVizoVisualManagerXP::OnFillOutlookButton(pDC, rect, bHighlighted, bPressed, clrText);
}

void CVizoWinXPVisualManager::OnDrawOutlookButtonBorder(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    CVizoVisualManagerXP::OnDrawOutlookButtonBorder(pDC, rect, bHighlighted, bPressed);
}

void CVizoWinXPVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText)
{
    CVizoVisualManagerXP::OnFillOutlookBarCaption(pDC, rect, clrText);
}

BOOL CVizoWinXPVisualManager::HasOutlookWndBorders(CWnd* pWnd)
{
    return CVizoVisualManagerXP::HasOutlookWndBorders(pWnd);
}

COLORREF CVizoWinXPVisualManager::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed, BOOL bLast)
{
    return CVizoVisualManagerXP::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed, bLast);
}

COLORREF CVizoWinXPVisualManager::OnFillCommandsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    return CVizoVisualManagerXP::OnFillCommandsListItem(pDC, rect, bSelected);
}

COLORREF CVizoWinXPVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    return CVizoVisualManagerXP::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
}

void CVizoWinXPVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight)
{
    CVizoVisualManagerXP::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
}

void CVizoWinXPVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    CVizoVisualManagerXP::OnDrawFloatingToolbarBorder(pDC, pToolBar, rect);
}

int CVizoWinXPVisualManager::GetSubMenuOffset()
{
    return CVizoVisualManagerXP::GetSubMenuOffset();
}

BOOL CVizoWinXPVisualManager::IsMenuAttachedToButton()
{
    return CVizoVisualManagerXP::IsMenuAttachedToButton();
}
