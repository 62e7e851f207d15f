#include "MDIChildWnd.h"

#include "DocTemplate.h"
#include "Document.h"
#include "MDIFrameWnd.h"
#include "MultiDocTemplate.h"
#include "View.h"
#include "WinApp.h"

#include "Resources.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    if (!m_hWnd)
        return nullptr;
    HWND hWndClient = ::GetParent(m_hWnd);
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(hWndClient ? ::GetParent(hWndClient) : nullptr));
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        PostNcDestroy(); // as a failed creation does
        return FALSE;
    }
    CREATESTRUCT cs{};
    cs.lpCreateParams = pContext;
    cs.hInstance = AfxGetInstanceHandle();
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = AfxRectExtent(rect.left, rect.right);
    cs.cy = AfxRectExtent(rect.top, rect.bottom);
    cs.style = dwStyle | WS_CHILD;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName ? lpszWindowName : L"";
    // The client makes the window; the object is attached to it on the way.
    MDICREATESTRUCTW mcs{};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    mcs.style = static_cast<DWORD>(cs.style);
    mcs.lParam = reinterpret_cast<LPARAM>(pContext);
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (!AfxUnhookWindowCreate()) {
        // Never attached: the object gets its final call here.
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0, L'\n');
    // The document type's menu and keys are shared through the template.
    if (pContext)
        if (auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pContext->m_pNewDocTemplate)) {
            m_hMenuShared = pTemplate->m_hMenuShared;
            m_hAccelTable = pTemplate->m_hAccelTable;
        }
    auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    const CString strTitle = m_strTitle;
    if (!Create(nullptr, strTitle, dwDefaultStyle | WS_CHILD, rectDefault, pFrame, pContext))
        return FALSE; // the frame deleted itself
    FinishLoadFrame(nIDResource, pContext);
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The creation context travels in the client's creation record.
    auto* pMcs = static_cast<MDICREATESTRUCTW*>(lpcs->lpCreateParams);
    auto* pContext = pMcs ? reinterpret_cast<CCreateContext*>(pMcs->lParam) : nullptr;
    return OnCreateHelper(lpcs, pContext, FALSE);
}

void CMDIChildWnd::OnDestroy()
{
    // The template owns the shared keys.
    m_hAccelTable = nullptr;
    CFrameWnd::OnDestroy();
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximised or not, the main frame's title shows this window differently.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame && pFrame->MDIGetActive() == this)
        pFrame->OnUpdateFrameTitle(TRUE);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A class of its own keeps its procedure; the library's classes end in
    // the client's default handling.
    if (m_pfnSuper && m_pfnSuper != &::DefWindowProcW)
        return CFrameWnd::DefWindowProc(message, wParam, lParam);
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // The client takes the window out (activation, menus) and destroys it;
    // this object is deleted on the way.
    HWND hWndClient = ::GetParent(m_hWnd);
    if (GetMDIFrame() && hWndClient) {
        ::SendMessageW(hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
        return TRUE;
    }
    return CFrameWnd::DestroyWindow();
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The document type's keys send their commands to the main frame, which
    // routes them back through the active child.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable && pFrame)
        return ::TranslateAcceleratorW(pFrame->m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

BOOL CMDIChildWnd::RouteToChild(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command sent to this window itself: this window's part, then the
    // main frame's own part and the application.
    if (RouteToChild(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        return pFrame->CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- activation ----

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIRestore(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (nCmdShow == -1) {
        // A new window joins a maximised active one maximised.
        BOOL bMaximized = FALSE;
        CMDIChildWnd* pActive = pFrame ? pFrame->MDIGetActive(&bMaximized) : nullptr;
        if (!IsWindowVisible())
            nCmdShow = ((pActive && pActive != this && bMaximized) || (GetStyle() & WS_MAXIMIZE)) ? SW_SHOWMAXIMIZED
                                                                                                  : SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    MDIActivate();
    // The main frame comes up with its first document.
    if (pFrame && !pFrame->IsWindowVisible()) {
        CWinApp* pApp = AfxGetApp();
        int nShow = SW_SHOWNORMAL;
        if (pApp && pApp->m_pMainWnd == pFrame && pApp->m_nCmdShow != -1) {
            nShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        pFrame->ShowWindow(nShow);
    }
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    CView* pView = GetActiveView();
    if (!bActivate && pView)
        pView->OnActivateView(FALSE, pView, pView);
    // The menu bar follows the active document type; when the last child
    // goes, the frame's own menu comes back.
    if (bActivate || !pActivateWnd)
        OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (pFrame)
        pFrame->OnUpdateFrameTitle(TRUE);
    if (bActivate && pView && pFrame && ::GetActiveWindow() == pFrame->m_hWnd)
        pView->OnActivateView(TRUE, pView, pView);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame)
        return;
    if (bActivate && m_lpfnCloseProc) {
        // Previewing: the preview has its own commands, so no menu shows.
        if (::GetMenu(pFrame->m_hWnd))
            ::SetMenu(pFrame->m_hWnd, nullptr);
        pFrame->DrawMenuBar();
        return;
    }
    if (bActivate)
        pFrame->SetMDIMenu(hMenuAlt ? hMenuAlt : m_hMenuShared ? m_hMenuShared : pFrame->m_hMenuDefault);
    else if (!pActivateWnd)
        pFrame->SetMDIMenu(pFrame->m_hMenuDefault);
    pFrame->DrawMenuBar();
}

void CMDIChildWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    CFrameWnd::OnSetPreviewMode(bPreview, pState);
    if (!pState || !m_hWnd)
        return;
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame && pFrame->MDIGetActive() == this)
        OnUpdateFrameMenu(TRUE, this, nullptr);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDocument = GetActiveDocument();
    if (!bAddToTitle || !pDocument || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The number comes from the document (UpdateFrameCounts).
    const CString strText = GetNumberedDocTitle(pDocument);
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
    // The main frame shows the active child's name.
    if (CMDIFrameWnd* pFrame = GetMDIFrame(); pFrame && pFrame->MDIGetActive() == this)
        pFrame->OnUpdateFrameTitle(TRUE);
}
