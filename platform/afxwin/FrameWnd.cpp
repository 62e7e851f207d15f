/*
 * Runs a frame window around a document view: it creates the frame and view, lays out the bars,
 * and keeps title, menu and status prompts current. LoadFrame makes the window, and creation in
 * turn builds the view and the first layout; InitialUpdateFrame later picks the active view and
 * shows the frame. That active view is the shared centre: commands, focus, title and closing all
 * go through it or its document. Work that can wait is noted in m_nIdleFlags and done at idle
 * time. The frame deletes itself after its window is destroyed, so callers must not use it after a
 * failed creation.
 */
#include "FrameWnd.h"

#include "CmdUI.h"
#include "ControlBar.h"
#include "DocTemplate.h"
#include "Document.h"
#include "Menu.h"
#include "View.h"
#include "WinApp.h"

#include "Resources.h"

#include <vector>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_WM_SYSCOMMAND()
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_UPDATE_COMMAND_UI(ID_CONTEXT_HELP, OnUpdateContextHelp)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The active view and the bars paint all of the client area. Erasing under
// them (a frame has no WS_CLIPCHILDREN) would wipe what a child painted
// before the frame's own update, such as a child's frame drawn at once.
BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_pViewActive != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

// ---- CWnd members that need the frame ----

CFrameWnd* CWnd::GetParentFrame() const
{
    // The search starts at the parent, so a frame asking for its parent frame never gets itself.
    if (!GetSafeHwnd())
        return nullptr;
    for (CWnd* pParent = GetParent(); pParent; pParent = pParent->GetParent())
        if (pParent->IsFrameWnd())
            return static_cast<CFrameWnd*>(pParent);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (!GetSafeHwnd())
        return nullptr;
    // Starts with the window itself if it is a frame, then climbs until no further parent frame is
    // found. Null when the window is in no frame at all.
    CFrameWnd* pFrame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    if (pFrame)
        while (CFrameWnd* pNext = pFrame->GetParentFrame())
            pFrame = pNext;
    return pFrame;
}

// ---- creation ----

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class is filled in only when the caller gave none; it must be registered before the window
    // is made.
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
        cs.lpszClass = AFX_WNDFRAMEORVIEW;
    }
    // A frame that shows the document in its title puts the document's name first.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        // A frame without its menu resource gets no menu (not a failure).
        if (::FindResourceW(hInst, lpszMenuName, RT_MENU))
            hMenu = ::LoadMenuW(hInst, lpszMenuName);
    }
    // Kept apart from the window text, because the title is later rebuilt from it together with
    // the document's name.
    m_strTitle = lpszWindowName ? lpszWindowName : L"";
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, AfxRectExtent(rect.left, rect.right),
                  AfxRectExtent(rect.top, rect.bottom), AfxGetSafeHwnd(pParentWnd), hMenu, pContext)) {
        // No window took the menu over, so it is freed here. Only locals are used from here on, as
        // the failed frame may already be deleted.
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

// One resource id serves title, menu, accelerators, icon and help. A missing string, accelerator
// table or icon does not make loading fail; only a failed window does.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0, L'\n');
    // A copy is needed: Create assigns m_strTitle from the text it is given, which must not be the
    // same string's own buffer.
    const CString strTitle = m_strTitle;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEW(nIDResource), 0,
                pContext))
        return FALSE; // the frame deleted itself
    // Remembered so that OnUpdateFrameMenu and OnDestroy can return to it after another menu has
    // been shown.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCEW(nIDResource));
    FinishLoadFrame(nIDResource, pContext);
    return TRUE;
}

void CFrameWnd::FinishLoadFrame(UINT nIDResource, CCreateContext* pContext)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEW(nIDResource), reinterpret_cast<LPCWSTR>(14));
    if (HICON hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource))) {
        SetIcon(hIcon, TRUE);
        SetIcon(hIcon, FALSE);
    }
    // Without a context the views get their first update now. With one, the document may not be
    // ready yet, and InitialUpdateFrame sends the message later.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable)
        return FALSE; // only once
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    // A frame without accelerators is ordinary; FALSE here is ignored by LoadFrame.
    if (!::FindResourceW(hInst, lpszResourceName, RT_ACCELERATOR))
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsW(hInst, lpszResourceName);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The creation context travels as the window's creation parameter, the pointer that LoadFrame
    // and Create passed on.
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

// Any -1 makes the window's creation fail. The client view is made before the layout, which needs
// it to fill the space left by the bars.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext, BOOL bPrompt)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // Posted, not sent, so the prompt is set once creation is over and a status bar made by a
    // derived class exists.
    if (bPrompt)
        PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // No context or no view class is not a failure: the frame just starts without a view.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Makes the view from its run-time class. The empty rectangle is enough, because RecalcLayout
// finds the pane by its id and sizes it.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = DYNAMIC_DOWNCAST(CWnd, pObject);
    // An object that is not a window cannot be a view and is deleted here, as nothing else owns
    // it.
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // A view that fails to be made deletes itself (PostNcDestroy).
    // The border becomes the view's sunken client edge (CView::PreCreateWindow).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

// Finishes a new frame once its document is ready. The order counts: the active view is chosen,
// all views get their first update, then the frame is shown and the view activated, and the title
// comes last because it depends on the active view's document.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (!GetActiveView()) {
        // The first pane may sit deeper, inside a splitter.
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            // Set without notice, since the view is told of its activation below, when the frame
            // is visible.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // -1 leaves the choice to ActivateFrame. The application's start-up show state applies to
        // the main frame once and is then used up.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1; // only the first frame takes it
        }
        ActivateFrame(nCmdShow);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // Turns -1 into what is needed: a hidden frame is shown, a minimised one restored, and a
    // visible one left in its state and only raised.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames must therefore be made with new, and nothing may use the object after this call.
    delete this;
}

void CFrameWnd::OnDestroy()
{
    m_bFrameDestroying = TRUE;
    // Destroying a window destroys the menu attached to it. Putting the default menu back lets
    // that one go with the frame and spares a menu that belongs to someone else.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    if (m_hAccelTable) {
        ::DestroyAcceleratorTable(m_hAccelTable);
        // Cleared so that PreTranslateMessage no longer uses the destroyed table.
        m_hAccelTable = nullptr;
    }
    CWnd::OnDestroy();
}

// Closes in stages, each of which can stop it: the close procedure, the active document, then, for
// the main frame, saving and closing all documents. What remains is either closing the document
// with its last frame or destroying just this window.
void CFrameWnd::OnClose()
{
    if (m_lpfnCloseProc && m_lpfnCloseProc(this))
        return;
    CWinApp* pApp = AfxGetApp();
    // Only the active document is asked.
    CDocument* pDocument = GetActiveDocument();
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    if (pApp && pApp->m_pMainWnd == this) {
        // With an active document, that one has just been asked. Without one, every modified
        // document gets its chance to be saved.
        if (!pDocument && !pApp->SaveAllModified())
            return;
        // The handle is kept in a local because this object may be gone after the next call; the
        // check below compares the pointer without reading through it.
        const HWND hWndSelf = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed (and deleted) this frame.
        if (!::IsWindow(hWndSelf) || CWnd::FromHandlePermanent(hWndSelf) != this)
            return;
        // Read again, since the earlier document may have been closed and deleted.
        pDocument = GetActiveDocument();
    }
    // The last frame of an auto-deleting document closes the document.
    if (pDocument && pDocument->m_bAutoDelete) {
        BOOL bOtherFrame = FALSE;
        // A single view in some other frame is enough to keep the document open.
        for (POSITION pos = pDocument->GetFirstViewPosition(); pos;) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this) {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame) {
            // Closing the document takes its frames along, this one included, hence the return
            // without DestroyWindow.
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

// ---- routing ----

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // 1. the active view (which passes to its document), 2. the frame,
    // 3. the application.
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The first handler found ends the search, so a view can override what the frame or the
    // application does for the same command.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // In help mode a menu or accelerator command asks for its help instead.
    UINT nID = LOWORD(wParam);
    CFrameWnd* pTop = GetTopLevelFrame();
    if (!pTop)
        pTop = this;
    // lParam is 0 for menus and accelerators and holds a window handle for controls, so buttons
    // keep working in help mode. The help commands themselves are let through too.
    if (lParam == 0 && nID != 0 && pTop->m_bHelpMode == HELP_ACTIVE && nID != ID_HELP && nID != ID_DEFAULT_HELP &&
        nID != ID_CONTEXT_HELP) {
        // Help mode ends first, so the next command runs normally. This command is not run; it
        // only names the topic, with default help if no topic is shown.
        pTop->ExitHelpMode();
        if (nID >= AFX_IDM_FIRST_MDICHILD)
            nID = AFX_IDS_MDICHILD; // the window list shares one help topic
        if (!SendMessage(WM_COMMANDHELP, 0, static_cast<LPARAM>(HID_BASE_COMMAND + nID)))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The base class comes first, so child windows and their handling can take a key before it
    // becomes an accelerator.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

// Brings a menu up to date just before it is shown, by asking the command routing about each item.
void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    // Every item asks the routing for its state; items without a handler
    // are disabled when m_bAutoMenuEnable is set (system commands excepted).
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // separator
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup: routed as its first item, never disabled automatically.
            state.m_pSubMenu = pMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            // A popup counts as its first item, so a handler for that command can change the whole
            // popup. Empty popups and those that start with a separator or another popup were
            // skipped above.
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // Handlers may have added or removed items.
        const UINT nCount = pMenu->GetMenuItemCount();
        // Fewer items than before: step back by the number removed, so nothing is skipped. At
        // index 5 of 10 with 3 removed, the index becomes 2; items that still carry the id just
        // handled are then passed over. If items were added, only the limit grows.
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Does the work that was put off, with the title before the layout, and clears the flags so
    // that it is done once.
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        UpdateWindow();
    }
    m_nIdleFlags = 0;
    return 0;
}

// ---- views and documents ----

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // Empty while the old view is told, so a view set by that view's handler can be noticed below.
    // The new view is then left alone, and the nested choice stands.
    m_pViewActive = nullptr;
    if (pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (m_pViewActive)
        return; // the old view chose another one
    m_pViewActive = pViewNew;
    // Without bNotify only the old view hears of the change; the caller must tell the new one
    // itself.
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // A frame does not keep the focus; keys belong in the active view.
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // Null means back to the frame's own menu. A menu already in place is not set again.
    if (!hMenuAlt)
        hMenuAlt = m_hMenuDefault;
    if (hMenuAlt && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

// ---- title and messages ----

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Frames without this style keep their title whatever the document does.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument)
        UpdateFrameTitleForDocument(GetNumberedDocTitle(pDocument));
    else
        UpdateFrameTitleForDocument(nullptr);
}

CString CFrameWnd::GetNumberedDocTitle(const CDocument* pDocument) const
{
    CString strText = pDocument ? pDocument->GetTitle() : CString();
    // Numbers appear only for counts above 0: window 2 of "Report" reads "Report:2", and with 0 it
    // stays "Report".
    if (m_nWindow > 0) {
        CString strNumber;
        strNumber.Format(L":%d", m_nWindow);
        strText += strNumber;
    }
    return strText;
}

// For document "Report:2" and frame "Editor" the result is "Report:2 - Editor" with the prefix
// style and "Editor - Report:2" without. A null name leaves the frame's title alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName) {
            strText += lpszDocName;
            strText += L" - ";
        }
        strText += m_strTitle;
    } else {
        strText += m_strTitle;
        if (lpszDocName) {
            strText += L" - ";
            strText += lpszDocName;
        }
    }
    CString strOld;
    GetWindowText(strOld);
    // Unchanged text is not set again, which spares needless caption repaints, since this also
    // runs at idle time.
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // The prompt is the part before '\n' (the tip comes after it).
    CString str;
    if (str.LoadString(nID))
        AfxExtractSubString(rMessage, str, 0, L'\n');
    else
        rMessage.Empty();
}

// A text in lParam wins over a string id in wParam; with neither, the bar is cleared. Without a
// status bar the message has no effect.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CString strMessage;
    LPCTSTR lpsz = nullptr;
    if (lParam) {
        lpsz = reinterpret_cast<LPCTSTR>(lParam);
    } else if (wParam) {
        GetMessageString(static_cast<UINT>(wParam), strMessage);
        lpsz = strMessage;
    }
    if (HWND hBar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
        ::SetWindowTextW(hBar, lpsz ? lpsz : L"");
    return 0;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Sent, so the text has to last only for the duration of this call.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    // Without an id: the menu item being tracked, else this frame's resource.
    if (lParam == 0) {
        if (m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_IDLEMESSAGE && m_nIDTracking != AFX_IDS_HELPMODEMESSAGE)
            lParam = static_cast<LPARAM>(HID_BASE_COMMAND + m_nIDTracking);
        else if (m_nIDHelp != 0)
            lParam = static_cast<LPARAM>(HID_BASE_RESOURCE + m_nIDHelp);
    }
    // FALSE says no topic was found, on which OnCommand falls back to default help.
    if (lParam == 0)
        return FALSE;
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelpInternal(static_cast<DWORD_PTR>(lParam));
    return TRUE;
}

// ---- layout ----

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimised frame has no room worth laying out; the restored size brings another call.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving bars and panes can lead back here, and the flag stops that second round.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

// Shares the client area in two steps: bars are asked in z-order and each cuts its part off
// layout.rect, then the left-over pane gets the rest. In query mode the remaining rectangle is
// only reported and the pane is not moved.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                               LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // One batch moves all windows together, which avoids repainting between steps. If none could
    // be begun, the pane is moved directly.
    layout.hDWP = nFlags != reposQuery ? ::BeginDeferWindowPos(8) : nullptr;
    // 1. Each bar takes its share of the rectangle.
    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const UINT nIDC = static_cast<UINT>(::GetDlgCtrlID(hWndChild)) & 0xFFFF;
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && CWnd::FromHandlePermanent(hWndChild))
            ::SendMessageW(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (nFlags == reposQuery) {
        if (lpRectParam)
            *lpRectParam = layout.rect;
        return;
    }
    // 2. The pane gets what is left (less the border space when asked).
    if (nIDLeftOver != 0 && hWndLeftOver) {
        // Here lpRectParam holds border widths, not a rectangle: a rest of 400 by 300 with left 10
        // and top 20 leaves a pane of 390 by 280 at (10, 20).
        if (nFlags == reposExtra && lpRectParam) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        CRect rc(layout.rect);
        // Bars and borders can take more than there is; the pane then shrinks to zero instead of
        // getting a negative size.
        if (rc.right < rc.left)
            rc.right = rc.left;
        if (rc.bottom < rc.top)
            rc.bottom = rc.top;
        if (layout.hDWP)
            layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                           SWP_NOACTIVATE | SWP_NOZORDER);
        else
            ::SetWindowPos(hWndLeftOver, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // DeferWindowPos may return a new handle, or null on failure, so the last result decides
    // whether there is a batch to finish.
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(nID)));
    // Gives null when the id has no window or the window is not a control bar.
    return DYNAMIC_DOWNCAST(CControlBar, pWnd);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar)
        return;
    // SW_SHOWNA shows the bar without activating it. With bDelay the layout waits for idle time,
    // so several bars can change for one layout.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // The status prompt follows the item under the pointer; closing the
    // menu brings the idle prompt back.
    UINT nID;
    // Flags of 0xFFFF without a menu mean the menu has closed. System commands are numbered in
    // steps of 16: 0xF060 gives 0x60 >> 4 = 6, the prompt at AFX_IDS_SCFIRST + 6. Separators and
    // popups clear the prompt.
    if (nFlags == 0xFFFF && !hSysMenu)
        nID = AFX_IDS_IDLEMESSAGE;
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        nID = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        nID = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4); // system commands have prompts of their own
    else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
        nID = AFX_IDS_MDICHILD; // one prompt for the whole window list
    else
        nID = nItemID;
    if (nID != m_nIDTracking) {
        // Also read by OnCommandHelp, so that help asked for during tracking finds the item under
        // the pointer.
        m_nIDTracking = nID;
        SendMessage(WM_SETMESSAGESTRING, nID);
    }
}

// ---- activation shared with floating windows ----

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // The top-level frame keeps an active caption while one of its
    // floating windows that syncs its caption (MFS_SYNCACTIVE) is active.
    CFrameWnd* pTopLevel = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    // When the frame loses activation, what matters is the window gaining it; otherwise it is this
    // frame.
    CWnd* pActive = nState == WA_INACTIVE ? pWndOther : this;
    BOOL bStayActive = FALSE;
    if (pActive && pTopLevel) {
        bStayActive = pTopLevel == pActive ||
                      (pTopLevel == pActive->GetTopLevelFrame() && pActive->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE) != 0);
    }
    if (pTopLevel) {
        pTopLevel->m_nFlags &= ~WF_STAYACTIVE;
        if (bStayActive)
            pTopLevel->m_nFlags |= WF_STAYACTIVE;
    }
    // Must follow the change of WF_STAYACTIVE: the notice sends WM_NCACTIVATE to the top-level
    // frame, and OnNcActivate reads that flag.
    NotifyFloatingWindows(bStayActive ? FS_ACTIVATE : FS_DEACTIVATE);
    if (nState != WA_INACTIVE && m_pViewActive)
        m_pViewActive->OnActivateFrame(nState, this);
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    // The flag can keep the caption active, but a disabled frame is drawn inactive in any case, so
    // the order of the two tests matters.
    if (m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    if (!IsWindowEnabled())
        bActive = FALSE;
    // Not Default(): the flag may have changed the state.
    return static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, static_cast<WPARAM>(bActive), 0));
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    // While the frame is to stay disabled, enabling is undone at once. That sends this handler a
    // second call with FALSE, which passes the test and informs the floating windows.
    if (bEnable && (m_nFlags & WF_STAYDISABLED)) {
        EnableWindow(FALSE);
        return;
    }
    // A modal state of the top-level frame reaches its floating windows.
    if (!(GetStyle() & WS_CHILD))
        NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
    CWnd::OnEnable(bEnable);
}

// Tells the windows that float over the top-level frame about activation or enabling. The frame's
// own caption is redrawn first, and only as active while the frame is enabled.
void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    CFrameWnd* pParent = (GetStyle() & WS_CHILD) ? this : GetTopLevelFrame();
    if (!pParent)
        return;
    if (dwFlags & (FS_DEACTIVATE | FS_ACTIVATE)) {
        const BOOL bActivate = !(dwFlags & FS_DEACTIVATE);
        pParent->SendMessage(WM_NCACTIVATE, bActivate && pParent->IsWindowEnabled() ? TRUE : FALSE);
    }
    // Every top-level window owned (directly or not) by the frame.
    std::vector<HWND> tops;
    // Handles are collected before anything is sent, because a handler may create, destroy or
    // reorder windows and upset a walk in progress. IsWindow then drops those that have gone.
    for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        tops.push_back(h);
    for (HWND h : tops) {
        if (h == pParent->m_hWnd || !::IsWindow(h))
            continue;
        int nDepth = 0;
        // Climbs the owner chain, so a palette owned by another palette of the frame is reached
        // too. The limit of 64 keeps an endless chain from hanging the loop.
        for (HWND o = ::GetWindow(h, GW_OWNER); o && nDepth < 64; o = ::GetWindow(o, GW_OWNER), ++nDepth) {
            if (o == pParent->m_hWnd) {
                ::SendMessageW(h, WM_FLOATSTATUS, dwFlags, 0);
                break;
            }
        }
    }
}

// Get reports the space left after the bars, request grants any wish, and set stores the widths
// that RecalcLayout takes off the pane. Set does not lay out by itself: the caller must do so on
// TRUE.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder)
{
    switch (nBorderCmd) {
    case borderGet:
        if (lpRectBorder)
            RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder);
        return TRUE;
    case borderRequest:
        return TRUE;
    case borderSet:
        // TRUE when the layout must be done again.
        if (!lpRectBorder) {
            // Giving up a border that was never taken changes nothing, so no new layout is needed.
            if (m_rectBorder.IsRectNull())
                return FALSE;
            m_rectBorder.SetRectEmpty();
            return TRUE;
        }
        if (m_rectBorder == *lpRectBorder)
            return FALSE;
        m_rectBorder = *lpRectBorder;
        return TRUE;
    default:
        return FALSE;
    }
}
