/*
 * Ties window handles to CWnd objects and brings their messages to handlers. CreateEx names the
 * object in the thread state; the creation hook attaches it to the new handle and installs
 * AfxWndProc. From then on AfxWndProc finds the object in the thread's map, AfxCallWndProc records
 * the message, and WindowProc tries OnWndMsg before the previous window procedure. Default and the
 * reflection calls read the recorded message again, so they make sense only while it is being
 * handled. OnNcDestroy undoes the tie and ends with PostNcDestroy, after which the object may be
 * gone.
 */
#include "Wnd.h"

#include "CmdUI.h"
#include "Dialog.h"
#include "Font.h"
#include "MessageBoxDialog.h"
#include "ThreadState.h"
#include "WinThread.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <set>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_CHARTOITEM()
    ON_WM_VKEYTOITEM()
    ON_WM_PARENTNOTIFY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

namespace {

// Message boxes become real windows once the window system runs; a pointer
// store, nothing that touches the display.
[[maybe_unused]] const bool g_messageBoxWindowInstalled = [] {
    AfxInstallMessageBoxWindow();
    return true;
}();

// Window-message look-ups per (class map, message), as the chain walk is
// linear. Misses are not kept for registered-message numbers, whose entries
// may only match once the id is registered. Bounded: cleared when full.
const AFX_MSGMAP_ENTRY* FindWindowMessageEntry(const AFX_MSGMAP* pMap, UINT message)
{
    struct KEY_HASH {
        size_t operator()(const std::pair<const AFX_MSGMAP*, UINT>& k) const noexcept
        {
            return std::hash<const void*>()(k.first) ^ (static_cast<size_t>(k.second) * 0x9E3779B97F4A7C15ull);
        }
    };
    // One cache per thread, so no lock is needed. The map's address is part of the key because the
    // same message may lead to different handlers in different classes.
    thread_local std::unordered_map<std::pair<const AFX_MSGMAP*, UINT>, const AFX_MSGMAP_ENTRY*, KEY_HASH> cache;
    const auto key = std::make_pair(pMap, message);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    const AFX_MSGMAP_ENTRY* e = CCmdTarget::FindMessageEntry(pMap, message, 0, 0);
    if (e || message < 0xC000) {
        if (cache.size() >= 8192)
            cache.clear();
        cache.emplace(key, e);
    }
    return e;
}

} // namespace

// ---- the window procedure and the creation hook ----

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The outer message is saved and put back at the end, since handling one message often sends
    // another. Without this, a Default call after a nested send would pass on the wrong message.
    // pWnd is not touched after WindowProc, because the handler may have deleted it.
    AFX_THREAD_STATE* s = AfxGetThreadState();
    const MSG oldMsg = s->m_lastSentMsg;
    s->m_lastSentMsg = MSG{hWnd, nMsg, wParam, lParam, 0, POINT{0, 0}, 0};
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // A handler's failure ends this message only; the loop goes on.
        lResult = AfxProcessWndProcException(e, &s->m_lastSentMsg);
        e->Delete();
    }
    s->m_lastSentMsg = oldMsg;
    return lResult;
}

// The answer 1 to WM_QUERYAFXWNDPROC shows that a window uses this procedure. A window without an
// object in this thread's map gets the system's default handling, which is also where messages go
// once OnNcDestroy has detached the object.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

WNDPROC AfxGetAfxWndProc()
{
    return &AfxWndProc;
}

namespace {

LRESULT AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* s = AfxGetThreadState();
    // Only the first window created after AfxHookWindowCreate is taken: m_pWndInit is cleared
    // before Attach and PreSubclassWindow run, so a window created from inside them is not bound
    // to the same object.
    if (code == HCBT_CREATEWND && s->m_pWndInit) {
        // Attach before the window's first message so WM_NCCREATE, WM_CREATE
        // and everything after reach the object's message map.
        CWnd* pWndInit = s->m_pWndInit;
        s->m_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        pWndInit->Attach(hWnd);
        pWndInit->PreSubclassWindow();
        auto oldWndProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // AfxWndProc is not stored as its own predecessor, or DefWindowProc would lead back into
        // WindowProc without end.
        if (oldWndProc != &AfxWndProc)
            pWndInit->m_pfnSuper = oldWndProc;
    }
    return ::CallNextHookEx(s->m_hHookCbt, code, wParam, lParam);
}

} // namespace

// Must be followed by the window's creation and AfxUnhookWindowCreate on the same thread, as in
// CreateEx. An installed hook is used again; only m_pWndInit changes from call to call.
void AfxHookWindowCreate(CWnd* pWnd)
{
    AFX_THREAD_STATE* s = AfxGetThreadState();
    if (!s->m_hHookCbt)
        s->m_hHookCbt = ::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    s->m_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    // The hook stays for the thread: nested creations share it.
    AFX_THREAD_STATE* s = AfxGetThreadState();
    if (s->m_pWndInit) {
        s->m_pWndInit = nullptr;
        return FALSE; // the hook never saw the window
    }
    return TRUE;
}

// ---- window classes ----

namespace {

// Guards the name set and g_fRegistered. The mutex is not recursive, so AfxRegisterClass, which
// AfxEndDeferRegisterClass calls with the lock held, must not take it.
std::mutex g_classLock;
// Callers of AfxRegisterWndClass get pointers to the text of these strings. They stay valid
// because a std::set leaves its elements in place when others are added, and nothing here removes
// one.
std::set<std::wstring>& RegisteredNames()
{
    static std::set<std::wstring> names;
    return names;
}
LONG g_fRegistered = 0;

} // namespace

// An existing class of the same name and instance counts as success; its style and brush are not
// compared.
BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASSW wc;
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &wc))
        return TRUE;
    return ::RegisterClassW(lpWndClass) != 0;
}

// Builds the class name from the arguments, so equal arguments share one class and different ones
// get classes of their own. The caller may keep the returned pointer and must not free it; null
// means the registration failed.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    wchar_t name[128];
    swprintf(name, 128, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle, static_cast<void*>(hCursor),
             static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> g(g_classLock);
    const std::wstring& stored = *RegisteredNames().insert(name).first;
    WNDCLASSW wc{};
    if (!::GetClassInfoW(hInst, stored.c_str(), &wc)) {
        wc.style = nClassStyle;
        // The class itself has the default procedure. The creation hook puts AfxWndProc into a
        // window made through CreateEx, and m_pfnSuper then holds this one.
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = stored.c_str();
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    return stored.c_str();
}

// Registers the requested classes whose bits are not yet set in g_fRegistered: with bits 1 and 2
// asked for and 1 already set, only 2 is tried. A failure leaves its bit clear, so a later call
// tries again, and does not stop the other registrations.
BOOL AfxEndDeferRegisterClass(LONG fToRegister)
{
    std::lock_guard<std::mutex> g(g_classLock);
    fToRegister &= ~g_fRegistered;
    if (!fToRegister)
        return TRUE;
    WNDCLASSW wc{};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    BOOL bOk = TRUE;
    auto reg = [&](LONG flag, UINT style, HBRUSH brush, LPCWSTR name) {
        if (!(fToRegister & flag))
            return;
        wc.style = style;
        wc.hbrBackground = brush;
        wc.lpszClassName = name;
        if (AfxRegisterClass(&wc))
            g_fRegistered |= flag;
        else
            bOk = FALSE;
    };
    const UINT redraw = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    reg(AFX_WND_REG, redraw, nullptr, AFX_WND);
    // A class brush may be a system colour's index plus 1; the 1 keeps index 0 apart from a null
    // brush.
    reg(AFX_WNDFRAMEORVIEW_REG, redraw, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), AFX_WNDFRAMEORVIEW);
    reg(AFX_WNDCONTROLBAR_REG, 0, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), AFX_WNDCONTROLBAR);
    reg(AFX_WNDMDIFRAME_REG, CS_DBLCLKS, nullptr, AFX_WNDMDIFRAME);
    if (fToRegister & AFX_WNDCOMMCTLS_REG)
        g_fRegistered |= AFX_WNDCOMMCTLS_REG; // the controls register themselves
    return bOk;
}

// ---- handle maps ----

CWnd::~CWnd()
{
    // The window goes with the object only if the map names this very object, so a temporary one
    // leaves it alone. In a destructor virtual calls stop at CWnd, so handlers of derived classes
    // no longer run; a class that needs them must destroy its window earlier.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    ReleaseAccessibleObjects();
}

// An object made here for a handle without a permanent one is temporary and goes with
// DeleteTempMap, so callers must not keep the pointer.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return AfxGetThreadState()->m_wndMap.FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? AfxGetThreadState()->m_wndMap.LookupPermanent(hWnd) : nullptr;
}

void PASCAL CWnd::DeleteTempMap()
{
    AfxGetThreadState()->m_wndMap.DeleteTemp();
}

CWnd* CWnd::NewTemporary(HWND h)
{
    auto* p = new CWnd;
    p->m_hWnd = h;
    return p;
}

void CWnd::DeleteTemporary(CWnd* p)
{
    p->m_hWnd = nullptr; // a temporary object never destroys the window
    delete p;
}

// Keeps handles and objects one to one: a null handle, an object that already has a window and a
// handle that already has an object are refused.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    AfxGetThreadState()->m_wndMap.SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    // Clients may hold the accessible object longer than the object stands
    // for this window.
    ReleaseAccessibleObjects();
    HWND h = m_hWnd;
    if (h)
        AfxGetThreadState()->m_wndMap.RemovePermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

// Attaches before the procedure is swapped, so AfxWndProc finds the object from the first message
// on. An m_pfnSuper that is already set is kept.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto oldWndProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (oldWndProc != &AfxWndProc && !m_pfnSuper)
        m_pfnSuper = oldWndProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(AfxGetSafeHwnd(pParent), static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

// Puts the previous procedure back while m_pfnSuper and m_hWnd are still set, then detaches. The
// window lives on and its handle goes to the caller.
HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper ? m_pfnSuper : &::DefWindowProcW));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- creation and destruction ----

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        AfxDeferRegisterClass(AFX_WND_REG);
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    // Child windows only; pop-ups and top-level windows use CreateEx.
    if (dwStyle & WS_POPUP)
        return FALSE;
    // nID travels in the menu argument, which Windows reads as the control ID for a child window.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, AfxRectExtent(rect.left, rect.right),
                    AfxRectExtent(rect.top, rect.bottom), AfxGetSafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, AfxRectExtent(rect.left, rect.right),
                    AfxRectExtent(rect.top, rect.bottom), AfxGetSafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    lpParam);
}

// Both a refusal by PreCreateWindow and a failed creation run PostNcDestroy, so an object that
// deletes itself there must not be touched after either. For the same reason the result is taken
// from the local handle and not from m_hWnd.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE; // one window per object
    // The standard controls are system classes, there from the start.
    AfxRegisterDialogClasses();
    // The fields follow the order of the Windows CREATESTRUCT, which has height before width and y
    // before x. PreCreateWindow may change them, so the creation call below reads from cs and not
    // from the arguments.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When the window never came into being, the object gets its
    // PostNcDestroy all the same (self-deleting objects go away). When it
    // was made and destroyed during creation, OnNcDestroy already did it.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    const bool bPermanent = FromHandlePermanent(m_hWnd) == this;
    const BOOL bResult = ::DestroyWindow(m_hWnd);
    // A permanent object was detached by OnNcDestroy and may be deleted by
    // now; a temporary or unmapped one is detached here.
    if (!bPermanent && bResult)
        m_hWnd = nullptr;
    return bResult;
}

void AfxReleaseTemplateFont(HWND hWnd); // Dialog.cpp: a template window's font

void CWnd::OnNcDestroy()
{
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->m_pMainWnd == this) {
            ::PostQuitMessage(0); // the thread ends with its main window
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    // Let the previous procedure see the message, restore it unless someone
    // subclassed after us, then leave the map and run the final hook.
    const LONG_PTR pfnWndProc = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    AfxReleaseTemplateFont(m_hWnd);
    Default();
    if (::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == pfnWndProc && m_pfnSuper)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    // The order matters: Default and the restoring above need m_hWnd and m_pfnSuper, Detach clears
    // the handle, and PostNcDestroy comes last because an override may delete the object.
    Detach();
    PostNcDestroy();
}

// Grows a client rectangle to the window rectangle for the window's current styles, with no room
// for a menu bar. An nAdjustType of 0 leaves the client edge out of the sum.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---- message processing ----

namespace {

// A popup that kept its owners' captions active (it answers FS_SYNCACTIVE)
// loses the activation: owners the next window does not keep active too are
// told they are inactive now. Owner chains are short; 64 guards a loop.
void AfxReleaseOwnersKeptActive(HWND hWnd, HWND hNext)
{
    if (!::IsWindow(hWnd) || !(::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP) || !::GetWindow(hWnd, GW_OWNER) ||
        ::SendMessageW(hWnd, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) == 0)
        return;
    auto ownedBy = [](HWND h, HWND owner) {
        int n = 0;
        for (HWND o = ::GetWindow(h, GW_OWNER); o && n < 64; o = ::GetWindow(o, GW_OWNER), ++n)
            if (o == owner)
                return true;
        return false;
    };
    std::vector<HWND> owners;
    for (HWND o = ::GetWindow(hWnd, GW_OWNER); o && owners.size() < 64; o = ::GetWindow(o, GW_OWNER))
        owners.push_back(o);
    // Goes from the nearest owner upwards. Say popup P of frame F loses the activation: if another
    // popup of F that answers FS_SYNCACTIVE takes it, the loop stops and F stays drawn as active;
    // if a window unrelated to F takes it, F gets WM_NCACTIVATE with FALSE.
    for (HWND owner : owners) {
        if (owner == hNext || !::IsWindow(owner))
            break; // the owner itself takes it, and with it those above
        if (hNext && ownedBy(hNext, owner) && ::SendMessageW(hNext, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0)
            break;
        ::SendMessageW(owner, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hNext));
    }
}

} // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hWnd = m_hWnd; // the object may delete itself while handling the message
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    // For WM_ACTIVATE lParam is the other window, here the one being activated, and it can be
    // null. This comes after the handler, so no member is used.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        AfxReleaseOwnersKeptActive(hWnd, reinterpret_cast<HWND>(lParam));
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived: changes a handler made to its own arguments are not seen,
// and a message handled as WM_CTLCOLOR goes out under its original number.
LRESULT CWnd::Default()
{
    const MSG& m = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    return &AfxGetThreadState()->m_lastSentMsg;
}

// Returns TRUE if the message was taken, and only then writes *pResult; on FALSE WindowProc goes
// on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    // 1. Commands and notifications go through the command routing.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        // 2. The WM_CTLCOLOR... family is mapped under one number.
        AFX_CTLCOLOR ctl;
        // The offset in the family becomes the control type: WM_CTLCOLORSTATIC, 0x0138, less
        // WM_CTLCOLORMSGBOX, 0x0132, gives 6. The handler gets a pointer to ctl on this stack,
        // valid only during the call.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            ctl = AFX_CTLCOLOR{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
            message = WM_CTLCOLOR;
            lParam = reinterpret_cast<LPARAM>(&ctl);
        }
        // 3. The message map, most derived class first (remembered per class).
        const AFX_MSGMAP_ENTRY* e = FindWindowMessageEntry(GetMessageMap(), message);
        if (!e)
            return FALSE;
        AFX_MSGCALL call{message, wParam, lParam, 0, 0, nullptr};
        lResult = e->pfn(this, call);
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

// Splits wParam into ID and code: 0x03000064 with a control handle is notification 0x0300
// (EN_CHANGE) from control 0x64, which is 100. TRUE means done, so the default handling is
// skipped.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // Menus and accelerators: a command whose update handler disables
        // it is not carried out (the item may be stale).
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // Sent through the same OnCmdMsg as the command itself, so an override that routes
        // commands also routes this question. The return value is ignored; only m_bEnabled counts.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    } else {
        // While this window is the locked-out one, its controls' notifications are dropped and
        // reported as handled.
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control itself may take its notification (reflection).
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    const int nCode = static_cast<int>(pNMHDR->code);
    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // The message number in the high word tells notifications from commands. NM_CLICK, which is
    // -2, becomes 0xFFFE in the low word, and with WM_NOTIFY, 0x004E, the code is 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

// Gives the control's object the first say on a message its parent got. FALSE, also for a null
// handle or a control without a permanent object, tells the parent to go on itself.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

// Takes the message from the thread state and not from arguments, so the control sees the original
// number, such as WM_CTLCOLOREDIT where the parent's handler ran for WM_CTLCOLOR.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG m = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks up the control's handler under a shifted number, WM_REFLECT_BASE plus the message, which
// keeps reflected messages apart from those of the control's own children. The calls name CWnd or
// CCmdTarget explicitly and so bypass overrides: the search stays in the control's own message map
// and is not routed further.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(static_cast<int>(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY), &notify,
                                    nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
            LRESULT lResult = 0;
            BOOL bResult = CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &lResult);
            // A null brush means the control lets its parent decide.
            if (lResult == 0)
                bResult = FALSE;
            if (bResult && pResult)
                *pResult = lResult;
            return bResult;
        }
        return FALSE;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Each window from the target up offers itself; a bound on the depth
    // guards against owner cycles. A window running a modal loop ends the
    // walk: the owners behind it take no keys (no accelerators) meanwhile.
    int nDepth = 0;
    for (HWND hWnd = pMsg->hwnd; hWnd && nDepth < 1000; hWnd = ::GetParent(hWnd), ++nDepth) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the offer, so the stop window and a modal window have had their turn before
        // the walk ends.
        if (hWnd == hWndStop || (pWnd && (pWnd->m_nFlags & WF_MODALLOOP)))
            break;
    }
    return FALSE;
}

namespace {

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm, int nDepth)
{
    // Children as they are now; handlers may create or destroy windows.
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND hChild : children) {
        if (!::IsWindow(hChild))
            continue;
        if (bOnlyPerm) {
            // The object is called directly, past the window procedure. Windows without an object
            // in this thread's map get nothing, but their children are still visited.
            if (CWnd* pWnd = CWnd::FromHandlePermanent(hChild))
                AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
        } else {
            ::SendMessageW(hChild, message, wParam, lParam);
        }
        // The child is tested again because the handler may have destroyed it. The depth starts at
        // 0 and the descent ends at 256.
        if (bDeep && nDepth < 256 && ::IsWindow(hChild))
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm, nDepth + 1);
    }
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm, 0);
}

BOOL CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp; // stands for each child that has no object of its own
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND hWndChild : children) {
        if (!::IsWindow(hWndChild))
            continue;
        CWnd* pWnd = FromHandlePermanent(hWndChild);
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = pWnd ? pWnd : &wndTemp;
        // 1. The control's own reflected update handler.
        if (pWnd && pWnd->CCmdTarget::OnCmdMsg(0, MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND), &state, nullptr))
            continue;
        // 2. A handler of this window (the dialog) itself.
        if (CCmdTarget::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // 3. The target; only push buttons are disabled for want of a handler.
        BOOL bDisableTemp = bDisableIfNoHndler;
        if (bDisableTemp) {
            if ((::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
                bDisableTemp = FALSE;
            } else {
                // The low four bits of a button's style are its type. BS_AUTOCHECKBOX (3),
                // BS_AUTO3STATE (6), BS_GROUPBOX (7) and BS_AUTORADIOBUTTON (9) are spared, while
                // a push button, 0 or 1, keeps bDisableTemp.
                const UINT nStyle = static_cast<UINT>(::GetWindowLongW(hWndChild, GWL_STYLE)) & 0x0F;
                if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX ||
                    nStyle == BS_AUTORADIOBUTTON)
                    bDisableTemp = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisableTemp);
    }
    // Taken back so that the destructor of wndTemp finds no window.
    wndTemp.m_hWnd = nullptr;
    return TRUE;
}

// ---- default handlers that reflect to the child control ----

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    // For the window's own scroll bar lParam is null and there is no control to reflect to, so
    // only the default handling runs.
    HWND hWndCtrl = reinterpret_cast<HWND>(AfxGetThreadState()->m_lastSentMsg.lParam);
    if (hWndCtrl && ReflectLastMsg(hWndCtrl))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    HWND hWndCtrl = reinterpret_cast<HWND>(AfxGetThreadState()->m_lastSentMsg.lParam);
    if (hWndCtrl && ReflectLastMsg(hWndCtrl))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // The recorded message still has its original number from the WM_CTLCOLOR... family, which is
    // why ReflectChildNotify tests for the range. A null brush from the control counts as not
    // handled and leads to Default.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        // For a menu hwndItem holds the menu's handle, not a window's.
        if (CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // MEASUREITEMSTRUCT carries no window handle, so the control is found by its ID.
        HWND hWndChild = ::GetDlgItem(m_hWnd, nIDCtl);
        if (hWndChild && ReflectLastMsg(hWndChild))
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}

// The control's answer goes back to the list box: -1 asks for the default action, -2 for none, and
// 0 or more names the item to act on.
int CWnd::OnCharToItem(UINT, CListBox*, UINT)
{
    LRESULT lResult = 0;
    HWND hWndCtrl = reinterpret_cast<HWND>(AfxGetThreadState()->m_lastSentMsg.lParam);
    if (ReflectLastMsg(hWndCtrl, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

int CWnd::OnVKeyToItem(UINT, CListBox*, UINT)
{
    LRESULT lResult = 0;
    HWND hWndCtrl = reinterpret_cast<HWND>(AfxGetThreadState()->m_lastSentMsg.lParam);
    if (ReflectLastMsg(hWndCtrl, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // The low word is the event. lParam is a child's handle only for creation and destruction; for
    // mouse buttons it holds coordinates and must not be taken for a window.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

void CWnd::OnSysColorChange()
{
    // Top-level windows pass the change on to every child object.
    if (!(GetStyle() & WS_CHILD)) {
        // The send reaches all levels, so child windows do not pass the message on themselves, or
        // deep ones would get it several times. Each nested call restores the recorded message, so
        // Default afterwards still forwards this one.
        const MSG m = AfxGetThreadState()->m_lastSentMsg;
        SendMessageToDescendants(m.message, m.wParam, m.lParam, TRUE, TRUE);
    }
    Default();
}

void CWnd::OnSettingChange(UINT, LPCTSTR)
{
    if (!(GetStyle() & WS_CHILD)) {
        const MSG m = AfxGetThreadState()->m_lastSentMsg;
        SendMessageToDescendants(m.message, m.wParam, m.lParam, TRUE, TRUE);
    }
    Default();
}
