// The menu bar's menus and layout: switching menus through the menu hash,
// the maximised document window's buttons, sizes, placing the buttons and
// kept-hidden mode.
#include "VizoMenuBar.h"

#include "VizoCustomizeButton.h"
#include "VizoDockBarRow.h"
#include "VizoFrameServices.h"
#include "VizoGlobalData.h"
#include "VizoMenuHash.h"
#include "VizoTearOffManager.h"
#include "VizoToolbarMenuButton.h"
#include "VizoToolbarMenuButtonsButton.h"
#include "VizoToolbarSystemMenuButton.h"
#include "VizoWinApp.h"
#include "toolkit_resource.h"

#include "AfxWin.h"
#include "Archive.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MultiDocTemplate.h"
#include "View.h"

#include <algorithm>
#include <vector>

// The class sits on the toolbar's button list. Menus come in through CreateFromMenu, a maximised
// document window adds its buttons through SetMaximizeMode, and LayoutButtons places both of these
// after the base has laid out the row.
IMPLEMENT_SERIAL(CVizoMenuBar, CVizoToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CVizoMenuBar::m_bShowAllCommands = FALSE;

namespace {

// Texts of menu items are read up to this length.
constexpr int kMenuBarTextMax = 1024;
// Menus nest a few levels; a menu inside itself stops here.
constexpr int kMenuBarMaxDepth = 64;

// Tells the document window's buttons from the menu's own, so that their pictures do not count in
// UpdateItemsShowImages.
BOOL MenuBarIsChildButton(const CVizoToolbarButton* pButton)
{
    return pButton != nullptr && (pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarSystemMenuButton)) ||
                                  pButton->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButtonsButton)));
}

// The buffer has one character more than kMenuBarTextMax for the terminator; a longer text is cut
// there.
CString MenuBarItemText(HMENU hMenu, int iItem)
{
    CString strText;
    ::GetMenuStringW(hMenu, static_cast<UINT>(iItem), strText.GetBuffer(kMenuBarTextMax + 1), kMenuBarTextMax + 1,
                     MF_BYPOSITION);
    strText.ReleaseBuffer();
    return strText;
}

// Searches depth first and stops at the first match; strText is untouched when nothing matches.
// The top menu is depth 0, so depth 64 is still searched and 65 is refused. An invalid handle
// gives a count of -1, and the loop does not run.
BOOL MenuBarFindText(HMENU hMenu, UINT nItemID, CString& strText, int nDepth)
{
    if (hMenu == nullptr || nDepth > kMenuBarMaxDepth)
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            if (MenuBarFindText(hSub, nItemID, strText, nDepth + 1))
                return TRUE;
        } else if (::GetMenuItemID(hMenu, i) == nItemID) {
            strText = MenuBarItemText(hMenu, i);
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

CVizoMenuBar::CVizoMenuBar()
{
    // CreateFromMenu makes its popup buttons from this run-time class, so a derived class can be
    // put here.
    m_pMenuButtonRTC = RUNTIME_CLASS(CVizoToolbarMenuButton);
    // A docked menu bar fills its dock row.
    m_bStateFlagA = TRUE;
}

CVizoMenuBar::~CVizoMenuBar()
{
    // The extra buttons are the array's: off the bar first, then deleted.
    for (int i = 0; i < static_cast<int>(m_arExtraButtons.GetSize()); ++i) {
        CVizoToolbarButton* pButton = m_arExtraButtons[i];
        if (POSITION pos = m_Buttons.Find(pButton))
            m_Buttons.RemoveAt(pos);
        delete pButton;
    }
    m_arExtraButtons.RemoveAll();
    // The menu on show is destroyed with the bar. IsMenu comes first because the handle may
    // already have been destroyed elsewhere.
    if (m_hMenu != nullptr && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
}

// ---- creation ----

BOOL CVizoMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Stored before the base call: OnCreateMenuBar and GetActiveMDIChild start from this pointer
    // to find the frame.
    m_pParentWnd = pParentWnd;
    return CVizoToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CVizoMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    return CVizoToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID);
}

int CVizoMenuBar::OnCreateMenuBar(LPCREATESTRUCT /*lpCreateStruct*/)
{
    // The owner's frame implementation (MDI frame, frame or in-place frame)
    // takes the bar over and hands it the frame's menu.
    CWnd* pFrame = m_pParentWnd != nullptr ? m_pParentWnd : GetTopLevelFrame();
    IVizoFrameImpl* pImpl = VizoFrameNeighbour::Get().GetFrameImpl(pFrame);
    // The given parent may have no frame implementation of its own; the top-level frame is then
    // asked, unless it was the one just tried.
    if (pImpl == nullptr && pFrame != GetTopLevelFrame())
        pImpl = VizoFrameNeighbour::Get().GetFrameImpl(GetTopLevelFrame());
    if (pImpl != nullptr)
        pImpl->SetMenuBar(this);
    CString strName;
    {
        CVizoLocalResource local;
        if (!strName.LoadString(IDS_VIZO_MENU_BAR))
            strName = L"Menu Bar";
    }
    SetWindowText(strName);
    SetBarStyle(GetBarStyle() | 0x0100u);
    MeasureMDIButtonSize();
    return 0;
}

// Starts from a square of SM_CXMENUSIZE. With a window, DFCS_ADJUSTRECT lets DrawFrameControl take
// the button's edge off the rectangle; without one the full square is kept. LayoutButtons gives
// this size to the document window's buttons.
void CVizoMenuBar::MeasureMDIButtonSize()
{
    const int nSide = ::GetSystemMetrics(SM_CXMENUSIZE);
    CRect rect(0, 0, nSide, nSide);
    if (GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        ::DrawFrameControl(dc.GetSafeHdc(), &rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    }
    m_szSystemButton = CSize(rect.Width(), rect.Height());
}

// ---- switching menus ----

void CVizoMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    // The focus goes back to the frame before the buttons under it are exchanged.
    if (GetSafeHwnd() != nullptr && ::GetFocus() == GetSafeHwnd()) {
        CWnd* pFrame = m_pParentWnd != nullptr ? m_pParentWnd : GetParentFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SetFocus();
    }
    // The menu is already on show, so the buttons stay as they are. Customising or a forced update
    // goes on and rebuilds even for the same handle.
    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate) {
        if (m_bMaximizeMode && GetSafeHwnd() != nullptr)
            Invalidate();
        FitWhenNotStretched();
        return;
    }

    CVizoTearOffIdRegistry* pTearOff = CVizoTearOffIdRegistry::Get();
    if (pTearOff != nullptr && m_hMenu != nullptr)
        pTearOff->ReleaseMenuIds(m_hMenu);
    if (m_hMenu != nullptr)
        g_menuHash.SaveMenuBar(m_hMenu, this);

    // The document window's buttons do not belong to either menu. They come off without a layout
    // pass here and are made anew at the end, for the child that is active then.
    const BOOL bMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    m_hMenu = hMenu;
    if (bDefaultMenu)
        m_hDefaultMenu = hMenu;

    // A bar state loaded from the hash must not turn the bar, so its present alignment is set
    // again afterwards.
    const DWORD dwAlignment = GetCurrentAlignment();
    if (!bForceUpdate && hMenu != nullptr && g_menuHash.LoadMenuBar(hMenu, this)) {
        SetAlignment(dwAlignment);
    } else {
        // The ids must be in the menu before the loop reads the item texts, because each popup's
        // tear-off id is decoded from its text.
        if (pTearOff != nullptr && hMenu != nullptr)
            pTearOff->AssignMenuIds(hMenu);
        RemoveAllButtons();
        const int nCount = hMenu != nullptr && ::IsMenu(hMenu) ? ::GetMenuItemCount(hMenu) : 0;
        for (int i = 0; i < nCount; ++i) {
            CString strText = MenuBarItemText(hMenu, i);
            const UINT uiID = ::GetMenuItemID(hMenu, i);
            // GetMenuItemID gives 0 for a separator and -1 for a popup, so popups pass this test
            // and are caught by GetSubMenu below.
            if (uiID == 0) {
                InsertButton(0u);
                continue;
            }
            if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
                auto* pButton = m_pMenuButtonRTC != nullptr
                                    ? DYNAMIC_DOWNCAST(CVizoToolbarMenuButton, m_pMenuButtonRTC->CreateObject())
                                    : nullptr;
                if (pButton == nullptr)
                    pButton = new CVizoToolbarMenuButton;
                const UINT uiTearOff = pTearOff != nullptr ? VIZODecodeTearOffId(strText) : 0;
                pButton->m_strText = strText;
                pButton->CreateFromMenu(hSub);
                pButton->SetTearOff(uiTearOff);
                pButton->m_bText = TRUE;
                pButton->m_bImage = FALSE;
                // A negative index means the bar did not take the button, so it is still ours to
                // delete.
                if (InsertButton(pButton) < 0)
                    delete pButton;
                continue;
            }
            auto* pButton = new CVizoToolbarButton(uiID, -1, strText);
            pButton->m_bText = TRUE;
            pButton->m_bImage = FALSE;
            if (InsertButton(pButton) < 0)
                delete pButton;
        }
    }
    // RemoveAllButtons took the extra buttons off the list without deleting them. They return
    // before the document window's buttons are appended.
    ReinsertExtraButtons();

    // With no active child the bar stays out of maximise mode, since there is no window to take
    // buttons from.
    if (bMaximized) {
        if (CWnd* pChild = GetActiveMDIChild())
            SetMaximizeMode(TRUE, pChild, TRUE);
    }
    if (GetSafeHwnd() != nullptr)
        AdjustBarLayout();
    // The keys belong to the button texts, which have just changed.
    RebuildAccelerationKeys();
    FitWhenNotStretched();
}

// A bar that fills its dock row gets its length from the row; one with the flag clear must be
// resized to its buttons.
void CVizoMenuBar::FitWhenNotStretched()
{
    if (GetSafeHwnd() != nullptr && IsStateFlagAClear())
        FitToFixedSize();
}

// ---- the maximised document window's buttons ----

CWnd* CVizoMenuBar::GetActiveMDIChild() const
{
    auto* pMDIFrame = m_pParentWnd != nullptr ? DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd) : nullptr;
    if (pMDIFrame == nullptr || pMDIFrame->GetSafeHwnd() == nullptr)
        return nullptr;
    return pMDIFrame->MDIGetActive();
}

// Index just past the menu items, with the customise button and the counted window buttons left
// out. With 10 buttons, a customise button and 3 window buttons it is 10 - 1 - 3 = 6. The system
// menu button at index 0 is not subtracted, as it lies before the items.
int CVizoMenuBar::GetMenuItemsEnd() const
{
    int nEnd = GetCount() - (m_pCustomizeBtn != nullptr ? 1 : 0);
    if (m_bMaximizeMode)
        nEnd -= m_nSystemButtonsNum;
    return std::max(nEnd, 0);
}

// Puts the system menu button at the front and the window buttons at the end, and needs a non-null
// child. It does not set m_bMaximizeMode: the callers do so afterwards, and they must not call it
// while the mode is on, or a second set would be added.
void CVizoMenuBar::AddChildButtons(CWnd* pChild)
{
    const HWND hChild = pChild->GetSafeHwnd();
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hChild, GWL_STYLE));
    HMENU hSysMenu = ::GetSystemMenu(hChild, FALSE);
    // A child without WS_SYSMENU counts as having no system menu: it gets no button at index 0,
    // and its close button is disabled.
    m_hSysMenu = hSysMenu != nullptr && ::IsMenu(hSysMenu) && (dwStyle & WS_SYSMENU) != 0 ? hSysMenu : nullptr;
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(hChild, WM_GETICON, ICON_SMALL, 0));
    // A window with no small icon of its own falls back to its class's icon, which may be null as
    // well.
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hChild, GCLP_HICONSM));
    m_hSysIcon = hIcon;

    // Counts the buttons at the end and not the system menu button, which SetMaximizeMode
    // recognises by its class at index 0.
    m_nSystemButtonsNum = 0;
    if (m_hSysMenu != nullptr) {
        auto* pSysButton = new CVizoToolbarSystemMenuButton(m_hSysMenu, m_hSysIcon);
        if (InsertButton(pSysButton, 0) < 0)
            delete pSysButton;
    }
    // Each is appended in turn, so close ends up last and LayoutButtons, working from the far end,
    // puts it at the edge.
    std::vector<UINT> commands;
    if (dwStyle & WS_MINIMIZEBOX)
        commands.push_back(SC_MINIMIZE);
    // The child is already maximised, so its maximise box becomes a restore button.
    if (dwStyle & WS_MAXIMIZEBOX)
        commands.push_back(SC_RESTORE);
    commands.push_back(SC_CLOSE);
    for (UINT uiCmd : commands) {
        auto* pButton = new CVizoToolbarMenuButtonsButton(uiCmd);
        if (uiCmd == SC_CLOSE) {
            // GetMenuState returns -1 for a command the menu lacks. Having no menu is given the
            // same value, so both disable the button.
            const UINT uiState = m_hSysMenu != nullptr ? ::GetMenuState(m_hSysMenu, SC_CLOSE, MF_BYCOMMAND)
                                                       : static_cast<UINT>(-1);
            if (uiState == static_cast<UINT>(-1) || (uiState & (MF_GRAYED | MF_DISABLED)) != 0)
                pButton->m_nStyle |= TBBS_VIZO_DISABLED;
        }
        if (InsertButton(pButton, -1) < 0) {
            delete pButton;
            continue;
        }
        // A button the bar refused is not counted, because leaving the mode removes as many as
        // this says. A child with both boxes normally gives 3, one with neither gives 1.
        ++m_nSystemButtonsNum;
    }
}

// Entering adds the child's buttons, leaving takes them off, and asking for the present state does
// nothing. CreateFromMenu leaves without a layout pass because its own follows. m_hSysMenu stays
// set after leaving, and RestoreMaximizeMode depends on that.
void CVizoMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    if (m_bMaximizeMode == bMax)
        return;
    if (!bMax) {
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        if (m_hSysMenu != nullptr && GetCount() > 0 &&
            GetButton(0)->IsKindOf(RUNTIME_CLASS(CVizoToolbarSystemMenuButton)))
            RemoveButtonKeepingSeparators(0);
        for (int n = 0; n < m_nSystemButtonsNum; ++n) {
            // The last button before the customise button: with 8 buttons and a customise button,
            // 8 - 1 - 1 = 6. The class test stops the loop before it could take a menu item.
            const int iLast = GetCount() - 1 - (m_pCustomizeBtn != nullptr ? 1 : 0);
            if (iLast < 0 || !GetButton(iLast)->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButtonsButton)))
                break;
            RemoveButtonKeepingSeparators(iLast);
        }
        m_nSystemButtonsNum = 0;
        m_bMaximizeMode = FALSE;
    } else if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        m_bMaximizeMode = FALSE;
    } else {
        AddChildButtons(pWnd);
        m_bMaximizeMode = TRUE;
    }
    if (bRecalcLayout && GetSafeHwnd() != nullptr) {
        AdjustBarLayout();
        FitWhenNotStretched();
    }
}

// Brings the buttons back for the active child after the mode was left, provided the last child
// had a system menu. The handles are read again from the window, so they fit the present child
// even if it is another one.
void CVizoMenuBar::RestoreMaximizeMode(BOOL bRecalcFrame)
{
    if (m_bMaximizeMode)
        return;
    CWnd* pChild = GetActiveMDIChild();
    // Without the document window nothing comes back: a mode without its
    // buttons would later take menu items off the bar's end.
    if (m_hSysMenu == nullptr || pChild == nullptr)
        return;
    // The count is that of the buttons just made, so that leaving the mode
    // takes off exactly those.
    AddChildButtons(pChild);
    m_bMaximizeMode = TRUE;
    // The frame is laid out first, so that the immediate redraw shows the bar at its new place and
    // size.
    if (bRecalcFrame) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        if (GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    }
}

// Deletes one button and keeps the four stored indices on the buttons they meant. After removing
// index 0, a highlighted index of 3 becomes 2; an index that named the removed button becomes -1.
void CVizoMenuBar::RemoveButtonKeepingSeparators(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    DeleteButtonAt(iIndex);
    for (int* pIndex : {&m_iButtonCapture, &m_iHighlighted, &m_iSelected, &m_iDropDownIndex}) {
        if (*pIndex == iIndex)
            *pIndex = -1;
        else if (*pIndex > iIndex)
            --*pIndex;
    }
}

// ---- extra buttons ----

void CVizoMenuBar::DetachExtraButtons()
{
    // Takes the extra buttons off the list but does not delete them: m_arExtraButtons still owns
    // them, and ReinsertExtraButtons can put them back. The stored indices shift as in
    // RemoveButtonKeepingSeparators.
    for (int i = 0; i < static_cast<int>(m_arExtraButtons.GetSize()); ++i) {
        const int iIndex = ButtonToIndex(m_arExtraButtons[i]);
        if (iIndex < 0)
            continue;
        m_Buttons.RemoveAt(m_Buttons.FindIndex(iIndex));
        for (int* pIndex : {&m_iButtonCapture, &m_iHighlighted, &m_iSelected, &m_iDropDownIndex}) {
            if (*pIndex == iIndex)
                *pIndex = -1;
            else if (*pIndex > iIndex)
                --*pIndex;
        }
    }
}

// Can be called repeatedly, since a button already on the bar is skipped. CalcLayout relies on
// this and calls it on each pass.
void CVizoMenuBar::ReinsertExtraButtons()
{
    for (int i = 0; i < static_cast<int>(m_arExtraButtons.GetSize()); ++i) {
        CVizoToolbarButton* pButton = m_arExtraButtons[i];
        if (ButtonToIndex(pButton) < 0)
            InsertButton(pButton, -1);
    }
}

void CVizoMenuBar::RemoveAllButtons()
{
    // Must come first, so that the base clears the list without reaching the buttons the array
    // owns.
    DetachExtraButtons();
    CVizoToolBar::RemoveAllButtons();
}

BOOL CVizoMenuBar::RemoveButton(int iIndex)
{
    // An extra button removed from the bar is gone: the array forgets it.
    CVizoToolbarButton* pButton = GetButton(iIndex);
    for (int i = 0; pButton != nullptr && i < static_cast<int>(m_arExtraButtons.GetSize()); ++i)
        if (m_arExtraButtons[i] == pButton) {
            // The array entry goes after the base has succeeded; on a refusal the button stays
            // both on the bar and in the array.
            if (!CVizoToolBar::RemoveButton(iIndex))
                return FALSE;
            m_arExtraButtons.RemoveAt(i);
            return TRUE;
        }
    return CVizoToolBar::RemoveButton(iIndex);
}

void CVizoMenuBar::Serialize(CArchive& ar)
{
    // Extra buttons are kept out of the archive. They are off the bar afterwards, until CalcLayout
    // or CreateFromMenu reinserts them.
    DetachExtraButtons();
    CVizoToolBar::Serialize(ar);
}

// ---- sizes and layout ----

void CVizoMenuBar::UpdateItemsShowImages()
{
    // One menu button with an image is enough to set the flag, which GetRowHeight and
    // GetColumnWidth read to choose between image and text sizes. It must be refreshed before they
    // are used.
    m_bHaveButtons = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        if (MenuBarIsChildButton(pButton) || pButton->IsSeparator())
            continue;
        if (pButton->m_bImage && pButton->GetImage() >= 0) {
            m_bHaveButtons = TRUE;
            return;
        }
    }
}

int CVizoMenuBar::GetRowHeight() const
{
    int nHeight = 0;
    if (m_bHaveButtons)
        nHeight = (m_bLocked ? m_sizeCurButtonLocked : m_sizeCurButton).cy;
    else
        nHeight = m_sizeButton.cy - 2;
    const CVizoGlobalData& data = VIZOGetGlobalData();
    // The text height is a lower limit. Without images, a button height of 22 gives 20, but a text
    // height of 24 raises the row to 24.
    return std::max(nHeight, IsHorizontal() ? data.m_nTextHeightHorz : data.m_nTextHeightVert);
}

int CVizoMenuBar::GetColumnWidth() const
{
    if (m_bHaveButtons)
        return (m_bLocked ? m_sizeCurButtonLocked : m_sizeCurButton).cx;
    return m_sizeButton.cx - 2;
}

int CVizoMenuBar::CalcMaxButtonHeight()
{
    m_bDrawTextLabels = FALSE;
    // GetRowHeight depends on m_bHaveButtons, so the flag is brought up to date first.
    UpdateItemsShowImages();
    return GetRowHeight();
}

int CVizoMenuBar::GetAvailableExpandSize() const
{
    // A bar that fills its row answers 65535, in effect no limit; otherwise the toolbar's own
    // figure holds.
    return IsStateFlagAClear() ? CVizoToolBar::GetAvailableExpandSize() : 0xFFFF;
}

CSize CVizoMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // An empty bar still takes the room of one button.
    if (GetCount() == 0)
        return m_bLocked ? m_sizeCurButtonLocked : m_sizeCurButton;
    return CalcLayout((bStretch ? VIZO_LM_STRETCH : 0u) | (bHorz ? VIZO_LM_HORZ : 0u), -1);
}

// Floating, undocked or unstretched bars are measured by the base. A docked bar that fills its row
// takes the row's length and works out just the other dimension from its wrapped buttons.
CSize CVizoMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    // An open menu hangs from a button that is about to move, so it is closed first.
    if (CVizoToolbarMenuButton* pOpen = GetDroppedDownMenu())
        pOpen->OnCancelMode();
    ReinsertExtraButtons();
    UpdateItemsShowImages();
    if (m_bFloating || IsStateFlagAClear() || !IsDocked())
        return CVizoToolBar::CalcLayout(dwMode, nLength);

    const BOOL bHorz = (dwMode & VIZO_LM_HORZ) != 0;
    int nRowLength = 0;
    if (m_pDockBarRow != nullptr) {
        CRect rectRow;
        m_pDockBarRow->GetRowRect(rectRow);
        nRowLength = bHorz ? rectRow.Width() : rectRow.Height();
    }
    // With no dock row, or one that has no length yet, the parent's client area gives the length.
    if (nRowLength <= 0 && GetParent() != nullptr) {
        CRect rectParent;
        GetParent()->GetClientRect(&rectParent);
        nRowLength = bHorz ? rectParent.Width() : rectParent.Height();
    }
    // The inside borders (CalcInsideRect shrinks an empty rectangle by them).
    CRect rectBorders;
    CalcInsideRect(rectBorders, bHorz);
    CSize size;
    if (bHorz) {
        // The borders' width is negative here: a row of 800 with -4 leaves 796 for the buttons.
        // Subtracting the negative height below adds the borders back to the size.
        WrapButtons(std::max(nRowLength + static_cast<int>(rectBorders.Width()), 0));
        size = CSize(nRowLength, GetExtraSize(FALSE).cy - rectBorders.Height());
    } else {
        WrapButtons(VIZO_TOOLBAR_STRETCH);
        size = CSize(GetExtraSize(TRUE).cx - rectBorders.Width(), nRowLength);
    }
    RebuildAccelerationKeys();
    return size;
}

// The base places the buttons first; then the document window's buttons and the extra buttons are
// moved to the far end. nEdge is the limit still free and moves inwards with each button, so the
// order of the blocks decides who sits outermost.
void CVizoMenuBar::LayoutButtons()
{
    CVizoToolBar::LayoutButtons();
    if (GetSafeHwnd() == nullptr || GetCount() == 0)
        return;
    const BOOL bHorz = IsHorizontal();
    CRect rectClient;
    GetClientRect(&rectClient);

    // From the far end inwards (the customise button stays last).
    int iEnd = GetCount() - 1;
    int nEdge = bHorz ? rectClient.right : rectClient.bottom;
    if (m_pCustomizeBtn != nullptr) {
        const CRect rectCustomize = m_pCustomizeBtn->GetRect();
        // An unplaced customise button has an empty rectangle and must not pull the edge to 0.
        if (!rectCustomize.IsRectEmpty())
            nEdge = bHorz ? rectCustomize.left : rectCustomize.top;
        --iEnd;
    }
    if (m_bMaximizeMode && m_nSystemButtonsNum > 0) {
        const int nBottom = bHorz ? rectClient.bottom : rectClient.bottom - (m_cyTopBorder + m_cyBottomBorder);
        if (!bHorz)
            nEdge = nBottom;
        // On a horizontal bar with nEdge 400 and buttons 18 wide, the first takes 382 to 400 and
        // the edge moves to 381, leaving a gap of one pixel. On a vertical bar they stack upwards
        // along the right side.
        for (int n = 0; n < m_nSystemButtonsNum && iEnd >= 0; ++n, --iEnd) {
            CVizoToolbarButton* pButton = GetButton(iEnd);
            CRect rect;
            if (bHorz)
                rect = CRect(nEdge - m_szSystemButton.cx, nBottom - m_szSystemButton.cy, nEdge, nBottom);
            else
                rect = CRect(rectClient.right - m_szSystemButton.cx, nEdge - m_szSystemButton.cy, rectClient.right,
                             nEdge);
            pButton->SetRect(rect);
            // A window button the base layout has hidden is shown again, since it now has a place
            // of its own.
            if (pButton->IsHidden()) {
                pButton->SetHidden(FALSE);
                pButton->OnShow(TRUE);
            }
            nEdge = (bHorz ? rect.left : rect.top) - 1;
        }
    }

    // The extra buttons that are permitted commands, leftwards from there.
    if (m_arExtraButtons.GetSize() > 0) {
        BOOL bWrapped = FALSE;
        for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
            if (static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos))->IsWrap())
                bWrapped = TRUE;
        // On a wrapped bar the far end is kept for a single extra button with no window buttons
        // beside it; otherwise the extra buttons stay where the base put them.
        const BOOL bPlace = !(bWrapped && (m_nSystemButtonsNum > 0 || m_arExtraButtons.GetSize() >= 2));
        for (int i = static_cast<int>(m_arExtraButtons.GetSize()) - 1; i >= 0; --i) {
            CVizoToolbarButton* pButton = m_arExtraButtons[i];
            if (ButtonToIndex(pButton) < 0 || !IsCommandPermitted(pButton->m_nID))
                continue;
            // A vertical bar has no room for extra buttons; the empty rectangle leaves them
            // without a place.
            if (!bHorz) {
                pButton->SetRect(CRect());
                continue;
            }
            if (!bPlace)
                continue;
            CRect rect = pButton->GetRect();
            const int nWidth = rect.Width();
            // Keeps the button's width and its top and bottom, and moves it against the edge: 100
            // wide at edge 381 gives 281 to 381.
            rect.right = nEdge;
            rect.left = nEdge - nWidth;
            pButton->SetRect(rect);
            nEdge = rect.left;
        }
    }
    UpdateTooltips(FALSE);
}

// Limits the base's drop index to the range of the menu items; a negative result means no drop.
int CVizoMenuBar::FindDropIndex(CPoint point, CRect& rectDrag) const
{
    int iIndex = CVizoToolBar::FindDropIndex(point, rectDrag);
    if (iIndex < 0)
        return iIndex;
    if (m_bMaximizeMode) {
        // Nothing may be dropped before the system menu button, which SetMaximizeMode expects at
        // index 0.
        if (iIndex == 0 && m_hSysMenu != nullptr && GetCount() > 0 &&
            GetButton(0)->IsKindOf(RUNTIME_CLASS(CVizoToolbarSystemMenuButton)))
            return -1;
        const int iItemsEnd = GetMenuItemsEnd();
        // With items ending at 6, a drop at 8 becomes 6. The drag mark is then a line of no width
        // at the right edge of button 5.
        if (iIndex > iItemsEnd) {
            iIndex = iItemsEnd;
            if (CVizoToolbarButton* pBefore = GetButton(iIndex - 1)) {
                const CRect rect = pBefore->GetRect();
                rectDrag = CRect(rect.right, rect.top, rect.right, rect.bottom);
            }
        }
    }
    // A drop also stays in front of the extra buttons.
    for (int i = 0; i < static_cast<int>(m_arExtraButtons.GetSize()); ++i) {
        const int iExtra = ButtonToIndex(m_arExtraButtons[i]);
        if (iExtra >= 0 && iIndex > iExtra)
            iIndex = iExtra;
    }
    return iIndex;
}

// Answers for a floating bar with more than one row; otherwise the result is -1. A button that
// ends its row gives 3, one that follows such a button 4, others 2 in the first row and 1 in later
// ones. If the third of five buttons wraps, the results are 2, 2, 3, 4, 1.
int CVizoMenuBar::GetButtonRowPosition(const CVizoToolbarButton* pButton) const
{
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex < 0 || !m_bFloating)
        return -1;
    BOOL bAnyWrap = FALSE;
    int nRow = 0;
    int nRowOfButton = 0;
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
        auto* p = static_cast<CVizoToolbarButton*>(m_Buttons.GetNext(pos));
        // The row is noted before the wrap is counted, so a wrapping button belongs to the row it
        // ends.
        if (i == iIndex)
            nRowOfButton = nRow;
        if (p->IsWrap()) {
            bAnyWrap = TRUE;
            ++nRow;
        }
    }
    if (!bAnyWrap)
        return -1;
    if (pButton->IsWrap())
        return 3;
    if (iIndex > 0 && GetButton(iIndex - 1)->IsWrap())
        return 4;
    return nRowOfButton == 0 ? 2 : 1;
}

// ---- queries ----

CFont& CVizoMenuBar::GetMenuFont(BOOL bHorz)
{
    CVizoGlobalData& data = VIZOGetGlobalData();
    return bHorz ? data.m_fontRegular : data.m_fontVert;
}

BOOL CVizoMenuBar::FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strText)
{
    // 0 and -1 are what GetMenuItemID reports for separators and popups. Without this test, 0
    // would match the first separator.
    if (hMenu == nullptr || nItemID == 0 || nItemID == static_cast<UINT>(-1))
        return FALSE;
    return MenuBarFindText(hMenu, nItemID, strText, 0);
}

BOOL CVizoMenuBar::LoadButtonText(CVizoToolbarButton* pButton)
{
    CString strText;
    // The text in the current menu comes first; the base looks elsewhere when the menu lacks the
    // command.
    if (pButton != nullptr && FindMenuItemText(m_hMenu, pButton->m_nID, strText)) {
        pButton->m_strText = strText;
        return TRUE;
    }
    return CVizoToolBar::LoadButtonText(pButton);
}

BOOL CVizoMenuBar::IsMenuMode() const
{
    if (m_bMenuMode)
        return TRUE;
    // Without the flag, a highlighted menu button also counts as menu mode; a highlighted plain
    // command does not.
    return GetButton(m_iHighlighted) != nullptr &&
           GetButton(m_iHighlighted)->IsKindOf(RUNTIME_CLASS(CVizoToolbarMenuButton));
}

// Hands the template's present menu and accelerator table to the child frames already open, which
// would otherwise keep the handles they were created with. Frames are reached through the views,
// so one with several views is set more than once with the same values.
void CVizoMenuBar::UpdateChildFramesMenus(CDocTemplate* pTemplate)
{
    auto* pMulti = pTemplate != nullptr ? DYNAMIC_DOWNCAST(CMultiDocTemplate, pTemplate) : nullptr;
    if (pMulti == nullptr)
        return;
    for (POSITION posDoc = pMulti->GetFirstDocPosition(); posDoc != nullptr;) {
        CDocument* pDoc = pMulti->GetNextDoc(posDoc);
        if (pDoc == nullptr)
            continue;
        for (POSITION posView = pDoc->GetFirstViewPosition(); posView != nullptr;) {
            CView* pView = pDoc->GetNextView(posView);
            CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
            auto* pChild = pFrame != nullptr ? DYNAMIC_DOWNCAST(CMDIChildWnd, pFrame) : nullptr;
            if (pChild == nullptr)
                continue;
            pChild->m_hMenuShared = pMulti->m_hMenuShared;
            pChild->m_hAccelTable = pMulti->m_hAccelTable;
        }
    }
}

// ---- kept-hidden mode ----

void CVizoMenuBar::SetKeptHidden(BOOL bHide)
{
    m_bKeptHidden = bHide;
    // Either change of mode ends a temporary showing, so a later HideAgain does nothing until the
    // bar is shown that way again.
    m_bShownTemporarily = FALSE;
    if (GetSafeHwnd() != nullptr)
        ShowControlBar(!bHide, FALSE, FALSE);
}

void CVizoMenuBar::HideAgain()
{
    if (!m_bKeptHidden || !m_bShownTemporarily)
        return;
    // Cleared before hiding, so that a second call returns at the test above.
    m_bShownTemporarily = FALSE;
    ShowControlBar(FALSE, FALSE, FALSE);
}

void CVizoMenuBar::LeaveMenuMode()
{
    // Kept because the highlight is cleared first: the button must be redrawn as no longer
    // highlighted.
    const int iHot = m_iHighlighted;
    m_iHighlighted = -1;
    if (GetSafeHwnd() == nullptr)
        return;
    InvalidateButton(iHot);
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_SETMESSAGESTRING, 0xE001);
    // The focus is handed back just when the bar itself holds it, so a window that has already
    // taken it is not disturbed.
    if (::GetFocus() == GetSafeHwnd()) {
        CWnd* pFrame = GetTopLevelFrame();
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
            pFrame->SetFocus();
    }
}
