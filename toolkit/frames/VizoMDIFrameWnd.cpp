/*
 * Runs the main MDI frame and the detached frames that hold documents torn out of it; both are the
 * same class, told apart by m_bDetached. WindowProc takes the messages in: the toolkit's own
 * first, then caption handling, then a switch that hands over to the On... methods, with
 * CMDIFrameWnd as the last stop. Layout runs from the dock manager's bars to the rectangle left
 * for the MDI client area. The frames share static state: the detached frame in front, the one
 * saved while the main frame's bars are used, the moving flag and the window list's ids. Commands
 * given to the main frame are routed by that state to the detached frame, and documents move
 * between frames through CreateDetachedFrame and AttachMDIChild.
 */
#include "VizoMDIFrameWnd.h"

#include "VizoDockingControlBar.h"
#include "VizoGlobalData.h"
#include "VizoMDIChildDragWnd.h"
#include "VizoLightBoxDialog.h"
#include "VizoMDIChildWnd.h"
#include "VizoMenuBar.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonBackstageView.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonElements.h"
#include "VizoRibbonFrameCaptionBar.h"
#include "VizoRibbonStatusBar.h"
#include "VizoTabWnd.h"
#include "VizoTasksPane.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"
#include "VizoVisualManager.h"
#include "VizoWindowRegistry.h"
#include "VizoRegistrySP.h"
#include "VizoPopupWindow.h"

#include "CmdUI.h"
#include "DocManager.h"
#include "Document.h"
#include "OleFrames.h"
#include "Registry.h"

#include <vector>

IMPLEMENT_DYNCREATE(CVizoMDIFrameWnd, CMDIFrameWnd)

std::map<UINT, HWND> CVizoMDIFrameWnd::s_mapWindowList;
// The detached frame that was in front when the user went to the main frame's bars or menus.
// OnActivateFrame sets it, and while it is set OnCmdMsg sends the main frame's commands to that
// frame.
HWND CVizoMDIFrameWnd::s_hwndSavedWindow = nullptr;
// The detached frame that last had the active caption. It stays set after that frame loses
// activation and is cleared when the main frame becomes active or the frame is destroyed.
HWND CVizoMDIFrameWnd::s_hwndActiveDetached = nullptr;
// TRUE while a document changes frames. OnCmdMsg then reports every command as handled and
// PreTranslateMessage swallows the keys, so nothing acts on a document that is between two
// parents.
BOOL CVizoMDIFrameWnd::s_bMoving = FALSE;

namespace {

constexpr UINT kMdiCmdNextPane = 57680;
constexpr UINT kMdiCmdPrevPane = 57681;
constexpr UINT kMdiCmdHelp = 57670;
constexpr UINT kMdiCmdContextHelp = 57669;
constexpr UINT kMdiCmdClosePreview = 0xE300;
// A popup with a button in this range, both ends included, counts as the Window menu and gets the
// list of open documents.
constexpr UINT kMdiFirstWindowCmd = 0xE130;
constexpr UINT kMdiLastWindowCmd = 0xE13F;
// As an unsigned number this is 4294967190, more than the 16 bits a WM_COMMAND carries. It is
// recognised by comparing it with the value TrackPopupMenu returns.
constexpr UINT kMdiTabbedDocumentCmd = static_cast<UINT>(-106);
constexpr UINT kMdiTabbedDocumentString = 17088;

BOOL MdiFrameAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The live MDI frame object behind a handle, or null.
CVizoMDIFrameWnd* MdiFrameFromHandle(HWND hWnd)
{
    // Handles kept in the static members can outlive their windows, so a dead one gives null. The
    // permanent map is used because a temporary object would not be of this class.
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return nullptr;
    return dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
}

// Every live toolkit MDI frame of the frame list, in list order.
std::vector<CVizoMDIFrameWnd*> MdiAllFrames()
{
    // A copy of the list, not a view of it. Callers create, close and empty frames while they walk
    // the result, which would disturb a walk over the list itself.
    std::vector<CVizoMDIFrameWnd*> frames;
    VIZOGetFrameList().ForEachLive([&frames](HWND hWnd, IVizoLookClient*) {
        if (auto* pFrame = dynamic_cast<CVizoMDIFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
            frames.push_back(pFrame);
    });
    return frames;
}

// The documents of an MDI client in z-order.
std::vector<HWND> MdiClientChildren(HWND hWndClient)
{
    std::vector<HWND> children;
    if (hWndClient == nullptr)
        return children;
    // The top document comes first. The handles are collected before anyone acts on them, because
    // activating or moving a document changes the z-order that GW_HWNDNEXT follows.
    for (HWND h = ::GetTopWindow(hWndClient); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    return children;
}

} // namespace

CVizoMDIFrameWnd::CVizoMDIFrameWnd() : m_strMoreWindowsText(L"&More Windows..."), m_Impl(this)
{
    // The desktop manager's requests for tab bitmaps may come from a process of lower integrity
    // and would be blocked for an elevated application. The filter is opened here, before a
    // document of this frame can register a tab.
    CVizoGlobalData& data = VIZOGetGlobalData();
    if (data.m_bTaskbarTabsSupported) {
        data.ChangeWindowMessageFilter(WM_DWMSENDICONICTHUMBNAIL, MSGFLT_ADD);
        data.ChangeWindowMessageFilter(WM_DWMSENDICONICLIVEPREVIEWBITMAP, MSGFLT_ADD);
    }
}

CVizoMDIFrameWnd::~CVizoMDIFrameWnd() = default;

// The saved frame has priority over the one last active. A dead saved handle falls through to the
// second. Null means that no detached frame is in front and the main frame acts for itself.
CVizoMDIFrameWnd* CVizoMDIFrameWnd::GetSavedOrActiveDetached()
{
    if (CVizoMDIFrameWnd* pSaved = MdiFrameFromHandle(s_hwndSavedWindow))
        return pSaved;
    return MdiFrameFromHandle(s_hwndActiveDetached);
}

// ---------------------------------------------------------------- modes

BOOL CVizoMDIFrameWnd::AreMDITabs() const
{
    return m_wndClientArea.AreMDITabs();
}

BOOL CVizoMDIFrameWnd::IsMDITabbedGroup() const
{
    return m_wndClientArea.IsMDITabbedGroup();
}

CVizoRibbonBar* CVizoMDIFrameWnd::GetRibbonBar() const
{
    return m_Impl.GetVizoRibbonBar();
}

// A ribbon may own a caption tab object without showing it, so both the object and its visibility
// count. The detaching methods accept this mode as an alternative to tabbed groups.
BOOL CVizoMDIFrameWnd::HasRibbonCaptionMDITabs() const
{
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    return pRibbon != nullptr && pRibbon->m_pCaptionMDITabs != nullptr && pRibbon->IsCaptionMDITabsVisible();
}

// The numbers passed to Set are option slots, not values: slot 3 takes bIcons, slot 0 the
// location, slot 1 the style and so on. The same set of options is later copied to detached frames
// through GetMDITabOptions.
void CVizoMDIFrameWnd::EnableMDITabs(BOOL bEnable, BOOL bIcons, int nLocation, BOOL bTabCreationOption,
                                     int nTabStyle, BOOL bTabTooltips, BOOL bActiveTabFallback)
{
    CVizoMDITabOptions options;
    options.Set(3, bIcons);
    options.Set(0, nLocation);
    options.Set(4, bTabCreationOption);
    options.Set(1, nTabStyle);
    options.Set(5, bTabTooltips);
    options.Set(12, bActiveTabFallback);
    if (bEnable) {
        if (CVizoRibbonBar* pRibbon = GetRibbonBar())
            pRibbon->m_bCaptionMDITabsVisible = FALSE;
        // Must run before the client area changes mode: AttachMDIChild refuses a frame that has
        // neither tabbed groups nor caption tabs, so documents in detached frames could no longer
        // come home afterwards.
        ReattachDetachedChildren();
    }
    m_wndClientArea.EnableMDITabs(bEnable, options);
}

void CVizoMDIFrameWnd::EnableMDITabbedGroups(BOOL bEnable, const CVizoMDITabOptions& options)
{
    if (bEnable) {
        if (CVizoRibbonBar* pRibbon = GetRibbonBar())
            pRibbon->m_bCaptionMDITabsVisible = FALSE;
    } else {
        // Switching the groups off also ends detaching, so the documents are brought back while
        // the groups still exist to receive them.
        ReattachDetachedChildren();
    }
    m_wndClientArea.EnableMDITabbedGroups(bEnable, options);
    // Posted after the client area has its new options, since the detached frames read them from
    // this frame when the message arrives.
    if (bEnable)
        PostSyncToDetachedFrames();
}

// ---------------------------------------------------------------- bars

BOOL CVizoMDIFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    return m_dockManager.EnableDocking(dwDockStyle);
}

BOOL CVizoMDIFrameWnd::EnableAutoHideBars(DWORD dwDockStyle, BOOL bActivateOnMouseClick)
{
    return m_dockManager.EnableAutoHideBars(dwDockStyle, bActivateOnMouseClick);
}

void CVizoMDIFrameWnd::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    // Docking changes the space the bars leave, so the client area is placed anew right after it.
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    AdjustClientArea();
}

BOOL CVizoMDIFrameWnd::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail)
{
    // m_Impl keeps the ribbon and status bar in addition to the dock manager's list. GetRibbonBar
    // answers from m_Impl, so a ribbon for which DefaultTrueOptionF is false is listed as a bar
    // but does not act as the frame's ribbon.
    if (auto* pRibbon = dynamic_cast<CVizoRibbonBar*>(pBar); pRibbon != nullptr && pRibbon->DefaultTrueOptionF())
        m_Impl.SetRibbonBar(pRibbon);
    if (auto* pStatus = dynamic_cast<CVizoRibbonStatusBar*>(pBar))
        m_Impl.SetRibbonStatusBar(pStatus);
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

BOOL CVizoMDIFrameWnd::InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CVizoMDIFrameWnd::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                       BOOL bAutoHide, CVizoBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

CVizoBaseControlBar* CVizoMDIFrameWnd::GetControlBar(UINT nID)
{
    return m_dockManager.FindBarByID(nID, TRUE);
}

void CVizoMDIFrameWnd::ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
{
    if (pBar != nullptr)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

BOOL CVizoMDIFrameWnd::OnActivatePopupMenu(CVizoPopupMenu* pPopup, BOOL bNoNotify)
{
    // A popup that asks for no notification is only vetted, as in the
    // single-document frame.
    if (pPopup != nullptr && bNoNotify) {
        // The ids of the previous popup's window list are dropped here as well. Otherwise
        // OnCommand could still take a command from this popup for one of them.
        s_mapWindowList.clear();
        return m_Impl.OnShowPopupMenu(pPopup);
    }
    return OnPreparePopupMenu(pPopup);
}

// ---------------------------------------------------------------- hooks

BOOL CVizoMDIFrameWnd::OnShowPopupMenu(CVizoPopupMenu* pPopup)
{
    // Announces the popup to accessibility clients; the matching end events are sent by
    // OnClosePopupMenu. TRUE lets the popup appear.
    if (pPopup != nullptr && VIZOGetGlobalData().m_bEnableAccessibility)
        VIZOGetGlobalData().NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, pPopup->GetSafeHwnd(), OBJID_WINDOW,
                                           CHILDID_SELF);
    return TRUE;
}

BOOL CVizoMDIFrameWnd::OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT /*uiToolbarID*/)
{
    m_Impl.AddHiddenButtons(pPopup);
    return TRUE;
}

CVizoPopupMenu* CVizoMDIFrameWnd::OnClosePopupMenu(CVizoPopupMenu* pPopup)
{
    if (pPopup != nullptr && VIZOGetGlobalData().m_bEnableAccessibility) {
        // A popup without a parent popup but with a parent button is the root that was opened from
        // a bar, so its end is the end of the whole menu. Submenus report just their own closing
        // in the next event.
        if (pPopup->m_pParentPopup == nullptr && pPopup->m_pParentButton != nullptr)
            VIZOGetGlobalData().NotifyWinEvent(EVENT_SYSTEM_MENUEND, pPopup->GetSafeHwnd(), OBJID_WINDOW,
                                               CHILDID_SELF);
        VIZOGetGlobalData().NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, pPopup->GetSafeHwnd(), OBJID_WINDOW,
                                           CHILDID_SELF);
    }
    // Returns the popup that is still active, or null when the closing one was the active one. In
    // that case the active pointer is cleared first, so it does not keep naming a popup that is
    // going away.
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pActive == pPopup) {
        CVizoPopupMenu::SetActivePopupMenu(nullptr);
        pActive = nullptr;
    }
    m_dockManager.ResetBarsMenuShown();
    return pActive;
}

BOOL CVizoMDIFrameWnd::DrawMenuImage(CDC* pDC, const CVizoToolbarMenuButton* pMenuButton, const CRect& rectImage)
{
    // A detached frame has the picture drawn by the main frame, whose ribbon is the one asked. The
    // comparison with this stops the call from coming back here.
    if (m_bDetached) {
        auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
        return pMain != nullptr && pMain != this ? pMain->DrawMenuImage(pDC, pMenuButton, rectImage) : FALSE;
    }
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    if (pRibbon == nullptr)
        return FALSE;
    return pRibbon->DrawMenuImage(pDC, const_cast<CVizoToolbarMenuButton*>(pMenuButton), rectImage);
}

BOOL CVizoMDIFrameWnd::OnShowControlBars(BOOL bShow)
{
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    // Noted before the dock manager changes the bars. If the ribbon was hidden then and is visible
    // after the layout, it is redrawn completely at once.
    const BOOL bRibbonHidden = MdiFrameAlive(pRibbon) && !pRibbon->IsWindowVisible();
    const BOOL bResult = m_dockManager.HideForInPlaceActivation(bShow);
    AdjustDockingLayout(nullptr);
    if (bShow)
        AdjustClientArea();
    else if (bRibbonHidden && MdiFrameAlive(pRibbon) && pRibbon->IsWindowVisible())
        pRibbon->RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return bResult;
}

// Looks in the active document's view, or in the frame's own view when no document is open. A
// print preview view counts as having no item. RecalcLayout, OnSetMenu and OnUpdateFrameMenu use
// the answer to tell whether a server is being edited in place.
COleClientItem* CVizoMDIFrameWnd::GetInPlaceActiveItem()
{
    CMDIChildWnd* pChild = MDIGetActive();
    CView* pView = pChild != nullptr ? pChild->GetActiveView() : GetActiveView();
    if (pView == nullptr || pView->IsKindOf(RUNTIME_CLASS(CPreviewView)))
        return nullptr;
    auto* pDoc = dynamic_cast<COleDocument*>(pView->GetDocument());
    return pDoc != nullptr ? pDoc->GetInPlaceActiveItem(pView) : nullptr;
}

void CVizoMDIFrameWnd::CancelCapturedMode(CWnd* pWnd)
{
    if (MdiFrameAlive(pWnd))
        pWnd->SendMessage(WM_CANCELMODE);
}

void CVizoMDIFrameWnd::CloseActivePreview()
{
    // The preview is closed only if it is also the active document. The command is sent, not
    // posted, so the preview has handled it when this returns.
    if (m_pPreviewChild != nullptr && m_pPreviewChild == MDIGetActive() && MdiFrameAlive(m_pPreviewChild))
        m_pPreviewChild->SendMessage(WM_COMMAND, kMdiCmdClosePreview);
}

// Counts documents by their registered flag instead of by proxy window. UnregisterTaskbarTab
// clears the flag and then asks here whether it was the last tab.
int CVizoMDIFrameWnd::CountTaskbarTabs() const
{
    int nCount = 0;
    for (HWND h : MdiClientChildren(m_hWndMDIClient))
        if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h));
            pChild != nullptr && pChild->m_bTaskbarTabRegistered)
            ++nCount;
    return nCount;
}

BOOL CVizoMDIFrameWnd::NewDocument()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pDocManager == nullptr)
        return FALSE;
    pApp->OnFileNew();
    return TRUE;
}

// ---------------------------------------------------------------- window list

BOOL CVizoMDIFrameWnd::OnPreparePopupMenu(CVizoPopupMenu* pPopup)
{
    // 1.-2.
    s_mapWindowList.clear();
    // A popup that m_Impl turns down is refused before the list is built. The map was emptied just
    // above, so ids from an earlier popup are gone whatever happens next.
    if (!m_Impl.OnShowPopupMenu(pPopup))
        return FALSE;
    if (pPopup == nullptr)
        return OnShowPopupMenu(nullptr);

    // 3. Only a popup that carries the Window commands gets the list.
    if (!CVizoToolbarState::IsCustomizing() && m_hmenuWindow != nullptr) {
        // One button in the range is enough, and the search stops at it. A popup without such a
        // button keeps its own content.
        CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
        BOOL bWindowMenu = FALSE;
        for (int i = 0; i < pBar->GetCount() && !bWindowMenu; ++i)
            if (CVizoToolbarButton* pButton = pBar->GetButton(i);
                pButton != nullptr && pButton->m_nID >= kMdiFirstWindowCmd && pButton->m_nID <= kMdiLastWindowCmd)
                bWindowMenu = TRUE;
        if (bWindowMenu)
            FillWindowList(pPopup);
    }

    // 4.
    if (pPopup->m_nStyle != 0 && pPopup->m_bConnectedSubmenus) // a torn-off popup
        return TRUE;
    // The main frame's hook decides for its detached frames too, so a popup behaves the same
    // wherever it opens. Without another frame as main window, this frame's own hook is asked.
    if (m_bDetached) {
        auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
        if (pMain != nullptr && pMain != this)
            return pMain->OnShowPopupMenu(pPopup);
    }
    return OnShowPopupMenu(pPopup);
}

// Adds one document and raises nCount. With nCount at 2 and the title "Plan", the item gets the id
// kFirstWindowListId + 2 and the text "&3 Plan", and nCount becomes 3. The first item also brings
// the separator above it.
void CVizoMDIFrameWnd::AddWindowListItem(CVizoPopupMenu* pPopup, CWnd* pChild, int& nCount, BOOL bChecked)
{
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    if (nCount == 0)
        pBar->InsertButton(new CVizoToolbarButton(), -1); // a separator: no command
    CString strTitle;
    pChild->GetWindowText(strTitle);
    auto* pItem = new CVizoToolbarMenuButton();
    pItem->m_nID = kFirstWindowListId + static_cast<UINT>(nCount);
    pItem->m_strText.Format(L"&%d %s", nCount + 1, static_cast<LPCTSTR>(strTitle));
    pItem->m_bMenuMode = TRUE;
    if (bChecked)
        pItem->m_nStyle |= TBBS_VIZO_CHECKED;
    // The handle is stored, not the object, because the document may be closed before the user
    // clicks. OnCommand tests the handle with IsWindow before using it.
    s_mapWindowList[pItem->m_nID] = pChild->GetSafeHwnd();
    pBar->InsertButton(pItem, -1);
    ++nCount;
}

// Builds the list from one of two sources. Items copied from the platform's menu keep their ids
// and are not entered in s_mapWindowList, so OnCommand leaves them to the base class. Items built
// from the frames are entered there, because the base class knows nothing of documents in other
// frames.
void CVizoMDIFrameWnd::FillWindowList(CVizoPopupMenu* pPopup)
{
    CVizoPopupMenuBar* pBar = pPopup->GetMenuBar();
    BOOL bOverflow = FALSE;

    if (m_bWindowListFromMenu) {
        // The platform's own list, copied from the window menu popup.
        BOOL bFirst = TRUE;
        const int nItems = ::GetMenuItemCount(m_hmenuWindow);
        for (int i = 0; i < nItems; ++i) {
            // GetMenuItemID gives -1 for a submenu, which as an unsigned number lies above the
            // first list id. The second test is needed to skip it.
            const UINT nID = ::GetMenuItemID(m_hmenuWindow, i);
            if (nID < kFirstWindowListId || nID == static_cast<UINT>(-1))
                continue;
            // With a windows dialog of the application's own, the platform's "more" entry is left
            // out and remembered as overflow. The dialog's item at the end takes its place.
            if (m_uiWindowsDlgMenuId != 0 && nID == kMoreWindowsId) {
                bOverflow = TRUE;
                continue;
            }
            if (bFirst) {
                pBar->InsertButton(new CVizoToolbarButton(), -1);
                SendMessage(WM_MDIREFRESHMENU);
                bFirst = FALSE;
            }
            // Room for 511 characters and the terminating zero; a longer title is cut there.
            wchar_t szText[512] = {};
            ::GetMenuStringW(m_hmenuWindow, static_cast<UINT>(i), szText, 511, MF_BYPOSITION);
            auto* pItem = new CVizoToolbarMenuButton();
            pItem->m_nID = nID;
            pItem->m_strText = szText;
            pItem->m_bMenuMode = TRUE;
            if ((::GetMenuState(m_hmenuWindow, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0)
                pItem->m_nStyle |= TBBS_VIZO_CHECKED;
            pBar->InsertButton(pItem, -1);
        }
    } else {
        // The frame whose windows come first: the detached frame in front, else this one.
        CVizoMDIFrameWnd* pFirst = GetSavedOrActiveDetached();
        if (pFirst == nullptr)
            pFirst = this;
        int nCount = 0;
        // The active document of the front frame is listed first and checked, whatever its place
        // in the z-order. The loop below leaves it out so that it does not appear twice.
        CMDIChildWnd* pActive = pFirst->MDIGetActive();
        if (pActive != nullptr)
            AddWindowListItem(pPopup, pActive, nCount, TRUE);

        // The front frame's documents follow, then those of the other frames in list order.
        // Together with the skip of pFirst, each frame is visited once.
        std::vector<CVizoMDIFrameWnd*> frames{pFirst};
        for (CVizoMDIFrameWnd* pFrame : MdiAllFrames())
            if (pFrame != pFirst)
                frames.push_back(pFrame);
        for (CVizoMDIFrameWnd* pFrame : frames) {
            for (HWND h : MdiClientChildren(pFrame->m_hWndMDIClient)) {
                // This leaves the inner loop only. The outer one goes on to the remaining frames,
                // where the same test stops at the first document.
                if (nCount >= kMaxWindowListItems)
                    break;
                auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h));
                // Skips other kinds of MDI children, hidden documents and those that ask to stay
                // off the list.
                if (pChild == nullptr || pChild == pActive || !pChild->IsWindowVisible() ||
                    !pChild->CanShowOnWindowsList())
                    continue;
                AddWindowListItem(pPopup, pChild, nCount, FALSE);
            }
        }
        if (nCount >= kMaxWindowListItems) {
            // Without a dialog id the standard "more windows" id is used. With one, the overflow
            // is noted and the item below opens the application's dialog instead.
            if (m_uiWindowsDlgMenuId == 0) {
                auto* pMore = new CVizoToolbarMenuButton();
                pMore->m_nID = kMoreWindowsId;
                pMore->m_strText = m_strMoreWindowsText;
                pMore->m_bMenuMode = TRUE;
                pBar->InsertButton(pMore, -1);
            } else {
                bOverflow = TRUE;
            }
        }
    }

    // Shared by both sources: the dialog's item appears when documents were left out, or every
    // time if the frame was set up that way.
    if (m_uiWindowsDlgMenuId != 0 && (bOverflow || m_bShowWindowsDlgAlways)) {
        auto* pExtra = new CVizoToolbarMenuButton();
        pExtra->m_nID = m_uiWindowsDlgMenuId;
        pExtra->m_strText = m_strWindowsDlgMenuText;
        pExtra->m_bMenuMode = TRUE;
        pBar->InsertButton(pExtra, -1);
    }
}

// ---------------------------------------------------------------- menus

HMENU CVizoMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // Keeps the popup the base class found. OnPreparePopupMenu adds no window list while this is
    // null, and FillWindowList reads the platform's items from it.
    m_hmenuWindow = CMDIFrameWnd::GetWindowMenuPopup(hMenuBar);
    return m_hmenuWindow;
}

// The menu belongs to the document template and is shared by its documents, so callers must not
// destroy it. Null is returned when no other frame is in front or its document has no
// multi-document template.
HMENU CVizoMDIFrameWnd::GetActiveDetachedMenu()
{
    CVizoMDIFrameWnd* pFrame = GetSavedOrActiveDetached();
    if (pFrame == nullptr || pFrame == this)
        return nullptr;
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
    auto* pTemplate = pDoc != nullptr ? dynamic_cast<CMultiDocTemplate*>(pDoc->GetDocTemplate()) : nullptr;
    return pTemplate != nullptr ? pTemplate->m_hMenuShared : nullptr;
}

// An item active in place keeps the menu it merged, so FALSE is returned before anything changes.
// With a visible ribbon, or in full screen, the platform menu is taken off and nothing replaces
// it. Otherwise the toolkit's menu bar shows the menu and the platform menu goes.
BOOL CVizoMDIFrameWnd::OnSetMenu(HMENU hMenu)
{
    COleClientItem* pItem = GetInPlaceActiveItem();
    if (pItem != nullptr && pItem->IsInPlaceActive())
        return FALSE;
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    if (MdiFrameAlive(pRibbon) && (pRibbon->IsWindowVisible() || m_Impl.m_FullScreenMgr.IsFullScreen())) {
        ::SetMenu(m_hWnd, nullptr);
        return TRUE;
    }
    CVizoMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (pMenuBar == nullptr)
        return FALSE;
    ::SetMenu(m_hWnd, nullptr);
    // The menu of a detached frame in front wins over the one passed in, and the default menu is
    // the last choice. This is why ResetEmptyFrame can pass null to return to the default.
    HMENU hShow = GetActiveDetachedMenu();
    if (hShow == nullptr)
        hShow = hMenu;
    if (hShow == nullptr)
        hShow = m_Impl.GetDefaultMenu();
    pMenuBar->CreateFromMenu(hShow, FALSE);
    // CreateFromMenu fills the bar anew, so the buttons for a maximized document are checked again
    // afterwards.
    UpdateMenuBarMaximizeMode();
    return TRUE;
}

void CVizoMDIFrameWnd::UpdateMenuBarMaximizeMode()
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = m_hWndMDIClient != nullptr ? MDIGetActive(&bMaximized) : nullptr;
    // A maximized state counts only together with an active document; an empty frame leaves the
    // maximize mode.
    const BOOL bMax = pActive != nullptr && bMaximized;
    // The ribbon's buttons act on the window they were made for.
    if (CVizoRibbonBar* pRibbon = GetRibbonBar(); MdiFrameAlive(pRibbon)) {
        const HWND hChild = bMax ? pActive->GetSafeHwnd() : nullptr;
        // If documents A and B are both maximized and the user goes from A to B, the mode is TRUE
        // before and after, but the handle differs. The ribbon is then switched off and on again
        // so that its buttons act on B.
        if (pRibbon->IsMaximizeMode() != bMax || m_hwndRibbonMaxChild != hChild) {
            pRibbon->SetMaximizeMode(FALSE);
            if (bMax)
                pRibbon->SetMaximizeMode(TRUE, pActive);
            m_hwndRibbonMaxChild = hChild;
        }
    }
    CVizoMenuBar* pMenuBar = m_Impl.GetMenuBar();
    if (!MdiFrameAlive(pMenuBar))
        return;
    if (pMenuBar->IsMaximizeMode()) {
        // The menu bar keeps no child handle to compare, so the child is recognised by its system
        // menu. The same menu means the buttons already belong to this document and nothing needs
        // rebuilding.
        const BOOL bSameChild =
            bMax && pMenuBar->GetChildSystemMenu() != nullptr &&
            pMenuBar->GetChildSystemMenu() == ::GetSystemMenu(pActive->GetSafeHwnd(), FALSE);
        if (bSameChild)
            return;
        // The last argument is FALSE when the mode is switched on again just below and TRUE when
        // the bar stays without the buttons.
        pMenuBar->SetMaximizeMode(FALSE, nullptr, !bMax);
    }
    if (bMax)
        pMenuBar->SetMaximizeMode(TRUE, pActive);
}

void CVizoMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The base class puts the platform menu back on the frame. It is taken off again when a menu
    // bar or ribbon shows the commands, except during in-place editing, where hMenuAlt stays.
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    CVizoMenuBar* pMenuBar = m_Impl.GetMenuBar();
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    const BOOL bBarShown = (MdiFrameAlive(pMenuBar) && pMenuBar->IsWindowVisible()) ||
                           (MdiFrameAlive(pRibbon) && pRibbon->IsWindowVisible());
    if (!bBarShown)
        return;
    COleClientItem* pItem = GetInPlaceActiveItem();
    ::SetMenu(m_hWnd, pItem != nullptr && pItem->IsInPlaceActive() ? hMenuAlt : nullptr);
}

void CVizoMDIFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // The resource string comes first. A theme command has no string there, so an empty text is
    // the sign to ask m_Impl for its prompt.
    CMDIFrameWnd::GetMessageString(nID, rMessage);
    if (rMessage.IsEmpty())
        m_Impl.GetThemeCommandPrompt(nID, rMessage);
}

// ---------------------------------------------------------------- layout

void CVizoMDIFrameWnd::AdjustDockingLayout(HDWP hdwp)
{
    // Moving bars can lead back here while the dock manager is still arranging them. The nested
    // call is dropped, as the outer one places the client area when it is done.
    if (m_dockManager.IsInAdjustLayout())
        return;
    m_dockManager.AdjustDockingLayout(hdwp);
    AdjustClientArea();
    // While a notify hook is set, the full RecalcLayout is needed as well; it then goes through
    // the base class, which knows the hook.
    if (m_pNotifyHook != nullptr)
        RecalcLayout(TRUE);
}

BOOL CVizoMDIFrameWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

void CVizoMDIFrameWnd::AdjustClientArea()
{
    // What the bars leave, less the border an in-place server has claimed. Bounds of 0,80,1000,700
    // and a border of 4,0,4,0 give 4,80,996,700. The subclassed client area places itself and its
    // tabs; without it the plain MDI client window is moved.
    CRect rect = m_dockManager.GetClientAreaBounds();
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    if (m_bUseClientArea && m_wndClientArea.GetSafeHwnd() != nullptr) {
        m_wndClientArea.PlaceClientArea(rect);
    } else if (m_hWndMDIClient != nullptr) {
        ::SetWindowPos(m_hWndMDIClient, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CVizoMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Guards against the layout starting itself again through the size messages it causes. The
    // flag must be cleared on the way out, or the frame would not be laid out any more.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;

    // The old and new in-place states are compared to find the moment of change. The caption is
    // noted only on entry, because during the session the style may already have been altered
    // below.
    const BOOL bWasInPlace = m_Impl.m_bIsOleInPlaceActive;
    COleClientItem* pItem = GetInPlaceActiveItem();
    m_Impl.m_bIsOleInPlaceActive = pItem != nullptr && pItem->IsInPlaceActive();
    if (m_Impl.m_bIsOleInPlaceActive && !bWasInPlace)
        m_Impl.m_bCaptionBeforeInPlace = (GetStyle() & WS_CAPTION) != 0;

    // A minimized frame has no room to share out, so its bars and documents keep their places.
    // OnSizeFrame maintains the flag.
    if (!m_bIsMinimized) {
        CMDIChildWnd* pChild = MDIGetActive();
        CView* pActiveView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
        // Three cases: the normal layout by the dock manager; a preview, whose view is stretched
        // over the area the bars leave; and the base class's layout, for a hook or preview state
        // without such a view.
        if (!m_dockManager.IsPrintPreviewValid() && m_pNotifyHook == nullptr) {
            m_dockManager.RecalcLayout(bNotify);
            AdjustClientArea();
        } else if (pActiveView != nullptr && pActiveView->IsKindOf(RUNTIME_CLASS(CPreviewView))) {
            m_dockManager.RecalcLayout(bNotify);
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pActiveView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            // CFrameWnd's RecalcLayout tests the same flag and would return at once. It is lowered
            // for that call and raised again afterwards, since the rest of this method still needs
            // the guard.
            m_bInRecalcLayout = FALSE;
            CMDIFrameWnd::RecalcLayout(bNotify);
            m_bInRecalcLayout = TRUE;
            AdjustClientArea();
        }
    }

    // Concerns frames that had no caption of their own. They get one when in-place editing starts
    // and lose it when it ends; a frame that had a caption is left alone. The posted message lets
    // the look adapt to the new style.
    if (m_Impl.m_bIsOleInPlaceActive != bWasInPlace && !m_Impl.m_bCaptionBeforeInPlace) {
        if (m_Impl.m_bIsOleInPlaceActive)
            ModifyStyle(0, WS_CAPTION);
        else
            ModifyStyle(WS_CAPTION, 0);
        PostMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    }
    m_bInRecalcLayout = FALSE;
}

// borderGet settles the bars first and then offers the server the area they leave. A request is
// granted whatever its size. Setting the space goes to the base class, which stores the border
// that AdjustClientArea later subtracts.
BOOL CVizoMDIFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
        m_dockManager.AdjustDockingLayout(nullptr);
        if (lpRectBorder != nullptr)
            *lpRectBorder = m_dockManager.GetClientAreaBounds();
        return TRUE;
    case borderRequest:
        return TRUE;
    default:
        return CMDIFrameWnd::NegotiateBorderSpace(nBorderCmd, lpRectBorder);
    }
}

// The tab strip is hidden during the preview and comes back without taking activation. The dock
// manager learns of the mode before the base class switches, so the two layouts that follow
// already treat the frame as a preview.
void CVizoMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (m_wndClientArea.AreMDITabs()) {
        if (CVizoTabWnd* pStrip = m_wndClientArea.GetDefaultTabWnd(); MdiFrameAlive(pStrip))
            pStrip->ShowWindow(bPreview ? SW_HIDE : SW_SHOWNOACTIVATE);
    }
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
    CVizoRibbonBar* pRibbon = GetRibbonBar();
    if (MdiFrameAlive(pRibbon) && pRibbon->IsReplaceFrameCaption())
        PostMessage(VIZOMSG_DOVO_POSTSETPREVIEWFRAME, bPreview);
}

// ---------------------------------------------------------------- creation

BOOL CVizoMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Connected before the window exists, because messages sent during creation already pass
    // through WindowProc, which uses both objects.
    m_dockManager.SetFrame(this);
    m_Impl.SetDockManager(&m_dockManager);
    m_Impl.RestoreWindowPlacement(cs);
    // The client area and the bars cover the whole client. A frame painting
    // under them would also make every child that painted during a resize's
    // layout (the tab groups do) paint again after it.
    cs.style |= WS_CLIPCHILDREN;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// The resource id doubles as the index under which the frame's state is stored, so it and the
// toolbar settings are in place before the window and its bars are made. OnLoadFrame runs after a
// successful load; the loading flag is cleared in both cases.
BOOL CVizoMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_Impl.m_bLoadingFrame = TRUE;
    m_Impl.SetStateIndex(nIDResource);
    m_Impl.LoadToolbarParameters();
    const BOOL bResult = CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
    if (bResult)
        m_Impl.OnLoadFrame();
    m_Impl.m_bLoadingFrame = FALSE;
    return bResult;
}

BOOL CVizoMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    // A detached frame keeps no window menu of its own.
    if (!CMDIFrameWnd::CreateClient(lpCreateStruct, m_bDetached ? nullptr : pWindowMenu))
        return FALSE;
    // From here on the MDI client's messages go through m_wndClientArea, which provides tabs and
    // groups. This must wait for the base class to create that window.
    if (m_bUseClientArea && m_hWndMDIClient != nullptr)
        m_wndClientArea.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

int CVizoMDIFrameWnd::OnCreateFrame(LPCREATESTRUCT lpcs, WPARAM wParam, LPARAM lParam)
{
    m_dockManager.SetFrame(this);
    m_Impl.SetDockManager(&m_dockManager);
    // A result of -1 tells the system to give up the window, so the frame is not registered in
    // that case. OnDestroyFrame removes the registration again.
    if (CMDIFrameWnd::WindowProc(WM_CREATE, wParam, lParam) == -1)
        return -1;
    const DWORD dwStyle = lpcs != nullptr ? static_cast<DWORD>(lpcs->style) : GetStyle();
    m_Impl.m_bHadBorder = (dwStyle & WS_BORDER) != 0;
    m_Impl.m_bHadCaption = (dwStyle & WS_CAPTION) != 0;
    CVizoFrameImpl::RegisterFrame(this);
    // Bars created by the base class take on the current look before the frame is first shown.
    OnChangeVisualManager(0, 0);
    return 0;
}

void CVizoMDIFrameWnd::OnDestroyFrame()
{
    // A detached frame owns a copy of the main frame's table, made in CreateDetachedFrame, so
    // freeing it here does not touch the other frames.
    if (m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
    }
    // Switched off before the bars go, so that their destruction does not start a layout of the
    // remaining ones.
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    std::vector<HWND> children;
    // The first pass collects the ordinary children, the second the sliders. With a bar, a slider
    // and another bar as children, the order is bar, bar, slider. The MDI client is left to the
    // normal destruction.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (h == m_hWndMDIClient)
                continue;
            CWnd* pChild = CWnd::FromHandlePermanent(h);
            const BOOL bSlider = pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CVizoSlider));
            if ((nPass == 0) != (bSlider == FALSE))
                continue;
            children.push_back(h);
        }
    }
    // Destroying one child can destroy or move another that is still in the list, so each handle
    // is tested again, including whether this frame is still its parent.
    for (HWND h : children)
        if (::IsWindow(h) && ::GetParent(h) == m_hWnd)
            ::DestroyWindow(h);
    CVizoFrameImpl::UnregisterFrame(this);
    // The system may reuse a handle for another window. Clearing both here keeps commands from
    // being routed to a frame that is gone.
    if (s_hwndActiveDetached == m_hWnd)
        s_hwndActiveDetached = nullptr;
    if (s_hwndSavedWindow == m_hWnd)
        s_hwndSavedWindow = nullptr;
}

// ---------------------------------------------------------------- closing

BOOL CVizoMDIFrameWnd::OnCloseFrame()
{
    // FALSE means the frame stays open. A modal light box blocks closing outright, and other
    // popups may object by refusing to close.
    CVizoLightBoxDialog* pBox = m_Impl.GetLightBoxPopup();
    if (MdiFrameAlive(pBox) && CVizoLightBoxFrames::IsModal(pBox))
        return FALSE;
    if (!m_Impl.CloseLightBoxPopup(FALSE, FALSE))
        return FALSE;
    // With a preview open, the close request ends the preview and not the frame. The pointer is
    // cleared first so that a repeated close is not caught here again.
    if (m_pPreviewChild != nullptr) {
        CVizoMDIChildWnd* pPreview = m_pPreviewChild;
        m_pPreviewChild = nullptr;
        if (MdiFrameAlive(pPreview))
            pPreview->SendMessage(WM_COMMAND, kMdiCmdClosePreview);
        return FALSE;
    }
    // The main frame has its documents checked by the base class; a detached frame asks each of
    // its own. SaveModified returns FALSE when the user cancels, and the frame is then brought
    // forward and kept.
    if (m_bDetached) {
        for (HWND h : MdiClientChildren(m_hWndMDIClient)) {
            auto* pChild = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h));
            CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
            if (pDoc != nullptr && !pDoc->SaveModified()) {
                BringWindowToTop();
                SetActiveWindow();
                return FALSE;
            }
        }
        if (auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd()); pMain != nullptr && pMain != this) {
            pMain->GetFrameImpl().CloseBackstageView(FALSE);
            pMain->BringWindowToTop();
            if (MdiFrameAlive(pMain->m_pPreviewChild))
                pMain->m_pPreviewChild->SendMessage(WM_COMMAND, kMdiCmdClosePreview);
        }
    }
    if (!m_Impl.IsPrintPreview()) {
        // OnSizeFrame skips its layout while this is set. WindowProc clears it again if the window
        // is still there after the base class has handled the close.
        m_bClosing = TRUE;
        // The platform's items are never in place: nothing to deactivate.
        m_Impl.OnCloseFrame();
    }
    return TRUE;
}

// ---------------------------------------------------------------- size

void CVizoMDIFrameWnd::OnSizeFrame(UINT nType, WPARAM wParam, LPARAM lParam)
{
    // During closing the bars are being taken down, so the size goes to the base class without a
    // layout.
    if (m_bClosing) {
        CMDIFrameWnd::WindowProc(WM_SIZE, wParam, lParam);
        return;
    }
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    // The look's window shape follows the new size.
    if (m_Impl.GetVizoRibbonBar() != nullptr || m_Impl.IsThemedNonClient()) {
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        // No real position change is at hand, so one is made up from the current window rectangle
        // for UpdateWindowRegion, which needs the size.
        WINDOWPOS pos{m_hWnd, nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                      SWP_FRAMECHANGED};
        m_Impl.UpdateWindowRegion(&pos);
    }
    // Floating bars are separate windows and would otherwise stay on the screen after the frame is
    // minimized.
    m_dockManager.ShowMiniFrames(!m_bIsMinimized);
    // Minimizing, maximizing and leaving the maximized state let the base class go first and lay
    // out afterwards. Example: restoring arrives as SIZE_RESTORED with m_bWasMaximized TRUE, comes
    // here, lays out and resets the flag; the next drag of the border takes the other branch.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
        CMDIFrameWnd::WindowProc(WM_SIZE, wParam, lParam);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
    } else {
        // The dock manager is told that its layout comes from a size change, and the flag covers
        // both the docking layout and the base class's handling.
        m_dockManager.m_bSizeFrame = TRUE;
        AdjustDockingLayout(nullptr);
        CMDIFrameWnd::WindowProc(WM_SIZE, wParam, lParam);
        m_dockManager.m_bSizeFrame = FALSE;
        BOOL bFullDrag = FALSE;
        ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &bFullDrag, 0);
        // When windows are dragged as outlines, the new size arrives once at the end of the drag,
        // so the complete layout is done here.
        if (!bFullDrag)
            RecalcLayout(TRUE);
    }
    m_Impl.UpdateCaption();
}

LRESULT CVizoMDIFrameWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // The new look goes from the outside in: floating frames, docked bars, the frame itself and
    // finally the views, which get the original parameters.
    m_dockManager.SendMessageToMiniFrames(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    m_dockManager.SendMessageToBars(VIZOMSG_DOVO_CHANGEVISUALMANAGER);
    m_Impl.OnChangeVisualManager();
    m_Impl.m_bOwnStyleChangePending = FALSE;
    m_Impl.SendMessageToViews(VIZOMSG_DOVO_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

// ---------------------------------------------------------------- commands

BOOL CVizoMDIFrameWnd::OnBarCheck(UINT nID)
{
    CVizoBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // Reads the style bit and not IsWindowVisible, which would be FALSE for a bar inside a hidden
    // parent. So the command toggles the bar's own state, matching the check mark set in
    // OnUpdateBarCheck.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

BOOL CVizoMDIFrameWnd::OnUpdateBarCheck(CCmdUI* pCmdUI)
{
    CVizoBaseControlBar* pBar = pCmdUI != nullptr ? GetControlBar(pCmdUI->m_nID) : nullptr;
    if (pBar == nullptr)
        return FALSE;
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
    return TRUE;
}

// The order is: nothing while a document moves, then the bar commands, then the frame that has the
// documents, then the bars menu. TRUE ends the routing.
BOOL CVizoMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (s_bMoving)
        return TRUE;
    // A non-null pHandlerInfo means the caller is merely looking for a handler, so these bars are
    // toggled or checked only for a real command or update.
    if ((nID == 59392 || nID == 59393 || nID == 59396) && pHandlerInfo == nullptr) {
        if (nCode == CN_COMMAND && OnBarCheck(nID))
            return TRUE;
        if (nCode == CN_UPDATE_COMMAND_UI && OnUpdateBarCheck(static_cast<CCmdUI*>(pExtra)))
            return TRUE;
    }
    // Lets the main frame's bars and menus act on the document in the detached frame. That frame
    // finds itself as the one in front and takes the second branch, so the call does not go round
    // in circles.
    if (CVizoMDIFrameWnd* pOther = GetSavedOrActiveDetached(); pOther != nullptr && pOther != this) {
        if (pOther->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    } else if (CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CVizoMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // 1.
    if (nID == kMdiCmdHelp && m_Impl.ProcessHelpCommand())
        return TRUE;
    // 2. A window-list item activates its document inside its own frame.
    if (auto it = s_mapWindowList.find(nID); it != s_mapWindowList.end()) {
        // The map holds ids of the popup opened last. A document closed since then is swallowed
        // with TRUE, so its id does not reach other handlers.
        const HWND hChild = it->second;
        if (!::IsWindow(hChild))
            return TRUE;
        // The document's parent is the MDI client and that window's parent the frame. Reading it
        // from the windows finds the right frame even if the document has moved since the popup
        // was built.
        const HWND hClient = ::GetParent(hChild);
        CVizoMDIFrameWnd* pFrame = MdiFrameFromHandle(::GetParent(hClient));
        if (pFrame != nullptr) {
            if (pFrame->IsIconic())
                pFrame->ShowWindow(SW_RESTORE);
            pFrame->SetActiveWindow();
            // A minimized document would be activated as an icon, so it is restored first. The
            // frame was restored and activated before that.
            WINDOWPLACEMENT wp{};
            wp.length = sizeof(wp);
            if (::GetWindowPlacement(hChild, &wp) && wp.showCmd == SW_SHOWMINIMIZED)
                ::ShowWindow(hChild, SW_RESTORE);
            // Choosing a document of this very frame ends the detour: without clearing both
            // handles, OnCmdMsg would go on sending commands to the detached frame.
            if (pFrame == this) {
                s_hwndSavedWindow = nullptr;
                s_hwndActiveDetached = nullptr;
            }
            ::SendMessageW(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);
        }
        return TRUE;
    }
    // 3. Accelerator commands.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        // A high word of 1 with no control handle marks an accelerator. Its use is counted even if
        // one of the following steps takes the command.
        VizoToolbarNeighbour::Get().AddCommandUsage(nID);
        if (m_bCanCycleFocusPanes && (nID == kMdiCmdNextPane || nID == kMdiCmdPrevPane) &&
            m_Impl.CycleFocusPane(nID == kMdiCmdPrevPane, MDIGetActive()))
            return TRUE;
        // An accelerator closes an open navigator and then acts as if Escape had been pressed. If
        // something open takes that key, the command ends there; otherwise a user tool with this
        // id may run.
        if (m_Impl.m_hwndNavigator != nullptr && ::IsWindow(m_Impl.m_hwndNavigator))
            ::SendMessageW(m_Impl.m_hwndNavigator, WM_CLOSE, 0, 0);
        if (m_Impl.ProcessKeyboard(VK_ESCAPE))
            return TRUE;
        if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nID))
            return TRUE;
    }
    // 4.
    if (CVizoToolbarState::IsCustomizing())
        return FALSE;
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- pre-translation

BOOL CVizoMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    // While a document is dragged between frames the keys are the drag's.
    if (s_bMoving || CVizoMDIChildDragWnd::GetDragWnd()) {
        // Escape cancels the drag through the tab window that holds the mouse, and is then
        // swallowed with the other keys below.
        if (message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
            if (CWnd* pCapture = CWnd::GetCapture(); pCapture != nullptr && pCapture->IsKindOf(RUNTIME_CLASS(CVizoTabWnd)))
                pCapture->SendMessage(WM_CANCELMODE);
        if ((message >= WM_KEYFIRST && message <= WM_KEYLAST))
            return TRUE;
    }
    // Ctrl+F4 closes a document, so a mouse operation in progress is cancelled before its window
    // can disappear.
    if (message == WM_KEYDOWN && pMsg->wParam == VK_F4 && ::GetKeyState(VK_CONTROL) < 0)
        if (CWnd* pCapture = CWnd::GetCapture())
            CancelCapturedMode(pCapture);
    // The message is posted, so the command runs first, while the saved handle still routes it.
    // The detached frame returns to the top afterwards.
    if (message == WM_COMMAND && s_hwndSavedWindow != nullptr)
        PostMessage(VIZOMSG_DOVO_REACTIVATE_DETACHED_FRAME);

    const BOOL bWindow = pMsg->hwnd != nullptr && ::IsWindow(pMsg->hwnd);
    // The casts to short keep the sign. On a monitor left of the main one, a low word of 0xFFF6
    // must become -10, not 65526.
    auto screenPoint = [pMsg]() {
        POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        if (pMsg->hwnd != nullptr && ::IsWindow(pMsg->hwnd))
            ::ClientToScreen(pMsg->hwnd, &pt);
        return pt;
    };
    // Shared by system keys and the context menu message: show the shortcut underlines, close an
    // open popup on Alt or F10, offer the key to the bars, then fall back to the base class.
    auto commonStep = [this, pMsg](int nKey) -> BOOL {
        CVizoGlobalData& data = VIZOGetGlobalData();
        // The first such key turns the underlines on and repaints the toolbars. Users who have
        // them on permanently through the system setting skip this. The walk is over a copy of the
        // toolbar list.
        if (!data.m_bSysUnderlineKeyboardShortcuts && !data.m_bUnderlineKeyboardShortcuts) {
            data.m_bUnderlineKeyboardShortcuts = TRUE;
            for (IVizoToolBar* pItem : std::vector<IVizoToolBar*>(g_ToolbarList))
                if (CWnd* pBar = pItem->GetToolBarWnd(); MdiFrameAlive(pBar))
                    pBar->Invalidate();
        }
        if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu();
            pPopup != nullptr && (nKey == VK_MENU || nKey == VK_F10)) {
            pPopup->SendMessage(WM_CLOSE);
            return TRUE;
        }
        if (m_Impl.ProcessKeyboard(nKey))
            return TRUE;
        return CMDIFrameWnd::PreTranslateMessage(pMsg);
    };

    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Messages of the non-client area already carry screen coordinates, so no conversion is
        // made here.
        const POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        if (m_Impl.ProcessMouseClick(message, pt, pMsg->hwnd))
            return TRUE;
        break;
    }
    case WM_KEYDOWN: {
        // ProcessKeyboard may clear this although it did not take the key. FALSE is then returned,
        // so the key reaches its window without being tried as an accelerator.
        BOOL bProcessAccel = TRUE;
        if (!CVizoFrameImpl::IsPlainF1Key(pMsg) &&
            m_Impl.ProcessKeyboard(static_cast<int>(pMsg->wParam), &bProcessAccel))
            return TRUE;
        if (pMsg->wParam == VK_ESCAPE) {
            // Escape leaves full screen, except during a preview, where it has its own meaning.
            // Next in line is a slider being dragged, which is cancelled.
            if (m_Impl.m_FullScreenMgr.IsFullScreen() && !m_dockManager.IsPrintPreviewValid()) {
                m_Impl.SendFullScreenCommand();
                return TRUE;
            }
            CWnd* pCapture = CWnd::GetCapture();
            if (pCapture != nullptr && pCapture->IsKindOf(RUNTIME_CLASS(CVizoSlider))) {
                pCapture->SendMessage(WM_CANCELMODE);
                return TRUE;
            }
        }
        return bProcessAccel ? CMDIFrameWnd::PreTranslateMessage(pMsg) : FALSE;
    }
    case WM_SYSKEYDOWN: {
        if (!bWindow)
            return TRUE;
        CVizoRibbonBar* pRibbon = GetRibbonBar();
        if (MdiFrameAlive(pRibbon) && pRibbon->TranslateSysKeyDown(this, static_cast<UINT>(pMsg->wParam),
                                                                  static_cast<UINT>(pMsg->lParam)))
            return TRUE;
        // Alt+F4 with the backstage open goes straight to the base class, past the steps that
        // would offer it to the menus.
        if (pMsg->wParam == VK_F4 && MdiFrameAlive(pRibbon) && pRibbon->IsBackstageMode())
            return CMDIFrameWnd::PreTranslateMessage(pMsg);
        if (CVizoPopupMenu::GetSafeActivePopupMenu() == nullptr)
            m_Impl.CancelToolbarModes();
        return commonStep(static_cast<int>(pMsg->wParam));
    }
    case WM_SYSKEYUP: {
        // Menu handling inside this call can activate the main frame. OnActivateFrame reads the
        // flag to see that the keyboard caused it and saves the detached frame.
        m_bInSysKeyUp = TRUE;
        const BOOL bDone = m_Impl.ProcessSysKeyUp(pMsg->wParam, pMsg->lParam);
        m_bInSysKeyUp = FALSE;
        if (bDone)
            return TRUE;
        break;
    }
    case WM_MOUSEMOVE:
        if (m_Impl.ProcessMouseMove(screenPoint()))
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
        const POINT pt = screenPoint();
        // A click for a window that no longer exists is swallowed after m_Impl has seen it.
        if (m_Impl.ProcessMouseClick(message, pt, pMsg->hwnd) || !bWindow)
            return TRUE;
        break;
    }
    case WM_MOUSEWHEEL:
        if (m_Impl.ProcessMouseWheel(pMsg->wParam, pMsg->lParam))
            return TRUE;
        break;
    case WM_CONTEXTMENU:
        // There is no key, so 0 is passed: it matches neither Alt nor F10 and leaves an open popup
        // alone.
        return commonStep(0);
    default:
        break;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- context menu

BOOL CVizoMDIFrameWnd::OnContextMenuFrame(CWnd* pWnd, CPoint point)
{
    CVizoTabWnd* pStrip = m_wndClientArea.GetDefaultTabWnd();
    if (!MdiFrameAlive(pStrip) || CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr ||
        ::GetAsyncKeyState(VK_LBUTTON) < 0)
        return FALSE;
    // Makes the clicked tab active, so the menu that follows works on that document. FALSE means
    // no menu: either the point hit no tab, or it hit the tab's close button, in which case the
    // tab has still become active.
    auto activateTabAt = [point](CVizoTabWnd* pTab) -> BOOL {
        CPoint ptClient = point;
        pTab->ScreenToClient(&ptClient);
        const int iTab = pTab->GetTabFromPoint(ptClient);
        if (iTab < 0)
            return FALSE;
        pTab->SetActiveTab(iTab);
        return !pTab->m_tabs[static_cast<size_t>(iTab)].m_rectClose.PtInRect(ptClient);
    };
    const HWND hClient = m_wndClientArea.GetSafeHwnd();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() == hClient) {
        // 1.
        CWnd* pUnder = CWnd::WindowFromPoint(point);
        auto* pGroup = dynamic_cast<CVizoTabWnd*>(pUnder);
        if (pGroup == nullptr || !m_wndClientArea.IsTabGroup(pGroup)) {
            // The least dock manager has no bars menu to show on a yes.
            SendMessage(VIZOMSG_VIZOTOOLBAR_POPUPMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
            return TRUE;
        }
        if (!activateTabAt(pGroup))
            return TRUE;
        if (m_bDetached) {
            if (auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd()); pMain != nullptr && pMain != this)
                pMain->OnShowMDITabContextMenu(point, 0, FALSE);
            return TRUE;
        }
    } else if (pWnd != nullptr && pWnd->GetSafeHwnd() == pStrip->GetSafeHwnd()) {
        // 2.
        CPoint ptClient = point;
        pStrip->ScreenToClient(&ptClient);
        if (pStrip->GetTabFromPoint(ptClient) < 0)
            return TRUE;
        if (!activateTabAt(pStrip))
            return TRUE;
    } else {
        return FALSE;
    }
    // 3.
    OnShowMDITabContextMenu(point, m_wndClientArea.GetContextMenuItems(), FALSE);
    return TRUE;
}

// Of the allowed items only the bit 0x10 is looked at here. FALSE means no menu was shown; TRUE is
// returned even if the user picked nothing.
BOOL CVizoMDIFrameWnd::OnShowMDITabContextMenu(CPoint point, DWORD dwAllowedItems, BOOL /*bTabDrop*/)
{
    if ((dwAllowedItems & 0x10) == 0)
        return FALSE;
    if (g_pContextMenuManager == nullptr)
        return FALSE;
    HMENU hMenu = ::CreatePopupMenu();
    CString strItem;
    if (!strItem.LoadString(kMdiTabbedDocumentString))
        strItem = L"&Tabbed Document";
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED, kMdiTabbedDocumentCmd, strItem);
    // Tracking the menu handles messages, and the frame can be destroyed meanwhile. The local copy
    // allows that to be tested without touching a member.
    const HWND hWnd = m_hWnd;
    // The manager shows resource menus only; this one-item menu is tracked here.
    const UINT nCmd = static_cast<UINT>(
        ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(hMenu);
    if (::IsWindow(hWnd) && nCmd == kMdiTabbedDocumentCmd)
        if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(MDIGetActive()))
            DockTabbedDocument(pChild);
    return TRUE;
}

// ---------------------------------------------------------------- tab groups

CVizoTabWnd* CVizoMDIFrameWnd::CreateTabGroupWnd()
{
    // The tab window is returned without a window handle; the caller creates the window and takes
    // over the object.
    return new CVizoTabWnd();
}

// ---------------------------------------------------------------- tabbed documents

CVizoMDIChildWnd* CVizoMDIFrameWnd::CreateTabbedDocument(CVizoDockingControlBar* pBar)
{
    if (!MdiFrameAlive(pBar))
        return nullptr;
    auto* pChild = new CVizoMDIChildWnd();
    CString strTitle;
    pBar->GetWindowText(strTitle);
    // The pane's small icon becomes part of the window class, so the document shows the same
    // picture as the pane it holds.
    auto hIcon = reinterpret_cast<HICON>(pBar->SendMessage(WM_GETICON, ICON_SMALL));
    const LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), hIcon);
    // Both are visible child windows with FWS_ADDTOTITLE. In tabbed groups the document has no
    // border or buttons, as the group's tab replaces them; otherwise 0x00CF0000 adds the caption,
    // system menu, sizing border and both size buttons.
    const DWORD dwStyle = m_wndClientArea.IsMDITabbedGroup() ? 0x50008000u : 0x50CF8000u;
    if (!pChild->Create(lpszClass, strTitle, dwStyle, rectDefault, this)) {
        // A failed creation deletes the object with its window, or leaves it to us.
        return nullptr;
    }
    // Sets both the stored title, from which the frame classes build their captions, and the
    // window's current text. The pane is attached last, when the document is complete.
    pChild->SetTitle(strTitle);
    pChild->SetWindowText(strTitle);
    pChild->AttachTabbedPane(pBar);
    return pChild;
}

// FALSE means the document holds no pane. Otherwise the pane is put back on the frame and its
// document window closed, also when the pane's own window no longer exists.
BOOL CVizoMDIFrameWnd::DockTabbedDocument(CVizoMDIChildWnd* pChild)
{
    if (pChild == nullptr)
        return FALSE;
    CVizoDockingControlBar* pBar = pChild->GetTabbedPane();
    if (pBar == nullptr)
        return FALSE;
    if (MdiFrameAlive(pBar)) {
        pBar->ShowWindow(SW_HIDE);
        // The pane gets its new parent before the document is closed; as a child of the document
        // it would be destroyed with it. It is hidden first so that it does not flash at the wrong
        // place.
        pBar->SetParent(this);
        pChild->ReleaseTabbedPane();
        pBar->SetMDITabbed(FALSE);
        // The pane goes back where it last stood; one that never stood
        // anywhere docks at its side.
        if (!pBar->DockToRecentPlace() && MdiFrameAlive(pBar) && !m_dockManager.IsBarListed(pBar))
            m_dockManager.DockControlBar(pBar);
    }
    pChild->SendMessage(WM_CLOSE);
    return TRUE;
}

// ---------------------------------------------------------------- documents

void CVizoMDIFrameWnd::ResetEmptyFrame()
{
    BOOL bEmpty = TRUE;
    if (HasRibbonCaptionMDITabs()) {
        bEmpty = FALSE; // the least ribbon keeps no caption tabs of its own to count
    } else {
        // One group with a tab is enough to count the frame as occupied.
        for (CVizoTabWnd* pGroup : m_wndClientArea.GetTabGroups())
            if (pGroup->GetTabsNum() > 0)
                bEmpty = FALSE;
    }
    if (!bEmpty || m_hWndMDIClient == nullptr)
        return;
    // Documents leave by a change of parent, so the MDI client sees no ordinary close and may keep
    // the departed one as active. A short-lived child that is activated and closed brings the
    // client back to having no active document. The default menu follows.
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VizoMDIDummy");
    auto* pDummy = new CMDIChildWnd();
    if (!pDummy->Create(strClass, L"", WS_CHILD | WS_VISIBLE, rectDefault, this)) {
        return;
    }
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pDummy->GetSafeHwnd()), 0);
    pDummy->SendMessage(WM_CLOSE);
    OnSetMenu(nullptr);
}

// A new window is made while the documents are not maximized, and the state is then given to
// whichever document is active afterwards. Without an active document nothing happens.
void CVizoMDIFrameWnd::NewWindowForActiveChild()
{
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pActive = MDIGetActive(&bMaximized);
    if (pActive == nullptr)
        return;
    if (bMaximized)
        MDIRestore(pActive);
    OnWindowNew();
    pActive->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    if (bMaximized)
        if (CMDIChildWnd* pNew = MDIGetActive())
            MDIMaximize(pNew);
}

// A detached frame has the document made by the main frame and then moves it here, unless it
// already belongs to this frame. Called on a main frame, this version returns null.
CVizoMDIChildWnd* CVizoMDIFrameWnd::CreateDocumentWindow(LPCTSTR lpszDocumentName, CObject* pObj)
{
    if (!m_bDetached)
        return nullptr;
    auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
    if (pMain == nullptr || pMain == this)
        return nullptr;
    CVizoMDIChildWnd* pChild = pMain->CreateDocumentWindow(lpszDocumentName, pObj);
    if (pChild != nullptr && pChild->GetMDIFrameWnd() != this)
        AttachMDIChild(pChild);
    return pChild;
}

// With tabs, a further window on the active document is opened and the name is ignored. Otherwise
// the file is opened and the document window is found through its first view; null means it could
// not be opened or has no view.
CVizoMDIChildWnd* CVizoMDIFrameWnd::CreateNewWindow(LPCTSTR lpszDocumentName, CObject* /*pObj*/)
{
    if (m_wndClientArea.AreMDITabs() || m_wndClientArea.IsMDITabbedGroup()) {
        NewWindowForActiveChild();
        return dynamic_cast<CVizoMDIChildWnd*>(MDIGetActive());
    }
    CWinApp* pApp = AfxGetApp();
    CDocument* pDoc = pApp != nullptr && lpszDocumentName != nullptr ? pApp->OpenDocumentFile(lpszDocumentName)
                                                                      : nullptr;
    if (pDoc == nullptr)
        return nullptr;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    return pView != nullptr ? dynamic_cast<CVizoMDIChildWnd*>(pView->GetParentFrame()) : nullptr;
}

// ---------------------------------------------------------------- detached frames

void CVizoMDIFrameWnd::DetachFromClientArea(CVizoMDIChildWnd* pChild)
{
    CVizoMDIFrameWnd* pOld = pChild->GetMDIFrameWnd();
    if (pOld == nullptr)
        return;
    CVizoMainClientAreaWnd& client = pOld->GetClientAreaWnd();
    // Set here and reset by both callers once the taskbar tab is gone. It marks the document as
    // leaving while its tabs are removed, which is different from being closed.
    pChild->SetBeingRemoved(TRUE);
    int iTab = -1;
    // The document's tab leaves its group, and a group left without tabs is removed with it. The
    // strip of the plain MDI tabs is searched separately below, since a document can have a tab
    // there too.
    if (CVizoTabWnd* pGroup = client.FindGroupOf(pChild, &iTab); pGroup != nullptr && iTab >= 0) {
        pGroup->RemoveTab(iTab, TRUE);
        if (pGroup->GetTabsNum() == 0)
            client.RemoveTabGroup(pGroup, TRUE);
    }
    if (CVizoTabWnd* pStrip = client.GetDefaultTabWnd(); MdiFrameAlive(pStrip)) {
        const int iStripTab = pStrip->GetTabFromHwnd(pChild->GetSafeHwnd());
        if (iStripTab >= 0)
            pStrip->RemoveTab(iStripTab, TRUE);
    }
    // The old group may have been removed just now, so the document must not go on pointing to it.
    pChild->SetRelatedTabGroup(nullptr);
}

// pChild may be null, as when LoadMDIState makes a frame to fill later, and rect may be empty,
// which lets the method choose the size. Null is returned without tabbed groups or caption tabs,
// or if the frame cannot be made.
CVizoMDIFrameWnd* CVizoMDIFrameWnd::CreateDetachedFrame(CVizoMDIChildWnd* pChild, CRect rect)
{
    // 1.
    struct MovingGuard {
        // The member is initialised before the constructor body sets the flag, so it holds the
        // earlier value. Nested moves therefore leave the flag TRUE until the outermost one ends,
        // on each way out of the method.
        BOOL m_bSaved = s_bMoving;
        MovingGuard() { s_bMoving = TRUE; }
        ~MovingGuard() { s_bMoving = m_bSaved; }
    } guard;
    // 2.
    if (!m_wndClientArea.IsMDITabbedGroup() && !HasRibbonCaptionMDITabs())
        return nullptr;
    // 3. Keep the caption reachable on the monitor the rectangle is on.
    CRect rectWork;
    // With a work area starting at 0, a rectangle whose top is -30 is moved down by 30. The size
    // is untouched, so an empty rectangle stays empty for the test further down.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);
    else if (rect.top > rectWork.bottom - ::GetSystemMetrics(SM_CYCAPTION))
        rect.OffsetRect(0, -::GetSystemMetrics(SM_CYCAPTION));
    // 4.
    CCreateContext context;
    // The new frame is created with the document and view in its context, so creation code can see
    // what it is being made for.
    if (pChild != nullptr) {
        context.m_pCurrentDoc = pChild->GetActiveDocument();
        context.m_pLastView = pChild->GetActiveView();
        context.m_pCurrentFrame = this;
    }
    // 5.
    BOOL bAnimated = FALSE;
    if (MdiFrameAlive(pChild)) {
        // Read before the tabs are removed, because the animation belongs to the tab. It is
        // started again at the end.
        bAnimated = pChild->IsTabAnimated();
        DetachFromClientArea(pChild);
        // The document still points to the old frame here, so the right frame loses its thumbnail
        // clip if this was its last tab.
        pChild->UnregisterTaskbarTab(TRUE);
        pChild->SetBeingRemoved(FALSE);
    }
    // 6.
    CVizoMDIFrameWnd* pFrame = nullptr;
    // An application can name its own class for detached frames. It must derive from this one; an
    // object of another class is deleted and the call gives null.
    if (m_pDetachedFrameRTC != nullptr) {
        CObject* pObject = m_pDetachedFrameRTC->CreateObject();
        pFrame = dynamic_cast<CVizoMDIFrameWnd*>(pObject);
        if (pFrame == nullptr) {
            delete pObject;
            return nullptr;
        }
    } else {
        pFrame = new CVizoMDIFrameWnd();
    }
    // Set before the window is created: CreateClient reads it during creation to leave out the
    // window menu.
    pFrame->m_bDetached = TRUE;
    pFrame->GetFrameImpl().m_bIsSecondaryFrame = TRUE;
    pFrame->SetTitle(GetTitle());
    // 7.
    const CString strTitle = GetTitle();
    if (rect.IsRectEmpty() && MdiFrameAlive(pChild))
        pChild->GetWindowRect(rect);
    // Nothing to go by (a frame restored without a placement): half the
    // work area, centred, rather than a frame of no size.
    if (rect.IsRectEmpty()) {
        // On a work area of 1920 by 1040 at the origin, this gives a frame of 960 by 520 at
        // 480,260.
        const CSize size(rectWork.Width() / 2, rectWork.Height() / 2);
        rect = CRect(CPoint(rectWork.left + (rectWork.Width() - size.cx) / 2,
                            rectWork.top + (rectWork.Height() - size.cy) / 2),
                     size);
    }
    // 8.
    const CStringW strClass = VIZOGetGlobalData().RegisterWindowClass(L"VIZODetachedMDIFrame");
    // The style is an overlapped window that clips its siblings and children, with FWS_ADDTOTITLE.
    // It is not visible yet, as the options are copied from the main frame before it is shown.
    // With no parent it is a top-level window of its own.
    if (!pFrame->CreateEx(0, strClass, strTitle, 0x06CF8000u, rect, nullptr, 0, &context)) {
        delete pFrame;
        return nullptr;
    }
    // 9.
    auto hIcon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, ICON_SMALL));
    // A window without an icon of its own still has the one of its class.
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(m_hWnd, GCLP_HICONSM));
    pFrame->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    // 10.
    if (m_hAccelTable != nullptr) {
        // Called without a buffer, the function returns the number of entries, which sizes the
        // vector. The new frame needs its own table because OnDestroyFrame destroys it with the
        // frame.
        const int nEntries = ::CopyAcceleratorTableW(m_hAccelTable, nullptr, 0);
        if (nEntries > 0) {
            std::vector<ACCEL> entries(static_cast<size_t>(nEntries));
            ::CopyAcceleratorTableW(m_hAccelTable, entries.data(), nEntries);
            pFrame->m_hAccelTable = ::CreateAcceleratorTableW(entries.data(), nEntries);
        }
    }
    // 11.
    if (MdiFrameAlive(pChild)) {
        ::SetParent(pChild->GetSafeHwnd(), pFrame->m_hWndMDIClient);
        // The frame pointer is changed between the move and the registration. RegisterTaskbarTab
        // takes the frame's handle from it, so the tab would otherwise be filed under the old
        // frame.
        pChild->SetMDIFrameWnd(pFrame);
        ::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pChild->GetSafeHwnd()), 0);
        pChild->RegisterTaskbarTab(nullptr);
    }
    // 12.
    pFrame->SendMessage(VIZOMSG_DOVO_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(m_hWnd));
    pFrame->ShowWindow(SW_SHOW);
    ::SetMenu(pFrame->m_hWnd, nullptr);
    // 13.-14.
    ResetEmptyFrame();
    // The document may have been closed by the messages sent since the move, so it is tested once
    // more.
    if (bAnimated && MdiFrameAlive(pChild))
        pChild->StartTabAnimation(0);
    return pFrame;
}

// Moves a document from another frame into this one. FALSE means nothing was changed: this frame
// has no groups or caption tabs, the document or its frame is dead, or it is here already.
BOOL CVizoMDIFrameWnd::AttachMDIChild(CVizoMDIChildWnd* pChild)
{
    // 1.
    if (!m_wndClientArea.IsMDITabbedGroup() && !HasRibbonCaptionMDITabs())
        return FALSE;
    if (!MdiFrameAlive(pChild))
        return FALSE;
    CVizoMDIFrameWnd* pOld = pChild->GetMDIFrameWnd();
    if (!MdiFrameAlive(pOld) || pOld == this)
        return FALSE;
    // 2.
    struct MovingGuard {
        BOOL m_bSaved = s_bMoving;
        MovingGuard() { s_bMoving = TRUE; }
        ~MovingGuard() { s_bMoving = m_bSaved; }
    } guard;
    const BOOL bAnimated = pChild->IsTabAnimated();
    // 3. An emptied detached frame closes itself.
    int nOldChildren = 0;
    // Counted while the document is still among the old frame's children, so 1 means that the
    // frame is about to become empty.
    for (HWND h : MdiClientChildren(pOld->m_hWndMDIClient))
        if (dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(h)) != nullptr)
            ++nOldChildren;
    DetachFromClientArea(pChild);
    // Posted, so the frame closes after the document has left. Its client is empty by then, and
    // the close has no document to save or take along.
    if (pOld->m_bDetached && nOldChildren == 1)
        pOld->PostMessage(WM_CLOSE);
    pChild->UnregisterTaskbarTab(TRUE);
    pChild->SetBeingRemoved(FALSE);
    // The order matters: the taskbar tab was removed under the old frame just above, and the new
    // one is registered below under this frame, after the parent has changed too.
    pChild->SetMDIFrameWnd(this);
    // 4.
    ::SetParent(pChild->GetSafeHwnd(), m_hWndMDIClient);
    pChild->RegisterTaskbarTab(nullptr);
    // 5.
    if (HasRibbonCaptionMDITabs())
        m_wndClientArea.UpdateTabs(TRUE);
    else
        m_wndClientArea.UpdateMDITabbedGroups(TRUE);
    // 6.
    if (m_bDetached)
        ::SetMenu(m_hWnd, nullptr);
    pOld->ResetEmptyFrame();
    if (bAnimated)
        pChild->StartTabAnimation(0);
    return TRUE;
}

// Collects the documents of the detached frames first and moves them afterwards, since each move
// changes the window lists being read. The result is the number of documents found. A detached
// frame, or one without detaching, returns 0.
int CVizoMDIFrameWnd::ReattachDetachedChildren()
{
    if (m_hWnd == nullptr || m_bDetached || !m_wndClientArea.IsDetachingEnabled())
        return 0;
    std::vector<CVizoMDIChildWnd*> children;
    for (CVizoMDIFrameWnd* pFrame : MdiAllFrames()) {
        if (!pFrame->m_bDetached)
            continue;
        pFrame->SendMessage(WM_SETREDRAW, FALSE);
        for (HWND h : MdiClientChildren(pFrame->m_hWndMDIClient))
            if (auto* pChild = dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h)))
                children.push_back(pChild);
    }
    // Drawing is off during the moves, and the frame is painted once at the end instead of after
    // each document.
    SendMessage(WM_SETREDRAW, FALSE);
    for (CVizoMDIChildWnd* pChild : children)
        AttachMDIChild(pChild);
    SendMessage(WM_SETREDRAW, TRUE);
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    LRESULT lr = 0;
    // Activates the caption as if the user had done so. For the main frame this clears
    // s_hwndActiveDetached, and commands go to its own documents again.
    OnNcActivateFrame(TRUE, TRUE, 0, lr);
    return static_cast<int>(children.size());
}

void CVizoMDIFrameWnd::PostSyncToDetachedFrames()
{
    // This also ends a circle: a detached frame that receives the options calls
    // EnableMDITabbedGroups, which comes back here and stops because the frame is detached.
    if (m_bDetached || !m_wndClientArea.IsDetachingEnabled())
        return;
    for (CVizoMDIFrameWnd* pFrame : MdiAllFrames())
        if (pFrame->m_bDetached)
            pFrame->PostMessage(VIZOMSG_DOVO_SYNC_FRAME_OPTIONS, 0, reinterpret_cast<LPARAM>(m_hWnd));
}

// While a backstage view is open the detached frames are disabled; a null view enables them again.
// The flag keeps the WM_ENABLE handler of those frames from passing the change on to the rest, the
// main frame included.
void CVizoMDIFrameWnd::EnableDetachedFrames(CVizoRibbonBackstageView* pView)
{
    m_Impl.SetBackstageView(static_cast<CWnd*>(pView));
    for (CVizoMDIFrameWnd* pFrame : MdiAllFrames()) {
        if (!pFrame->m_bDetached)
            continue;
        pFrame->m_bEnablingFromMain = TRUE;
        pFrame->EnableWindow(pView == nullptr);
        pFrame->m_bEnablingFromMain = FALSE;
    }
}

// Copies the look and the tab settings of the frame whose handle is passed. The message may have
// waited in the queue, so a source that has been closed meanwhile is ignored.
LRESULT CVizoMDIFrameWnd::OnSyncFrameOptions(LPARAM lParam)
{
    CVizoMDIFrameWnd* pSource = MdiFrameFromHandle(reinterpret_cast<HWND>(lParam));
    if (pSource == nullptr || pSource == this)
        return 0;
    CVizoFrameImpl& src = pSource->GetFrameImpl();
    // 1. The caption bar, with caption MDI tabs when the source shows them.
    BOOL bCaptionTabs = FALSE;
    if (CVizoRibbonFrameCaptionBar* pSourceBar = src.GetCaptionBar()) {
        m_Impl.EnableCaptionBar(TRUE, src.m_pCaptionBarRTC, src.m_dwCaptionBarOptionA, src.m_dwCaptionBarOptionB);
        CVizoRibbonFrameCaptionBar* pBar = m_Impl.GetCaptionBar();
        if (pBar != nullptr && pSourceBar->m_pCaptionMDITabs != nullptr && pSourceBar->IsCaptionMDITabsVisible()) {
            // The detached frame gets a tab object of its own with the same settings; sharing the
            // source's would tie two windows to one set of tabs. The frame owns it and the bar
            // holds a plain pointer, renewed at each sync.
            if (!m_pOwnCaptionTabs)
                m_pOwnCaptionTabs = std::make_unique<CVizoRibbonCaptionMDITabs>();
            m_pOwnCaptionTabs->m_nTabBase = pSourceBar->m_pCaptionMDITabs->m_nTabBase;
            m_pOwnCaptionTabs->m_dwOptions = pSourceBar->m_pCaptionMDITabs->m_dwOptions;
            pBar->m_pCaptionMDITabs = m_pOwnCaptionTabs.get();
            pBar->m_bCaptionMDITabsVisible = TRUE;
            bCaptionTabs = TRUE;
        }
    } else {
        m_Impl.EnableCaptionBar(FALSE);
    }
    // 2.-3.
    m_Impl.m_bNavigatorEnabled = src.m_bNavigatorEnabled;
    m_Impl.m_bNavigatorSuppressed = src.m_bNavigatorSuppressed;
    m_Impl.m_bNavigatorBackwards = src.m_bNavigatorBackwards;
    m_pDetachedFrameRTC = pSource->m_pDetachedFrameRTC;
    // Set before the tabs are updated, so that they are built knowing whether documents can be
    // detached.
    m_wndClientArea.EnableDetaching(pSource->GetClientAreaWnd().IsDetachingEnabled());
    // 4.
    if (bCaptionTabs) {
        m_wndClientArea.UpdateTabs(TRUE);
    } else {
        // Without caption tabs the detached frame has tabbed groups switched on, with the source's
        // options. AttachMDIChild and CreateDetachedFrame need one of the two modes.
        EnableMDITabbedGroups(TRUE, pSource->GetClientAreaWnd().GetMDITabOptions());
        m_wndClientArea.UpdateMDITabbedGroups(TRUE);
    }
    // 5. The images animated tab icons use.
    m_ToolBarImages.Clear();
    // The old images are cleared even if the source has none, so nothing from an earlier sync
    // remains.
    if (pSource->m_ToolBarImages.GetCount() > 0)
        pSource->m_ToolBarImages.CopyTo(m_ToolBarImages);
    return 0;
}

// ---------------------------------------------------------------- MDI state

BOOL CVizoMDIFrameWnd::LoadMDIState(LPCTSTR lpszProfileName)
{
    // The main frame's own section decides the result; trouble with a detached section below does
    // not turn it into FALSE.
    if (!m_wndClientArea.LoadState(lpszProfileName, m_nStateIndex, FALSE))
        return FALSE;
    if (!m_wndClientArea.IsDetachingEnabled())
        return TRUE;
    // Detached sections are numbered from 1; the bound keeps damaged
    // registry state from making frames without end.
    for (int i = 1; i <= 256; ++i) {
        CVizoRegistrySP reg;
        // The first number without a stored section ends the search, which relies on SaveMDIState
        // numbering the sections without gaps.
        if (!reg.Create(FALSE, TRUE).Open(CVizoMainClientAreaWnd::GetStateKey(lpszProfileName, i)))
            break;
        // No document and no size: the frame starts at half the work area, and its own state then
        // fills it.
        CVizoMDIFrameWnd* pFrame = CreateDetachedFrame(nullptr, CRect());
        if (pFrame == nullptr)
            continue;
        pFrame->m_nStateIndex = i;
        pFrame->GetClientAreaWnd().LoadState(lpszProfileName, i, TRUE);
        BOOL bHasDocument = FALSE;
        if (pFrame->GetClientAreaWnd().IsMDITabbedGroup())
            for (CVizoTabWnd* pGroup : pFrame->GetClientAreaWnd().GetTabGroups())
                bHasDocument = bHasDocument || pGroup->GetTabsNum() > 0;
        // A frame whose documents could not be restored is closed at once instead of being left
        // empty.
        if (!bHasDocument)
            pFrame->SendMessage(WM_CLOSE);
    }
    return TRUE;
}

// The main frame saves for all frames, so a detached one reports success without writing.
BOOL CVizoMDIFrameWnd::SaveMDIState(LPCTSTR lpszProfileName)
{
    if (m_bDetached)
        return TRUE;
    if (!m_wndClientArea.SaveState(lpszProfileName, m_nStateIndex, FALSE))
        return FALSE;
    // Old sections go before new ones are written. If three frames were detached last time and one
    // is now, sections 1 to 3 are deleted and 1 is written; otherwise the next load would bring 2
    // and 3 back.
    for (int i = 1; i <= 256; ++i) {
        CVizoRegistrySP reg;
        if (!reg.Create(FALSE, FALSE).DeleteKey(CVizoMainClientAreaWnd::GetStateKey(lpszProfileName, i)))
            break;
    }
    if (m_wndClientArea.IsDetachingEnabled()) {
        int nIndex = 1;
        // nIndex rises only for detached frames, so their numbers follow one another whatever
        // place the main frame has in the list.
        for (CVizoMDIFrameWnd* pFrame : MdiAllFrames())
            if (pFrame->m_bDetached)
                pFrame->GetClientAreaWnd().SaveState(lpszProfileName, nIndex++, TRUE);
    }
    return TRUE;
}

// ---------------------------------------------------------------- activation

void CVizoMDIFrameWnd::OnActivateFrame(UINT nState, CWnd* pWndOther, BOOL /*bMinimized*/, WPARAM wParam,
                                       LPARAM lParam, LRESULT& lResult)
{
    // 1.
    if (!m_bDetached)
        s_hwndSavedWindow = nullptr;
    // 2.
    if (auto* pPopupWnd = dynamic_cast<CVizoPopupWindow*>(pWndOther);
        pPopupWnd != nullptr && pPopupWnd->DoesNotAffectActivation())
        return;
    // On activation this is the window that loses it. The main frame forgot its saved window at
    // the start, and the tests below decide whether this one is saved in its place.
    auto* pOtherFrame = dynamic_cast<CVizoMDIFrameWnd*>(pWndOther);
    // 3.-4.
    if (!m_bDetached && pOtherFrame != nullptr && pOtherFrame->m_bDetached) {
        // A click on the document area or caption means the user wants the main frame. A click on
        // a toolbar or ribbon means a command for the document in the detached frame, which is
        // therefore saved and can come back afterwards.
        if (nState == WA_CLICKACTIVE) {
            POINT pt{};
            ::GetCursorPos(&pt);
            CWnd* pUnder = CWnd::WindowFromPoint(pt);
            if (dynamic_cast<CVizoToolBar*>(pUnder) != nullptr || dynamic_cast<CVizoRibbonBar*>(pUnder) != nullptr)
                s_hwndSavedWindow = pOtherFrame->GetSafeHwnd();
        } else if (nState == WA_ACTIVE && m_bInSysKeyUp) {
            // Alt or F10 opens the main frame's menu for the detached frame in the same way,
            // without a mouse position to look at.
            s_hwndSavedWindow = pOtherFrame->GetSafeHwnd();
        }
    }
    // 5.
    lResult = CMDIFrameWnd::WindowProc(WM_ACTIVATE, wParam, lParam);
    if (nState == WA_INACTIVE) {
        if (!CVizoToolbarState::IsCustomizing())
            m_Impl.DeactivateMenus();
    } else {
        // Paints what is pending before the click itself is handled.
        if (nState == WA_CLICKACTIVE)
            UpdateWindow();
        m_Impl.FocusBackstageView();
        // 6.
        if (m_wndClientArea.IsDetachingEnabled() && !CVizoToolbarState::IsCustomizing() &&
            m_Impl.GetLightBoxPopup() == nullptr) {
            // Asked for the main frame: a detached frame asking for itself
            // would never get its own document's menu.
            auto* pMain = m_bDetached ? dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd()) : this;
            // With no detached frame in front this is null and the menu stays as it is. Otherwise
            // the main frame takes over the menu of that frame's document type.
            HMENU hMenu = pMain != nullptr ? pMain->GetActiveDetachedMenu() : nullptr;
            if (pMain != nullptr && hMenu != nullptr)
                pMain->OnUpdateFrameMenu(hMenu);
        }
    }
}

// Keeps track of which detached frame is in front. Becoming active records this frame, or null for
// the main one, and closes the light box of the frame that was active before. FALSE is returned
// only if the window is already gone.
BOOL CVizoMDIFrameWnd::OnNcActivateFrame(BOOL bActive, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    if (bActive) {
        const HWND hPrevious = s_hwndActiveDetached;
        s_hwndActiveDetached = m_bDetached ? m_hWnd : nullptr;
        // Posted once per change, not when the same frame is activated again. It is passed on to
        // the main frame after the activation has finished.
        if (m_bDetached && hPrevious != m_hWnd)
            PostMessage(VIZOMSG_DOVO_POST_ACTIVATE_MDI_TEAR_OFF_FRAME, 1, 0);
        if (CVizoMDIFrameWnd* pPrevious = MdiFrameFromHandle(hPrevious); pPrevious != nullptr && pPrevious != this)
            pPrevious->GetFrameImpl().CloseLightBoxPopup(TRUE, FALSE);
    } else if (s_hwndActiveDetached == m_hWnd && m_bNcActive) {
        // On losing activation the main frame is told at once, but s_hwndActiveDetached is kept.
        // The main frame's bars still have to find this frame while the user works in them.
        auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
        if (MdiFrameAlive(pMain))
            pMain->SendMessage(VIZOMSG_DOVO_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, FALSE, reinterpret_cast<LPARAM>(this));
    }
    m_bNcActive = bActive;
    // 3.
    if (m_hWnd == nullptr)
        return FALSE;
    // m_Impl paints the caption when the look draws its own; otherwise the platform does. The
    // previous message handling must not have destroyed the window, hence the test above.
    lResult = m_Impl.OnNcActivate(bActive) ? TRUE : CMDIFrameWnd::WindowProc(WM_NCACTIVATE, wParam, lParam);
    return TRUE;
}

BOOL CVizoMDIFrameWnd::OnCaptionMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // WM_NCACTIVATE keeps the detached-frame handling of the window procedure.
    return m_Impl.RouteCaptionMessage(message, wParam, lParam, lResult,
                                      [&]() { return CMDIFrameWnd::WindowProc(message, wParam, lParam); });
}

// A detached frame with the focus has the main frame's toolbars and ribbon updated, because their
// commands apply to its document. The main frame uses the idle time to forget a saved frame that
// is no longer needed.
void CVizoMDIFrameWnd::OnIdleUpdateCmdUIFrame()
{
    if (m_bDetached) {
        const HWND hFocus = ::GetFocus();
        auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
        if (hFocus != nullptr && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus)) && MdiFrameAlive(pMain) &&
            pMain != this) {
            for (IVizoToolBar* pItem : std::vector<IVizoToolBar*>(g_ToolbarList)) {
                auto* pBar = dynamic_cast<CVizoToolBar*>(pItem->GetToolBarWnd());
                if (!MdiFrameAlive(pBar) || !pBar->IsWindowVisible())
                    continue;
                // Only bars that belong to the main frame are updated; a bar without an explicit
                // owner belongs to its parent.
                CWnd* pOwner = pBar->GetOwner();
                if (pOwner == nullptr)
                    pOwner = pBar->GetParent();
                if (pOwner == pMain)
                    pBar->SendMessage(WM_IDLEUPDATECMDUI, FALSE);
            }
            if (CVizoRibbonBar* pRibbon = pMain->GetRibbonBar(); MdiFrameAlive(pRibbon) && pRibbon->IsWindowVisible())
                pRibbon->SendMessage(WM_IDLEUPDATECMDUI, FALSE);
        }
    } else if (s_hwndSavedWindow != nullptr && !m_Impl.IsMenuMode() &&
               !MdiFrameAlive(static_cast<CWnd*>(m_Impl.GetBackstageView())) &&
               ::GetAsyncKeyState(VK_LBUTTON) >= 0) {
        // Reached when no menu or backstage is open and the left button is up, so the user has
        // finished with the bars. The saved frame is then dropped through the message queue.
        PostMessage(VIZOMSG_DOVO_RESET_DETACHED_FRAME);
    }
    m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
}

// ---------------------------------------------------------------- messages

LRESULT CVizoMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Registered messages get their numbers at run time, and a failed registration gives 0. The
    // test keeps WM_NULL from being taken for such a message.
    if (message != 0) {
        if (message == VIZOMSG_VIZOTOOLBAR_CREATE)
            return reinterpret_cast<LRESULT>(m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam)));
        if (message == VIZOMSG_VIZOTOOLBAR_DELETE)
            return m_Impl.DeleteUserToolbar(dynamic_cast<CVizoToolBar*>(reinterpret_cast<CObject*>(lParam)));
        if (message == VIZOMSG_VIZOTOOLBAR_POPUPMENU)
            return TRUE;
        if (message == VIZOMSG_DOVO_CHANGEVISUALMANAGER)
            return OnChangeVisualManager(wParam, lParam);
        if (message == VIZOMSG_DOVO_POSTSETPREVIEWFRAME)
            return 0;
        if (message == VIZOMSG_DOVO_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING) {
            if (CWnd* pView = static_cast<CWnd*>(m_Impl.GetBackstageView()); MdiFrameAlive(pView))
                pView->SendMessage(WM_CANCELMODE);
            return 0;
        }
        if (message == VIZOMSG_DOVO_ON_AFTER_TASKBAR_ACTIVATE) {
            if (VIZOGetGlobalData().m_bTaskbarTabsSupported) {
                // wParam says that the frame was minimized before ActivateFromTaskbar restored it.
                // Its layout was left alone during that time and is made up for here.
                if (wParam != 0) {
                    AdjustDockingLayout(nullptr);
                    RecalcLayout(TRUE);
                }
                // Size, place and order stay the same; the call is there for SWP_FRAMECHANGED,
                // which has the non-client area calculated again before the full redraw.
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
            }
            return 0;
        }
        if (message == VIZOMSG_DOVO_SYNC_FRAME_OPTIONS)
            return OnSyncFrameOptions(lParam);
        // The single tab strip of the MDI tabs is the frame's child.
        if (message == VIZOMSG_DOVO_ONCHANGE_ACTIVE_TAB &&
            reinterpret_cast<CVizoTabWnd*>(lParam) == m_wndClientArea.GetDefaultTabWnd()) {
            // lParam identifies the tab window. Tabs of other windows send the same message and go
            // on to the handling below.
            m_wndClientArea.ActivateTabDocument(m_wndClientArea.GetDefaultTabWnd(), static_cast<int>(wParam));
            return 0;
        }
        if (message == VIZOMSG_DOVO_POST_ACTIVATE_MDI_TEAR_OFF_FRAME) {
            // The second half of the activation posted by OnNcActivateFrame. lParam carries the
            // detached frame's object, so the main frame knows which one became active.
            auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
            if (MdiFrameAlive(pMain))
                pMain->SendMessage(VIZOMSG_DOVO_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, wParam,
                                   reinterpret_cast<LPARAM>(this));
            return 0;
        }
        if (message == VIZOMSG_DOVO_REACTIVATE_DETACHED_FRAME) {
            VIZOActivateSavedWindow();
            return 0;
        }
        if (message == VIZOMSG_DOVO_RESET_DETACHED_FRAME) {
            s_hwndSavedWindow = nullptr;
            return 0;
        }
        // A detached frame leaves the text of its tab tooltips to the main frame, so an
        // application handles it in one place.
        if (message == VIZOMSG_DOVO_ON_GET_TAB_TOOLTIP && m_bDetached && lParam != 0) {
            auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd());
            if (MdiFrameAlive(pMain) && pMain != this)
                return pMain->SendMessage(message, wParam, lParam);
        }
    }
    // A message taken here does not reach the switch below. The position change gets an extra
    // step, since it is a sign that the frame's or document's maximize state may need new buttons.
    if (LRESULT lCaption = 0; OnCaptionMessage(message, wParam, lParam, lCaption)) {
        if (message == WM_WINDOWPOSCHANGED && ::IsWindow(m_hWnd)) {
            UpdateMenuBarMaximizeMode();
        } else if (message == WM_DWMCOMPOSITIONCHANGED && !m_wndClientArea.IsMDITabbedGroup()) {
            // Each document frames itself and must re-read the look.
            for (HWND h : MdiClientChildren(m_hWndMDIClient))
                if (dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(h)) != nullptr)
                    ::PostMessageW(h, VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
        }
        return lCaption;
    }
    switch (message) {
    case WM_CREATE:
        return OnCreateFrame(reinterpret_cast<LPCREATESTRUCT>(lParam), wParam, lParam);
    case WM_DESTROY:
        OnDestroyFrame();
        break;
    case WM_CLOSE:
        if (!OnCloseFrame())
            return 0;
        {
            // A close that goes through destroys the window and with it this object, so its handle
            // is kept in a local variable. Members are touched again only if the window survived,
            // as when the user cancelled.
            const HWND hWnd = m_hWnd;
            const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
            if (::IsWindow(hWnd))
                m_bClosing = FALSE;
            return lr;
        }
    case WM_SIZE:
        // OnSizeFrame calls the base class itself, at different points for different kinds of size
        // change, so it must not be called again here.
        OnSizeFrame(static_cast<UINT>(wParam), wParam, lParam);
        return 0;
    case WM_SIZING: {
        const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        // Repeats the docking layout while the border is being dragged.
        AdjustDockingLayout(nullptr);
        return lr;
    }
    case WM_ACTIVATE: {
        LRESULT lr = 0;
        OnActivateFrame(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) != 0,
                        wParam, lParam, lr);
        return lr;
    }
    case WM_NCACTIVATE: {
        LRESULT lr = 0;
        if (OnNcActivateFrame(wParam != 0, wParam, lParam, lr))
            return lr;
        break;
    }
    case WM_ENABLE: {
        const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        // A modal dialog that disables one frame thereby disables the others. The other frames
        // pass it on in turn, but EnableWindow sends WM_ENABLE only when the state changes, so the
        // exchange dies out.
        if (!m_bEnablingFromMain)
            for (CVizoMDIFrameWnd* pFrame : MdiAllFrames())
                if (pFrame != this)
                    pFrame->EnableWindow(wParam != 0);
        return lr;
    }
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdateCmdUIFrame();
        return 0;
    case WM_ACTIVATEAPP:
        // Floating bars disappear while another application is active and come back with this one.
        m_dockManager.ShowMiniFrames(wParam != 0);
        break;
    case WM_CONTEXTMENU:
        if (OnContextMenuFrame(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                               CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))))
            return 0;
        break;
    case WM_SETTINGCHANGE: {
        const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        VIZOGetGlobalData().OnSettingChange(reinterpret_cast<LPCWSTR>(lParam));
        return lr;
    }
    case WM_POWERBROADCAST: {
        const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        if (wParam == 7)
            VIZOGetGlobalData().Resume();
        return lr;
    }
    case WM_THEMECHANGED: {
        const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        // The visual manager reads the new system colours before the bars and views are told to
        // take on the look again.
        if (CVizoVisualManager* pManager = CVizoVisualManager::GetActive())
            pManager->OnUpdateSystemColors();
        OnChangeVisualManager(0, 0);
        return lr;
    }
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE: {
        // The light box is its own window and is raised above the frame at the start and end of a
        // move, without taking activation.
        if (CVizoLightBoxDialog* pBox = m_Impl.GetLightBoxPopup(); MdiFrameAlive(pBox))
            ::SetWindowPos(pBox->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        const LRESULT lr = CMDIFrameWnd::WindowProc(message, wParam, lParam);
        if (message == WM_EXITSIZEMOVE) {
            // When the drag is over, the complete layout is done and the dock manager stores the
            // rectangles the bars ended up with.
            RecalcLayout(TRUE);
            m_dockManager.StoreBarRectsAndAdjust();
        }
        return lr;
    }
    case WM_MENUCHAR:
        if (m_Impl.ProcessMenuChar(LOWORD(wParam)))
            return static_cast<LRESULT>(0xFFFF0002u);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kMdiCmdContextHelp && lParam == 0) {
            // OnContextHelp stays inside its own message loop until the user picks something or
            // cancels, so the flag marks that whole time.
            m_bContextHelp = TRUE;
            OnContextHelp();
            m_bContextHelp = FALSE;
            return 0;
        }
        break;
    default:
        break;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

// Brings the detached frame saved before a command on the main frame's bars
// back to the top; the saved window is cleared in any case.
void VIZOActivateSavedWindow()
{
    // Copied before the static member is cleared. The activation below runs OnActivateFrame and
    // could otherwise meet the old value; clearing first also covers a saved window that has since
    // been destroyed.
    const HWND hSaved = CVizoMDIFrameWnd::s_hwndSavedWindow;
    if (hSaved == nullptr)
        return;
    CVizoMDIFrameWnd::s_hwndSavedWindow = nullptr;
    if (::IsWindow(hSaved) && CWnd::FromHandlePermanent(hSaved) != nullptr) {
        ::BringWindowToTop(hSaved);
        ::SetActiveWindow(hSaved);
    }
}
