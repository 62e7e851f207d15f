// The in-place server frames' shared behaviour, built for both platform
// in-place frame classes at the end of this file.
#include "VizoOleInPlaceFrameT.h"

#include "VizoBaseControlBar.h"
#include "VizoGlobalData.h"
#include "VizoMenuBar.h"
#include "VizoOleCntrFrameWnd.h"
#include "VizoPopupMenu.h"
#include "VizoRegisteredMessages.h"
#include "VizoTasksPane.h"
#include "VizoToolBar.h"
#include "VizoToolbarButton.h"

#include "CmdUI.h"
#include "OleFrames.h"

#include <vector>

// The in-place frame that is active now, or null. OnActivateFrame sets it, HandBackActivation
// returns it to the frame before, and the destructor clears it so that it never points to a
// deleted frame.
CFrameWnd* g_pVizoActiveInPlaceFrame = nullptr;

namespace {

// The message is sent, not posted, so the popup has handled it before the caller goes on to
// deactivate or destroy the frame.
void OleIPCloseActivePopup()
{
    if (CVizoPopupMenu* pPopup = CVizoPopupMenu::GetSafeActivePopupMenu())
        pPopup->SendMessage(WM_CLOSE);
}

} // namespace

// The implementation object gets only the frame here; PreCreateWindow hands it the dock manager.
template <class TBase, bool tDocFrame>
CVizoOleInPlaceFrameT<TBase, tDocFrame>::CVizoOleInPlaceFrameT() : m_Impl(this)
{
    m_dockManager.SetFrame(this);
    // An in-place frame lives inside another program's window: its layout
    // and placement are never stored as the application's.
    m_Impl.m_bIsSecondaryFrame = TRUE;
}

template <class TBase, bool tDocFrame>
CVizoOleInPlaceFrameT<TBase, tDocFrame>::~CVizoOleInPlaceFrameT()
{
    if (g_pVizoActiveInPlaceFrame == this)
        g_pVizoActiveInPlaceFrame = nullptr;
    // Only a wrapper made by OnCreateControlBars is deleted here. The base class's pointer is
    // cleared first if it refers to the same object, so nothing is left pointing to freed memory.
    // Deleting the wrapper also destroys the server's bars in the container.
    if (m_pOwnedContainerFrame != nullptr) {
        if (static_cast<CFrameWnd*>(this->m_pMainFrame) == m_pOwnedContainerFrame)
            this->m_pMainFrame = nullptr;
        delete m_pOwnedContainerFrame;
        m_pOwnedContainerFrame = nullptr;
    }
}

// ---------------------------------------------------------------- docking

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::AddControlBar(CVizoBaseControlBar* pBar, BOOL bTail)
{
    return m_dockManager.AddControlBar(pBar, bTail, FALSE, FALSE);
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::DockControlBar(CVizoBaseControlBar* pBar, UINT nDockBarID,
                                                              LPCRECT lpRect)
{
    m_dockManager.DockControlBar(pBar, nDockBarID, lpRect);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::InsertControlBar(CVizoBaseControlBar* pBar,
                                                                CVizoBaseControlBar* pTarget, BOOL bAfter)
{
    return m_dockManager.InsertControlBar(pBar, pTarget, bAfter);
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::RemoveControlBarFromDockManager(CVizoBaseControlBar* pBar,
                                                                               BOOL bDestroy, BOOL bAdjustLayout,
                                                                               BOOL bAutoHide,
                                                                               CVizoBaseControlBar* pBarReplacement)
{
    m_dockManager.RemoveControlBarFromDockManager(pBar, bDestroy, bAdjustLayout, bAutoHide, pBarReplacement);
}

// Asks this frame's own dock manager. The container's wrapper has a separate manager and its own
// GetControlBar.
template <class TBase, bool tDocFrame>
CVizoBaseControlBar* CVizoOleInPlaceFrameT<TBase, tDocFrame>::GetControlBar(UINT nID)
{
    return m_dockManager.FindBarByID(nID, TRUE);
}

template <class TBase, bool tDocFrame>
CVizoBaseControlBar* CVizoOleInPlaceFrameT<TBase, tDocFrame>::ControlBarFromPoint(CPoint point, int nSensitivity,
                                                                                  bool bExactBar,
                                                                                  CRuntimeClass* pRTCBarType) const
{
    return m_dockManager.ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::IsPointNearDockBar(CPoint point, DWORD& dwBarAlignment,
                                                                  BOOL& bOuterEdge) const
{
    return m_dockManager.IsPointNearDockBar(point, dwBarAlignment, bOuterEdge);
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::ShowControlBar(CVizoBaseControlBar* pBar, BOOL bShow, BOOL bDelay,
                                                              BOOL bActivate)
{
    if (pBar != nullptr)
        pBar->ShowControlBar(bShow, bDelay, bActivate);
}

// Two parties can refuse the popup: the implementation object first, then OnShowPopupMenu, which
// is not asked once the first has refused.
template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnActivatePopupMenu(CVizoPopupMenu* pPopup)
{
    if (!m_Impl.OnShowPopupMenu(pPopup))
        return FALSE;
    return OnShowPopupMenu(pPopup);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnShowCustomizePane(CVizoPopupMenu* pPopup, UINT /*uiToolbarID*/)
{
    m_Impl.AddHiddenButtons(pPopup);
    return TRUE;
}

// Returns the popup that is still active afterwards, or null. The active popup is forgotten only
// when it is the one closing; closing another leaves it in place. The bars' menu state is reset in
// either case.
template <class TBase, bool tDocFrame>
CVizoPopupMenu* CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnClosePopupMenu(CVizoPopupMenu* pPopup)
{
    CVizoPopupMenu* pActive = CVizoPopupMenu::GetSafeActivePopupMenu();
    if (pActive == pPopup) {
        CVizoPopupMenu::SetActivePopupMenu(nullptr);
        pActive = nullptr;
    }
    m_dockManager.ResetBarsMenuShown();
    return pActive;
}

// Here the follow-up arranges this frame's own bars; the wrapper's method of the same name
// negotiates with the container instead.
template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnShowControlBars(BOOL bShow)
{
    const BOOL bResult = m_dockManager.HideForInPlaceActivation(bShow);
    AdjustDockingLayout(nullptr);
    return bResult;
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::AdjustDockingLayout(HDWP hdwp)
{
    m_dockManager.AdjustDockingLayout(hdwp);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnMoveMiniFrame(CWnd* pFrame)
{
    return m_dockManager.OnMoveMiniFrame(pFrame);
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::StartContextHelp()
{
    // The flag is up just for the length of the call, so code that runs inside OnContextHelp can
    // tell that help mode was started here.
    m_bContextHelp = TRUE;
    this->OnContextHelp();
    m_bContextHelp = FALSE;
}

// ---------------------------------------------------------------- platform operations

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnBarCheck(UINT nID)
{
    // FALSE for an unknown bar lets OnCmdMsg continue its routing.
    CVizoBaseControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // The bar's own style bit decides the toggle, so a bar under a hidden parent still counts as
    // shown. OnUpdateBarCheck reads the same bit, which keeps the check mark and the command in
    // step.
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE, FALSE);
    return TRUE;
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnUpdateBarCheck(CCmdUI* pCmdUI)
{
    CVizoBaseControlBar* pBar = pCmdUI != nullptr ? GetControlBar(pCmdUI->m_nID) : nullptr;
    if (pBar == nullptr)
        return FALSE;
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0 ? 1 : 0);
    return TRUE;
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnCmdMsg(UINT nID, int nCode, void* pExtra,
                                                        AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A handler-info pointer means that the caller only asks who would handle the command, so the
    // bar must not be toggled then. If no bar has the ID, the command takes the normal route.
    if ((nID == 59392 || nID == 59393 || nID == 59396) && pHandlerInfo == nullptr) {
        if (nCode == CN_COMMAND && OnBarCheck(nID))
            return TRUE;
        if (nCode == CN_UPDATE_COMMAND_UI && OnUpdateBarCheck(static_cast<CCmdUI*>(pExtra)))
            return TRUE;
    }
    if (TBase::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The dock manager is asked last, after the view, document and frame have declined the
    // command.
    return m_dockManager.ProcessBarsMenuCommand(nID, nCode, pExtra, pHandlerInfo);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::PreCreateWindow(CREATESTRUCT& cs)
{
    // This comes before the window is created, so messages that arrive during creation already
    // find a dock manager.
    m_Impl.SetDockManager(&m_dockManager);
    return TBase::PreCreateWindow(cs);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Accelerator commands; no help command and no pane cycling here.
    if (HIWORD(wParam) == 1 && lParam == 0) {
        // A high word of 1 with no control handle marks an accelerator. Its use is counted before
        // it is known whether the command will run.
        const UINT nID = LOWORD(wParam);
        VizoToolbarNeighbour::Get().AddCommandUsage(nID);
        // The implementation gets Escape here, not the command. If it reports the key as used, the
        // accelerator's command is dropped.
        if (m_Impl.ProcessKeyboard(VK_ESCAPE))
            return TRUE;
        if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(nID))
            return TRUE;
    }
    // During toolbar customization commands are refused, but only after the accelerator steps
    // above have had their turn.
    if (CVizoToolbarState::IsCustomizing())
        return FALSE;
    return TBase::OnCommand(wParam, lParam);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::PreTranslateMessage(MSG* pMsg)
{
    // Converts a client position to screen coordinates. The casts to short keep the sign: a low
    // word of 0xFFF6 means -10, not 65526, which occurs when the mouse is captured or on a monitor
    // left of the primary one.
    auto screenPoint = [pMsg]() {
        POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        if (pMsg->hwnd != nullptr && ::IsWindow(pMsg->hwnd))
            ::ClientToScreen(pMsg->hwnd, &pt);
        return pt;
    };
    switch (pMsg->message) {
    // 1.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: {
        // Non-client messages already carry screen coordinates, so converting them would shift the
        // point.
        const POINT pt{static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd))
            return TRUE;
        break;
    }
    // 2.
    case WM_KEYDOWN:
        // A plain F1 is not offered to the implementation and goes on to the base class.
        if (!CVizoFrameImpl::IsPlainF1Key(pMsg) && m_Impl.ProcessKeyboard(static_cast<int>(pMsg->wParam)))
            return TRUE;
        break;
    // 3.
    case WM_MOUSEMOVE:
        if (m_Impl.ProcessMouseMove(screenPoint()))
            return TRUE;
        break;
    // 4.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: {
        const POINT pt = screenPoint();
        // Handling the click may destroy the window it was meant for. The message is then
        // swallowed, as it has no target left.
        if (m_Impl.ProcessMouseClick(pMsg->message, pt, pMsg->hwnd) || !::IsWindow(pMsg->hwnd))
            return TRUE;
        break;
    }
    default:
        break;
    }
    // 5.
    return TBase::PreTranslateMessage(pMsg);
}

template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                                                         CCreateContext* pContext)
{
    // The resource ID serves as the state index and must be set before the toolbar parameters are
    // loaded. Both steps come before the base class creates the window.
    m_Impl.SetStateIndex(nIDResource);
    m_Impl.LoadToolbarParameters();
    return TBase::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

// The base layout runs on each call, even a nested one. The guard covers only the docking part,
// because moving bars can ask for a layout again and would otherwise recurse.
template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::RecalcLayout(BOOL bNotify)
{
    TBase::RecalcLayout(bNotify);
    if (m_bInDockLayout)
        return;
    m_bInDockLayout = TRUE;
    // The document frame skips this step and goes straight to the dock manager's layout.
    if (!tDocFrame)
        AdjustDockingLayout(nullptr);
    m_dockManager.RecalcLayout(bNotify);
    CView* pView = this->GetActiveView();
    // A preview view is fitted to the area the dock manager leaves free, and only while that
    // manager says its preview state is valid.
    if (pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CPreviewView)) && m_dockManager.IsPrintPreviewValid()) {
        const CRect rect = m_dockManager.GetClientAreaBounds();
        pView->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_bInDockLayout = FALSE;
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The dock manager learns of the new mode before the base class switches views; the layout at
    // the end then works with both already changed.
    m_dockManager.SetPrintPreviewMode(bPreview, pState);
    TBase::OnSetPreviewMode(bPreview, pState);
    RecalcLayout(TRUE);
}

// Replaces the platform's wrapper of the container frame with the toolkit's own, so that bars can
// dock there. The window itself stays the same and only the object attached to it changes. The
// result is TRUE even when there was nothing to replace.
template <class TBase, bool tDocFrame>
BOOL CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* /*pWndDoc*/)
{
    // A frame that already has the toolkit's wrapper is left alone, so a repeated call does not
    // replace it.
    if (pWndFrame != nullptr && pWndFrame->IsKindOf(RUNTIME_CLASS(CVizoOleCntrFrameWnd)))
        return TRUE;
    // The platform's wrapper of the container frame gives its window to ours.
    COleCntrFrameWnd* pOld = this->m_pMainFrame;
    if (pOld == nullptr || pOld->GetSafeHwnd() == nullptr)
        return TRUE;
    // The handle is taken out before the old wrapper is deleted, so its destructor no longer has
    // the container's window, and a handle can be attached to only one object at a time.
    const HWND hWnd = pOld->Detach();
    if (pOld != m_pOwnedContainerFrame)
        delete pOld;
    auto* pNew = new CVizoOleCntrFrameWnd(this);
    this->m_pMainFrame = pNew;
    pNew->Attach(hWnd);
    // The constructor set the frame when there was no window; it is set again now that the handle
    // is attached.
    pNew->GetDockManager().SetFrame(pNew);
    if (m_pOwnedContainerFrame != nullptr && m_pOwnedContainerFrame != pOld)
        delete m_pOwnedContainerFrame;
    // From here on this frame owns the wrapper, and its destructor deletes it.
    m_pOwnedContainerFrame = pNew;
    return TRUE;
}

// ---------------------------------------------------------------- messages

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::HandBackActivation()
{
    // A frame that is not the current one must not change the global pointer, which may already
    // belong to a frame activated later.
    if (g_pVizoActiveInPlaceFrame != this)
        return;
    // The previous frame is remembered by handle because it may have been destroyed since. A dead
    // handle, or one without a lasting frame object, gives null instead of a stale pointer.
    CWnd* pPrevious = m_hwndLastActiveFrame != nullptr && ::IsWindow(m_hwndLastActiveFrame)
                          ? CWnd::FromHandlePermanent(m_hwndLastActiveFrame)
                          : nullptr;
    g_pVizoActiveInPlaceFrame = pPrevious != nullptr ? dynamic_cast<CFrameWnd*>(pPrevious) : nullptr;
}

template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnActivateFrame(UINT nState)
{
    // Deactivation gives the place back. If A is current and B is activated, B notes A's handle
    // and becomes current; when B is deactivated, A is current again.
    if (nState == WA_INACTIVE) {
        // The plain in-place frame keeps its menus active while toolbars are being customized.
        if (tDocFrame || !CVizoToolbarState::IsCustomizing())
            m_Impl.DeactivateMenus();
        OleIPCloseActivePopup();
        HandBackActivation();
        return;
    }
    if (nState == WA_CLICKACTIVE)
        this->UpdateWindow();
    // When this frame is already current there is no other frame to return to, so the noted handle
    // is dropped and a later deactivation leaves the pointer null.
    if (g_pVizoActiveInPlaceFrame == this) {
        m_hwndLastActiveFrame = nullptr;
        return;
    }
    m_hwndLastActiveFrame = g_pVizoActiveInPlaceFrame != nullptr ? g_pVizoActiveInPlaceFrame->GetSafeHwnd() : nullptr;
    g_pVizoActiveInPlaceFrame = this;
}

// Runs before the base class handles WM_DESTROY, while the frame and its children still have their
// windows. Popups and menus are released first, then the children.
template <class TBase, bool tDocFrame>
void CVizoOleInPlaceFrameT<TBase, tDocFrame>::OnDestroyFrame()
{
    OleIPCloseActivePopup();
    HandBackActivation();
    m_Impl.DeactivateMenus();
    if (this->m_hAccelTable != nullptr) {
        ::DestroyAcceleratorTable(this->m_hAccelTable);
        // Cleared so that later code cannot use or destroy the table a second time.
        this->m_hAccelTable = nullptr;
    }
    // Without this, each destroyed bar could start another docking layout.
    m_dockManager.m_bEnableAdjustLayout = FALSE;
    std::vector<HWND> children;
    // All children are collected, not just toolkit bars as in the wrapper's destructor, because
    // this window is the server's own. The list is complete before the first is destroyed, since
    // destruction changes the chain.
    for (HWND h = ::GetTopWindow(this->m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND h : children)
        if (::IsWindow(h) && ::GetParent(h) == this->m_hWnd)
            ::DestroyWindow(h);
}

template <class TBase, bool tDocFrame>
LRESULT CVizoOleInPlaceFrameT<TBase, tDocFrame>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These identifiers are compared in ifs and not as case labels. The test for zero keeps an
    // empty message from matching an identifier that has no value.
    if (message != 0) {
        if (message == VIZOMSG_VIZOTOOLBAR_CREATE)
            return reinterpret_cast<LRESULT>(m_Impl.CreateUserToolbar(reinterpret_cast<LPCTSTR>(lParam)));
        // The cast turns an object that is not a toolkit toolbar into null before it is passed on.
        if (message == VIZOMSG_VIZOTOOLBAR_DELETE)
            return m_Impl.DeleteUserToolbar(dynamic_cast<CVizoToolBar*>(reinterpret_cast<CObject*>(lParam)));
        if (message == VIZOMSG_VIZOTOOLBAR_POPUPMENU)
            return TRUE;
    }
    switch (message) {
    case WM_ACTIVATE: {
        // The base class handles activation first; the global pointer and the menus follow its
        // result.
        const LRESULT lr = TBase::WindowProc(message, wParam, lParam);
        OnActivateFrame(LOWORD(wParam));
        return lr;
    }
    case WM_CLOSE:
        // After this the message still goes to the base class, which carries out the close.
        m_Impl.OnCloseFrame();
        break;
    case WM_DESTROY:
        OnDestroyFrame();
        break;
    case WM_IDLEUPDATECMDUI: {
        const LRESULT lr = TBase::WindowProc(message, wParam, lParam);
        m_dockManager.SendMessageToMiniFrames(WM_IDLEUPDATECMDUI);
        // The base class's pointer may still refer to the platform's wrapper, or be null. The cast
        // then fails and only this frame's mini frames get the idle update.
        if (auto* pContainer = dynamic_cast<CVizoOleCntrFrameWnd*>(static_cast<CFrameWnd*>(this->m_pMainFrame)))
            pContainer->OnIdleUpdateCmdUI();
        return lr;
    }
    case WM_MENUCHAR:
        if (m_Impl.ProcessMenuChar(LOWORD(wParam)))
            return static_cast<LRESULT>(0xFFFF0002u);
        break;
    default:
        break;
    }
    return TBase::WindowProc(message, wParam, lParam);
}

// The member functions are defined in this file, so only the combinations named here can be
// linked. A frame over another base class or flag needs its own line.
template class CVizoOleInPlaceFrameT<COleIPFrameWnd, false>;
template class CVizoOleInPlaceFrameT<COleDocIPFrameWnd, true>;
