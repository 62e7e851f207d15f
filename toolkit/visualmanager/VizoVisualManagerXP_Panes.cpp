// The Office XP look for panes, captions, frames, splitters, the status bar,
// tab windows and tab controls, and the tasks pane.
#include "VizoVisualManagerXP.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoMenuImages.h"
#include "VizoPopupMenu.h"
#include "VizoToolbarButton.h"

#include "VizoCaptionBar.h"
#include "VizoDockingControlBar.h"

#include "DC.h"

#include <algorithm>

namespace {

// The shape floating toolbars, task-pane mini frames and application bars
// share: an outer ring of the border sizes in the floating-border brush, and
// two pixels in an inner ring in the second brush that leaves its corner
// pixels unpainted.
void DrawFloatingFrame(CDC* pDC, CRect rect, CRect sizes, CBrush* pOuter, CBrush* pInner)
{
    CBrush* pOldBrush = pDC->SelectObject(pOuter);
    pDC->PatBlt(rect.left, rect.top, sizes.left, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top, sizes.right, rect.Height(), PATCOPY);
    pDC->PatBlt(rect.left, rect.bottom - sizes.bottom, rect.Width(), sizes.bottom, PATCOPY);

    rect.DeflateRect(2, 2);
    sizes = CRect(std::max(0, sizes.left - 2), std::max(0, sizes.top - 2), std::max(0, sizes.right - 2),
                  std::max(0, sizes.bottom - 2));
    pDC->SelectObject(pInner);
    pDC->PatBlt(rect.left, rect.top + 1, sizes.left, rect.Height() - 2, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.top, rect.Width() - 2, sizes.top, PATCOPY);
    pDC->PatBlt(rect.right - sizes.right, rect.top + 1, sizes.right, rect.Height() - 2, PATCOPY);
    pDC->PatBlt(rect.left + 1, rect.bottom - sizes.bottom, rect.Width() - 2, sizes.bottom, PATCOPY);
    pDC->SelectObject(pOldBrush);
}

} // namespace

COLORREF CVizoVisualManagerXP::OnFillDockingBarCaption(CDC* pDC, CVizoDockingControlBar* pBar, BOOL bActive, CRect rect)
{
    CVizoGlobalData& gd = VIZOGetGlobalData();
    if (pDC) {
        CPen pen(PS_SOLID, 1, bActive ? gd.m_clrBarLight : gd.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(bActive ? &gd.m_brActiveCaption : &gd.m_brBarFace);
        if (bActive)
            rect.InflateRect(1, 1);
        pDC->RoundRect(rect, CPoint(2, 2));
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    return bActive ? gd.m_clrCaptionText : gd.m_clrBarText;
}

void CVizoVisualManagerXP::OnDrawCaptionButton(CDC* pDC, CVizoCaptionButton* pButton, BOOL bActive, BOOL bHorizontal, BOOL bMaximised, BOOL bDisabled, int nImageID)
{
    if (!pDC || !pButton || IsLowColorMode()) {
        CVizoVisualManager::OnDrawCaptionButton(pDC, pButton, bActive, bHorizontal, bMaximised, bDisabled, nImageID);
        return;
    }
    const CRect rect = pButton->GetRect();
    const BOOL bPushed = pButton->m_bPushed;
    const BOOL bHot = pButton->m_bFocused || pButton->m_bDroppedDown;
    BOOL bOnHighlight = bActive;
    if (bPushed && bHot) {
        if (!bDisabled)
            FillAreaWithBrush(pDC, rect, &m_highlightPressedBrush, nullptr);
        bOnHighlight = TRUE;
    } else if (bPushed || bHot) {
        if (!bDisabled)
            FillAreaWithBrush(pDC, rect, &m_highlightBrush, nullptr);
        bOnHighlight = FALSE;
    }
    if (nImageID == -1)
        nImageID = pButton->GetIconID(bHorizontal, bMaximised);
    if (nImageID != -1) {
        const CSize sizeImage = CVizoMenuImages::GetImageSize();
        const CPoint ptImage(rect.left + (rect.Width() - sizeImage.cx) / 2, rect.top + (rect.Height() - sizeImage.cy) / 2);
        OnDrawCaptionButtonIcon(pDC, pButton, nImageID, bOnHighlight, bDisabled, ptImage);
    }
    if ((bPushed || bHot) && !bDisabled) {
        const COLORREF clr = VIZOGetGlobalData().m_clrBarDkShadow;
        pDC->Draw3dRect(rect, clr, clr);
    }
}

void CVizoVisualManagerXP::OnDrawCaptionButtonIcon(CDC* pDC, CVizoCaptionButton* pButton, int nImageID, BOOL bOnHighlight, BOOL bDisabled, CPoint ptImage)
{
    if (!pDC)
        return;
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    const BOOL bPushed = pButton && pButton->m_bPushed;
    const BOOL bHot = pButton && (pButton->m_bFocused || pButton->m_bDroppedDown);
    if (bDisabled)
        state = CVizoMenuImages::ImageGray;
    else if (bHot)
        state = CVizoMenuImages::GetStateByColor(bPushed ? m_highlightPressedColor : m_highlightColor);
    else if (bPushed)
        state = CVizoMenuImages::GetStateByColor(m_highlightPressedColor);
    else if (pButton && pButton->m_clrForeground != static_cast<COLORREF>(-1))
        state = CVizoMenuImages::GetStateByColor(pButton->m_clrForeground);
    else
        state = bOnHighlight ? CVizoMenuImages::ImageWhite : CVizoMenuImages::ImageBlack;
    CVizoMenuImages::Draw(pDC, nImageID, ptImage, state);
}

void CVizoVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CVizoStatusBar* pStatusBar, CRect rect, UINT nID, UINT nStyle)
{
    if (!pDC || (nStyle & SBPS_VIZO_NOBORDERS))
        return;
    if (nStyle & SBPS_VIZO_POPOUT)
        CVizoDrawManager(*pDC).HighlightRect(rect);
    pDC->Draw3dRect(rect, m_paneBorderColor, m_paneBorderColor);
}

void CVizoVisualManagerXP::OnDrawCaptionBarInfoArea(CDC* pDC, CVizoCaptionBar* pBar, CRect rect)
{
    if (!pDC || !pBar || IsLowColorMode()) {
        CVizoVisualManager::OnDrawCaptionBarInfoArea(pDC, pBar, rect);
        return;
    }
    CVizoGlobalData& gd = VIZOGetGlobalData();
    const COLORREF clrOwn = pBar->m_clrBarBackground;
    if (clrOwn == static_cast<COLORREF>(-1)) {
        CBrush brInfo(::GetSysColor(COLOR_INFOBK));
        pDC->FillRect(rect, &brInfo);
        pDC->Draw3dRect(rect, gd.m_clrBarShadow, gd.m_clrBarShadow);
    } else {
        pDC->FillSolidRect(rect, clrOwn);
        const COLORREF clrFrame = CVizoDrawManager::ScaleColorPercent(clrOwn, 80);
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
    }
}

COLORREF CVizoVisualManagerXP::OnFillCaptionBarButton(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted, BOOL bDisabled)
{
    if (bDisabled)
        return static_cast<COLORREF>(-1);
    const BOOL bMessage = pBar && pBar->m_bIsMessageBarMode;
    COLORREF clrText = bMessage ? VIZOGetGlobalData().m_clrBarText : static_cast<COLORREF>(-1);
    if (!pDC)
        return clrText;
    if (bPressed || bHighlighted) {
        CVizoToolbarMenuButton dummy;
        OnHighlightMenuItem(pDC, &dummy, rect);
        clrText = GetHighlightedMenuItemTextColor(&dummy);
    } else if (bMessage && rect != pBar->m_rectClose) {
        pDC->FillRect(rect, &m_menuBackBrush);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
    }
    return clrText;
}

void CVizoVisualManagerXP::OnDrawCaptionBarButtonBorder(CDC* pDC, CVizoCaptionBar* pBar, CRect rect, BOOL bPressed, BOOL bHighlighted)
{
}

COLORREF CVizoVisualManagerXP::OnDrawOutlookPageButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bPressed)
{
    if (IsLowColorMode())
        return CVizoVisualManager::OnDrawOutlookPageButton(pDC, rect, bHighlighted, bPressed);
    if (!bHighlighted)
        return 0;
    if (pDC)
        FillAreaWithBrush(pDC, rect, bPressed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
    CVizoToolbarButton dummy;
    return GetToolbarButtonTextColor(&dummy, bPressed ? 1 : 2);
}

COLORREF CVizoVisualManagerXP::GetAutoHideButtonTextColor(CVizoToolbarButton* pButton)
{
    return VIZOGetGlobalData().m_clrBtnDkShadow;
}

void CVizoVisualManagerXP::GetSmartDockingColors(COLORREF& clrBase, COLORREF& clrBorder)
{
    clrBase = m_barBackColor;
    clrBorder = m_menuBorderColor;
}

void CVizoVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CVizoToolBar* pToolBar, CRect rect)
{
    if (!pDC)
        return;
    const int cx = ::GetSystemMetrics(SM_CXFIXEDFRAME);
    const int cy = ::GetSystemMetrics(SM_CYFIXEDFRAME);
    DrawFloatingFrame(pDC, rect, CRect(cx, cy, cx, cy), &m_floatingBorderBrush, &VIZOGetGlobalData().m_brBarFace);
}

void CVizoVisualManagerXP::OnDrawDockingBarScrollButton(CDC* pDC, CVizoDockingBarScrollButton* pButton)
{
    CVizoVisualManager::OnDrawDockingBarScrollButton(pDC, pButton);
}





void CVizoVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnEraseTabsArea(pDC, rect, pTabWnd);
}

void CVizoVisualManagerXP::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnDrawTab(pDC, rect, iTab, bActive, pTabWnd);
}

void CVizoVisualManagerXP::OnFillTab(CDC* pDC, CRect rect, CBrush* pBrush, int iTab, BOOL bActive, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnFillTab(pDC, rect, pBrush, iTab, bActive, pTabWnd);
}


void CVizoVisualManagerXP::OnEraseTabButton(CDC* pDC, CRect rect, CVizoToolbarButton* pButton, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnEraseTabButton(pDC, rect, pButton, pTabWnd);
}

void CVizoVisualManagerXP::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, CVizoToolbarButton* pButton, int nStateBits, CVizoBaseTabWnd* pTabWnd)
{
    CVizoVisualManager::OnDrawTabButtonBorder(pDC, rect, pButton, nStateBits, pTabWnd);
}

COLORREF CVizoVisualManagerXP::GetTabFrameColor(CVizoBaseTabWnd* pTabWnd)
{
    return CVizoVisualManager::GetTabFrameColor(pTabWnd);
}

void CVizoVisualManagerXP::OnFillTabIndicator(CDC* pDC, CVizoBaseTabWnd* pTabWnd, CRect rect)
{
    CVizoVisualManager::OnFillTabIndicator(pDC, pTabWnd, rect);
}

COLORREF CVizoVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rect, CVizoMiniFrameWnd* pFrameWnd, BOOL bActive)
{
    return CVizoVisualManager::OnFillMiniFrameCaption(pDC, rect, pFrameWnd, bActive);
}

void CVizoVisualManagerXP::OnDrawMiniFrameBorder(CDC* pDC, CVizoMiniFrameWnd* pFrameWnd, CRect rect, int nBorderWidth, int nBorderHeight)
{
    CVizoVisualManager::OnDrawMiniFrameBorder(pDC, pFrameWnd, rect, nBorderWidth, nBorderHeight);
}


void CVizoVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, CVizoTasksGroup* pGroup, BOOL bHighlighted, BOOL bSelected, BOOL bCanCollapse)
{
    CVizoVisualManager::OnDrawTasksGroupCaption(pDC, pGroup, bHighlighted, bSelected, bCanCollapse);
}



void CVizoVisualManagerXP::OnDrawTask(CDC* pDC, CVizoTask* pTask, CVizoToolBarImages* pImages, BOOL bHighlighted)
{
    CVizoVisualManager::OnDrawTask(pDC, pTask, pImages, bHighlighted);
}


void CVizoVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    CVizoVisualManager::OnDrawSplitterBorder(pDC, pSplitterWnd, rect);
}





COLORREF CVizoVisualManagerXP::GetTabCtrlActiveTabColor(CVizoTabCtrl* pTab)
{
    return CVizoVisualManager::GetTabCtrlActiveTabColor(pTab);
}

void CVizoVisualManagerXP::OnDrawTabCtrlTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected, BOOL bHot, BOOL bPressed, BOOL bFlat)
{
    CVizoVisualManager::OnDrawTabCtrlTab(pDC, pTab, rect, iTab, bSelected, bHot, bPressed, bFlat);
}

void CVizoVisualManagerXP::OnFillTabCtrlActiveTab(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab, BOOL bSelected)
{
    CVizoVisualManager::OnFillTabCtrlActiveTab(pDC, pTab, rect, iTab, bSelected);
}

int CVizoVisualManagerXP::OnDrawTabCtrlTabBorder(CDC* pDC, CVizoTabCtrl* pTab, CRect rect, int iTab)
{
    return CVizoVisualManager::OnDrawTabCtrlTabBorder(pDC, pTab, rect, iTab);
}

void CVizoVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CVizoAppBarWnd* pAppBarWnd, CRect rectBorder, CRect rectBorderSize)
{
    if (!pDC)
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    DrawFloatingFrame(pDC, rectBorder, rectBorderSize, &m_floatingBorderBrush, IsDarkTheme() ? &gd.m_brBarFace : &gd.m_brLight);
}

void CVizoVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CVizoSplitterWnd* pSplitterWnd, CRect rect)
{
    if (!pDC)
        return;
    const COLORREF clr = VIZOGetGlobalData().m_clrBarFace;
    pDC->Draw3dRect(rect, clr, clr);
}

void CVizoVisualManagerXP::OnDrawTabButton(CDC* pDC, CRect rect, CVizoButton* pButton, int nImageID, BOOL bHot, BOOL bPushed, BOOL bDisabled)
{
    if (!pDC)
        return;
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bHot) {
        FillAreaWithBrush(pDC, rect, bPushed ? &m_highlightPressedBrush : &m_highlightBrush, nullptr);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        state = CVizoMenuImages::GetStateByColor(bPushed ? m_highlightPressedColor : m_highlightColor);
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
}

void CVizoVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial)
{
    if (!pDC)
        return;
    CPen* pOldPen = pDC->SelectObject(&VIZOGetGlobalData().m_penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOldPen);
}

void CVizoVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle)
{
}

void CVizoVisualManagerXP::OnDrawTasksPaneScrollButton(CDC* pDC, CRect rect, int nOffset, int nImageID, BOOL bHighlighted)
{
    if (!pDC)
        return;
    CRect rectFill = rect;
    rectFill.top -= nOffset;
    pDC->FillRect(rectFill, &VIZOGetGlobalData().m_brWindow);
    CVizoMenuImages::IMAGE_STATE state = CVizoMenuImages::ImageBlack;
    if (bHighlighted) {
        pDC->FillRect(rect, &m_highlightBrush);
        pDC->Draw3dRect(rect, m_highlightBorderColor, m_highlightBorderColor);
        state = CVizoMenuImages::GetStateByColor(m_highlightColor);
    }
    CVizoMenuImages::DrawCentered(pDC, nImageID, rect, state);
}
