/*
 * Hosts a property sheet as a child control inside another window instead of as a dialog of its
 * own. Create adds WS_CHILD, OnInitDialog sets m_bReady, and from then on a WM_SIZE or a change of
 * tab leads to AdjustLayout, which stretches the page container and the pages over the client
 * area. Until m_bReady is set, size messages go to the base alone. PostNcDestroy clears the flag
 * and, for a modeless auto-delete sheet, ends the object.
 */
#include "VizoPropertySheet.h"

#include "VizoPropSheetTab.h"
#include "VizoPropertyPage.h"

#include "AfxWin.h"

IMPLEMENT_DYNAMIC(CVizoPropertySheetCtrl, CVizoPropertySheet)

CVizoPropertySheetCtrl::CVizoPropertySheetCtrl() = default;

CVizoPropertySheetCtrl::CVizoPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CVizoPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

CVizoPropertySheetCtrl::~CVizoPropertySheetCtrl() = default;

BOOL CVizoPropertySheetCtrl::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    return CPropertySheet::Create(pParentWnd, dwStyle | WS_CHILD, dwExStyle);
}

// The rectangle is in the parent's client coordinates, as for any child window: (10, 20, 210, 120)
// places the sheet at 10,20 with size 200 by 100. Null means nothing was created.
CWnd* CVizoPropertySheetCtrl::CreateInPlaceOf(CWnd* pParent, UINT nID, DWORD dwStyle, const RECT& rect)
{
    if (!Create(pParent, dwStyle | WS_CLIPSIBLINGS, 0))
        return nullptr;
    // Id 0 keeps the id the creation gave.
    if (nID != 0)
        SetDlgCtrlID(static_cast<int>(nID));
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return this;
}

BOOL CVizoPropertySheetCtrl::OnInitDialog()
{
    const BOOL bResult = CVizoPropertySheet::OnInitDialog();
    // With this style the parent dialog's Tab key navigation goes on into the controls on the
    // pages.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_bPageAreaSeparator = FALSE;
    // Set only after the base has built the sheet; from here WindowProc lays out on each WM_SIZE.
    m_bReady = TRUE;
    AdjustLayout();
    return bResult;
}

void CVizoPropertySheetCtrl::AdjustLayout()
{
    CVizoPropertySheet::AdjustLayout();
    // 1. The pages' container: the tab window when there is one.
    CWnd* pContainer = GetTabControl();
    if (m_pTab != nullptr && m_pTab->GetSafeHwnd() != nullptr) {
        pContainer = m_pTab.get();
        m_pTab->RecalcLayout();
    }
    if (pContainer == nullptr || pContainer->GetSafeHwnd() == nullptr)
        return;
    // 2. The margins around the pages, measured once from the first page.
    if (m_nPageMarginX == -1 && m_nPageMarginY == -1) {
        CTabCtrl* pTabCtrl = GetTabControl();
        CRect rectItem;
        if (m_nLook != PropSheetLook_Tabs || m_pTab != nullptr || pTabCtrl == nullptr) {
            // -1 in both margins means not measured. If no page window exists yet they stay -1 and
            // a later call tries again.
            m_nPageMarginX = m_nPageMarginY = 0;
        } else if (GetPageCount() > 0 && GetPage(0)->GetSafeHwnd() != nullptr && pTabCtrl->GetItemRect(0, rectItem)) {
            CRect rectArea;
            pTabCtrl->GetClientRect(rectArea);
            // With a 300 by 200 tab control whose first tab ends at 22, the area starts at 24 and
            // is 176 high; a 290 by 170 page gives margins of 10 and 6.
            rectArea.top = rectItem.bottom + 2;
            CRect rectPage;
            GetPage(0)->GetClientRect(rectPage);
            m_nPageMarginX = rectArea.Width() - rectPage.Width();
            m_nPageMarginY = rectArea.Height() - rectPage.Height();
        }
    }
    // 3-4. The container fills the control; the pages keep their places in it.
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectContainer;
    pContainer->GetWindowRect(rectContainer);
    ScreenToClient(rectContainer);
    CPoint ptShift(0, 0);
    if (m_nLook == PropSheetLook_Tabs || m_pTab != nullptr) {
        // A container found at 7,7 moves to 0,0, so a page at 9,31 goes to 2,24. The next call
        // finds the container at 0,0 and shifts nothing.
        ptShift = CPoint(-rectContainer.left, -rectContainer.top);
        pContainer->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int nMarginX = std::max(m_nPageMarginX, 0);
    const int nMarginY = std::max(m_nPageMarginY, 0);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        // A page gets its window when first shown; until then there is nothing to place.
        if (pPage->GetSafeHwnd() == nullptr)
            continue;
        CRect rect;
        pPage->GetWindowRect(rect);
        ScreenToClient(rect);
        rect.OffsetRect(ptShift);
        // A side column keeps its width left of the page.
        const int nLeft = CVizoPropSheetLayout::IsSideLook(m_nLook) ? rect.left : 0;
        // A client width of 400 with a side column of 120 and no margin leaves a page 280 wide.
        // The top is subtracted for every look, the left edge only for side looks.
        pPage->SetWindowPos(nullptr, rect.left, rect.top, rectClient.Width() - nMarginX - nLeft,
                            rectClient.Height() - nMarginY - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // 5.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CVizoPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->code == TCN_SELCHANGE && GetTabControl() != nullptr &&
        pHdr->hwndFrom == GetTabControl()->GetSafeHwnd())
        AdjustLayout();
    return CVizoPropertySheet::OnNotify(wParam, lParam, pResult);
}

BOOL CVizoPropertySheetCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (m_hAccel != nullptr && m_hWnd != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    return CVizoPropertySheet::PreTranslateMessage(pMsg);
}

LRESULT CVizoPropertySheetCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE && m_bReady) {
        // The base, the layout and the page activation each move windows, so drawing is held until
        // all are done and one redraw at the end covers frame and children.
        SuspendDrawing(TRUE);
        const LRESULT r = CVizoPropertySheet::WindowProc(message, wParam, lParam);
        AdjustLayout();
        if (m_pTab != nullptr && GetActivePage() != nullptr)
            OnActivatePage(GetActivePage());
        if (auto* pPage = DYNAMIC_DOWNCAST(CVizoPropertyPage, GetActivePage()))
            pPage->UpdateSizeGripper();
        SuspendDrawing(FALSE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return r;
    }
    // Dragging by the caption area moves the parent, not this child. The mouse position is in
    // screen coordinates, so lParam can be passed on unchanged.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION && GetDlgImpl().m_bDragClientArea)
        if (CWnd* pParent = GetParent())
            return pParent->SendMessage(message, wParam, lParam);
    return CVizoPropertySheet::WindowProc(message, wParam, lParam);
}

void CVizoPropertySheetCtrl::PostNcDestroy()
{
    m_bReady = FALSE;
    CVizoPropertySheet::PostNcDestroy();
    // Must stay the last statement, since no member may be touched afterwards; an auto-delete
    // sheet has to be allocated with new.
    if (m_bModeless && m_bAutoDelete)
        delete this;
}
