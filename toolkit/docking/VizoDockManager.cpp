/*
 * Keeps a frame window's bars in one ordered list and lays them out from the outside in: each bar
 * takes its strip from the remaining client rectangle, so list order decides which bar lies
 * further out. Dock bars arrange their own rows, sliders stand in for their panes, and floating
 * bars live in mini frames listed separately. Flags shared by the methods stop layout passes from
 * nesting and hold layout back while groups of bars are hidden or shown. Groups hidden for a while
 * are remembered as window handles, and the bars menu maps command IDs back to bars.
 */
#include "VizoDockManager.h"

#include "WindowSystem.h"

#include "VizoAutoHideDockBar.h"
#include "VizoAutoHideToolBar.h"
#include "VizoBaseControlBar.h"
#include "VizoBaseTabbedBar.h"
#include "VizoDockBar.h"
#include "VizoDockPaneSeam.h"
#include "VizoDockingControlBar.h"
#include "VizoMiniFrameWnd.h"
#include "VizoMultiMiniFrameWnd.h"
#include "VizoSlider.h"
#include "VizoSmartDockingManager.h"

#include "VizoBarContainerManager.h"
#include "VizoGlobalData.h"
#include "VizoRegisteredMessages.h"

#include <algorithm>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CVizoDockManager, CObject)

int CVizoDockManager::m_nDockMode = 2;
int CVizoDockManager::m_nMarkerTheme = 0;
int CVizoDockManager::m_nDockSensitivity = 15;
int CVizoDockManager::m_nTimeOutBeforeToolBarDock = 200;
int CVizoDockManager::m_nTimeOutBeforeDockingBarDock = 220;
CRuntimeClass* CVizoDockManager::m_pAutoHideToolbarRTC = RUNTIME_CLASS(CVizoAutoHideToolBar);
CString CVizoDockManager::m_strDockManagerSectionName = L"VIZODockManagers";
// Static, so setting it stops the layout of each dock manager in the process, not just of the one
// that set it.
BOOL CVizoDockManager::m_bDisableRecalcLayout = FALSE;
BOOL CVizoDockManager::m_bRestoringDockState = FALSE;
BOOL CVizoDockManager::m_bSavingState = FALSE;
BOOL CVizoDockManager::m_bHideDockingBarsInContainerMode = TRUE;

namespace {

BOOL DockMgrBarAlive(const CWnd* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && ::IsWindow(pBar->GetSafeHwnd());
}

// Accepts null, so the result of a failed cast can be passed straight in.
BOOL DockMgrIsKind(const CObject* pObject, CRuntimeClass* pClass)
{
    return pObject != nullptr && pObject->IsKindOf(pClass);
}

void DockMgrSendToDescendants(HWND hWnd, UINT uMessage, WPARAM wParam, LPARAM lParam, int nDepth)
{
    // Window trees are shallow; the bound only guards a pathological chain.
    if (nDepth > 64)
        return;
    for (HWND h = ::GetWindow(hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageW(h, uMessage, wParam, lParam);
        // A child gets the message before its own children do.
        DockMgrSendToDescendants(h, uMessage, wParam, lParam, nDepth + 1);
    }
}

// Panes and sliders lay themselves out within what is left; toolbars and
// dock bars may stick out.
BOOL DockMgrIsBaseBarKind(const CVizoBaseControlBar* pBar)
{
    return DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoDockingControlBar)) || DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoSlider));
}

// Toolbars live in a later library; the bars menu knows them by class name.
BOOL VizoDockMgrIsToolBar(const CVizoBaseControlBar* pBar)
{
    // The walk up the base classes makes classes derived from the toolbar count as well.
    for (const CRuntimeClass* pClass = pBar != nullptr ? pBar->GetRuntimeClass() : nullptr; pClass != nullptr;
         pClass = pClass->m_pBaseClass)
        if (strcmp(pClass->m_lpszClassName, "CVizoToolBar") == 0)
            return TRUE;
    return FALSE;
}

CVizoBaseControlBar* VizoDockMgrFindInGroup(CVizoBarContainerManager& manager, UINT nID)
{
    for (POSITION pos = manager.GetControlBars().GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = manager.GetControlBars().GetNext(pos);
        // An object of another kind casts to null, which the alive test turns away.
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pObject);
        if (DockMgrBarAlive(pBar) && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

// Also the creation order when several sides are enabled in one call. Top and bottom dock bars are
// listed first and so take the frame's full width: in a client area of 800 by 600 with a top bar
// of 30 and a bottom bar of 20, the left and right bars get a height of 550.
const DWORD kDockMgrSideOrder[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

} // namespace

CVizoDockManager::CVizoDockManager() = default;

CVizoDockManager::~CVizoDockManager()
{
    // Only the smart docking manager is owned here; bars and mini frames in the lists are not
    // deleted.
    delete m_pSDManager;
    m_pSDManager = nullptr;
}

void CVizoDockManager::SetDockMode(int nMode, int nMarkerTheme)
{
    // A bare 0x80 is stored as 0x81. The marker theme is taken over only when the 0x80 bit is set,
    // so other modes leave the earlier theme in place.
    if (nMode == 0x80)
        nMode = 0x81;
    m_nDockMode = nMode;
    if ((nMode & 0x80) != 0)
        m_nMarkerTheme = nMarkerTheme;
}

DWORD CVizoDockManager::DockClockNow()
{
    // The message queue's monotonic clock: the docking delay and the mini
    // frame's dock timer that ends it run on the same time.
    return static_cast<DWORD>(PlatformGetClock());
}

// Has to come before EnableDocking: AddDockBar refuses to work without a parent frame.
BOOL CVizoDockManager::SetFrame(CFrameWnd* pFrame)
{
    m_pParentWnd = pFrame;
    return TRUE;
}

// ---- the registry of bars ----

BOOL CVizoDockManager::EnableDocking(DWORD dwDockStyle)
{
    // Sides that are already enabled are skipped, so the call can be repeated with more sides. On
    // a failure the sides created before it stay enabled, but the layout pass at the end is not
    // reached.
    for (DWORD dwSide : kDockMgrSideOrder) {
        if ((dwDockStyle & dwSide) == 0 || (m_dwEnabledDockBars & dwSide) != 0)
            continue;
        if (!AddDockBar(dwSide, RUNTIME_CLASS(CVizoDockBar)))
            return FALSE;
        // Noted only once the dock bar exists, so a failed side can be tried again.
        m_dwEnabledDockBars |= dwSide;
    }
    AdjustDockingLayout(nullptr);
    return TRUE;
}

BOOL CVizoDockManager::EnableAutoHideBars(DWORD dwStyle, BOOL bActivateOnMouseClick)
{
    m_bActivateAutoHideOnMouseClick = bActivateOnMouseClick;
    for (DWORD dwSide : kDockMgrSideOrder) {
        if ((dwStyle & dwSide) == 0 || (m_dwEnabledAutoHideBars & dwSide) != 0)
            continue;
        // The ordinary dock bar of a side is made first. New dock bars go to the end of the list,
        // so the auto-hide bar of that side lies further in.
        if ((m_dwEnabledDockBars & dwSide) == 0 && !EnableDocking(dwSide))
            return FALSE;
        if (!AddDockBar(dwSide, RUNTIME_CLASS(CVizoAutoHideDockBar)))
            return FALSE;
        m_dwEnabledAutoHideBars |= dwSide;
    }
    AdjustDockingLayout(nullptr);
    return TRUE;
}

BOOL CVizoDockManager::AddDockBar(DWORD dwAlignment, CRuntimeClass* pRTC, CVizoDockBar** ppBar)
{
    // Both kinds of dock bar go through this check, so CVizoAutoHideDockBar must derive from
    // CVizoDockBar; other methods rely on that when they cast list entries.
    if (pRTC == nullptr || m_pParentWnd == nullptr || !pRTC->IsDerivedFrom(RUNTIME_CLASS(CVizoDockBar)))
        return FALSE;
    CObject* pObject = pRTC->CreateObject();
    auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pObject);
    if (pDockBar == nullptr) {
        delete pObject;
        return FALSE;
    }
    // The dock bar starts with an empty rectangle and gets its place from the next layout pass.
    if (!pDockBar->Create(dwAlignment, CRect(0, 0, 0, 0), m_pParentWnd, 0, nullptr)) {
        // A window that never came to be does not delete itself.
        if (pDockBar->GetSafeHwnd() == nullptr)
            delete pDockBar;
        return FALSE;
    }
    // Listed only after its window was created, so a failure leaves no trace in the list. ppBar is
    // written on success alone.
    m_lstControlBars.push_back(pDockBar);
    if (ppBar != nullptr)
        *ppBar = pDockBar;
    return TRUE;
}

// Adds a bar once to the chosen list and answers FALSE for null or a duplicate. The position
// matters because bars nearer the head are laid out further out; bTail takes precedence over
// bInsertBeforeDetachable.
BOOL CVizoDockManager::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail, BOOL bAutoHide,
                                     BOOL bInsertBeforeDetachable)
{
    if (pBar == nullptr)
        return FALSE;
    std::vector<CVizoBaseControlBar*>& lst = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    if (std::find(lst.begin(), lst.end(), pBar) != lst.end())
        return FALSE;
    if (bTail) {
        lst.push_back(pBar);
    } else if (bInsertBeforeDetachable) {
        // Finds the first detachable slider or docking pane, so that the new bar lies outside the
        // panes. Without one the search ends at the list's end and the bar is appended.
        auto it = std::find_if(lst.begin(), lst.end(), [](CVizoBaseControlBar* p) {
            auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, p);
            return pSlider != nullptr ? pSlider->CanBeDetached()
                                      : DockMgrIsKind(p, RUNTIME_CLASS(CVizoDockingControlBar));
        });
        lst.insert(it, pBar);
    } else {
        lst.insert(lst.begin(), pBar);
    }
    // A listed bar lays its frame out again when it is shown or hidden.
    pBar->SetDockSite(m_pParentWnd);
    return TRUE;
}

// The target must be in the main list; auto-hide bars are not searched. Before the target means
// further out in the layout, after it further in.
BOOL CVizoDockManager::InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    if (pBar == nullptr || IsBarListed(pBar))
        return FALSE;
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTarget);
    if (it == m_lstControlBars.end())
        return FALSE;
    m_lstControlBars.insert(bAfter ? it + 1 : it, pBar);
    return TRUE;
}

BOOL CVizoDockManager::RemoveControlBar(CVizoBaseControlBar* pBar)
{
    // A bar that goes (the frame calls this as it is destroyed) leaves
    // every list, so none names a dead window.
    auto drop = [pBar](std::vector<CVizoBaseControlBar*>& lst) {
        lst.erase(std::remove(lst.begin(), lst.end(), pBar), lst.end());
    };
    drop(m_lstAutoHideBars);
    drop(m_lstLoadedBars);
    drop(m_lstLoadedTabbedBars);
    m_lstLoadedPanes.erase(std::remove_if(m_lstLoadedPanes.begin(), m_lstLoadedPanes.end(),
                                          [pBar](const LoadedPane& p) {
                                              // A loaded pane is dropped as a whole when either
                                              // its pane or its slider goes, so no entry is left
                                              // half valid.
                                              return p.pPane == pBar || p.pSlider == pBar;
                                          }),
                           m_lstLoadedPanes.end());
    if (m_pLastTargetBar == pBar)
        m_pLastTargetBar = nullptr;
    // The answer speaks for the main list alone: a bar that was found just in the other lists
    // still gives FALSE.
    auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (it == m_lstControlBars.end())
        return FALSE;
    m_lstControlBars.erase(it);
    return TRUE;
}

// Takes a bar out of one list, putting a replacement in the same position if one is given. The
// replacement is inserted only if it is not listed yet.
void CVizoDockManager::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                       BOOL bAutoHide, CVizoBaseControlBar* pBarReplacement)
{
    std::vector<CVizoBaseControlBar*>& lst = bAutoHide ? m_lstAutoHideBars : m_lstControlBars;
    auto it = std::find(lst.begin(), lst.end(), pBar);
    if (pBarReplacement != nullptr && std::find(lst.begin(), lst.end(), pBarReplacement) == lst.end()) {
        // With the old bar not listed, the replacement is appended and nothing else happens: no
        // window is destroyed and no layout runs.
        if (it == lst.end()) {
            lst.push_back(pBarReplacement);
            return;
        }
        // insert answers the new element and one step back is the old bar again, valid even if the
        // vector grew. Replacing A by R in A, B goes through A, R, B and ends as R, B after the
        // erase below.
        it = lst.insert(it + 1, pBarReplacement) - 1;
    }
    if (it == lst.end())
        return;
    // Erased before the window is destroyed, so a RemoveControlBar call that comes from the
    // destruction finds the bar already gone from this list.
    lst.erase(it);
    if (bDestroy && DockMgrBarAlive(pBar))
        pBar->DestroyWindow();
    if (bAdjustLayout)
        AdjustDockingLayout(nullptr);
}

BOOL CVizoDockManager::IsBarListed(const CVizoBaseControlBar* pBar) const
{
    return std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar) != m_lstControlBars.end();
}

BOOL CVizoDockManager::IsAutoHideListed(const CVizoBaseControlBar* pBar) const
{
    return std::find(m_lstAutoHideBars.begin(), m_lstAutoHideBars.end(), pBar) != m_lstAutoHideBars.end();
}

BOOL CVizoDockManager::AddMiniFrame(CVizoMiniFrameWnd* pFrame)
{
    if (pFrame == nullptr || std::find(m_lstMiniFrames.begin(), m_lstMiniFrames.end(), pFrame) != m_lstMiniFrames.end())
        return FALSE;
    m_lstMiniFrames.push_back(pFrame);
    return TRUE;
}

BOOL CVizoDockManager::RemoveMiniFrame(CVizoMiniFrameWnd* pFrame)
{
    auto it = std::find(m_lstMiniFrames.begin(), m_lstMiniFrames.end(), pFrame);
    if (it == m_lstMiniFrames.end())
        return FALSE;
    // The frame is only unlisted; its window is left alone.
    m_lstMiniFrames.erase(it);
    return TRUE;
}

// Searches from the inside of the frame outwards: auto-hidden bars, listed bars with their tabs or
// docked bars, this manager's mini frames, and last the floating bars known to CVizoMiniFrameWnd.
// The first match wins, so with a duplicate ID the order decides. The last search runs even when
// bSearchMiniFrames is FALSE.
CVizoBaseControlBar* CVizoDockManager::FindBarByID(UINT uiBarID, BOOL bSearchMiniFrames)
{
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars) {
        auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar);
        if (pSlider != nullptr && DockMgrBarAlive(pSlider))
            if (CVizoBaseControlBar* pFound = pSlider->FindBarByID(uiBarID))
                return pFound;
    }
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (!DockMgrBarAlive(pBar))
            continue;
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == uiBarID)
            return pBar;
        if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar)) {
            if (CWnd* pTab = pTabbed->FindTabBarByID(uiBarID))
                if (auto* pTabBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pTab))
                    return pTabBar;
        } else if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar)) {
            if (CVizoBaseControlBar* pFound = pDockBar->FindBarByID(uiBarID))
                return pFound;
        }
    }
    if (bSearchMiniFrames) {
        for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames) {
            if (!DockMgrBarAlive(pFrame))
                continue;
            auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pFrame->GetControlBar());
            if (pBar != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == uiBarID)
                return pBar;
            // A mini frame with several bars is searched through its container manager, as
            // GetControlBar answers just one bar.
            if (auto* pMulti = DYNAMIC_DOWNCAST(CVizoMultiMiniFrameWnd, pFrame))
                if (CVizoBarContainerManager* pManager = pMulti->GetContainerManager())
                    if (CVizoBaseControlBar* pFound = VizoDockMgrFindInGroup(*pManager, uiBarID))
                        return pFound;
        }
    }
    return DYNAMIC_DOWNCAST(CVizoBaseControlBar, CVizoMiniFrameWnd::FindFloatingBarByID(uiBarID));
}

// Auto-hide dock bars match too, being dock bars themselves. EnableAutoHideBars lists them behind
// the ordinary bar of their side, so searching from the head usually meets the ordinary bar and
// searching from the tail the auto-hide one.
CVizoDockBar* CVizoDockManager::FindDockBar(DWORD dwAlignment, BOOL bFromHead)
{
    // Other style bits are masked off, as the comparison below is for an exact alignment.
    dwAlignment &= CBRS_ALIGN_ANY;
    auto match = [dwAlignment](CVizoBaseControlBar* pBar) -> CVizoDockBar* {
        auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar);
        return pDockBar != nullptr && pDockBar->GetCurrentAlignment() == dwAlignment ? pDockBar : nullptr;
    };
    if (bFromHead) {
        for (CVizoBaseControlBar* pBar : m_lstControlBars)
            if (CVizoDockBar* p = match(pBar))
                return p;
    } else {
        for (auto it = m_lstControlBars.rbegin(); it != m_lstControlBars.rend(); ++it)
            if (CVizoDockBar* p = match(*it))
                return p;
    }
    return nullptr;
}

CVizoDockBar* CVizoDockManager::FindDockBarOfBar(CVizoBaseControlBar* pBar)
{
    if (!DockMgrBarAlive(pBar))
        return nullptr;
    for (CVizoBaseControlBar* pListed : m_lstControlBars) {
        auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pListed);
        // The dock bar is asked by control ID, and the pointer comparison then makes sure that the
        // bar found is this one and not another with the same ID.
        if (pDockBar != nullptr && pDockBar->FindBarByID(static_cast<UINT>(pBar->GetDlgCtrlID())) == pBar)
            return pDockBar;
    }
    return nullptr;
}

// Appends to lstBars without clearing it. Docked bars and tabs come ahead of the dock bar or
// tabbed bar that holds them, and the container itself is added as well.
void CVizoDockManager::GetControlBarList(std::vector<CVizoBaseControlBar*>& lstBars, BOOL bIncludeAutohide,
                                         CRuntimeClass* pRTCFilter, BOOL bIncludeTabs)
{
    auto add = [&](CWnd* pWnd) {
        auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd);
        if (pBar == nullptr)
            return;
        // Only the exact class passes the filter; a class derived from it does not.
        if (pRTCFilter != nullptr && pBar->GetRuntimeClass() != pRTCFilter)
            return;
        lstBars.push_back(pBar);
    };
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar)) {
            for (CVizoBaseControlBar* pDocked : pDockBar->GetBars())
                add(pDocked);
        } else if (bIncludeTabs && DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoBaseTabbedBar))) {
            auto* pTabbed = static_cast<CVizoBaseTabbedBar*>(pBar);
            std::vector<CWnd*> tabs;
            pTabbed->GetControlBarList(tabs);
            for (CWnd* pTab : tabs)
                add(pTab);
        }
        add(pBar);
    }
    if (bIncludeAutohide) {
        // An auto-hidden slider is represented by its first bar and is not listed itself.
        for (CVizoBaseControlBar* pBar : m_lstAutoHideBars)
            if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar))
                if (DockMgrBarAlive(pSlider))
                    add(pSlider->GetFirstControlBar());
    }
    std::vector<CWnd*> floating;
    CVizoMiniFrameWnd::CollectFloatingBars(floating, nullptr, bIncludeTabs);
    for (CWnd* pWnd : floating)
        add(pWnd);
}

// ---- layout ----

BOOL CVizoDockManager::IsFrameMinimized() const
{
    // The top-level frame is asked because a child frame is not iconic itself while the window
    // around it is minimized. The manager's own frame is the fallback when there is no top-level
    // one.
    CWnd* pTop = VIZOGetTopLevelFrame(m_pParentWnd);
    if (pTop == nullptr)
        pTop = m_pParentWnd;
    return pTop != nullptr && pTop->GetSafeHwnd() != nullptr && ::IsIconic(pTop->GetSafeHwnd());
}

// Of the incoming rectResult only width and height matter; its position is replaced. In a client
// area of (0, 0, 800, 600) a height of 28 gives (0, 0, 800, 28) at the top and (0, 572, 800, 600)
// at the bottom. An alignment that is not exactly one side leaves the rectangle unchanged and
// unclipped.
void CVizoDockManager::AlignRectToClient(const CRect& rectClient, CRect& rectResult, DWORD dwAlignment, BOOL bHorz,
                                         BOOL bClip)
{
    const int w = rectResult.Width();
    const int h = rectResult.Height();
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_TOP:
        rectResult.SetRect(rectClient.left, rectClient.top, rectClient.right, rectClient.top + h);
        break;
    case CBRS_ALIGN_LEFT:
        rectResult.SetRect(rectClient.left, rectClient.top, rectClient.left + w, rectClient.bottom);
        break;
    case CBRS_ALIGN_RIGHT:
        rectResult.SetRect(rectClient.right - w, rectClient.top, rectClient.right, rectClient.bottom);
        break;
    case CBRS_ALIGN_BOTTOM:
        rectResult.SetRect(rectClient.left, rectClient.bottom - h, rectClient.right, rectClient.bottom);
        break;
    default:
        return;
    }
    if (!bClip)
        return;
    // A bar thicker than the space left is cut while the edge it docks to stays put: 150 wanted at
    // the bottom of a space 100 high becomes 100. The max with 0 covers a work rectangle already
    // turned negative by bars before it.
    if (bHorz) {
        if (rectResult.Height() > rectClient.Height()) {
            if (dwAlignment & CBRS_ALIGN_TOP)
                rectResult.bottom = rectResult.top + std::max(0, rectClient.Height());
            else
                rectResult.top = rectResult.bottom - std::max(0, rectClient.Height());
        }
    } else if (rectResult.Width() > rectClient.Width()) {
        if (dwAlignment & CBRS_ALIGN_LEFT)
            rectResult.right = rectResult.left + std::max(0, rectClient.Width());
        else
            rectResult.left = rectResult.right - std::max(0, rectClient.Width());
    }
}

// Shifts the first button of auto-hide bars that meet at a corner by the thickness of the crossing
// bar. Meeting is tested by exact equality of window edges: if a left bar 22 wide begins where the
// top bar ends, the top bar's first button is moved by 22.
void CVizoDockManager::CalcAutoHideCornerOffsets(CVizoAutoHideDockBar* pBar)
{
    if (!DockMgrBarAlive(pBar))
        return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    const DWORD dwBar = pBar->GetCurrentAlignment();
    for (CVizoBaseControlBar* pListed : m_lstControlBars) {
        auto* pOther = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, pListed);
        if (pOther == nullptr || pOther == pBar || !DockMgrBarAlive(pOther))
            continue;
        // Bars with the same direction share no corner.
        if (pOther->IsHorizontal() == pBar->IsHorizontal())
            continue;
        CRect rectOther;
        pOther->GetWindowRect(&rectOther);
        // A bar of no size takes no room at the corner.
        if (rectOther.IsRectEmpty())
            continue;
        const DWORD dwOther = pOther->GetCurrentAlignment();
        if (dwBar == CBRS_ALIGN_LEFT && dwOther == CBRS_ALIGN_TOP) {
            if (rectBar.top == rectOther.bottom)
                pOther->SetOffsetOfFirstButton(rectBar.Width());
            if (rectBar.right == rectOther.left)
                pBar->SetOffsetOfFirstButton(rectOther.Height());
        } else if (dwBar == CBRS_ALIGN_TOP && dwOther == CBRS_ALIGN_RIGHT) {
            if (rectBar.right == rectOther.left)
                pOther->SetOffsetOfFirstButton(rectBar.Height());
        } else if (dwBar == CBRS_ALIGN_LEFT && dwOther == CBRS_ALIGN_BOTTOM) {
            if (rectBar.bottom == rectOther.top)
                pOther->SetOffsetOfFirstButton(rectBar.Width());
        }
    }
}

// Places the listed bars in order, each against its side of the work rectangle, which then shrinks
// by the bar's thickness; what is left becomes the client area bounds. A caller may pass its own
// deferred batch, which is then not ended here. Requests made while a pass is running return at
// once.
void CVizoDockManager::AdjustDockingLayout(HDWP hdwp)
{
    if (m_bDisableRecalcLayout || m_bAdjustingBarLayout || m_pParentWnd == nullptr ||
        m_pParentWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    m_pParentWnd->GetClientRect(&rectClient);
    // A set in-place rectangle replaces the frame's client area as the space to share out.
    if (!m_rectInPlace.IsRectEmpty())
        rectClient = m_rectInPlace;
    // Stored ahead of the next test, so when layout is disabled, no bar is listed or the frame is
    // minimized, the bounds are the whole area.
    m_rectClientAreaBounds = rectClient;
    if (!m_bEnableAdjustLayout || m_lstControlBars.empty() || IsFrameMinimized())
        return;

    const CRect rectDockBarBoundsOld = m_rectDockBarBounds;
    // Moving windows sends messages that may ask for a layout again; the flag makes such requests
    // return. No path may leave between here and the reset at the end, or layout would stay off.
    m_bAdjustingBarLayout = TRUE;
    // In print preview no batch is started. With a null handle, as also after a failed
    // BeginDeferWindowPos, bars other than sliders are moved one by one with SetWindowPos.
    const BOOL bStartedDefer = hdwp == nullptr && !m_bIsPrintPreviewMode;
    if (bStartedDefer)
        hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstControlBars.size()));

    // The work rectangle is kept in screen coordinates to match GetWindowRect, and converted per
    // bar when a window is moved.
    CRect rectWork = rectClient;
    m_pParentWnd->ClientToScreen(&rectWork);

    // The last dock bar of the list marks the inner boundary.
    size_t nBoundary = m_lstControlBars.size();
    for (size_t i = m_lstControlBars.size(); i-- > 1;) {
        if (DockMgrIsKind(m_lstControlBars[i - 1], RUNTIME_CLASS(CVizoDockBar))) {
            nBoundary = i;
            break;
        }
    }
    BOOL bBoundsSet = FALSE;
    // Where the right dock bars stood before the pass.
    std::vector<std::pair<CVizoBaseControlBar*, CRect>> rightBefore;
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoDockBar)) && DockMgrBarAlive(pBar) &&
            pBar->GetCurrentAlignment() == CBRS_ALIGN_RIGHT) {
            CRect rect;
            pBar->GetWindowRect(&rect);
            rightBefore.emplace_back(pBar, rect);
        }

    // The loop runs over a copy because messages sent along the way may change the list; a bar
    // that has been unlisted meanwhile is passed over.
    const std::vector<CVizoBaseControlBar*> lstBars(m_lstControlBars);
    for (size_t i = 0; i < lstBars.size(); ++i) {
        CVizoBaseControlBar* pBar = lstBars[i];
        if (DockMgrBarAlive(pBar) && IsBarListed(pBar)) {
            const BOOL bDockBar = DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoDockBar));
            const BOOL bSlider = DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoSlider));
            BOOL bSkip = FALSE;
            // A hidden dock bar still takes part in the pass, except in print preview, in an OLE
            // container or while bars are hidden for in-place activation. Other hidden bars take
            // no space.
            if ((pBar->GetStyle() & WS_VISIBLE) == 0) {
                if (bDockBar)
                    bSkip = m_bIsPrintPreviewMode || m_bIsOLEContainerMode || m_bHiddenForInPlace;
                else
                    bSkip = TRUE; // control bars and sliders
            }
            if (!bSkip && DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoDockingControlBar)) &&
                VizoDockPaneSeam::GetDefaultSlider(pBar) != nullptr)
                bSkip = TRUE; // its slider lays it out
            if (!bSkip && (pBar->GetBarStyle() & 1u) != 0 && !bDockBar && !bSlider)
                bSkip = TRUE; // floating
            if (!bSkip) {
                CRect rectOld;
                pBar->GetWindowRect(&rectOld);
                CRect rectBar = rectOld;
                DWORD dwAlign = pBar->GetCurrentAlignment();
                if (bSlider)
                    dwAlign = static_cast<CVizoSlider*>(pBar)->GetCurrentAlignment();
                const BOOL bHorz = (dwAlign & CBRS_ORIENT_HORZ) != 0;
                CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
                // A group that a small frame cut asks for its extent again.
                int nWanted = 0;
                if (bSlider) {
                    int& nExtent = bHorz ? size.cy : size.cx;
                    nWanted = std::max(nExtent, static_cast<CVizoSlider*>(pBar)->GetWantedExtent());
                    nExtent = nWanted;
                }
                // Only the thickness set here counts: AlignRectToClient puts the rectangle against
                // its side and gives it the full length.
                if (bHorz) {
                    if (dwAlign & CBRS_ALIGN_TOP)
                        rectBar.bottom = rectBar.top + size.cy;
                    else
                        rectBar.top = rectBar.bottom - size.cy;
                } else if (dwAlign & CBRS_ALIGN_LEFT) {
                    rectBar.right = rectBar.left + size.cx;
                } else {
                    rectBar.left = rectBar.right - size.cx;
                }
                AlignRectToClient(rectWork, rectBar, dwAlign, bHorz, DockMgrIsBaseBarKind(pBar));
                // Example of a slider that wants 200 with 120 left: it is cut to 120 and 200 is
                // remembered. The next pass asks for the larger of its extent and 200, and once it
                // gets that much the remembered value is reset to 0.
                if (bSlider) {
                    const int nGot = bHorz ? rectBar.Height() : rectBar.Width();
                    static_cast<CVizoSlider*>(pBar)->SetWantedExtent(nGot < nWanted ? nWanted : 0);
                }

                if (bDockBar) {
                    auto* pDockBar = static_cast<CVizoDockBar*>(pBar);
                    // The dock bar gets its future rectangle, moved to the origin, before its
                    // window is resized, so its rows are fitted to the new length in advance. A
                    // length of zero is not passed on.
                    CRect rectInDockBar = rectBar;
                    rectInDockBar.OffsetRect(-rectInDockBar.left, -rectInDockBar.top);
                    if ((pDockBar->IsHorizontal() ? rectInDockBar.Width() : rectInDockBar.Height()) > 0)
                        pDockBar->RepositionBars(rectInDockBar);
                }
                if (bSlider) {
                    // The slider may add moves to the batch, so the handle it answers replaces the
                    // old one.
                    hdwp = static_cast<CVizoSlider*>(pBar)->RepositionDefaultSlider(rectBar, hdwp);
                } else {
                    // Old position minus new. The frame receives the address of this local, which
                    // SendMessage allows because it returns only after handling; the receiver must
                    // not keep it. In a deferred batch the window has not moved yet when the
                    // message arrives.
                    CPoint ptOffset(rectOld.left - rectBar.left, rectOld.top - rectBar.top);
                    CRect rectInParent = rectBar;
                    if (CWnd* pParent = pBar->GetParent())
                        pParent->ScreenToClient(&rectInParent);
                    if (hdwp != nullptr)
                        hdwp = ::DeferWindowPos(hdwp, pBar->GetSafeHwnd(), nullptr, rectInParent.left,
                                                rectInParent.top, rectInParent.Width(), rectInParent.Height(),
                                                SWP_NOZORDER | SWP_NOACTIVATE);
                    else
                        pBar->SetWindowPos(nullptr, rectInParent.left, rectInParent.top, rectInParent.Width(),
                                           rectInParent.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                    if (bDockBar)
                        m_pParentWnd->SendMessage(VIZOMSG_DOVO_ON_MOVE_DOCK_BAR, reinterpret_cast<WPARAM>(pBar),
                                                  reinterpret_cast<LPARAM>(&ptOffset));
                }
                // The next bar sees what this one left. From an area 800 wide, a left bar of 200
                // and then a right bar of 150 leave 450 between them.
                switch (dwAlign & CBRS_ALIGN_ANY) {
                case CBRS_ALIGN_TOP:
                    rectWork.top += rectBar.Height();
                    break;
                case CBRS_ALIGN_BOTTOM:
                    rectWork.bottom -= rectBar.Height();
                    break;
                case CBRS_ALIGN_LEFT:
                    rectWork.left += rectBar.Width();
                    break;
                case CBRS_ALIGN_RIGHT:
                    rectWork.right -= rectBar.Width();
                    break;
                default:
                    break;
                }
            }
        }
        // Checked even when the bar itself was skipped, so a hidden bar at this position does not
        // lose the bounds.
        if (i + 1 == nBoundary) {
            m_rectDockBarBounds = rectWork;
            bBoundsSet = TRUE;
        }
    }
    // Bars that overran their side leave no negative client area.
    if (rectWork.right < rectWork.left)
        rectWork.right = rectWork.left;
    if (rectWork.bottom < rectWork.top)
        rectWork.bottom = rectWork.top;

    m_rectClientAreaBounds = rectWork;
    // Without usable bounds, and in an OLE container, the whole remaining area serves as the dock
    // bar bounds.
    if (!bBoundsSet || m_rectDockBarBounds.IsRectEmpty() || m_bIsOLEContainerMode)
        m_rectDockBarBounds = rectWork;
    m_pParentWnd->ScreenToClient(&m_rectClientAreaBounds);
    m_pParentWnd->ScreenToClient(&m_rectDockBarBounds);

    // Both rectangles are in frame client coordinates, so just moving the frame does not count as
    // a change and leaves the auto-hide bars alone.
    if (m_rectDockBarBounds != rectDockBarBoundsOld)
        HideAutoHideBars(nullptr, TRUE);
    for (CVizoBaseControlBar* pBar : m_lstControlBars) {
        if (auto* pAutoHide = DYNAMIC_DOWNCAST(CVizoAutoHideDockBar, pBar)) {
            pAutoHide->SetOffsetOfFirstButton(0);
            CalcAutoHideCornerOffsets(pAutoHide);
        }
    }
    // Ended before the repaints below, which compare real window positions; a batch handed in by
    // the caller stays open.
    if (bStartedDefer && hdwp != nullptr)
        ::EndDeferWindowPos(hdwp);
    // Right dock bars move with the frame's right edge and are repainted
    // whole when they moved; one left in place (the same layout again) is
    // left to the repaints its own bars asked for.
    const BOOL bBoundsChanged = m_rectDockBarBounds != rectDockBarBoundsOld;
    for (const auto& [pBar, rectBefore] : rightBefore) {
        if (!DockMgrBarAlive(pBar) || !IsBarListed(pBar))
            continue;
        CRect rectAfter;
        pBar->GetWindowRect(&rectAfter);
        if (bBoundsChanged || rectAfter != rectBefore)
            pBar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    }
    // The frame lays out while the guard is still set, so a call back into this method returns at
    // once instead of recursing.
    if (m_bIsOLEContainerMode)
        m_pParentWnd->RecalcLayout(TRUE);
    m_bAdjustingBarLayout = FALSE;
}

// Runs from the inside out: dock bars adjust their own rows, floating frames adjust theirs, and
// only then are the listed bars placed around the client area, using the sizes the dock bars
// arrived at.
void CVizoDockManager::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_bDisableRecalcLayout || m_bRecalcLayout || m_bSizeFrame || !m_bEnableAdjustLayout)
        return;
    m_bRecalcLayout = TRUE;
    // Copied because adjusting a bar may change the list.
    const std::vector<CVizoBaseControlBar*> lstBars(m_lstControlBars);
    for (CVizoBaseControlBar* pBar : lstBars) {
        if (!DockMgrBarAlive(pBar) || (m_bIsOLEContainerMode && !pBar->IsVisible()))
            continue;
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar))
            pDockBar->AdjustBarLayout();
    }
    if (!m_bIsOLEContainerMode)
        for (CVizoMiniFrameWnd* pFrame : std::vector<CVizoMiniFrameWnd*>(m_lstMiniFrames))
            if (DockMgrBarAlive(pFrame))
                pFrame->RecalcFrameLayout();
    // Reset before the final pass, which has a guard of its own.
    m_bRecalcLayout = FALSE;
    AdjustDockingLayout(nullptr);
}

void CVizoDockManager::StoreBarRectsAndAdjust()
{
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CVizoDockBar, pBar))
            if (DockMgrBarAlive(pDockBar))
                pDockBar->StoreBarRects();
    AdjustDockingLayout(nullptr);
}

void CVizoDockManager::RedrawAllBarFrames()
{
    // Nothing is moved or resized; SWP_FRAMECHANGED alone makes each window recalculate and redraw
    // its non-client frame.
    const UINT uFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (DockMgrBarAlive(pBar))
            pBar->SetWindowPos(nullptr, 0, 0, 0, 0, uFlags);
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (DockMgrBarAlive(pFrame))
            pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, uFlags);
}

// Calls need not be balanced: locking twice or unlocking without a lock returns early. Locking is
// also refused during smart docking.
void CVizoDockManager::LockUpdate(BOOL bLock)
{
    if (m_pParentWnd == nullptr || m_pParentWnd->GetSafeHwnd() == nullptr)
        return;
    if (bLock) {
        if (IsSmartDockingStarted() || m_bLockUpdate)
            return;
        // LockWindowUpdate can fail, as when another window holds the lock. The flag keeps its
        // result, so an unlock later releases nothing that was not taken here.
        m_bLockUpdate = ::LockWindowUpdate(m_pParentWnd->GetSafeHwnd());
    } else {
        if (!m_bLockUpdate)
            return;
        ::LockWindowUpdate(nullptr);
        m_bLockUpdate = FALSE;
    }
    auto touch = [bLock](CWnd* pWnd) {
        if (!DockMgrBarAlive(pWnd))
            return;
        pWnd->ValidateRect(nullptr);
        pWnd->UpdateWindow();
        ::LockWindowUpdate(bLock ? pWnd->GetSafeHwnd() : nullptr);
    };
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        touch(pFrame);
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        touch(pBar);
}

// ---- hiding and showing groups of windows ----

void CVizoDockManager::HideBarsForPreview(const std::vector<CVizoBaseControlBar*>& lstBars)
{
    for (CVizoBaseControlBar* pBar : lstBars) {
        // An auto-hidden slider is replaced by its first bar, which is the window to hide.
        CWnd* pWnd = pBar;
        if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar))
            if (IsAutoHideListed(pSlider))
                pWnd = pSlider->GetFirstControlBar();
        // Bars that are hidden already are not recorded, so leaving preview does not show them.
        if (!DockMgrBarAlive(pWnd) || (pWnd->GetStyle() & WS_VISIBLE) == 0)
            continue;
        // A bar that stays in print preview (the ribbon shows its own
        // preview category there) is left alone.
        if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd); pControlBar != nullptr &&
                                                                           !pControlBar->DefaultTrueOptionA())
            continue;
        if (auto* pControlBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pWnd))
            pControlBar->ShowControlBar(FALSE, TRUE, FALSE);
        else
            pWnd->ShowWindow(SW_HIDE);
        // Handles are kept instead of pointers, so a window destroyed during preview can be told
        // by IsWindow when the list is restored.
        m_lstPreviewHiddenBars.push_back(pWnd->GetSafeHwnd());
    }
}

// Entering hides the visible bars and mini frames and records them; leaving shows exactly the
// recorded ones that still exist. In OLE container mode nothing is hidden or shown and only the
// flag changes.
void CVizoDockManager::SetPrintPreviewMode(BOOL bPreview, CPrintPreviewState* /*pState*/)
{
    if (bPreview) {
        // Entering again while in preview must not clear the record, since the bars are hidden by
        // then and could not be collected a second time.
        if (!m_bIsPrintPreviewMode && !m_bIsOLEContainerMode) {
            m_lstPreviewHiddenBars.clear();
            HideBarsForPreview(m_lstAutoHideBars);
            HideBarsForPreview(m_lstControlBars);
            if (!m_bIsOLEContainerMode || m_bHideDockingBarsInContainerMode)
                for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
                    if (DockMgrBarAlive(pFrame) && (pFrame->GetStyle() & WS_VISIBLE) != 0) {
                        pFrame->ShowWindow(SW_HIDE);
                        m_lstPreviewHiddenBars.push_back(pFrame->GetSafeHwnd());
                    }
        }
    } else if (m_bIsPrintPreviewMode && !m_bIsOLEContainerMode) {
        for (HWND h : m_lstPreviewHiddenBars) {
            if (!::IsWindow(h))
                continue;
            // FromHandlePermanent finds only windows that have a C++ object attached. Control bars
            // are shown through their own method, others, such as mini frames, by handle and
            // without activation.
            if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, CWnd::FromHandlePermanent(h)))
                pBar->ShowControlBar(TRUE, TRUE, FALSE);
            else
                ::ShowWindow(h, SW_SHOWNOACTIVATE);
        }
        m_lstPreviewHiddenBars.clear();
    }
    m_bIsPrintPreviewMode = bPreview;
}

// Hides the bars marked with CBRS_HIDE_INPLACE, or shows them again with bRestore.
// m_bHiddenForInPlace makes a repeated call in the same direction do nothing, so the record of
// hidden bars is not overwritten.
BOOL CVizoDockManager::HideForInPlaceActivation(BOOL bRestore)
{
    static BOOL s_bHidingForInPlace = FALSE;
    const BOOL bPrevHiding = s_bHidingForInPlace;
    if (!bRestore) {
        if (m_bHiddenForInPlace)
            return FALSE;
        s_bHidingForInPlace = TRUE;
        // Layout is held off while the bars change one after the other; a single pass follows at
        // the end, once the flag is cleared.
        m_bDisableRecalcLayout = TRUE;
        m_lstBarsHiddenInPlace.clear();
        std::vector<CVizoBaseControlBar*> lstBars;
        GetControlBarList(lstBars, TRUE, nullptr, TRUE);
        for (CVizoBaseControlBar* pBar : lstBars) {
            if (!DockMgrBarAlive(pBar) || (pBar->GetBarStyle() & CBRS_HIDE_INPLACE) == 0)
                continue;
            // A bar the user had closed already is not recorded and so stays closed on restore.
            if (!pBar->IsVisible())
                continue;
            pBar->ShowControlBar(FALSE, TRUE, FALSE);
            m_lstBarsHiddenInPlace.push_back(pBar->GetSafeHwnd());
        }
        m_bHiddenForInPlace = TRUE;
    } else {
        if (!m_bHiddenForInPlace)
            return FALSE;
        s_bHidingForInPlace = TRUE;
        m_bDisableRecalcLayout = TRUE;
        for (HWND h : m_lstBarsHiddenInPlace)
            if (::IsWindow(h))
                if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, CWnd::FromHandlePermanent(h)))
                    pBar->ShowControlBar(TRUE, TRUE, FALSE);
        m_lstBarsHiddenInPlace.clear();
        // Cleared before the final layout pass, which skips hidden dock bars while the flag is
        // set.
        m_bHiddenForInPlace = FALSE;
    }
    s_bHidingForInPlace = bPrevHiding;
    m_bDisableRecalcLayout = FALSE;
    AdjustDockingLayout(nullptr);
    return FALSE;
}

// Hides or restores the floating frames of this manager. What was hidden is remembered by handle,
// and showing works on that record alone, so frames hidden for another reason stay hidden.
void CVizoDockManager::ShowMiniFrames(BOOL bShow)
{
    if (m_pParentWnd == nullptr)
        return;
    if (!bShow) {
        const BOOL bMDIChild = DockMgrIsKind(m_pParentWnd, RUNTIME_CLASS(CMDIChildWnd));
        for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames) {
            if (!DockMgrBarAlive(pFrame) || (pFrame->GetStyle() & WS_VISIBLE) == 0)
                continue;
            // Under an MDI child frame any visible mini frame is hidden, under other frames only
            // those that hold toolbars.
            if (!bMDIChild && !pFrame->IsToolBarFrame())
                continue;
            pFrame->ShowWindow(SW_HIDE);
            const HWND h = pFrame->GetSafeHwnd();
            // Hiding may happen several times before a restore, so a handle is recorded just once.
            if (std::find(m_lstMiniFramesHidden.begin(), m_lstMiniFramesHidden.end(), h) == m_lstMiniFramesHidden.end())
                m_lstMiniFramesHidden.push_back(h);
        }
        return;
    }
    for (HWND h : m_lstMiniFramesHidden) {
        auto* pFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, ::IsWindow(h) ? CWnd::FromHandlePermanent(h) : nullptr);
        // A mini frame that lost its last bar in the meantime stays hidden. SW_SHOWNOACTIVATE
        // leaves the active window as it is.
        if (pFrame != nullptr && pFrame->HasControlBar() > 0)
            pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_lstMiniFramesHidden.clear();
}

// Like ShowMiniFrames but without the toolbar condition, and with a record of its own. A frame
// that ShowMiniFrames hid is no longer visible here, so it is not recorded and does not come back
// with this call.
void CVizoDockManager::ShowAllMiniFrames(BOOL bShow)
{
    if (m_pParentWnd == nullptr)
        return;
    if (!bShow) {
        for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames) {
            if (!DockMgrBarAlive(pFrame) || (pFrame->GetStyle() & WS_VISIBLE) == 0)
                continue;
            pFrame->ShowWindow(SW_HIDE);
            const HWND h = pFrame->GetSafeHwnd();
            if (std::find(m_lstAllMiniFramesHidden.begin(), m_lstAllMiniFramesHidden.end(), h) ==
                m_lstAllMiniFramesHidden.end())
                m_lstAllMiniFramesHidden.push_back(h);
        }
        return;
    }
    for (HWND h : m_lstAllMiniFramesHidden) {
        auto* pFrame = DYNAMIC_DOWNCAST(CVizoMiniFrameWnd, ::IsWindow(h) ? CWnd::FromHandlePermanent(h) : nullptr);
        if (pFrame != nullptr && pFrame->HasControlBar() > 0)
            pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_lstAllMiniFramesHidden.clear();
}

// ---- messages ----

BOOL CVizoDockManager::SendMessageToBars(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    // Handles are collected before anything is sent, because a handler may change the lists or
    // destroy bars; each is checked again just before its turn.
    std::vector<HWND> targets;
    for (CVizoBaseControlBar* pBar : m_lstControlBars)
        if (DockMgrBarAlive(pBar))
            targets.push_back(pBar->GetSafeHwnd());
    for (CVizoBaseControlBar* pBar : m_lstAutoHideBars)
        if (auto* pSlider = DYNAMIC_DOWNCAST(CVizoSlider, pBar))
            if (DockMgrBarAlive(pSlider) && DockMgrBarAlive(pSlider->GetFirstControlBar()))
                targets.push_back(pSlider->GetFirstControlBar()->GetSafeHwnd());
    for (HWND h : targets) {
        if (!::IsWindow(h))
            continue;
        ::SendMessageW(h, uMessage, wParam, 0);
        // The bar's own handler may have destroyed it, so its descendants are reached only if the
        // window is still there.
        if (::IsWindow(h))
            DockMgrSendToDescendants(h, uMessage, wParam, lParam, 0);
    }
    return TRUE;
}

BOOL CVizoDockManager::SendMessageToMiniFrames(UINT uMessage, WPARAM wParam, LPARAM lParam)
{
    std::vector<HWND> targets;
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (DockMgrBarAlive(pFrame))
            targets.push_back(pFrame->GetSafeHwnd());
    // Sent from a collected list of handles, as a frame may unlist or destroy itself while
    // handling the message.
    for (HWND h : targets)
        if (::IsWindow(h))
            ::SendMessageW(h, uMessage, wParam, lParam);
    return TRUE;
}

void CVizoDockManager::RedrawMiniFrames()
{
    for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
        if (DockMgrBarAlive(pFrame) && (pFrame->GetStyle() & WS_VISIBLE) != 0)
            pFrame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

// Puts the mini frames into the order of their windows, topmost first, as GW_CHILD answers the top
// child and GW_HWNDNEXT goes down from there.
void CVizoDockManager::SortMiniFramesByZOrder()
{
    if (m_lstMiniFrames.empty() || !DockMgrBarAlive(m_lstMiniFrames.front()))
        return;
    CWnd* pParent = m_lstMiniFrames.front()->GetParent();
    if (pParent == nullptr)
        return;
    std::vector<CVizoMiniFrameWnd*> sorted;
    for (HWND h = ::GetWindow(pParent->GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        for (CVizoMiniFrameWnd* pFrame : m_lstMiniFrames)
            if (pFrame->GetSafeHwnd() == h)
                sorted.push_back(pFrame);
    }
    // The new order is taken over only if each frame was found; otherwise a frame with a different
    // parent would fall out of the list.
    if (sorted.size() == m_lstMiniFrames.size())
        m_lstMiniFrames = sorted;
}

// ---- bars context menu ----

void CVizoDockManager::EnableBarsContextMenu(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                                             BOOL bToolbarsOnly, BOOL bIncludeRebarPanes)
{
    // Only stores the settings; the menu is built from them anew each time ShowBarsContextMenu
    // runs.
    m_bBarsContextMenu = bEnable;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = strCustomizeText;
    m_bBarsContextMenuToolbarsOnly = bToolbarsOnly;
    m_bIncludeRebarPanes = bIncludeRebarPanes;
}

// Builds the menu, lets the user choose and sends the choice to the top-level frame as an ordinary
// command, which comes back through ProcessBarsMenuCommand if the frame routes it there.
void CVizoDockManager::ShowBarsContextMenu(CPoint point)
{
    if (!m_bBarsContextMenu || m_bIsPrintPreviewMode)
        return;
    CWnd* pParent = VIZOGetTopLevelFrame(m_pParentWnd);
    if (pParent == nullptr)
        pParent = m_pParentWnd;
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    BuildBarsMenu(menu, m_bBarsContextMenuToolbarsOnly);
    // The map of IDs outlives the menu, so this flag tells ProcessBarsMenuCommand whether an
    // update request belongs to an open menu.
    m_bBarsMenuShown = TRUE;
    // With TPM_RETURNCMD the chosen ID is returned instead of being posted; 0 means that the menu
    // was dismissed or could not be shown.
    const UINT nCmd = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, point.x, point.y, pParent));
    if (nCmd != 0)
        pParent->SendMessage(WM_COMMAND, nCmd, 0);
    m_bBarsMenuShown = FALSE;
}

// Fills the menu and, alongside it, the map from command ID to bar that ProcessBarsMenuCommand
// reads. The bar's control ID serves as the command ID and its window text as the label.
void CVizoDockManager::BuildBarsMenu(CMenu& menu, BOOL bToolbarsOnly)
{
    m_mapBarsMenu.clear();
    std::vector<CVizoBaseControlBar*> lstBars;
    GetControlBarList(lstBars, TRUE, nullptr, FALSE);
    // The first pass adds toolbars, the second other bars, so toolbars stand together at the top.
    const int nPasses = bToolbarsOnly ? 1 : 2;
    for (int nPass = 0; nPass < nPasses; ++nPass) {
        BOOL bFirst = TRUE;
        auto addItem = [&](CVizoBaseControlBar* pBar) {
            const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
            // The map holds one bar per ID, so the first bar with an ID gets the item and later
            // ones are left out.
            if (m_mapBarsMenu.count(nID) != 0)
                return;
            CString strText;
            pBar->GetWindowText(strText);
            // The separator goes in ahead of the second pass's first item, and only if the first
            // pass added something; a pass without items leaves no stray line.
            if (bFirst && nPass == 1 && menu.GetMenuItemCount() > 0)
                menu.AppendMenu(MF_SEPARATOR);
            menu.AppendMenu(MF_STRING, nID, strText);
            // The map's type differs from the object's: the pointer must be cast back to
            // CVizoBaseControlBar the same way before use, as ProcessBarsMenuCommand does.
            m_mapBarsMenu[nID] = reinterpret_cast<CVizoControlBar*>(pBar);
            bFirst = FALSE;
        };
        for (CVizoBaseControlBar* pBar : lstBars) {
            if (!DockMgrBarAlive(pBar))
                continue;
            const BOOL bToolbar = VizoDockMgrIsToolBar(pBar);
            if ((nPass == 0) != bToolbar)
                continue;
            // Dock bars, sliders and auto-hide toolbars are containers of other bars or their
            // buttons, and a bar that cannot be closed has nothing to toggle.
            if (DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoDockBar)) || DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoSlider)) ||
                DockMgrIsKind(pBar, RUNTIME_CLASS(CVizoAutoHideToolBar)) || !pBar->CanBeClosed())
                continue;
            // The tabs are offered one by one in place of the tabbed bar around them.
            if (auto* pTabbed = DYNAMIC_DOWNCAST(CVizoBaseTabbedBar, pBar)) {
                std::vector<CWnd*> tabs;
                pTabbed->GetControlBarList(tabs);
                for (CWnd* pTab : tabs)
                    if (auto* pTabBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, pTab))
                        addItem(pTabBar);
                continue;
            }
            addItem(pBar);
        }
    }
    // Panes shown as MDI tabs are kept in a list of handles; a handle whose window is gone is
    // passed over.
    if (!bToolbarsOnly)
        for (HWND h : m_lstMDITabbedBars)
            if (::IsWindow(h))
                if (auto* pBar = DYNAMIC_DOWNCAST(CVizoBaseControlBar, CWnd::FromHandlePermanent(h))) {
                    const UINT nID = static_cast<UINT>(pBar->GetDlgCtrlID());
                    if (m_mapBarsMenu.count(nID) == 0) {
                        CString strText;
                        pBar->GetWindowText(strText);
                        menu.AppendMenu(MF_STRING, nID, strText);
                        m_mapBarsMenu[nID] = reinterpret_cast<CVizoControlBar*>(pBar);
                    }
                }
    // Set apart by a separator, and left out of the map, so choosing it is not taken for a bar's
    // toggle.
    if (m_uiCustomizeCmd != 0) {
        if (menu.GetMenuItemCount() > 0)
            menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
    }
}

// Answers TRUE when the ID belongs to a bar of the last built menu: an update request sets the
// check mark, a command toggles the bar. FALSE leaves the command to other handlers.
BOOL CVizoDockManager::ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* /*pHandlerInfo*/)
{
    if (!m_bBarsContextMenu || m_mapBarsMenu.empty())
        return FALSE;
    // With the menu closed, an update request for the same ID comes from another control and is
    // not answered here.
    if (nCode == CN_UPDATE_COMMAND_UI && !m_bBarsMenuShown)
        return FALSE;
    auto it = m_mapBarsMenu.find(nID);
    if (it == m_mapBarsMenu.end())
        return FALSE;
    auto* pBar = reinterpret_cast<CVizoBaseControlBar*>(it->second);
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
            return FALSE;
        pCmdUI->SetCheck(DockMgrBarAlive(pBar) && pBar->IsVisible());
        return TRUE;
    }
    // A plain command has a high word of 0 or WM_COMMAND and no extra data. Anything else for a
    // mapped ID counts as handled without changing the bar.
    const int nHigh = HIWORD(static_cast<UINT>(nCode));
    if ((nHigh != 0 && nHigh != WM_COMMAND) || pExtra != nullptr)
        return TRUE;
    if (DockMgrBarAlive(pBar)) {
        pBar->ShowControlBar(!pBar->IsVisible(), FALSE, TRUE);
        // The bar may belong to a frame inside another one, so the layout starts from the
        // top-level frame when there is one, otherwise from this manager.
        if (auto* pTop = DYNAMIC_DOWNCAST(CFrameWnd, VIZOGetTopLevelFrame(pBar)))
            pTop->RecalcLayout(TRUE);
        else
            RecalcLayout(TRUE);
    }
    // One menu gives one command: with the map empty, the first test above lets later commands
    // with these IDs pass until a menu is built again.
    m_mapBarsMenu.clear();
    return TRUE;
}

// ---- MDI tabbed panes ----

void CVizoDockManager::AddMDITabbedBar(CVizoDockingControlBar* pBar)
{
    // The handle is kept instead of the pointer, so BuildBarsMenu can test with IsWindow whether
    // the pane still exists.
    if (DockMgrBarAlive(pBar))
        m_lstMDITabbedBars.push_back(pBar->GetSafeHwnd());
}

void CVizoDockManager::RemoveMDITabbedBar(CVizoDockingControlBar* pBar)
{
    if (pBar == nullptr)
        return;
    // The entry is found by window handle, so the call has to come while the pane still has its
    // window.
    const HWND h = pBar->GetSafeHwnd();
    m_lstMDITabbedBars.erase(std::remove(m_lstMDITabbedBars.begin(), m_lstMDITabbedBars.end(), h),
                             m_lstMDITabbedBars.end());
}
