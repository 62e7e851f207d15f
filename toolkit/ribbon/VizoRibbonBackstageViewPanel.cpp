/*
 * Runs the backstage's two panes: it keeps one selected item on the left and shows that item's
 * page beside it. Mouse clicks, keys and SelectItem lead to SwitchPage, which switches at once or,
 * while a page transition runs, parks the target in m_pNewSelected until OnPageTransitionFinished
 * commits it. Reposition derives the pane and page rectangles, RecalcPageLayout places and
 * measures the page, and AdjustScrollBars turns that measured size into scroll ranges. Since size
 * and scroll position depend on each other, a switch lays out, adjusts and lays out again.
 */
#include "VizoRibbonBackstageViewPanel.h"

#include "VizoDialog.h"
#include "VizoGlobalData.h"
#include "VizoGlobalUtils.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonBackstageViewItemForm.h"
#include "VizoRibbonBackstageViewItemPropertySheet.h"
#include "VizoRibbonBar.h"
#include "VizoRibbonButton.h"
#include "VizoRibbonMainButton.h"
#include "VizoRibbonPanelMenuBar.h"
#include "VizoVisualManager.h"

#include "AfxWin.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoRibbonBackstageViewPanel, CVizoRibbonMainPanel)

CVizoRibbonBackstageViewPanel::CVizoRibbonBackstageViewPanel() = default;
CVizoRibbonBackstageViewPanel::~CVizoRibbonBackstageViewPanel() = default;

// A companion element of another type gives null as well. Callers read null as "this item cannot
// be selected", so a plain command never becomes m_pSelected through the code here.
CVizoRibbonBackstageViewItemForm* CVizoRibbonBackstageViewPanel::PageOf(CVizoBaseRibbonElement* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemForm, pItem->GetCompanionElement());
}

CWnd* CVizoRibbonBackstageViewPanel::GetHostWnd() const
{
    return m_pParentMenuBar != nullptr && m_pParentMenuBar->GetSafeHwnd() != nullptr ? m_pParentMenuBar : nullptr;
}

// The main button's bar wins. The view is asked only when there is no main button or it has no
// bar, so the result can be null and callers test it.
CVizoRibbonBar* CVizoRibbonBackstageViewPanel::GetBackstageBar() const
{
    if (m_pMainButton != nullptr)
        if (CVizoRibbonBar* pBar = m_pMainButton->GetParentRibbonBar())
            return pBar;
    if (auto* pView = DYNAMIC_DOWNCAST(CVizoRibbonBackstageView, m_pParentMenuBar))
        return pView->GetBackstageRibbonBar();
    return nullptr;
}

void CVizoRibbonBackstageViewPanel::CopyFrom(CVizoRibbonPanel& src)
{
    CVizoRibbonMainPanel::CopyFrom(src);
    // Only the two display flags are taken over here, and only from another backstage panel. The
    // selection, the page rectangle and the scroll bar state are not copied by this override.
    if (auto* pSrc = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewPanel, &src)) {
        m_bPageOnly = pSrc->m_bPageOnly;
        m_bShowPageTitles = pSrc->m_bShowPageTitles;
    }
}

void CVizoRibbonBackstageViewPanel::Add(CVizoBaseRibbonElement* /*pElem*/)
{
    // Refused: the element stays the caller's.
}

CVizoRibbonButton* CVizoRibbonBackstageViewPanel::AddCommand(UINT nID, LPCTSTR lpszText, int nImageIndex)
{
    auto* pButton = new CVizoRibbonButton(nID, lpszText, nImageIndex);
    pButton->SetApplicationMenuMode(TRUE);
    pButton->SetParentCategory(m_pParentCategory);
    // Search results and bottom elements sit at the end of the list, so a new command goes in
    // front of them. With 7 elements, 1 search result and 2 bottom elements the index is 7 - 1 - 2
    // = 4.
    InsertAt(pButton, GetCount() - m_nSearchResults - m_nBottomElementsNum);
    return pButton;
}

CVizoRibbonButton* CVizoRibbonBackstageViewPanel::AddPage(LPCTSTR lpszText, CVizoRibbonBackstageViewItemForm* pPage,
                                                          int nImageIndex)
{
    auto* pButton = AddCommand(0, lpszText, nImageIndex);
    // Without a page the button stays a plain command, which SelectItem and SwitchPage refuse.
    if (pPage != nullptr) {
        pPage->SetParentCategory(m_pParentCategory);
        pButton->AddSubItem(pPage);
    }
    return pButton;
}

void CVizoRibbonBackstageViewPanel::Reposition(CDC* pDC, const CRect& rect)
{
    CVizoRibbonMainPanel::Reposition(pDC, rect);

    // The initial selection is made during layout, once the items are there. Later layouts keep
    // the selection because m_pSelected is no longer null.
    if (m_pSelected == nullptr && !m_bNoRecalc) {
        CVizoRibbonBar* pBar = GetBackstageBar();
        // An explicitly requested page comes before the bar's default one; a negative number means
        // that neither names a page.
        int nPage = pBar != nullptr ? pBar->GetBackstagePageToOpen() : -1;
        if (nPage < 0 && pBar != nullptr)
            nPage = pBar->GetDefaultBackstagePage();
        if (nPage >= 0) {
            int nPageIndex = 0;
            for (CVizoBaseRibbonElement* pElem : m_arElements) {
                if (PageOf(pElem) == nullptr)
                    continue;
                // The index counts page items only. With a command, page A and page B in the list,
                // page number 1 is B, because the command is skipped without being counted. If the
                // target is disabled the loop still ends, and the search below picks another page.
                if (nPageIndex++ == nPage) {
                    if (!pElem->IsDisabled())
                        m_pSelected = pElem;
                    break;
                }
            }
        }
        if (m_pSelected == nullptr)
            for (CVizoBaseRibbonElement* pElem : m_arElements)
                if (!pElem->IsDisabled() && PageOf(pElem) != nullptr && !pElem->IsHidden()) {
                    // The fallback takes the first page item that is neither disabled nor hidden.
                    // If there is none, the panel stays without a selection and RecalcPageLayout
                    // returns early.
                    m_pSelected = pElem;
                    break;
                }
        if (m_pSelected != nullptr) {
            m_pSelected->m_nCheckState = 1;
            // An existing highlight is kept, so that the automatic selection does not move the
            // keyboard position.
            if (m_pHighlighted == nullptr)
                m_pHighlighted = m_pSelected;
        }
    }

    m_rectLeftPane = m_rectCommands;
    m_nLeftPaneHeight = m_nContentHeight;
    // In page-only mode the pane shrinks to zero width, and the page then starts at the panel's
    // left edge.
    if (m_bPageOnly)
        m_rectLeftPane.right = m_rectLeftPane.left;
    m_rectPage = rect;
    m_rectPage.left = m_rectLeftPane.right;
    // Only the top edge moves with the vertical scroll position: a top of 100 scrolled by 30
    // becomes 70 while the bottom stays. The horizontal position is handed to the bar in
    // AdjustScrollBars instead.
    m_rectPage.top -= m_nVertScrollPos;

    if (!m_bNoRecalc) {
        // The scroll bars work with the page size of the previous measurement, because the page is
        // measured only by the call that follows.
        AdjustScrollBars();
        RecalcPageLayout();
    }
}

void CVizoRibbonBackstageViewPanel::RecalcPageLayout()
{
    // The incoming item has precedence, so during a transition this lays out the page that is
    // about to appear and not the one still selected.
    CVizoBaseRibbonElement* pItem = m_pNewSelected != nullptr ? m_pNewSelected : m_pSelected;
    CVizoRibbonBackstageViewItemForm* pPage = PageOf(pItem);
    CVizoRibbonBar* pBar = GetBackstageBar();
    if (pPage == nullptr)
        return;
    // The bar's setting overrides SetShowPageTitles at each layout; without a bar the panel's own
    // flag stands.
    if (pBar != nullptr)
        m_bShowPageTitles = pBar->m_bBackstagePageCaptions;
    pPage->SetParentMenu(m_pParentMenuBar);
    pPage->m_rect = m_rectPage;

    if (!m_bShowPageTitles)
        pPage->SetText(L"");
    else if (pPage->GetText().IsEmpty()) {
        // The item's text serves as the title only while the page has none, so a title set
        // elsewhere survives. The mnemonic marks are stripped from the copy and the item's own
        // text keeps them.
        CString strTitle = pItem->GetText();
        VIZOGetGlobalUtils().StripMnemonics(strTitle);
        pPage->SetText(strTitle);
    }

    // The bar's window is preferred for measuring because its font is selected below. With no
    // window at all the page is placed and measured with a null DC.
    CWnd* pDCWnd = pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? static_cast<CWnd*>(pBar) : GetHostWnd();
    if (pDCWnd == nullptr) {
        pPage->OnAfterChangeRect(nullptr);
        m_sizePage = pPage->GetSize(nullptr);
    } else {
        CClientDC dc(pDCWnd);
        CFont* pOldFont = nullptr;
        if (pBar != nullptr && pBar->GetFont() != nullptr)
            pOldFont = dc.SelectObject(CFont::FromHandle(pBar->GetFont()));
        pPage->OnAfterChangeRect(&dc);
        m_sizePage = pPage->GetSize(&dc);
        // The sheet's header height is added to the measured height, so that the scroll range made
        // from m_sizePage covers it.
        if (auto* pSheetPage = DYNAMIC_DOWNCAST(CVizoRibbonBackstageViewItemPropertySheet, pPage))
            m_sizePage.cy += pSheetPage->GetHeaderHeight();
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }

    if (m_bPageOnly && pBar != nullptr)
        if (auto* pDlg = DYNAMIC_DOWNCAST(CVizoDialog, pPage->GetPageWnd()))
            pBar->m_nBackstageLeftAreaWidth = pDlg->GetBackstageLeftPaneWidth();

    if (m_pNewSelected != nullptr)
        pPage->Redraw();
    // While the pages slide, the frames stand in for the incoming page.
    if (IsRunning() && m_pNewSelected != nullptr && pPage->GetPageWnd() != nullptr && pPage->GetPageWnd()->GetSafeHwnd() != nullptr)
        pPage->GetPageWnd()->ShowWindow(SW_HIDE);
}

void CVizoRibbonBackstageViewPanel::AdjustScrollBars()
{
    // Reposition, called further down, comes back here. The flag ends that inner call at once and
    // prevents endless recursion.
    if (m_bInAdjustScrollBars)
        return;
    m_bInAdjustScrollBars = TRUE;
    const int nOldVert = m_nVertScrollPos;
    const int nOldHorz = m_nHorzScrollPos;
    m_rectScrollCorner.SetRectEmpty();
    const CRect rectPanel = m_geo.rect;
    const int cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyH = ::GetSystemMetrics(SM_CYHSCROLL);

    // Pane and page stand side by side, so widths add up and heights take the larger. A 200 wide
    // pane with a 600 wide page needs 800, or 600 in page-only mode.
    const int nNeededWidth = m_sizePage.cx + (m_bPageOnly ? 0 : m_rectLeftPane.Width());
    const int nNeededHeight = std::max(m_nLeftPaneHeight, static_cast<int>(m_sizePage.cy));
    // This is settled before the vertical bar is placed, because a visible horizontal bar shortens
    // the vertical one by its own height.
    const BOOL bHorz = m_pHorzScrollBar != nullptr && m_pHorzScrollBar->GetSafeHwnd() != nullptr &&
                       nNeededWidth > rectPanel.Width();
    BOOL bVert = FALSE;
    if (m_pScrollBar != nullptr && m_pScrollBar->GetSafeHwnd() != nullptr && nNeededHeight > rectPanel.Height()) {
        bVert = TRUE;
        m_pScrollBar->SetWindowPos(nullptr, rectPanel.right - cxV, rectPanel.top, cxV,
                                   rectPanel.Height() - (bHorz ? cyH : 0), SWP_NOZORDER | SWP_NOACTIVATE);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, nNeededHeight,
                      static_cast<UINT>(rectPanel.Height()), 0, 0};
        ::SetScrollInfo(m_pScrollBar->GetSafeHwnd(), SB_CTL, &si, TRUE);
        m_pScrollBar->ShowWindow(SW_SHOWNOACTIVATE);
        m_pScrollBar->RedrawWindow();
        if (m_nVertScrollPos > nNeededHeight)
            m_nVertScrollPos = nNeededHeight;
    } else {
        if (m_pScrollBar != nullptr && m_pScrollBar->GetSafeHwnd() != nullptr)
            m_pScrollBar->ShowWindow(SW_HIDE);
        // Content that fits must not stay shifted by an old scroll position.
        m_nVertScrollPos = 0;
    }
    if (bHorz) {
        m_pHorzScrollBar->SetWindowPos(nullptr, rectPanel.left, rectPanel.bottom - cyH,
                                       rectPanel.Width() - (bVert ? cxV : 0), cyH, SWP_NOZORDER | SWP_NOACTIVATE);
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, nNeededWidth, static_cast<UINT>(rectPanel.Width()), 0,
                      0};
        ::SetScrollInfo(m_pHorzScrollBar->GetSafeHwnd(), SB_CTL, &si, TRUE);
        m_pHorzScrollBar->ShowWindow(SW_SHOWNOACTIVATE);
        m_pHorzScrollBar->RedrawWindow();
        if (m_nHorzScrollPos > nNeededWidth)
            m_nHorzScrollPos = nNeededWidth;
    } else {
        if (m_pHorzScrollBar != nullptr && m_pHorzScrollBar->GetSafeHwnd() != nullptr)
            m_pHorzScrollBar->ShowWindow(SW_HIDE);
        m_nHorzScrollPos = 0;
    }
    if (bVert && bHorz)
        m_rectScrollCorner = CRect(rectPanel.right - cxV - 1, rectPanel.bottom - cyH - 1, rectPanel.right, rectPanel.bottom);

    CVizoRibbonBar* pBar = GetBackstageBar();
    // The page rectangle was computed from the old position, so a position changed above calls for
    // a new layout and a repaint of the host.
    if (pBar != nullptr && (nOldVert != m_nVertScrollPos || nOldHorz != m_nHorzScrollPos)) {
        if (pBar->GetSafeHwnd() != nullptr) {
            CClientDC dc(pBar);
            CFont* pOldFont = pBar->GetFont() != nullptr ? dc.SelectObject(CFont::FromHandle(pBar->GetFont())) : nullptr;
            Reposition(&dc, rectPanel);
            if (pOldFont != nullptr)
                dc.SelectObject(pOldFont);
        }
        if (CWnd* pHost = GetHostWnd())
            pHost->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        pBar->m_nBackstageHorzOffset = m_nHorzScrollPos;
    }
    if (pBar != nullptr)
        pBar->m_bBackstageHorzScroll = bHorz;
    m_bInAdjustScrollBars = FALSE;
}

BOOL CVizoRibbonBackstageViewPanel::SelectItem(CVizoBaseRibbonElement* pItem)
{
    if (pItem == nullptr || pItem->IsDisabled() || PageOf(pItem) == nullptr)
        return FALSE;
    // SwitchPage ignores an item that is already selected, so the result is TRUE in that case too.
    SwitchPage(pItem);
    return TRUE;
}

void CVizoRibbonBackstageViewPanel::OnSelectElement(BOOL /*bByMouseClick*/)
{
    SwitchPage(m_pHighlighted);
}

void CVizoRibbonBackstageViewPanel::SwitchPage(CVizoBaseRibbonElement* pElem)
{
    // A pending target is dropped first. The checks that follow then leave the current selection
    // as it is when the new item cannot be shown.
    m_pNewSelected = nullptr;
    if (pElem == nullptr || pElem->IsDisabled() || pElem == m_pSelected || PageOf(pElem) == nullptr)
        return;
    CWnd* pHost = GetHostWnd();
    BOOL bTried = FALSE;
    if (m_pSelected != nullptr) {
        CVizoRibbonBar* pBar = GetBackstageBar();
        // The effect is read from the bar at each switch, so changed settings apply from the next
        // one on.
        if (pBar != nullptr)
            SetPageTransitionEffect(pBar->m_nBackstageTransitionEffect, pBar->m_nBackstageTransitionTime);
        if (m_bTransitionArmed && m_nEffect != TransitionNone && !VIZOGetGlobalData().IsHighContrastMode()) {
            // The flag is armed by a mouse click and used up here, so one click gives at most one
            // transition.
            m_bTransitionArmed = FALSE;
            bTried = TRUE;
            CWnd* pOldWnd = PageOf(m_pSelected)->GetPageWnd();
            if (pHost != nullptr && pOldWnd != nullptr && pOldWnd->GetSafeHwnd() != nullptr) {
                // The incoming page is made (once, by its form) and laid out
                // where the pages stand, so that its capture shows it as it
                // will be; both pages hide while the frames stand in for them.
                pHost->SetRedraw(FALSE);
                // This must be set before the layout call, which otherwise would place the page
                // that is still selected.
                m_pNewSelected = pElem;
                RecalcPageLayout();
                CWnd* pNewWnd = PageOf(pElem)->GetPageWnd();
                if (pNewWnd != nullptr && pNewWnd->GetSafeHwnd() != nullptr) {
                    pOldWnd->ShowWindow(SW_HIDE);
                    pNewWnd->ShowWindow(SW_HIDE);
                    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
                    m_clrFillFrame = pVM != nullptr && pVM->IsRibbonBackstageWhite() ? RGB(255, 255, 255)
                                                                                      : VIZOGetGlobalData().m_clrBarFace;
                    // The check marks change at the start of the transition, while m_pSelected
                    // keeps the outgoing item until the transition ends.
                    pElem->m_nCheckState = 1;
                    m_pSelected->m_nCheckState = 0;
                    if (StartPageTransitionBetween(pHost->GetSafeHwnd(), pOldWnd->GetSafeHwnd(), pNewWnd->GetSafeHwnd(),
                                            IndexOf(pElem) < IndexOf(m_pSelected), CSize(0, 0),
                                            CSize(m_geo.rect.Width(), 0))) {
                        m_pSelected->Redraw();
                        return; // OnPageTransitionFinished completes the switch
                    }
                }
                // The transition did not start, so the target is cleared and the plain switch
                // below takes over.
                m_pNewSelected = nullptr;
                pHost->SetRedraw(TRUE);
            }
        }
        CVizoRibbonBackstageViewItemForm* pOld = PageOf(m_pSelected);
        // An empty rectangle takes the old page off the view. PageOf is not tested for null
        // because this class assigns only items with a page to m_pSelected.
        pOld->m_rect.SetRectEmpty();
        pOld->OnAfterChangeRect(nullptr);
        m_pSelected->m_nCheckState = 0;
        m_pSelected->Redraw();
    }
    m_pSelected = pElem;
    pElem->m_nCheckState = 1;
    if (pHost != nullptr)
        pHost->SetRedraw(FALSE);
    // The first pass measures the new page, the scroll bars are then set from that size, and the
    // second pass places the page at the resulting scroll position. Redrawing is off meanwhile, so
    // the steps in between do not show.
    RecalcPageLayout();
    AdjustScrollBars();
    RecalcPageLayout();
    if (pHost != nullptr) {
        pHost->SetRedraw(TRUE);
        pHost->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    pElem->Redraw();
    if (!bTried && m_bShowPageTitles)
        PageOf(pElem)->Redraw();
}

void CVizoRibbonBackstageViewPanel::OnPageTransitionFinished()
{
    // With nothing pending the call has no effect, so a repeated call does not disturb the
    // selection.
    if (m_pNewSelected == nullptr)
        return;
    if (CVizoRibbonBackstageViewItemForm* pOld = PageOf(m_pSelected)) {
        pOld->m_rect.SetRectEmpty();
        pOld->OnAfterChangeRect(nullptr);
    }
    if (m_pSelected != nullptr) {
        m_pSelected->m_nCheckState = 0;
        m_pSelected->Redraw();
    }
    m_pSelected = m_pNewSelected;
    // This is cleared before the layout, so that RecalcPageLayout works on m_pSelected and does
    // not hide the page window as an incoming one.
    m_pNewSelected = nullptr;
    RecalcPageLayout();
    AdjustScrollBars();
    RecalcPageLayout();
    m_pSelected->Redraw();
}

CVizoBaseRibbonElement* CVizoRibbonBackstageViewPanel::MouseButtonDown(CPoint point)
{
    CVizoBaseRibbonElement* pElem = CVizoRibbonMainPanel::MouseButtonDown(point);
    if (pElem == nullptr || pElem->IsDisabled())
        return nullptr;
    if (!IsRunning())
        m_bTransitionArmed = TRUE;
    else {
        // A click during a transition first completes the running switch. That may lay out the
        // panel again, so the clicked element must still lie under the point before it is acted
        // on.
        StopPageTransition();
        OnPageTransitionFinished();
        if (!pElem->GetRect().PtInRect(point))
            return nullptr;
    }
    SwitchPage(pElem);
    return pElem;
}

BOOL CVizoRibbonBackstageViewPanel::OnKey(UINT nChar)
{
    // Keys are swallowed while pages slide, so that no second switch starts in the middle of one.
    if (IsRunning())
        return TRUE;
    if (nChar == VK_RIGHT || nChar == VK_TAB) {
        CVizoRibbonBackstageViewItemForm* pPage = PageOf(m_pHighlighted);
        if (pPage != nullptr && pPage->GetPageWnd() != nullptr && pPage->GetPageWnd()->GetSafeHwnd() != nullptr) {
            // Right and Tab move the focus into the highlighted item's page window. Without such a
            // window the key goes on to the base class.
            pPage->GetPageWnd()->SetFocus();
            return FALSE;
        }
    }
    if (!CVizoRibbonPanel::OnKey(nChar))
        return FALSE;
    // Home, Up and Down start no switch here. After another key that the base class handled, the
    // highlighted item's page is opened.
    if (nChar != VK_HOME && nChar != VK_UP && nChar != VK_DOWN)
        SwitchPage(m_pHighlighted);
    if (CWnd* pHost = GetHostWnd())
        pHost->SetFocus();
    return TRUE;
}

void CVizoRibbonBackstageViewPanel::DoPaint(CDC* pDC)
{
    CVizoRibbonMainPanel::DoPaint(pDC);
    if (pDC == nullptr)
        return;
    if (IsRunning()) {
        // The page background goes under the frames, which are drawn after the base class has
        // painted the panel.
        if (CVizoVisualManager* pVM = CVizoVisualManager::GetActive())
            pVM->OnFillBackstagePageBackground(pDC, nullptr, m_rectAnimation);
        DrawTransition(pDC);
    }
    if (!m_rectScrollCorner.IsRectEmpty())
        pDC->FillSolidRect(m_rectScrollCorner, VIZOGetGlobalData().m_clrBarLight);
}
