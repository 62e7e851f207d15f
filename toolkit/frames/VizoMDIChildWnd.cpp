/*
 * Runs a document's frame window inside a tabbed MDI frame. WindowProc receives the messages and
 * hands the larger ones to helpers, several of which call the base procedure themselves at the
 * point where its work belongs. m_dockManager places the bars and leaves a rectangle that
 * AdjustClientArea gives to the view or to a hosted pane, while m_Impl looks after the caption and
 * window shape. The WS_SYSMENU style tells a free document from one in the tab modes, and
 * m_rectOriginal keeps the free rectangle meanwhile. m_pMDIFrame is set during WM_CREATE and can
 * be null, so it is tested before use.
 */
#include "VizoMDIChildWnd.h"

#include "VizoDockingControlBar.h"
#include "VizoMDIFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoPrintPreviewView.h"
#include "VizoRegisteredMessages.h"
#include "VizoRibbonCaptionMDITabs.h"
#include "VizoRibbonElements.h"
#include "VizoTabWnd.h"
#include "VizoVisualManager.h"

#include "Document.h"
#include "FormView.h"
#include "OleFrames.h"
#include "SplitterWnd.h"

#include <vector>

// Gives the class the run-time creation that document templates rely on.
IMPLEMENT_DYNCREATE(CVizoMDIChildWnd, CMDIChildWnd)

BOOL CVizoMDIChildWnd::s_bInMDIActivate = FALSE;

namespace {

// Sent or posted as WM_COMMAND to a document whose print preview has to end.
constexpr UINT kMdiChildCmdClosePreview = 0xE300;
// The child that RecalcLayout sizes in place of AFX_IDW_PANE_FIRST while the preview is on.
constexpr UINT kMdiChildPreviewPaneId = 0xEA21;

// Tells whether the window exists, not whether the object does: the pointer must be null or still
// refer to a live object.
BOOL MdiChildAlive(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

// The window's non-client margins: window rectangle minus client rectangle.
CRect MdiChildMargins(HWND hWnd)
{
    CRect rectWindow;
    CRect rectClient;
    ::GetWindowRect(hWnd, &rectWindow);
    ::GetClientRect(hWnd, &rectClient);
    ::ClientToScreen(hWnd, reinterpret_cast<POINT*>(&rectClient.left));
    ::ClientToScreen(hWnd, reinterpret_cast<POINT*>(&rectClient.right));
    // The result holds four margins, not a rectangle. A window from (100,100) to (500,400) with
    // its client area from (108,130) to (492,392) gives 8, 30, 8, 8.
    return CRect(rectClient.left - rectWindow.left, rectClient.top - rectWindow.top,
                 rectWindow.right - rectClient.right, rectWindow.bottom - rectClient.bottom);
}

} // namespace

CVizoMDIChildWnd::CVizoMDIChildWnd() : m_Impl(this) {}

CVizoMDIChildWnd::~CVizoMDIChildWnd() = default;

// FALSE also while m_pMDIFrame is null. Callers use this to leave size, caption and region alone
// when the document sits in a tab group.
BOOL CVizoMDIChildWnd::HasTabGroups() const
{
    return m_pMDIFrame != nullptr && m_pMDIFrame->GetClientAreaWnd().IsMDITabbedGroup();
}

// Wider than HasTabGroups: plain MDI tabs count too.
BOOL CVizoMDIChildWnd::HasTabModes() const
{
    return m_pMDIFrame != nullptr &&
           (m_pMDIFrame->GetClientAreaWnd().IsMDITabbedGroup() || m_pMDIFrame->GetClientAreaWnd().AreMDITabs());
}

// ---------------------------------------------------------------- bars

BOOL CVizoMDIChildWnd::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail)
{
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

void CVizoMDIChildWnd::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (pBar == nullptr)
        return;
    // A bar that can float loses this style bit before it is docked into the document.
    if (pBar->CanFloat())
        pBar->m_dwBarStyle &= ~CBRS_VIZO_FLOAT_MULTI;
    if (pBar->IsDockingPaneFlag() /* resizable: the least bars have no size flag */) {
        pBar->EnableDocking(0xF000);
        m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
    } else {
        // A bar without the docking flag is merely added at the tail; nDockBarID and lpRect have
        // no effect on it.
        AddControlBar(pBar, TRUE);
    }
}

BOOL CVizoMDIChildWnd::InsertControlBar(CVizoBaseControlBar* pBar, CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

void CVizoMDIChildWnd::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                       BOOL bAutoHide, CVizoBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

CVizoBaseControlBar* CVizoMDIChildWnd::ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                                           CRuntimeClass* pRTCBarType) const
{
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

BOOL CVizoMDIChildWnd::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) const
{
    return m_dockManager.IsPointNearDockBar(point, dwBarAlignment, bOuterEdge);
}

// ---------------------------------------------------------------- tab queries

CString CVizoMDIChildWnd::GetFrameText() const
{
    CString strText;
    GetWindowText(strText);
    return strText;
}

HICON CVizoMDIChildWnd::GetFrameIcon() const
{
    // The window's own small icon comes first, then that of its class. The result may be null, and
    // the caller must not destroy it, since the window or class goes on using it.
    auto hIcon = reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(m_hWnd, GCLP_HICONSM));
    return hIcon;
}

CString CVizoMDIChildWnd::GetDocumentName(CObject** pObj)
{
    // The object is cleared on each call, so a caller gets no stale pointer; only the document's
    // path is reported.
    if (pObj != nullptr)
        *pObj = nullptr;
    CDocument* pDoc = GetActiveDocument();
    return pDoc != nullptr ? pDoc->GetPathName() : CString();
}

void CVizoMDIChildWnd::GetWindowsNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon, BOOL& bFlag)
{
    // The caption is the label to fall back on; it is replaced below when the document's path has
    // a file part.
    GetWindowText(strLabel);
    CDocument* pDoc = GetActiveDocument();
    strDescription = pDoc != nullptr ? pDoc->GetPathName() : CString();
    // The file part of a path, with either separator; parts of at most 256
    // characters as the path splitter gives them.
    const CString& strPath = strDescription;
    // Ends one past the last separator. For "C:\docs\a.txt" the last one is at index 7, so nStart
    // is 8 and the file part is "a.txt".
    int nStart = 0;
    for (int i = 0; i < strPath.GetLength(); ++i)
        if (strPath[i] == L'\\' || strPath[i] == L'/' || strPath[i] == L':')
            nStart = i + 1;
    CString strFile = strPath.Mid(nStart);
    if (strFile.GetLength() > 256)
        strFile = strFile.Left(256);
    // A document without a path, or a path that ends in a separator, keeps the caption as its
    // label.
    if (!strFile.IsEmpty())
        strLabel = strFile;
    hIcon = GetFrameIcon();
    bFlag = FALSE;
}

// Finds the strip that shows this document's tab: its tab group first, then the client area's
// default strip. Null when neither holds the tab, so a caller that gets a strip can look the tab
// up by m_hWnd.
CVizoBaseTabWnd* CVizoMDIChildWnd::GetTabStrip() const
{
    if (m_pMDIFrame == nullptr)
        return nullptr;
    CVizoMainClientAreaWnd& client = m_pMDIFrame->GetClientAreaWnd();
    CVizoTabWnd* pGroup = m_pRelatedTabGroup;
    // Without a remembered group the client area is searched; the result is not stored in
    // m_pRelatedTabGroup.
    if (pGroup == nullptr)
        pGroup = client.FindGroupOf(const_cast<CVizoMDIChildWnd*>(this));
    if (MdiChildAlive(pGroup) && pGroup->IsWindowVisible() && pGroup->GetTabFromHwnd(m_hWnd) >= 0)
        return pGroup;
    CVizoTabWnd* pStrip = client.GetDefaultTabWnd();
    // Here the frame's visibility counts, not the strip's own, unlike the test for the group
    // above.
    if (MdiChildAlive(pStrip) && m_pMDIFrame->IsWindowVisible() && pStrip->GetTabFromHwnd(m_hWnd) >= 0)
        return pStrip;
    return nullptr;
}

BOOL CVizoMDIChildWnd::IsTabAnimated() const
{
    CVizoBaseTabWnd* pStrip = GetTabStrip();
    return pStrip != nullptr && pStrip->IsTabIconAnimated(pStrip->GetTabFromHwnd(m_hWnd));
}

BOOL CVizoMDIChildWnd::StartTabAnimation(int nInterval)
{
    // The animation draws from the frame's toolbar images, so without any there is nothing to
    // start.
    if (m_pMDIFrame == nullptr || m_pMDIFrame->m_ToolBarImages.GetCount() <= 0)
        return FALSE;
    CVizoBaseTabWnd* pStrip = GetTabStrip();
    if (pStrip == nullptr)
        return FALSE;
    // Zero means the interval used before; another value is remembered for later calls.
    if (nInterval != 0)
        m_nTabAnimationInterval = nInterval;
    // Images and period are handed to the strip before the animation of this document's tab is
    // started.
    pStrip->SetExternalToolBarImages(&m_pMDIFrame->m_ToolBarImages);
    pStrip->SetTabIconAnimationPeriod(static_cast<UINT>(m_nTabAnimationInterval));
    return pStrip->StartTabIconAnimation(pStrip->GetTabFromHwnd(m_hWnd), TRUE);
}

void CVizoMDIChildWnd::CloseFrameBackstageView(CVizoMDIFrameWnd* pFrame)
{
    // The argument is FALSE while OnDestroyChild runs and TRUE otherwise.
    if (pFrame != nullptr)
        pFrame->GetFrameImpl().CloseBackstageView(!m_bDestroying);
}

// ---------------------------------------------------------------- tabbed documents

void CVizoMDIChildWnd::AttachTabbedPane(CVizoDockingControlBar* pBar)
{
    if (!MdiChildAlive(pBar))
        return;
    // The member and the new parent must both be set before AdjustClientArea, which chooses the
    // pane over the view only when it is a child of this window.
    m_pTabbedControlBar = pBar;
    pBar->SetParent(this);
    pBar->ShowWindow(SW_SHOW);
    AdjustClientArea();
}

// ---------------------------------------------------------------- layout

void CVizoMDIChildWnd::AdjustDockingLayout(HDWP hdwp)
{
    // Sizing the bars can lead back here; the nested call is dropped and the outer one finishes
    // the layout.
    if (m_dockManager.IsInAdjustLayout())
        return;
    m_dockManager.AdjustDockingLayout(hdwp);
    // Must follow the bars, because the view gets the bounds they leave.
    AdjustClientArea();
}

BOOL CVizoMDIChildWnd::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

void CVizoMDIChildWnd::AdjustClientArea()
{
    CWnd* pWnd = nullptr;
    // The parent is checked because the pane can be moved to another window while the member still
    // points to it.
    if (MdiChildAlive(m_pTabbedControlBar) && m_pTabbedControlBar->GetParent() == this)
        pWnd = m_pTabbedControlBar;
    else
        pWnd = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    // Clipping keeps the view from painting over the bars beside it. Splitters and form views do
    // not get WS_CLIPCHILDREN from here, and styles already present are not removed.
    DWORD dwAdd = WS_CLIPSIBLINGS;
    if (!pWnd->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) && !pWnd->IsKindOf(RUNTIME_CLASS(CFormView)))
        dwAdd |= WS_CLIPCHILDREN;
    pWnd->ModifyStyle(0, dwAdd);
    CRect rect = m_dockManager.GetClientAreaBounds();
    // Empty bounds from the dock manager fall back to the whole client area.
    if (rect.IsRectEmpty())
        GetClientRect(rect);
    // m_rectBorder holds widths per side, not a rectangle. Bounds of (0,0) to (400,300) with a
    // border of 2 on each side become (2,2) to (398,298).
    rect.left += m_rectBorder.left;
    rect.top += m_rectBorder.top;
    rect.right -= m_rectBorder.right;
    rect.bottom -= m_rectBorder.bottom;
    ::SetWindowPos(pWnd->GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE);
}

void CVizoMDIChildWnd::RecalcLayout(BOOL bNotify)
{
    // Moving the children can ask for another layout; the flag stops that recursion.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    if (!m_bIsMinimized) {
        CView* pView = GetActiveView();
        // The ordinary case: no print preview and no notify hook, so the bars are placed and the
        // view gets the rest.
        if (!m_dockManager.IsPrintPreviewValid() && m_pNotifyHook == nullptr) {
            m_dockManager.RecalcLayout(bNotify);
            AdjustClientArea();
        } else if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CVizoPrintPreviewView))) {
            // A preview view is sized directly to the bounds left by the bars, since
            // AdjustClientArea would place the hosted pane or first pane instead.
            m_dockManager.RecalcLayout(bNotify);
            const CRect rect = m_dockManager.GetClientAreaBounds();
            pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (pView != nullptr && m_bActive) {
            // In this case the pane takes the whole client area and the bars are not laid out. It
            // applies to the active document only.
            const UINT nPaneId = m_dockManager.IsPrintPreviewValid() ? kMdiChildPreviewPaneId : AFX_IDW_PANE_FIRST;
            if (CWnd* pPane = GetDlgItem(nPaneId)) {
                CRect rect;
                GetClientRect(rect);
                pPane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
            }
        } else {
            AdjustClientArea();
        }
    }
    m_bInRecalcLayout = FALSE;
}

// Sizes the document so its client area covers the client area window's
// client rectangle, the non-client margins outside.
void CVizoMDIChildWnd::CoverClientArea()
{
    // The new position is relative to this parent, the client area window, whose client rectangle
    // starts at 0,0.
    const HWND hClient = ::GetParent(m_hWnd);
    if (hClient == nullptr)
        return;
    CRect rect;
    ::GetClientRect(hClient, &rect);
    const CRect margins = MdiChildMargins(m_hWnd);
    // Each side grows by its margin. A client area of 1000 x 700 with margins 8, 30, 8, 8 gives
    // (-8,-30) to (1008,708), so caption and borders fall outside and are clipped by the parent.
    rect.left -= margins.left;
    rect.top -= margins.top;
    rect.right += margins.right;
    rect.bottom += margins.bottom;
    // An empty client area and no margins would shrink the document to nothing; it is left as it
    // is.
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
        return;
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- creation

BOOL CVizoMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the window exists, so that messages sent during its creation already find the
    // dock manager connected.
    m_dockManager.SetFrame(this);
    m_Impl.SetDockManager(&m_dockManager);
    return CMDIChildWnd::PreCreateWindow(cs);
}

BOOL CVizoMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // A parent given by the caller wins. Otherwise, with the option on, the document opens in the
    // detached frame; when there is none, the base class chooses the parent.
    if (m_bEnableOpenInActiveDetachedFrame && pParentWnd == nullptr)
        if (CVizoMDIFrameWnd* pDetached = CVizoMDIFrameWnd::GetSavedOrActiveDetached(); pDetached != nullptr &&
                                                                                         pDetached->IsDetached())
            pParentWnd = pDetached;
    return CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

int CVizoMDIChildWnd::OnCreateChild(LPCREATESTRUCT lpcs, WPARAM wParam, LPARAM lParam)
{
    m_dockManager.SetFrame(this);
    m_Impl.SetDockManager(&m_dockManager);
    // Stays null when the owner is another kind of MDI frame. The document then works without tabs
    // or other features of the toolkit's frame.
    m_pMDIFrame = dynamic_cast<CVizoMDIFrameWnd*>(GetMDIFrame());
    const DWORD dwStyle = lpcs != nullptr ? static_cast<DWORD>(lpcs->style) : GetStyle();
    m_Impl.m_bHadBorder = (dwStyle & WS_BORDER) != 0;
    m_Impl.m_bHadCaption = (dwStyle & WS_CAPTION) != 0;
    // A missing system menu marks a document created for the tab modes. Redrawing of the client
    // area is off meanwhile, so that the move is not seen.
    if ((dwStyle & WS_SYSMENU) == 0 && lpcs != nullptr) {
        // A document of the tab modes: no caption, the whole client area.
        CWnd* pClient = GetParent();
        if (pClient != nullptr)
            pClient->SetRedraw(FALSE);
        // The creation rectangle is kept for the day the document leaves the tab modes. It is
        // stored as edges: x 20 with cx 400 gives a right edge of 420.
        m_rectOriginal.SetRect(lpcs->x, lpcs->y, lpcs->x + lpcs->cx, lpcs->y + lpcs->cy);
        if (!HasTabGroups())
            CoverClientArea();
        if (pClient != nullptr)
            pClient->SetRedraw(TRUE);
    }
    // The base class creates the document's contents here. When that fails, nothing has been
    // registered yet, so there is nothing to undo.
    if (CMDIChildWnd::WindowProc(WM_CREATE, wParam, lParam) == -1)
        return -1;
    // Sent, not posted, so the frame has dealt with it before this document is registered.
    if (m_pMDIFrame != nullptr && m_pMDIFrame->GetDockManager().IsPrintPreviewValid())
        m_pMDIFrame->SendMessage(WM_CLOSE);
    // Paired with UnregisterFrame in OnDestroyChild.
    CVizoFrameImpl::RegisterFrame(this);
    RegisterTaskbarTab(nullptr);
    // Posted so that the look is applied after creation has finished, through
    // OnChangeVisualManager.
    PostMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
    UpdateTaskbarPreview();
    return 0;
}

LRESULT CVizoMDIChildWnd::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    // In a tab group the document's caption and shape are left alone, but its views are still told
    // of the new look.
    if (!HasTabGroups()) {
        m_Impl.OnChangeVisualManager();
        CVizoVisualManager* pVM = CVizoVisualManager::GetActive();
        // Without desktop composition the themed caption is given its active state again, taken
        // from the frame's active document.
        if (m_Impl.IsThemedNonClient() && pVM != nullptr && !pVM->IsDwmCompositionEnabled() && m_pMDIFrame != nullptr)
            pVM->OnNcActivate(this, m_pMDIFrame->MDIGetActive() == this);
    }
    m_Impl.SendMessageToViews(VIZOMSG_DOVO_CHANGEVISUALMANAGER, wParam, lParam);
    return 0;
}

void CVizoMDIChildWnd::OnDestroyChild()
{
    // Read by CloseFrameBackstageView below; WindowProc resets it once the base class has handled
    // WM_DESTROY.
    m_bDestroying = TRUE;
    UnregisterTaskbarTab(TRUE);
    if (CVizoMDIFrameWnd* pFrame = m_pMDIFrame; MdiChildAlive(pFrame)) {
        if (pFrame->m_pPreviewChild != nullptr) {
            CVizoMDIChildWnd* pPreview = pFrame->m_pPreviewChild;
            // Cleared before the message is sent, so that code running inside the send does not
            // find the same preview again.
            pFrame->m_pPreviewChild = nullptr;
            if (MdiChildAlive(pPreview))
                pPreview->SendMessage(WM_COMMAND, kMdiChildCmdClosePreview);
        }
        if (pFrame->GetDockManager().IsPrintPreviewValid())
            pFrame->SendMessage(WM_CLOSE);
        CloseFrameBackstageView(pFrame);
    }
    // A hosted pane goes back to docking unless the whole frame closes.
    if (MdiChildAlive(m_pTabbedControlBar) && m_pTabbedControlBar->GetParent() == this &&
        (m_pMDIFrame == nullptr || !m_pMDIFrame->m_bClosing)) {
        // Must happen before the children are destroyed below, or the pane would go with them.
        m_pTabbedControlBar->ShowWindow(SW_HIDE);
        CWnd* pSite = m_pMDIFrame != nullptr ? static_cast<CWnd*>(m_pMDIFrame) : GetTopLevelFrame();
        m_pTabbedControlBar->SetParent(pSite);
        // Puts the pane on the frame's list of tabbed panes, since this document no longer holds
        // it.
        if (m_pMDIFrame != nullptr)
            m_pMDIFrame->m_lstMDITabbedPanes.push_back(m_pTabbedControlBar);
    }
    m_pTabbedControlBar = nullptr;
    CVizoFrameImpl::UnregisterFrame(this);
    // Destroying a window changes the sibling chain, so the handles are gathered first. Each is
    // tested again, because destroying one child may have destroyed or moved another.
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND h : children)
        if (::IsWindow(h) && ::GetParent(h) == m_hWnd)
            ::DestroyWindow(h);
    m_pRelatedTabGroup = nullptr;
}

// ---------------------------------------------------------------- activation

void CVizoMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CWnd* pParent = GetParent();
    // The usual path hides the intermediate steps of activation and repaints once at the end.
    // nCmdShow passes through unchanged here; the adjustments below belong to the other path.
    if (!CVizoBaseTabWnd::s_bMDIRedrawWithoutSuppression && pParent != nullptr) {
        pParent->SetRedraw(FALSE);
        CMDIChildWnd::ActivateFrame(nCmdShow);
        pParent->SetRedraw(TRUE);
        pParent->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
        return;
    }
    if ((GetStyle() & WS_SYSMENU) == 0)
        nCmdShow = SW_SHOWMAXIMIZED;
    // Comes after the system menu test on purpose: a document in a tab group is shown normally
    // even when it has no system menu.
    if (HasTabGroups())
        nCmdShow = SW_SHOWNORMAL;
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

void CVizoMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    // A frame without a window menu that gets none (the toolkit's menu bar
    // shows the menus) has no bar to redraw; redrawing it would repaint the
    // whole frame on every switch of documents.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    // All three must hold: an MDI frame, no close procedure set, and no window menu at present.
    // Otherwise the base class does the work.
    if (pFrame != nullptr && m_lpfnCloseProc == nullptr && ::GetMenu(pFrame->GetSafeHwnd()) == nullptr) {
        HMENU hMenu = nullptr;
        // The menu the base class would set: on activation the document's alternative, then its
        // shared menu, then the frame's default. On deactivation it is the default only when no
        // other document takes over, because otherwise that document sets the menu.
        if (bActivate)
            hMenu = hMenuAlt != nullptr ? hMenuAlt : m_hMenuShared != nullptr ? m_hMenuShared : pFrame->m_hMenuDefault;
        else if (pActivateWnd == nullptr)
            hMenu = pFrame->m_hMenuDefault;
        if (hMenu == nullptr)
            return;
    }
    CMDIChildWnd::OnUpdateFrameMenu(bActivate, pActivateWnd, hMenuAlt);
}

// Both documents of a switch come through here, one with bActivate TRUE and one with FALSE. The
// mini frames and the active flag follow even during nested activations; the tab and taskbar work
// is done by the outermost call alone.
void CVizoMDIChildWnd::OnMDIActivateChild(BOOL bActivate, HWND hwndActivated, HWND hwndDeactivated,
                                          WPARAM wParam, LPARAM lParam)
{
    // 1.
    m_dockManager.ShowMiniFrames(bActivate);
    m_bActive = bActivate;
    // 2. The client area's SetActiveTab may activate documents again.
    if (!s_bInMDIActivate) {
        // Shared by all documents, since SetActiveTab can activate a different one. Nested calls
        // also skip the base class handling.
        s_bInMDIActivate = TRUE;
        CMDIChildWnd::WindowProc(WM_MDIACTIVATE, wParam, lParam);
        if (bActivate && m_pMDIFrame != nullptr && hwndActivated != nullptr)
            m_pMDIFrame->GetClientAreaWnd().SetActiveTab(CWnd::FromHandle(hwndActivated));
        // The window is tested again because the activation above may have destroyed it. Both
        // documents of the switch get a fresh preview.
        if (m_bTaskbarTabRegistered && ::IsWindow(m_hWnd)) {
            UpdateTaskbarPreview();
            if (auto* pOther = dynamic_cast<CVizoMDIChildWnd*>(CWnd::FromHandlePermanent(hwndDeactivated));
                pOther != nullptr && pOther != this)
                pOther->UpdateTaskbarPreview();
            if (bActivate)
                SetTaskbarTabActive();
        }
        s_bInMDIActivate = FALSE;
    }
    // 3. Without a tab of its own the frame's thumbnail shows the whole frame.
    if (!m_bTaskbarTabRegistered && ::IsWindow(m_hWnd))
        SetThumbnailClip(CRect());
    // 4.
    if (bActivate && m_pMDIFrame != nullptr) {
        // When the activated document belongs to the detached frame in front, the main frame is
        // told which one it is. The message is posted, so it arrives after the activation.
        if (CVizoMDIFrameWnd* pFront = CVizoMDIFrameWnd::GetSavedOrActiveDetached(); pFront == m_pMDIFrame)
            if (auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd()); MdiChildAlive(pMain))
                pMain->PostMessage(VIZOMSG_DOVO_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, TRUE,
                                   reinterpret_cast<LPARAM>(m_pMDIFrame));
    } else if (!bActivate && m_dockManager.IsPrintPreviewValid()) {
        // A document that loses activation ends its own preview, after the switch is complete.
        PostMessage(WM_COMMAND, kMdiChildCmdClosePreview);
    }
}

BOOL CVizoMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A detached frame in front gets commands first, and a command it handles goes no further.
    // Excluding the document's own frame matters, because that frame may route commands to this
    // document and the two would call each other without end.
    if (CVizoMDIFrameWnd* pFront = CVizoMDIFrameWnd::GetSavedOrActiveDetached();
        pFront != nullptr && pFront != m_pMDIFrame && pFront->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CVizoMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // While a popup menu is open, FALSE lets keys be dispatched untranslated, so they do not act
    // as this document's accelerators.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        CVizoPopupMenu::GetSafeActivePopupMenu() != nullptr && m_pMDIFrame != nullptr)
        return FALSE;
    // Escape during a mouse capture by the tab group asks the group to cancel. The key itself
    // still goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pRelatedTabGroup != nullptr &&
        CWnd::GetCapture() == m_pRelatedTabGroup)
        m_pRelatedTabGroup->PostMessage(WM_CANCELMODE);
    return CMDIChildWnd::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- size and tab modes

void CVizoMDIChildWnd::OnSizeChild(UINT nType, WPARAM wParam, LPARAM lParam)
{
    // A document about to go needs no layout, and the base class is not told of the size either.
    if (m_bToBeDestroyed)
        return;
    UpdateTaskbarPreview();
    // RecalcLayout leaves a minimised document alone because of this flag.
    m_bIsMinimized = nType == SIZE_MINIMIZED;
    // The look's window shape follows the new size.
    if (m_Impl.IsThemedNonClient()) {
        if (m_pMDIFrame != nullptr && !HasTabGroups()) {
            CRect rectWindow;
            GetWindowRect(&rectWindow);
            // The region code expects a WINDOWPOS as in WM_WINDOWPOSCHANGED, so one is made from
            // the current window rectangle.
            WINDOWPOS pos{m_hWnd, nullptr, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
                          SWP_FRAMECHANGED};
            m_Impl.UpdateWindowRegion(&pos);
        } else if (m_Impl.m_bHasWindowRegion) {
            SetWindowRgn(nullptr, TRUE);
            m_Impl.m_bHasWindowRegion = FALSE;
        }
    }
    // m_bWasMaximized brings the first size after a maximised state here as well. Maximise and
    // restore both take this path; the next plain resize finds the flag FALSE and goes on below.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXIMIZED || m_bWasMaximized) {
        CMDIChildWnd::WindowProc(WM_SIZE, wParam, lParam);
        if (nType == SIZE_MAXIMIZED || (nType == SIZE_RESTORED && m_bWasMaximized))
            RecalcLayout(TRUE);
        // These style bits are added only on a restore with a notify hook in place, and not in the
        // tab modes.
        if (nType == SIZE_RESTORED && m_pNotifyHook != nullptr && !HasTabModes())
            ModifyStyle(0, 0x00CF0000u);
        // Set after the tests above, which need the previous state.
        m_bWasMaximized = nType == SIZE_MAXIMIZED;
        if (CVizoMDIFrameWnd* pFrame = m_pMDIFrame; MdiChildAlive(pFrame))
            pFrame->UpdateMenuBarMaximizeMode();
        m_Impl.UpdateCaption();
        return;
    }
    // Tells the dock manager that the layout comes from sizing the frame; it is cleared again when
    // that is done.
    m_dockManager.m_bSizeFrame = TRUE;
    CMDIChildWnd::WindowProc(WM_SIZE, wParam, lParam);
    // lParam holds the width in its low word and the height in its high word. A group can squeeze
    // a document to zero in either, and laying out the bars in no space is skipped.
    if (!(HasTabGroups() && (LOWORD(lParam) == 0 || HIWORD(lParam) == 0)))
        AdjustDockingLayout(nullptr);
    m_dockManager.m_bSizeFrame = FALSE;
    m_Impl.UpdateCaption();
}

void CVizoMDIChildWnd::OnStyleChangedChild(int nStyleType, const STYLESTRUCT* pStyle)
{
    if (nStyleType != GWL_STYLE || pStyle == nullptr)
        return;
    // Checked on each change of style, before the system menu test below can return.
    if (IsTaskbarTabEnabled())
        RegisterTaskbarTab(nullptr);
    else
        UnregisterTaskbarTab(TRUE);
    const BOOL bOld = (pStyle->styleOld & WS_SYSMENU) != 0;
    const BOOL bNew = (pStyle->styleNew & WS_SYSMENU) != 0;
    // Only gaining or losing the system menu moves a document between free and tabbed; other style
    // changes end here.
    if (bOld == bNew || m_pMDIFrame == nullptr)
        return;
    CVizoMainClientAreaWnd& client = m_pMDIFrame->GetClientAreaWnd();
    if (bOld && !bNew) {
        // Joining the tab modes: remember where the document was.
        if ((pStyle->styleOld & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) {
            // Stored in the parent's coordinates, as SetWindowPos expects for a child. A minimised
            // or maximised document keeps the rectangle it had stored earlier, since its present
            // one is not its normal place.
            GetWindowRect(m_rectOriginal);
            ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&m_rectOriginal), 2);
        }
        // The client area has no sunken edge in the tab modes; the other direction gives it back
        // below.
        if (client.GetSafeHwnd() != nullptr && (client.GetExStyle() & WS_EX_CLIENTEDGE) != 0)
            client.ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        if (HasTabGroups())
            return;
        CoverClientArea();
        return;
    }
    // Leaving the tab modes: the document gets its rectangle back.
    if (HasTabGroups())
        return;
    if (client.GetSafeHwnd() != nullptr && (client.GetExStyle() & WS_EX_CLIENTEDGE) == 0)
        client.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // A maximised document keeps its size and is not moved to the stored rectangle.
    if ((GetStyle() & WS_MAXIMIZE) != 0)
        return;
    CVizoVisualManager* pManager = CVizoVisualManager::GetActive();
    if (pManager != nullptr && pManager->IsThemedFrameNonClient()) {
        // The region is made for the size the document is about to get, so it is set before the
        // move. The current size serves when nothing is stored.
        CRect rect = m_rectOriginal;
        if (rect.IsRectEmpty())
            GetWindowRect(rect);
        m_Impl.m_bHasWindowRegion = pManager->OnSetWindowRegion(this, rect.Width(), rect.Height());
    } else if (m_Impl.m_bHasWindowRegion) {
        SetWindowRgn(nullptr, TRUE);
        m_Impl.m_bHasWindowRegion = FALSE;
    }
    // All zeros mean that no rectangle was recorded, and the document stays where it is.
    if (!(m_rectOriginal.left == 0 && m_rectOriginal.top == 0 && m_rectOriginal.right == 0 &&
          m_rectOriginal.bottom == 0))
        SetWindowPos(nullptr, m_rectOriginal.left, m_rectOriginal.top, m_rectOriginal.Width(),
                     m_rectOriginal.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------- titles

void CVizoMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The texts before and after are compared so that the themed caption is repainted only when
    // the title really changed; a maximised document has no caption of its own to repaint.
    CString strBefore;
    GetWindowText(strBefore);
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
    CString strAfter;
    GetWindowText(strAfter);
    if (strBefore != strAfter && m_Impl.m_bIsThemedNonClient && IsWindowVisible() && !IsZoomed())
        SendMessage(WM_NCPAINT);
    if (m_pMDIFrame != nullptr)
        m_pMDIFrame->GetClientAreaWnd().UpdateTabs(FALSE);
}

// ---------------------------------------------------------------- print preview

void CVizoMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // Recorded on the application's main window, which need not be this document's frame.
    // OnDestroyChild uses the pointer to end a preview.
    if (auto* pMain = dynamic_cast<CVizoMDIFrameWnd*>(AfxGetMainWnd()))
        pMain->m_pPreviewChild = bPreview ? this : nullptr;
    // The dock manager must know the mode before the layouts below, because RecalcLayout chooses
    // its case by IsPrintPreviewValid.
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    CMDIChildWnd::OnSetPreviewMode(bPreview, pState);
    AdjustDockingLayout(nullptr);
    RecalcLayout(TRUE);
}

// ---------------------------------------------------------------- messages

LRESULT CVizoMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered message gets its number at run time. The test against 0 keeps WM_NULL from
    // matching when the registration failed.
    if (message != 0 && message == VIZOMSG_DOVO_CHANGEVISUALMANAGER)
        return OnChangeVisualManager(wParam, lParam);
    switch (message) {
    case WM_CREATE:
        return OnCreateChild(reinterpret_cast<LPCREATESTRUCT>(lParam), wParam, lParam);
    case WM_DESTROY: {
        // Runs before the base class, while the window, its children and its link to the frame can
        // still be used.
        OnDestroyChild();
        const LRESULT lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
        m_bDestroying = FALSE;
        return lr;
    }
    case WM_MDIACTIVATE:
        // In WM_MDIACTIVATE lParam is the window being activated and wParam the one being
        // deactivated. OnMDIActivateChild calls the base class itself, so the message ends here.
        OnMDIActivateChild(reinterpret_cast<HWND>(lParam) == m_hWnd, reinterpret_cast<HWND>(lParam),
                           reinterpret_cast<HWND>(wParam), wParam, lParam);
        return 0;
    case WM_SIZE:
        OnSizeChild(static_cast<UINT>(wParam), wParam, lParam);
        return 0;
    case WM_SIZING: {
        const LRESULT lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The proposed rectangle is compared with the present size, so a drag that changes neither
        // width nor height causes no layout.
        if (const auto* pRect = reinterpret_cast<const RECT*>(lParam);
            pRect != nullptr && (pRect->right - pRect->left != rectWindow.Width() ||
                                 pRect->bottom - pRect->top != rectWindow.Height()))
            AdjustDockingLayout(nullptr);
        return lr;
    }
    case WM_STYLECHANGED: {
        // Caption buttons follow the box bits, as the frame's do.
        const BOOL bRebuild = m_Impl.OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<const STYLESTRUCT*>(lParam));
        const LRESULT lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
        OnStyleChangedChild(static_cast<int>(wParam), reinterpret_cast<const STYLESTRUCT*>(lParam));
        // Posted once the style change has been handled, and only if the window survived it.
        if (bRebuild && ::IsWindow(m_hWnd))
            PostMessage(VIZOMSG_DOVO_CHANGEVISUALMANAGER, 0, 0);
        return lr;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off. Without a
        // system menu there is nothing for the keyboard to open.
        if ((wParam & 0xFFF0) == SC_KEYMENU && ((GetStyle() & WS_SYSMENU) == 0 || ::GetSystemMenu(m_hWnd, FALSE) == nullptr))
            return 0;
        break;
    case WM_ERASEBKGND:
        // Claims the background as erased, which avoids flicker under the children that cover it.
        return TRUE;
    case WM_SETTEXT: {
        // The new text must be in place before the tabs are updated from it.
        const LRESULT lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
        if (m_pMDIFrame != nullptr && m_pMDIFrame->GetClientAreaWnd().GetSafeHwnd() != nullptr)
            m_pMDIFrame->GetClientAreaWnd().UpdateTabs(TRUE);
        if (m_wndTaskbarProxy.GetSafeHwnd() != nullptr && lParam != 0)
            m_wndTaskbarProxy.SetWindowText(GetTaskbarTabTitle(reinterpret_cast<LPCTSTR>(lParam)));
        return lr;
    }
    case WM_WINDOWPOSCHANGED:
        // Only a frame change touches the region here; OnSizeChild deals with sizes. The base
        // class still gets the message, and from it the window receives its WM_SIZE.
        if (const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
            pPos != nullptr && (pPos->flags & SWP_FRAMECHANGED) != 0) {
            if (m_pMDIFrame != nullptr && !HasTabGroups()) {
                m_Impl.UpdateWindowRegion(pPos);
            } else if (m_Impl.m_bHasWindowRegion) {
                SetWindowRgn(nullptr, TRUE);
                m_Impl.m_bHasWindowRegion = FALSE;
            }
        }
        break;
    case WM_NCACTIVATE: {
        LRESULT lr = 0;
        if (m_Impl.OnNcActivate(wParam != 0)) {
            // The platform's caption would flash over the themed one.
            SetRedraw(FALSE);
            lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
            SetRedraw(TRUE);
            // Turning redraw back on does not paint anything by itself, so the whole window and
            // its border are repainted here.
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        } else {
            lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
        }
        UpdateTaskbarPreview();
        return lr;
    }
    case WM_NCPAINT:
        // In a tab group, or maximised, the base class paints the border; it also does when m_Impl
        // declines.
        if (!HasTabGroups() && !IsZoomed() && m_Impl.OnNcPaint())
            return 0;
        break;
    case WM_NCHITTEST:
        // The casts to short keep the sign. On a monitor left of the main one a low word of 0xFFF6
        // is x = -10, not 65526. A result of 0 leaves the decision to the base class.
        if (const LRESULT nHit = m_Impl.OnNcHitTest(
                CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
            nHit != 0)
            return nHit;
        break;
    case WM_NCMOUSEMOVE:
        m_Impl.OnNcMouseMove(static_cast<UINT>(wParam),
                             CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        // These are client coordinates, which can be negative while the mouse is captured. m_Impl
        // sees the mouse first and the base class still gets the message.
        const CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (message == WM_MOUSEMOVE)
            m_Impl.OnMouseMove(pt);
        else if (message == WM_LBUTTONDOWN)
            m_Impl.OnLButtonDown(pt);
        else
            m_Impl.OnLButtonUp(pt);
        break;
    }
    case 0x00AE: // WM_NCUAHDRAWCAPTION
    case 0x00AF: // WM_NCUAHDRAWFRAME
        // The theme would draw its own caption or border through these messages, over the one
        // drawn by m_Impl.
        if (m_Impl.IsNonClientOwnerDrawn())
            return 0;
        break;
    case WM_SETICON: {
        const LRESULT lr = CMDIChildWnd::WindowProc(message, wParam, lParam);
        // The icon is set by now, so the tabs can pick up the new one.
        if (m_pMDIFrame != nullptr && m_pMDIFrame->GetClientAreaWnd().GetSafeHwnd() != nullptr)
            m_pMDIFrame->GetClientAreaWnd().UpdateTabs(FALSE);
        return lr;
    }
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION && !IsZoomed() && MdiChildAlive(m_pTabbedControlBar))
            return 0; // the least pane has no context menu of its own to show
        break;
    case WM_CLOSE:
        // The platform keeps no routing frame: save prompts are owned by the
        // document's own frame already.
        break;
    case WM_IDLEUPDATECMDUI:
        // The idle update is passed on to the floating bars, which are windows of their own, and
        // goes no further in this class.
        m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
        return 0;
    default:
        break;
    }
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}
