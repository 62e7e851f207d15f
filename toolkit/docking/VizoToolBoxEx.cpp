/*
 * Runs a toolbox on a tasks pane, where each group holds one page window as its first task. The
 * selection is either a caption, held in m_pSelectedGroup, or a tool, held by its own page and
 * found by asking the pages in turn; the key handlers move it between the two. Search text goes
 * through ApplySearch to the pages, then AdjustBarLayout turns page heights into group visibility
 * and has the pane lay itself out. Clicks are posted to the owner as a command, after which the
 * other pages lose their selection.
 */
#include "VizoToolBoxEx.h"

#include "VizoGlobalData.h"
#include "VizoToolBoxPage.h"
#include "VizoVisualManager.h"

#include "DC.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVizoToolBoxEx, CVizoTasksPane)

BEGIN_MESSAGE_MAP(CVizoToolBoxEx, CVizoTasksPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CVizoToolBoxEx::CVizoToolBoxEx()
{
    // Index 3 is left out on purpose of the list, so that entry keeps whatever the base class gave
    // it.
    for (int i : {0, 1, 2, 4, 5})
        m_anMetrics[i] = 0;
    m_bUseMetrics = FALSE;
    m_bAnimateGroups = TRUE;
}

CVizoToolBoxEx::~CVizoToolBoxEx()
{
    // The window goes while this class's members still exist, so messages sent during its
    // destruction find a whole object. The page windows go with it as children.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

int CVizoToolBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CVizoTasksPane::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bScrollButtons = FALSE; // the toolbox scrolls with the scroll bar
    // The flag is read only here, so EnableSearchBox has to be called before the window is
    // created; a later call makes no edit box.
    if (m_bSearchBox) {
        m_pSearch = std::make_unique<CEdit>();
        // The box is the text height plus 6, but at least 20: a text height of 17 gives 23, one of
        // 12 gives 20.
        const int nHeight = std::max(20, VIZOGetGlobalData().m_nTextHeightHorz + 6);
        if (m_pSearch->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 100, nHeight), this, kIdSearch)) {
            m_pSearch->SetFont(&VIZOGetGlobalData().m_fontRegular);
            SetHeader(m_pSearch->GetSafeHwnd());
        }
    }
    return 0;
}

CVizoToolBoxPage* CVizoToolBoxEx::AddToolsPage(LPCTSTR lpszName, int nMode, CSize sizeButton)
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    auto* pPage = new CVizoToolBoxPage; // deletes itself with its window
    pPage->SetMode(nMode);
    pPage->SetButtonSize(sizeButton);
    pPage->m_pToolBoxEx = this;
    if (!pPage->Create(lpszName, this, static_cast<UINT>(200 + GetGroupCount()))) {
        delete pPage;
        return nullptr;
    }
    // The group must exist before the page window can be put in it. Its index is stored in the
    // page because SelectGroupOfPage finds the caption through it, so the two have to stay in
    // step.
    const int nGroup = AddGroup(lpszName);
    pPage->m_nGroupIndex = nGroup;
    AddWindow(nGroup, pPage->GetSafeHwnd(), 0);
    return pPage;
}

CVizoToolBoxPage* CVizoToolBoxEx::GetPageOfGroup(const CVizoTasksPaneGroup* pGroup) const
{
    if (pGroup == nullptr || pGroup->m_lstTasks.empty())
        return nullptr;
    // FromHandlePermanent finds only windows that already have a lasting C++ object, and the cast
    // then drops those that are not tool pages. Callers must therefore expect null.
    return dynamic_cast<CVizoToolBoxPage*>(CWnd::FromHandlePermanent(pGroup->m_lstTasks.front()->m_hwndTask));
}

int CVizoToolBoxEx::GetGroupIndexOfPage(const CVizoToolBoxPage* pPage) const
{
    // The null test on pPage matters because a group without a page also yields null and would
    // otherwise match.
    for (int i = 0; i < GetGroupCount(); ++i)
        if (GetPageOfGroup(GetGroup(i)) == pPage && pPage != nullptr)
            return i;
    return -1;
}

CVizoToolBoxPage* CVizoToolBoxEx::GetPage(int nIndex, BOOL bVisibleOnly) const
{
    // Without a filter the index counts all groups, even when bVisibleOnly is set.
    if (!bVisibleOnly || m_strFilter.IsEmpty())
        return GetPageOfGroup(GetGroup(nIndex));
    int n = 0;
    // The counter moves only on visible groups. If groups 0 and 2 are visible, index 1 passes over
    // group 0, skips group 1 and answers the page of group 2.
    for (int i = 0; i < GetGroupCount(); ++i)
        if (GetGroup(i)->m_bVisible && n++ == nIndex)
            return GetPageOfGroup(GetGroup(i));
    return nullptr;
}

int CVizoToolBoxEx::GetPageCount(BOOL bVisibleOnly) const
{
    if (!bVisibleOnly || m_strFilter.IsEmpty())
        return GetGroupCount();
    return CountVisibleGroups();
}

int CVizoToolBoxEx::FindPageWithSelection(int& nGroup) const
{
    for (int i = 0; i < GetGroupCount(); ++i)
        if (CVizoToolBoxPage* p = GetPageOfGroup(GetGroup(i)); p != nullptr && p->GetSelected() >= 0) {
            nGroup = i;
            return p->GetSelected();
        }
    nGroup = -1;
    return -1;
}

CVizoToolBoxPage* CVizoToolBoxEx::GetSelectedPage(int* pnTool) const
{
    if (pnTool != nullptr)
        *pnTool = -1;
    // A selected caption wins over a selected tool, and the tool number then stays -1.
    if (m_pSelectedGroup != nullptr)
        return GetPageOfGroup(m_pSelectedGroup);
    int nGroup = -1;
    const int nTool = FindPageWithSelection(nGroup);
    if (nGroup < 0)
        return nullptr;
    if (pnTool != nullptr)
        *pnTool = nTool;
    return GetPageOfGroup(GetGroup(nGroup));
}

void CVizoToolBoxEx::ClearGroupSelection()
{
    if (m_pSelectedGroup == nullptr)
        return;
    m_pSelectedGroup = nullptr;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE);
}

BOOL CVizoToolBoxEx::SelectNextVisibleGroup(int nPosition)
{
    // The search starts after nPosition, and when no visible group follows, the old selection is
    // left alone. Callers use the result to decide whether to drop the selected tool.
    for (int i = nPosition + 1; i < GetGroupCount(); ++i)
        if (GetGroup(i)->m_bVisible) {
            m_pSelectedGroup = GetGroup(i);
            EnsureToolVisible(TRUE);
            return TRUE;
        }
    return FALSE;
}

BOOL CVizoToolBoxEx::SelectGroupOfPage(CVizoToolBoxPage* pPage)
{
    CVizoTasksPaneGroup* g = pPage != nullptr ? GetGroup(pPage->m_nGroupIndex) : nullptr;
    if (g == nullptr)
        return FALSE;
    m_pSelectedGroup = g;
    // The page's tool is deselected so that caption and tool are not both selected in this group.
    pPage->SelectButton(-1);
    EnsureToolVisible(TRUE);
    return TRUE;
}

void CVizoToolBoxEx::ApplySearch(LPCTSTR lpszText)
{
    m_strFilter = lpszText != nullptr ? lpszText : L"";
    m_strFilter.MakeLower();
    m_strFilter.Trim();
    // Stays TRUE until one page accepts the filter, so only the first such page is asked to select
    // a tool. If pages 1 and 2 of three match, page 1 is called with TRUE, while page 2 is cleared
    // and called with FALSE. An empty filter clears the selection on each page.
    BOOL bSelectFirst = !m_strFilter.IsEmpty();
    for (int i = 0; i < GetGroupCount(); ++i) {
        CVizoToolBoxPage* pPage = GetPageOfGroup(GetGroup(i));
        if (pPage == nullptr)
            continue;
        if (!bSelectFirst || m_strFilter.IsEmpty())
            pPage->SelectButton(-1, FALSE);
        if (pPage->ApplyFilter(m_strFilter, bSelectFirst)) {
            bSelectFirst = FALSE;
            // Set directly rather than through ToggleGroup, which would also select the caption.
            // The layout catches up in AdjustBarLayout at the end.
            if (!m_strFilter.IsEmpty())
                GetGroup(i)->m_bIsCollapsed = FALSE;
        }
    }
    if (!m_strFilter.IsEmpty())
        m_pSelectedGroup = nullptr;
    AdjustBarLayout();
}

void CVizoToolBoxEx::AdjustBarLayout()
{
    for (int i = 0; i < GetGroupCount(); ++i) {
        CVizoTasksPaneGroup* g = GetGroup(i);
        CVizoToolBoxPage* pPage = GetPageOfGroup(g);
        if (pPage == nullptr)
            continue;
        // The page is as wide as the group's task; its height follows from it.
        CRect r = g->m_lstTasks.front()->m_rect;
        // A task not yet laid out has no width to work from, so the page is first given the client
        // width less 2, for example 198 of 200. The height of 10 is provisional.
        if (r.Width() <= 0 && GetSafeHwnd() != nullptr) {
            CRect rc;
            GetClientRect(rc);
            pPage->SetWindowPos(nullptr, 0, 0, rc.Width() - 2, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const int nHeight = pPage->GetPageHeight();
        g->m_lstTasks.front()->m_nWindowHeight = nHeight;
        // A page without height is hidden in every case; m_bShowEmptyPages only rescues one whose
        // enabled state is 0.
        g->m_bVisible = nHeight > 0 && (pPage->GetEnabledState() != 0 || m_bShowEmptyPages);
        // A hidden group must not stay selected, hovered or pressed, or keys and mouse would act
        // on a caption that is not there.
        if (!g->m_bVisible) {
            if (m_pSelectedGroup == g)
                m_pSelectedGroup = nullptr;
            if (m_pHoverGroup == g)
                m_pHoverGroup = nullptr;
            if (m_pPressedGroup == g)
                m_pPressedGroup = nullptr;
        }
    }
    // Comes last because the loop has just set the heights and visibility that the pane layout
    // needs.
    RecalcPaneLayout(TRUE, TRUE);
}

void CVizoToolBoxEx::OnHostedWindowClipped(HWND hwnd, int nCut)
{
    // Hosted windows that are not tool pages fail the cast and are left alone. A page takes the
    // cut as its pixel offset.
    if (auto* pPage = dynamic_cast<CVizoToolBoxPage*>(CWnd::FromHandlePermanent(hwnd)))
        pPage->SetPixelOffset(nCut);
}

void CVizoToolBoxEx::EnsureToolVisible(BOOL bDownward)
{
    if (m_pSelectedGroup != nullptr) {
        EnsureSelectionVisible();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    int nGroup = -1;
    const int nTool = FindPageWithSelection(nGroup);
    CVizoToolBoxPage* pPage = nGroup >= 0 ? GetPageOfGroup(GetGroup(nGroup)) : nullptr;
    if (pPage == nullptr)
        return;
    CVizoToolBoxButton* pButton = pPage->GetButton(nTool);
    // A tool that is not shown cannot be scrolled into view, and one already whole needs no
    // scrolling.
    if (pButton == nullptr || !pPage->IsButtonShown(pButton) || pPage->IsButtonFullyVisible(pButton))
        return;
    // Scrolls by lines until the tool shows whole; bounded by the rows.
    for (int i = 0; i <= GetScroll().m_nLastRow + 1 && !pPage->IsButtonFullyVisible(pButton); ++i)
        if (!ScrollTo(GetScroll().m_nScrollPos + (bDownward ? 1 : -1)))
            break;
}

void CVizoToolBoxEx::SetFocusedState(BOOL bFocused)
{
    m_bFocused = bFocused;
    for (int i = 0; i < GetGroupCount(); ++i)
        if (CVizoToolBoxPage* p = GetPageOfGroup(GetGroup(i))) {
            p->SetFocusedState(bFocused);
            // Only the selected tool is repainted on each page. A page without a selection passes
            // -1 to GetButton and relies on getting null back.
            if (CVizoToolBoxButton* b = p->GetButton(p->GetSelected()))
                p->InvalidateRect(b->m_rect);
        }
}

void CVizoToolBoxEx::OnToolClicked(int nGroup, int)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr)
        pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(GetSafeHwnd()));
    // The command above is only posted, so this clearing is done before the owner handles it.
    DeselectOtherPages(nGroup);
}

int CVizoToolBoxEx::DeselectOtherPages(int nGroup)
{
    // Passing -1 clears all pages, since no index matches it. The result is the number of groups,
    // not of pages changed.
    for (int i = 0; i < GetGroupCount(); ++i) {
        if (i == nGroup)
            continue;
        if (CVizoToolBoxPage* p = GetPageOfGroup(GetGroup(i))) {
            p->SelectButton(-1);
            p->SetHotButton(-1);
        }
    }
    return GetGroupCount();
}

BOOL CVizoToolBoxEx::SelectNextItem()
{
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (m_pSelectedGroup != nullptr) {
        CVizoToolBoxPage* pPage = GetPageOfGroup(m_pSelectedGroup);
        const int nGroup = GetGroupIndex(m_pSelectedGroup);
        // From an open caption the walk enters the group's first tool. A collapsed group, or one
        // with no tool to select, sends it on to the next visible caption.
        if (!m_pSelectedGroup->m_bIsCollapsed && pPage != nullptr && pPage->SelectFirstButton())
            m_pSelectedGroup = nullptr;
        else
            SelectNextVisibleGroup(nGroup);
    } else {
        int nGroup = -1;
        FindPageWithSelection(nGroup);
        CVizoToolBoxPage* pPage = nGroup >= 0 ? GetPageOfGroup(GetGroup(nGroup)) : nullptr;
        if (pPage == nullptr)
            return FALSE;
        // With Ctrl the rest of the current group is skipped: the next visible page is opened at
        // its first tool, or its caption is selected if it has none to offer.
        if (bCtrl) {
            for (int i = nGroup + 1; i < GetGroupCount(); ++i) {
                CVizoToolBoxPage* pNext = GetPageOfGroup(GetGroup(i));
                if (pNext == nullptr || !GetGroup(i)->m_bVisible)
                    continue;
                if (pNext->SelectFirstButton()) {
                    SetGroupCollapsed(GetGroup(i), FALSE);
                    pPage->SelectButton(-1);
                } else {
                    SelectGroupOfPage(pNext);
                }
                // A collapsed group hides its selected tool, so the selection first falls back to
                // the caption.
                break;
            }
        } else if (GetGroup(nGroup)->m_bIsCollapsed) {
            pPage->SelectButton(-1);
            m_pSelectedGroup = GetGroup(nGroup);
        } else if (!pPage->SelectNextButton()) {
            // After the last tool comes the next visible caption. The tool is dropped only if
            // there is one, so at the very end the selection stays where it is.
            if (SelectNextVisibleGroup(nGroup))
                pPage->SelectButton(-1);
        }
    }
    EnsureToolVisible(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL CVizoToolBoxEx::SelectPreviousItem()
{
    if (m_pSelectedGroup != nullptr) {
        const int nGroup = GetGroupIndex(m_pSelectedGroup);
        for (int i = nGroup - 1; i >= 0; --i) {
            CVizoTasksPaneGroup* g = GetGroup(i);
            if (!g->m_bVisible)
                continue;
            CVizoToolBoxPage* pPage = GetPageOfGroup(g);
            // The collapsed test comes first so that no tool gets selected inside a closed group.
            // Going up thus leads from a caption to the last tool of the group above, or to that
            // group's caption.
            if (g->m_bIsCollapsed || pPage == nullptr || !pPage->SelectLastButton())
                m_pSelectedGroup = g;
            else
                m_pSelectedGroup = nullptr;
            break;
        }
    } else {
        int nGroup = -1;
        FindPageWithSelection(nGroup);
        CVizoToolBoxPage* pPage = nGroup >= 0 ? GetPageOfGroup(GetGroup(nGroup)) : nullptr;
        if (pPage == nullptr)
            return FALSE;
        // From the first tool the step up goes to the group's own caption.
        if (GetGroup(nGroup)->m_bIsCollapsed || !pPage->SelectPreviousButton()) {
            pPage->SelectButton(-1);
            m_pSelectedGroup = GetGroup(nGroup);
        }
    }
    EnsureToolVisible(FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL CVizoToolBoxEx::ActivateSelectedItem()
{
    int nGroup = -1;
    const int nTool = FindPageWithSelection(nGroup);
    // Only a selected tool is clicked here; a selected caption, or no selection, is left to the
    // pane.
    if (m_pSelectedGroup == nullptr && nGroup >= 0)
        return GetPageOfGroup(GetGroup(nGroup))->ClickButton(nTool);
    return CVizoTasksPane::ActivateSelectedItem();
}

void CVizoToolBoxEx::ToggleGroup(CVizoTasksPaneGroup* pGroup, BOOL bNoAnimation)
{
    CVizoTasksPane::ToggleGroup(pGroup, bNoAnimation);
    if (pGroup != nullptr && pGroup != m_pSelectedGroup)
        SelectGroupOfPage(GetPageOfGroup(pGroup));
}

BOOL CVizoToolBoxEx::ProcessNavigationKey(UINT nKey)
{
    // While the search box has the focus, the keys belong to its text and not to the selection.
    if (m_pSearch != nullptr && ::GetFocus() == m_pSearch->GetSafeHwnd())
        return FALSE;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    switch (nKey) {
    case VK_HOME:
    case VK_END: {
        if (bCtrl) {
            CVizoTasksPaneGroup* pFound = nullptr;
            // Home keeps the first visible group and End overwrites it up to the last: with 0, 2
            // and 3 visible, Home finds 0 and End finds 3.
            for (int i = 0; i < GetGroupCount(); ++i)
                if (GetGroup(i)->m_bVisible && (pFound == nullptr || nKey == VK_END))
                    pFound = GetGroup(i);
            if (pFound == nullptr)
                return FALSE;
            int nGroup = -1;
            FindPageWithSelection(nGroup);
            if (nGroup >= 0)
                GetPageOfGroup(GetGroup(nGroup))->SelectButton(-1);
            m_pSelectedGroup = pFound;
            EnsureToolVisible(TRUE);
            return TRUE;
        }
        CVizoToolBoxPage* pPage = nullptr;
        if (m_pSelectedGroup != nullptr) {
            // The group is opened first, so the tool about to be selected is on view. If no tool
            // can be selected, the caption keeps the selection.
            SetGroupCollapsed(m_pSelectedGroup, FALSE);
            pPage = GetPageOfGroup(m_pSelectedGroup);
        } else {
            int nGroup = -1;
            FindPageWithSelection(nGroup);
            pPage = nGroup >= 0 ? GetPageOfGroup(GetGroup(nGroup)) : nullptr;
        }
        if (pPage != nullptr && (nKey == VK_HOME ? pPage->SelectFirstButton() : pPage->SelectLastButton())) {
            m_pSelectedGroup = nullptr;
            EnsureToolVisible(nKey == VK_END);
        }
        return TRUE;
    }
    case VK_PRIOR:
    case VK_NEXT:
        return PageKey(nKey == VK_NEXT);
    case VK_LEFT:
    case VK_UP:
        return SelectPreviousItem();
    case VK_RIGHT:
    case VK_DOWN:
        return SelectNextItem();
    case 'F':
        if (bCtrl && m_bSearchBox && m_pSearch != nullptr && m_pSearch->GetSafeHwnd() != nullptr) {
            m_pSearch->SetFocus();
            return TRUE;
        }
        return FALSE;
    case VK_RETURN:
        return ActivateSelectedItem();
    default:
        return CVizoTasksPane::ProcessNavigationKey(nKey);
    }
}

BOOL CVizoToolBoxEx::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_pSearch != nullptr && pMsg->hwnd == m_pSearch->GetSafeHwnd()) {
        if (pMsg->wParam == VK_ESCAPE) {
            m_pSearch->SetWindowText(L"");
            ApplySearch(L"");
            SetFocus();
            return TRUE;
        }
        // Return leaves the filter in place and moves the focus to the pane, so the arrow keys can
        // walk the tools found. Escape above also clears the filter.
        if (pMsg->wParam == VK_RETURN) {
            SetFocus();
            return TRUE;
        }
        return FALSE;
    }
    if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && pMsg->wParam == 'F' &&
        ProcessNavigationKey('F'))
        return TRUE;
    return CVizoTasksPane::PreTranslateMessage(pMsg);
}

BOOL CVizoToolBoxEx::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Each change of the text filters at once, without waiting for Return.
    if (LOWORD(wParam) == kIdSearch && HIWORD(wParam) == EN_CHANGE && m_pSearch != nullptr) {
        CString strText;
        m_pSearch->GetWindowText(strText);
        ApplySearch(strText);
        return TRUE;
    }
    return CVizoTasksPane::OnCommand(wParam, lParam);
}

void CVizoToolBoxEx::FillTasksBackground(CDC* pDC, const CRect& rect)
{
    CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
    if (pVM != nullptr)
        pVM->OnFillBarBackground(pDC, this, rect, rect, FALSE);
    // The message appears only when there are groups and none is visible; a pane without groups
    // stays blank.
    if (GetGroupCount() == 0 || CountVisibleGroups() > 0 || m_strNothingFound.IsEmpty())
        return;
    CVizoGlobalData& gd = VIZOGetGlobalData();
    CRect r(rect);
    r.DeflateRect(10, 10);
    // The text starts a third of the way down: a rectangle 320 high shrinks to 300, and its top
    // then moves down by 100.
    r.top += r.Height() / 3;
    CFont* pOld = pDC->SelectObject(&gd.m_fontRegular);
    const COLORREF clrOld = pDC->SetTextColor(gd.m_clrBarText);
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strNothingFound, r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    // Mode, colour and font are put back because the caller goes on using this device context.
    pDC->SetBkMode(nMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOld);
}

void CVizoToolBoxEx::OnSize(UINT nType, int cx, int cy)
{
    CVizoTasksPane::OnSize(nType, cx, cy);
    // A new width can change how tall the pages are, so the heights are worked out again.
    AdjustBarLayout();
}

void CVizoToolBoxEx::OnSetFocus(CWnd* pOldWnd)
{
    CVizoTasksPane::OnSetFocus(pOldWnd);
    SetFocusedState(TRUE);
}

void CVizoToolBoxEx::OnKillFocus(CWnd* pNewWnd)
{
    CVizoTasksPane::OnKillFocus(pNewWnd);
    SetFocusedState(FALSE);
}

// Page Up and Page Down: a page of the pane, then the item now under the
// place where the selection was.
BOOL CVizoToolBoxEx::PageKey(BOOL bDown)
{
    CRect rectSel;
    int nGroup = -1;
    const int nTool = FindPageWithSelection(nGroup);
    CVizoToolBoxPage* pOldPage = nGroup >= 0 ? GetPageOfGroup(GetGroup(nGroup)) : nullptr;
    if (m_pSelectedGroup != nullptr) {
        rectSel = m_pSelectedGroup->m_rect;
    } else if (pOldPage != nullptr && pOldPage->GetButton(nTool) != nullptr) {
        rectSel = pOldPage->GetButton(nTool)->m_rect;
        // Button rectangles are relative to their page, while captions and the hit tests below use
        // pane coordinates.
        pOldPage->MapWindowPoints(this, &rectSel);
    }
    const int nOld = GetScroll().m_nScrollPos;
    // At least one row is scrolled even if no row counts as visible: position 4 with 10 visible
    // rows goes down to 14. If nothing moved or nothing was selected, the key still counts as
    // used.
    if (!ScrollTo(nOld + (bDown ? 1 : -1) * std::max(1, GetScroll().m_nVisibleRows)) || rectSel.IsRectEmpty())
        return TRUE;
    const CPoint ptCentre = rectSel.CenterPoint();
    CVizoTasksPaneGroup* pCaption = nullptr;
    for (int i = 0; i < GetGroupCount() && pCaption == nullptr; ++i)
        if (GetGroup(i)->m_bVisible && GetGroup(i)->m_rect.PtInRect(ptCentre))
            pCaption = GetGroup(i);
    if (pCaption != nullptr) {
        if (pOldPage != nullptr)
            pOldPage->SelectButton(-1);
        m_pSelectedGroup = pCaption;
    } else {
        CVizoToolBoxPage* pPage = nullptr;
        for (int i = 0; i < GetGroupCount() && pPage == nullptr; ++i) {
            CVizoTasksPaneGroup* g = GetGroup(i);
            if (g->m_bVisible && !g->m_lstTasks.empty() && g->m_lstTasks.front()->m_rect.PtInRect(ptCentre))
                pPage = GetPageOfGroup(g);
        }
        if (pPage != nullptr) {
            CPoint ptPage(ptCentre);
            // The centre goes back into page coordinates for the hit test.
            MapWindowPoints(pPage, &ptPage, 1);
            const int nHit = pPage->HitTestButton(ptPage.x, ptPage.y);
            m_pSelectedGroup = nullptr;
            // If the point misses the buttons or the hit one refuses selection, paging down takes
            // the first tool and paging up the last. The caption is the final fallback.
            if (!(nHit >= 0 && pPage->SelectButton(nHit)) && !(bDown ? pPage->SelectFirstButton() : pPage->SelectLastButton()))
                SelectGroupOfPage(pPage);
            // On the same page, selecting the new tool has already replaced the old one, so only a
            // different page needs clearing.
            if (pOldPage != nullptr && pOldPage != pPage)
                pOldPage->SelectButton(-1);
        }
    }
    EnsureToolVisible(!bDown);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}
