/*
 * Builds the tasks pane's navigation row and keeps its button texts, widths and history menus in
 * step with the pane. CreateNavToolBar creates the window, picks an image size and inserts the
 * buttons; history buttons replace the plain back and forward ones when the pane has history menus
 * on. LayoutButtons adjusts the base class's layout afterwards, and SetPagesButtonText reruns it
 * because a new text can change widths. The buttons that open menus hold a pointer to the pane,
 * which supplies page names and carries out the choice.
 */
#include "VizoTasksPaneToolBar.h"

#include "VizoGlobalData.h"
#include "VizoTasksPane.h"
#include "toolkit_resource.h"

#include <algorithm>

// Serial classes are created through their default constructor, which leaves m_pPane null in the
// menu and history buttons. That is why their click and rebuild code tests the pointer first.
IMPLEMENT_SERIAL(CVizoTasksPaneNavigateButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoTasksPaneMenuButton, CVizoToolbarButton, 1)
IMPLEMENT_SERIAL(CVizoTasksPaneToolBar, CVizoToolBar, 1)
IMPLEMENT_SERIAL(CVizoTasksPaneHistoryButton, CVizoToolbarMenuButton, 1)

namespace {

CString ToolkitText(UINT nID, LPCTSTR lpszFallback)
{
    CString str;
    // A resource that is missing or loads as an empty string gives the fallback, so a button does
    // not end up without text.
    if (!str.LoadString(nID) || str.IsEmpty())
        str = lpszFallback;
    return str;
}

} // namespace

CVizoTasksPaneNavigateButton::CVizoTasksPaneNavigateButton()
{
    m_iImage = -1;
    m_bLocked = TRUE;
}

CVizoTasksPaneNavigateButton::CVizoTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText)
    : CVizoToolbarButton(uiID, iImage, lpszText, FALSE, TRUE)
{
    m_bLocked = TRUE;
}

CVizoTasksPaneMenuButton::CVizoTasksPaneMenuButton(CVizoTasksPane* pPane) : m_pPane(pPane)
{
    m_nID = CVizoTasksPane::kCmdOtherPages;
    m_iImage = -1;
    m_bImage = FALSE;
    m_bText = TRUE;
    m_bLocked = TRUE;
    // Placeholder text until SetPagesButtonText supplies another.
    m_strText = ToolkitText(IDS_VIZO_TASKPANE, L"Tasks Pane");
}

BOOL CVizoTasksPaneMenuButton::OnClick(CWnd* pWnd, BOOL)
{
    if (m_pPane == nullptr || pWnd == nullptr)
        return FALSE;
    // The menu hangs from the button's lower left corner, converted to screen coordinates through
    // the toolbar window.
    CRect r(m_rect);
    pWnd->ClientToScreen(&r);
    m_pPane->ShowPagesMenu(pWnd, CPoint(r.left, r.bottom));
    return TRUE;
}

BOOL CVizoTasksPaneToolBar::CreateNavToolBar(CVizoTasksPane* pPane, CVizoTasksPaneToolBar& bar)
{
    if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr)
        return FALSE;
    if (!bar.CreateEx(pPane, VIZO_TBSTYLE_FLAT, 0x54402838u & ~0x00400000u, CRect(1, 1, 1, 1), 1))
        return FALSE;
    bar.SetWindowText(L"TasksPane toolbar");
    bar.SetOwner(pPane);
    bar.SetRouteCommandsViaFrame(FALSE);
    // 16-pixel images from the strip above 16 bits per pixel, 12 from the
    // bitmap at 16 or fewer.
    const CVizoGlobalData& gd = VIZOGetGlobalData();
    // Large images need both the 32-bit icon setting and a display above 16 bits per pixel;
    // failing either gives the small bitmap.
    const BOOL bLarge = gd.m_bUseBuiltIn32BitIcons && gd.m_nBitsPerPixel > 16;
    const int b = bLarge ? 16 : 12;
    const double dblScale = VIZOGetGlobalData().GetDPIScale();
    // The button is the image plus 8 pixels, scaled and rounded. At a scale of 1.5 a 16-pixel
    // image gives 36 and a 12-pixel one gives 30.
    const CSize sizeButton(static_cast<int>((b + 8) * dblScale + 0.5), static_cast<int>((b + 8) * dblScale + 0.5));
    bar.SetLockedSizes(sizeButton, CSize(b, b));
    bar.LoadBitmap(bLarge ? IDB_VIZO_TASKPANE_NAV : IDB_VIZO_TASKPANE_NAV_SMALL, 0, 0, TRUE);
    bar.RemoveAllButtons();
    // Both branches use the same command ids and image indexes, so the rest of the code can find
    // the buttons by id whichever class they have.
    if (pPane->IsHistoryMenusOn()) {
        bar.InsertButton(new CVizoTasksPaneHistoryButton(pPane, CVizoTasksPane::kCmdBack, 0,
                                                         ToolkitText(IDS_VIZO_TASKPANE_BACK, L"Back")));
        bar.InsertButton(new CVizoTasksPaneHistoryButton(pPane, CVizoTasksPane::kCmdForward, 1,
                                                         ToolkitText(IDS_VIZO_TASKPANE_FORWARD, L"Forward")));
    } else {
        bar.InsertButton(
            new CVizoTasksPaneNavigateButton(CVizoTasksPane::kCmdBack, 0, ToolkitText(IDS_VIZO_TASKPANE_BACK, L"Back")));
        bar.InsertButton(new CVizoTasksPaneNavigateButton(CVizoTasksPane::kCmdForward, 1,
                                                          ToolkitText(IDS_VIZO_TASKPANE_FORWARD, L"Forward")));
    }
    bar.InsertButton(new CVizoTasksPaneNavigateButton(CVizoTasksPane::kCmdHome, 2, ToolkitText(IDS_VIZO_TASKPANE_HOME, L"Home")));
    bar.InsertSeparator();
    bar.InsertButton(new CVizoTasksPaneMenuButton(pPane));
    bar.InsertButton(new CVizoTasksPaneNavigateButton(CVizoTasksPane::kCmdClose, 3, ToolkitText(IDS_VIZO_TASKPANE_CLOSE, L"Close")));
    return TRUE;
}

void CVizoTasksPaneToolBar::SetPagesButtonText(LPCTSTR lpszText)
{
    // The text is stored even without a window; layout and repaint wait until one exists.
    for (int i = 0; i < GetCount(); ++i)
        if (auto* p = dynamic_cast<CVizoTasksPaneMenuButton*>(GetButton(i)))
            p->m_strText = lpszText;
    if (GetSafeHwnd() != nullptr) {
        LayoutButtons();
        Invalidate();
    }
}

void CVizoTasksPaneToolBar::LayoutButtons()
{
    // The base class places the buttons first; the changes below work on its rectangles and would
    // be overwritten if made earlier.
    CVizoToolBar::LayoutButtons();
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The pages button fills the row; close never shows.
    for (int i = GetCount() - 1; i >= 0; --i) {
        CVizoToolbarButton* p = GetButton(i);
        if (p == nullptr || (p->m_nStyle & 1) != 0)
            continue;
        if (dynamic_cast<CVizoTasksPaneMenuButton*>(p) != nullptr) {
            CRect r(p->m_rect);
            // The button reaches the client edge but keeps a width of at least three times its
            // height. With left 80 and height 24, a 200-pixel client gives right 199, while a
            // 120-pixel one gives 152.
            r.right = std::max(static_cast<LONG>(rectClient.Width() - 1), r.left + 3 * r.Height());
            p->m_rect = r;
            break;
        }
    }
    for (int i = 0; i < GetCount(); ++i)
        if (CVizoToolbarButton* p = GetButton(i); p != nullptr && p->m_nID == CVizoTasksPane::kCmdClose && p->m_iImage == 3) {
            // The base layout gives this button a place on each pass, so it is hidden and its
            // rectangle emptied again here.
            p->m_bIsHidden = TRUE;
            p->m_rect.SetRectEmpty();
        }
    Invalidate();
}

CVizoTasksPaneHistoryButton::CVizoTasksPaneHistoryButton(CVizoTasksPane* pPane, UINT uiID, int iImage, LPCTSTR lpszText)
    : CVizoToolbarMenuButton(uiID, nullptr, iImage, lpszText, FALSE), m_pPane(pPane)
{
    m_bLocked = TRUE;
    m_bDrawDownArrow = TRUE;
}

void CVizoTasksPaneHistoryButton::RebuildHistoryList()
{
    m_lstPages.clear();
    if (m_pPane == nullptr)
        return;
    const CVizoTasksHistory& h = m_pPane->GetHistory();
    // The history's order is kept, since OpenPopupMenu passes the chosen position back as an index
    // into the same list.
    for (int nPage : m_nID == CVizoTasksPane::kCmdBack ? h.BackList() : h.ForwardList())
        m_lstPages.push_back(m_pPane->GetPageName(nPage));
}

BOOL CVizoTasksPaneHistoryButton::OpenPopupMenu(CWnd* pWnd)
{
    // Rebuilt on each opening, so the menu matches the current history even if
    // RefreshHistoryButtons has not run.
    RebuildHistoryList();
    if (m_pPane == nullptr || m_lstPages.empty())
        return FALSE;
    // Our own popup answers the entry's place through its id.
    HMENU hMenu = ::CreatePopupMenu();
    // Ids start at 1, leaving 0 for a menu closed without a choice. The third entry has id 3 and
    // is passed on as index 2.
    for (size_t i = 0; i < m_lstPages.size(); ++i)
        ::AppendMenuW(hMenu, MF_STRING, static_cast<UINT_PTR>(i + 1), m_lstPages[i]);
    CRect r(m_rect);
    if (pWnd != nullptr)
        pWnd->ClientToScreen(&r);
    const int nChosen = static_cast<int>(CVizoTasksPane::TrackPaneMenu(hMenu, CPoint(r.left, r.bottom), pWnd));
    ::DestroyMenu(hMenu);
    if (nChosen >= 1) {
        if (m_nID == CVizoTasksPane::kCmdBack)
            m_pPane->OnBackList(nChosen - 1);
        else
            m_pPane->OnForwardList(nChosen - 1);
    }
    // TRUE means the menu was shown, whether or not an entry was chosen.
    return TRUE;
}

void CVizoTasksPaneToolBar::RefreshHistoryButtons()
{
    // Plain navigate buttons fail the cast and are skipped, so this does nothing when history
    // menus are off.
    for (int i = 0; i < GetCount(); ++i)
        if (auto* p = dynamic_cast<CVizoTasksPaneHistoryButton*>(GetButton(i)))
            p->RebuildHistoryList();
}
