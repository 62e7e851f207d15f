/*
 * Measures, draws and handles the mouse for one document tab in the caption. The group's layout
 * measures it through GetIntermediateSize and sets its rectangle and extra padding; OnDraw then
 * places the close button, and the mouse methods test against the rectangle that the last drawing
 * left. A press activates the document and may go on into the group's drag loop, while a click on
 * the close button posts WM_CLOSE to the child. The busy animation is a timer that only advances a
 * frame number and redraws.
 */
#include "VizoRibbonCaptionMDITab.h"

#include "VizoDrawManager.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoMDIFrameWnd.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoVisualManager.h"

#include "DC.h"
#include "Wnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonCaptionMDITab, CVizoRibbonCaptionMDITabsButton)

CVizoRibbonCaptionMDITab::CVizoRibbonCaptionMDITab() = default;

CVizoRibbonCaptionMDITab::CVizoRibbonCaptionMDITab(HWND hwndChild, LPCTSTR lpszLabel, int nImageIndex,
                                                   CVizoRibbonBar* pRibbonBar)
{
    m_nID = 0;
    m_hwndChild = hwndChild;
    SetText(lpszLabel);
    m_nSmallImageIndex = nImageIndex;
    m_nLargeImageIndex = -1;
    m_pRibbonBar = pRibbonBar;
    // A document tab (one that stands for a window): framed only while hot.
    m_bSpecialState = TRUE;
}

CVizoRibbonCaptionMDITab::~CVizoRibbonCaptionMDITab()
{
    // The timer must not call back into a tab that is being destroyed.
    if (m_bRunning)
        StopAnimation(FALSE);
}

BOOL CVizoRibbonCaptionMDITab::FillAccData(CWnd* pHostWnd, CVizoAccessibilityData& data)
{
    if (!CVizoRibbonButton::FillAccData(pHostWnd, data))
        return FALSE;
    data.m_nAccRole = ROLE_SYSTEM_PAGETAB;
    return TRUE;
}

// With bForSizing the answer is TRUE for modes 1 to 4 whatever the tab's state, so its room is
// reserved in advance and the width does not jump on hover or activation. Otherwise mode 1 shows
// it on the active tab, modes 2 and 3 also on the highlighted one, and mode 4 on each tab.
BOOL CVizoRibbonCaptionMDITab::HasCloseButton(BOOL bForSizing) const
{
    switch (GetTabParams().m_nTabCloseButtonMode) {
    case 1:
        return bForSizing || IsChecked();
    case 2:
    case 3:
        return bForSizing || IsChecked() || IsHighlighted();
    case 4:
        return TRUE;
    default:
        return FALSE;
    }
}

// The MDI frame may supply the text if custom tooltips are on. If it declines, only a truncated
// tab has a tooltip, since a complete label has nothing to add.
CString CVizoRibbonCaptionMDITab::GetToolTipText() const
{
    if (GetTabParams().m_bTabCustomTooltips) {
        CVizoRibbonBar* pBar = GetParentRibbonBar();
        auto* pFrame = pBar != nullptr && pBar->GetSafeHwnd() != nullptr
                           ? DYNAMIC_DOWNCAST(CVizoMDIFrameWnd, pBar->GetParentFrame())
                           : nullptr;
        CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs();
        if (pFrame != nullptr && pTabs != nullptr) {
            CString strToolTip, strDescription;
            if (pFrame->GetCaptionMDITabToolTip(CWnd::FromHandle(m_hwndChild), pTabs->GetButtonIndex(this),
                                                strToolTip, strDescription)) {
                // The description has no return path of its own, so it is stored in the element
                // although this method is const.
                const_cast<CVizoRibbonCaptionMDITab*>(this)->m_strDescription = strDescription;
                return strToolTip;
            }
        }
    }
    return m_bIsTruncated ? m_strText : CString();
}

void CVizoRibbonCaptionMDITab::SetInitialMode(BOOL)
{
    // The argument is ignored: a tab is always put into intermediate mode.
    m_bCompactMode = FALSE;
    m_bIntermediateMode = TRUE;
}

// Adds up text, image, close button and gaps. With a 4 pixel gap, a 60 pixel text and a 16 pixel
// image give 60 + 16 + 4 + 8 = 88; a 16 pixel close button adds 16 + 8 and makes 112.
CSize CVizoRibbonCaptionMDITab::GetIntermediateSize(CDC*)
{
    const int m = CVizoGlobalUtils::ScaleByDPI(4);
    const CSize sizeImage = GetImageSize(RibbonImageSmall);
    int cx = m_sizeTextRight.cx;
    if (sizeImage.cx > 0)
        cx += sizeImage.cx + m;
    const int cy = std::max(static_cast<int>(m_sizeTextRight.cy), static_cast<int>(sizeImage.cy)) + m + 2 * m_szMargin.cy;
    if (HasCloseButton(TRUE))
        cx += GetButtonSize(TRUE).cx + 2 * m;
    cx += 2 * m;
    const int nMax = GetTabParams().m_nMaxTabWidth;
    // A maximum below 10 scaled pixels counts as no limit, so 0 switches the cap off.
    if (nMax >= CVizoGlobalUtils::ScaleByDPI(10) && cx > nMax)
        cx = nMax;
    return CSize(cx, cy);
}

void CVizoRibbonCaptionMDITab::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM == nullptr)
        return;
    const int m = CVizoGlobalUtils::ScaleByDPI(4);
    const COLORREF clrText = pVM->OnFillRibbonCaptionMDITab(pDC, this);
    CRect rectContent = m_rect;
    // The horizontal padding holds the extra width that the layout gave this tab. Half goes to
    // each side: an extra of 20 with a gap of 4 insets the content by 14.
    rectContent.DeflateRect(m_szPadding.cx / 2 + m, 0);

    CRect rectText = rectContent;
    const CSize sizeImage = GetImageSize(RibbonImageSmall);
    if (sizeImage.cx > 0) {
        CRect rectImage(rectContent.left, rectContent.CenterPoint().y - sizeImage.cy / 2,
                        rectContent.left + sizeImage.cx, rectContent.CenterPoint().y - sizeImage.cy / 2 + sizeImage.cy);
        // The image is left out when it would fill the tab, and the text then starts at the left
        // edge of the content.
        if (rectImage.right < rectContent.right) {
            CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs();
            CVizoToolBarImages* pAnim = pTabs != nullptr ? pTabs->GetToolBarImages() : nullptr;
            // A frame replaces the document's icon only while its number lies inside the strip.
            // The drag window shows the still icon.
            if (m_bRunning && !m_bDrawingInDragWnd && pAnim != nullptr && m_nAnimationFrame >= 0 &&
                m_nAnimationFrame < pAnim->GetCount())
                pAnim->DrawEx(pDC, rectImage, m_nAnimationFrame, CVizoToolBarImages::ImageAlignHorzCenter,
                              CVizoToolBarImages::ImageAlignVertCenter, {0, 0, 0, 0}, 255);
            else
                DrawImage(pDC, RibbonImageSmall, rectImage);
            rectText.left = rectImage.right + m;
        }
    }

    // Reset at each drawing, so a close button that is not drawn cannot be hit either.
    m_rectClose.SetRectEmpty();
    if (HasCloseButton(FALSE)) {
        const CSize sizeClose = GetButtonSize(FALSE);
        // The button must be narrower than half the tab: one of 16 pixels needs a tab of at least
        // 34.
        if (sizeClose.cx < m_rect.Width() / 2) {
            const int right = m_rect.right - m;
            const int top = std::max(static_cast<int>(m_rect.top), m_rect.CenterPoint().y - sizeClose.cy / 2);
            m_rectClose = CRect(right - sizeClose.cx, top, right, top + sizeClose.cy);
            rectText.right = m_rectClose.left - m;
        }
    }

    UINT uiFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (m_bDrawingInDragWnd)
        uiFlags |= DT_NOCLIP;
    // The active tab's text is drawn without glow; the size is put back afterwards because it is a
    // lasting setting of the element.
    const int nGlow = m_nGlowSize;
    if (IsChecked())
        m_nGlowSize = 0;
    DoDrawText(pDC, m_strText, rectText, uiFlags, clrText);
    m_nGlowSize = nGlow;

    if (!m_rectClose.IsRectEmpty()) {
        COLORREF clrClose = clrText;
        // The active tab takes a colour that contrasts with its fill, the others the text colour.
        // The value -1 stands for no colour in both cases and ends in GetTextColor.
        if (IsChecked()) {
            const COLORREF clrFill = pVM->GetRibbonCaptionMDITabFillColor(this);
            if (clrFill != static_cast<COLORREF>(-1))
                clrClose = CVizoDrawManager::GetContrastTextColor(clrFill);
        } else if (clrClose == static_cast<COLORREF>(-1)) {
            clrClose = GetTextColor();
        }
        if (clrClose == static_cast<COLORREF>(-1))
            clrClose = GetTextColor();
        if (CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs())
            pTabs->DrawCloseButton(pDC, this, m_rectClose, m_bCloseHot, m_bClosePressed, clrClose);
    }
    pVM->OnDrawRibbonCaptionMDITabBorder(pDC, this);
}

void CVizoRibbonCaptionMDITab::Activate()
{
    CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs();
    CWnd* pOwner = pTabs != nullptr ? pTabs->GetOwner() : nullptr;
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr || m_hwndChild == nullptr)
        return;
    // Sent, not posted, so the client has finished switching before the tabs are marked.
    pOwner->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hwndChild), 0);
    // The client does not report back to caption tabs: they follow at once.
    pTabs->SetActiveTab(pTabs->GetButtonIndex(this));
}

void CVizoRibbonCaptionMDITab::Close(BOOL bCheckMiddleClick)
{
    if (bCheckMiddleClick && !GetTabParams().m_bMiddleClickClose)
        return;
    // Ends any mouse capture or drag on the bar before the document is asked to close.
    if (CVizoRibbonBar* pBar = GetParentRibbonBar(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->SendMessage(WM_CANCELMODE);
    // Posted, so the child closes after this handler has returned; closing may remove this very
    // tab.
    if (m_hwndChild != nullptr && ::IsWindow(m_hwndChild))
        ::PostMessageW(m_hwndChild, WM_CLOSE, 0, 0);
}

void CVizoRibbonCaptionMDITab::OnLButtonDown(CPoint point)
{
    CVizoRibbonButton::OnLButtonDown(point);
    // Comes before the close button test, so pressing the close button of an inactive tab
    // activates that document first.
    Activate();
    if (!m_rectClose.IsRectEmpty() && m_rectClose.PtInRect(point)) {
        m_bClosePressed = TRUE;
        RedrawRect(m_rectClose);
        return;
    }
    CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs();
    // DragTab runs a message loop in which this tab can be deleted, so nothing of the tab may be
    // used after the call.
    if (pTabs != nullptr && GetTabParams().m_bEnableTabSwap)
        pTabs->DragTab(point, this);
}

void CVizoRibbonCaptionMDITab::OnMouseMove(CPoint point)
{
    CVizoRibbonButton::OnMouseMove(point);
    if (m_rectClose.IsRectEmpty())
        return;
    const BOOL bHot = m_rectClose.PtInRect(point);
    // Only a change of state repaints, not every mouse move.
    if (bHot == m_bCloseHot)
        return;
    m_bCloseHot = bHot;
    if (bHot)
        if (CVizoRibbonBar* pBar = GetParentRibbonBar())
            pBar->HideToolTip();
    RedrawRect(m_rectClose);
}

void CVizoRibbonCaptionMDITab::OnLButtonUp(CPoint point)
{
    CVizoRibbonButton::OnLButtonUp(point);
    if (!m_bClosePressed && !m_bCloseHot)
        return;
    // Closing needs the press and the release both on the close button. Sliding off it before the
    // release cancels.
    const BOOL bClose = m_bClosePressed && m_bCloseHot;
    m_bClosePressed = m_bCloseHot = FALSE;
    RedrawRect(m_rectClose);
    if (bClose)
        Close(FALSE);
}

void CVizoRibbonCaptionMDITab::OnHighlight(BOOL bHighlight)
{
    CVizoRibbonButton::OnHighlight(bHighlight);
    if (bHighlight)
        return;
    const BOOL bWasHot = m_bCloseHot;
    // When the highlight leaves the tab, a pending press on the close button is forgotten, so a
    // later release cannot close the document.
    m_bCloseHot = m_bClosePressed = FALSE;
    if (bWasHot)
        RedrawRect(m_rectClose);
}

BOOL CVizoRibbonCaptionMDITab::StartTabAnimation(int nIntervalMs)
{
    if (m_bRunning)
        return FALSE;
    m_nAnimationFrame = 0;
    // Milliseconds become seconds: 100 gives 0.1. The lower bound of 1 keeps a zero or negative
    // interval from reaching the timer.
    return StartTimerAnimation(std::max(nIntervalMs, 1) / 1000.0);
}

void CVizoRibbonCaptionMDITab::StopTabAnimation()
{
    if (!m_bRunning)
        return;
    m_nAnimationFrame = -1;
    StopAnimation(FALSE);
}

void CVizoRibbonCaptionMDITab::OnAnimationValueChanged(double, double)
{
    // The animated value is of no interest; each change serves as one tick.
    OnAnimationStep();
}

void CVizoRibbonCaptionMDITab::OnAnimationStep()
{
    CVizoRibbonCaptionMDITabs* pTabs = GetCaptionTabs();
    if (pTabs == nullptr)
        return;
    const int nCount = pTabs->GetToolBarImagesCount();
    // Wraps round the strip: four images give 0, 1, 2, 3, 0. Without images the number is -1, and
    // OnDraw falls back to the icon.
    m_nAnimationFrame = nCount > 0 ? (m_nAnimationFrame + 1) % nCount : -1;
    Redraw();
}
