/*
 * Runs the main window of a multiple document program: it creates the MDICLIENT window that holds
 * the document windows and steers it with WM_MDI messages. Commands go to the active child first
 * and then to the frame, while title and menu bar follow whichever child is active. MDIGetActive
 * is the common source for that and asks the client each time, so no active child is cached here.
 * LoadFrame creates the window and its client before it notes the default menu, which comes back
 * when no child is left.
 */
#include "MDIFrameWnd.h"

#include "CmdUI.h"
#include "ControlDefs.h"
#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "Menu.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_SIZE()
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A caller's own class name is kept; the library's class is registered just before its first
    // use.
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WNDMDIFRAME_REG);
        cs.lpszClass = AFX_WNDMDIFRAME;
    }
    // The document's name goes after the frame's title unless the caller
    // asks for it in front: the frame-wide prefix default is for single
    // document frames, whose title is the document.
    const bool bPrefix = (cs.style & FWS_PREFIXTITLE) != 0;
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // bPrefix was read before the base call, so a bit that the base class added can be told from
    // one the caller asked for.
    if (!bPrefix)
        cs.style &= ~static_cast<LONG>(FWS_PREFIXTITLE);
    return TRUE;
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The window, and with it the menu, exists only after this call, so the default menu can't be
    // read earlier.
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The menu the frame shows without documents (the client may have
    // switched to another already).
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    CMenu* pMenu = nullptr;
    // The client gets the popup that holds the window commands, and lists the open children at its
    // end. A frame without a menu passes null and has no such list.
    if (HMENU hMenu = ::GetMenu(m_hWnd))
        pMenu = CMenu::FromHandle(GetWindowMenuPopup(hMenu));
    return CreateClient(lpcs, pMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    PlatformRegisterStandardControls();
    // The client numbers its children upward from AFX_IDM_FIRST_MDICHILD and uses the numbers as
    // menu commands, so other commands must stay clear of that range.
    CLIENTCREATESTRUCT ccs{pWindowMenu ? static_cast<HANDLE>(pWindowMenu->GetSafeHmenu()) : nullptr,
                           AFX_IDM_FIRST_MDICHILD};
    // The client shows its scroll bars while documents extend past it.
    const DWORD dwStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL | MDIS_ALLCHILDSTYLES;
    // Made with no size, as layout places it later. For a child window the menu argument carries
    // the control ID. ccs is read during the call only, so a local is enough.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr, dwStyle, 0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

// Finds the window menu by its commands, not by its title, so translated menus work too. With
// File, Edit, Window and Help it looks through Help, finds nothing, and returns Window.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (!hMenuBar || !::IsMenu(hMenuBar))
        return nullptr;
    // From the right: the window menu is usually the last but one.
    for (int i = ::GetMenuItemCount(hMenuBar) - 1; i >= 0; --i) {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        // A plain command on the bar has no popup to look into.
        if (!hPopup)
            continue;
        const int n = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < n; ++j) {
            const UINT nID = ::GetMenuItemID(hPopup, j);
            // A nested popup reports the ID 0xFFFFFFFF, which the upper limit keeps out.
            if (nID >= ID_WINDOW_NEW && nID <= 0xE13F)
                return hPopup;
        }
    }
    return nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An MDI frame must end here and not in DefWindowProc: the default frame handling needs the
    // client's handle to pass on such things as focus and the choice of a child from the window
    // menu.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnSize(UINT nType, int, int)
{
    // The bars and the client are laid out here, not by the default
    // procedure (which would give the client the whole area).
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Both steps that follow deal with keys only, so other messages leave early.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Ctrl+F4 and Ctrl+F6 for the active child, then the frame's keys.
    if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    // The frame's table comes last, so Ctrl+F4 closes the child before the table could claim that
    // key.
    return m_hAccelTable && ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (view, document, child frame) first.
    if (CMDIChildWnd* pChild = MDIGetActive(); pChild && pChild->RouteToChild(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The frame's own part and what lies behind it. RouteToChild was used above because the
    // child's OnCmdMsg goes on to this same base method, which would offer the command to the
    // frame twice.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Gives the frame itself when no child is active, so the result is never null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Without this style the title is left as it is.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // A restored active child lends the frame its document's name ("Frame -
    // Doc"); a maximised one's caption is gone, and the client adds that
    // caption to the frame's own title in brackets ("Frame - [Doc:2]").
    BOOL bMaximized = FALSE;
    // With bAddToTitle FALSE no child is looked up, strDoc stays empty and the frame shows its own
    // title alone.
    CMDIChildWnd* pChild = bAddToTitle ? MDIGetActive(&bMaximized) : nullptr;
    CString strDoc;
    if (pChild && !bMaximized) {
        if (CDocument* pDocument = pChild->GetActiveDocument())
            strDoc = pDocument->GetTitle();
        else
            strDoc = pChild->GetTitle();
    }
    // Null stands for "no document name"; a maximised child comes this way too, as its caption is
    // added by the client.
    UpdateFrameTitleForDocument(strDoc.IsEmpty() ? nullptr : strDoc.GetString());
}

void CMDIFrameWnd::SetMDIMenu(HMENU hMenu)
{
    // A null menu is ignored, so the bar can't be emptied this way. The window list moves to the
    // new menu's own popup. The message doesn't redraw the bar; callers follow it with
    // DrawMenuBar.
    if (!m_hWndMDIClient || !hMenu)
        return;
    ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                   reinterpret_cast<LPARAM>(GetWindowMenuPopup(hMenu)));
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The active child decides, since it may have a menu of its own or be in preview. Without one,
    // hMenuAlt goes before the default menu.
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        pChild->OnUpdateFrameMenu(TRUE, pChild, hMenuAlt);
    } else {
        SetMDIMenu(hMenuAlt ? hMenuAlt : m_hMenuDefault);
        DrawMenuBar();
    }
}

// ---- the client's operations ----

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWndActivate)), 0);
}

// Returns null without a client, without an active child, or when the active window has no
// permanent CMDIChildWnd object. *pbMaximized is then FALSE, so callers needn't set it beforehand.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    HWND hWnd = m_hWndMDIClient ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                                        reinterpret_cast<LPARAM>(&bMaximized)))
                                : nullptr;
    CMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
    if (pbMaximized)
        *pbMaximized = pChild ? bMaximized : FALSE;
    return pChild;
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWnd)), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// The same message as MDINext; the non-zero lParam turns the direction round.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(AfxGetSafeHwnd(pWnd)), 0);
}

// Sets both menus as given, with no search for the window popup; a null one leaves that menu
// unchanged. Returns the previous frame menu. The caller has to redraw the bar.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    const LRESULT lResult = ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                                           reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->GetSafeHmenu() : nullptr),
                                           reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->GetSafeHmenu() : nullptr));
    return CMenu::FromHandle(reinterpret_cast<HMENU>(lResult));
}

void CMDIFrameWnd::MDITile()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

// MDITile() sends 0, which is MDITILE_VERTICAL, so the two agree for that type.
void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

// ---- window commands ----

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        return TRUE;
    case ID_WINDOW_CASCADE:
        MDICascade();
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        return TRUE;
    // FALSE tells the ON_COMMAND_EX routing that the command is still unhandled, so it looks
    // further.
    default:
        return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // Without an active child there is nothing to arrange or copy, so the items are greyed.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew()
{
    // Another window on the active child's document.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    // Each step allows for a null before it, so one test covers no child, no document and no
    // template.
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    if (!pTemplate) {
        ::MessageBeep(0);
        return;
    }
    // The active child serves as the model for the new window; both then show the same document.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (!pFrame)
        return;
    // The views get their first update here and the frame is shown; until then the window is made
    // but not ready for use.
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
