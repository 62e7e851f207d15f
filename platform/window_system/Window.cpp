// Window classes, window records and their handles, creation and
// destruction, the window tree, texts, window longs and properties.
#include "WindowInternal.h"
#include "WindowSystem.h"

#include "DeviceContext.h"
#include "HeadlessBackend.h"
#include "Kernel.h"
#include "Resources.h"
#include "ShellApi.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <functional>

namespace ws {

namespace {

// Holds the back end given to PlatformSetWindowBackend until Backend() moves it out. As a
// function-local static it is built at first use, so it does not depend on the order in which
// files initialise their globals.
std::unique_ptr<CWindowBackend>& PendingBackend()
{
    static std::unique_ptr<CWindowBackend> pending;
    return pending;
}

// Takes the system as an argument because it runs inside the initialiser of Sys(); calling Sys()
// from here would re-enter that initialisation. A root goes into both handle tables like any
// window, so counts over s.windows include the two roots.
WND* MakeRoot(CSystem& s, DWORD style)
{
    auto* w = new WND;
    w->hwnd = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    w->style = style;
    s.windows[w->hwnd] = w;
    s.windowIndex[w->hwnd] = w;
    return w;
}

// The optional user32/shcore functions become findable with the start of
// the program: pointer stores, nothing that touches the display.
[[maybe_unused]] const bool g_procsRegistered = [] {
    PlatformRegisterWindowSystemProcs();
    return true;
}();

// The lengths are compared first, so the loop can index both strings without further checks. A
// null name matches nothing, not even an empty string.
bool NameEquals(const std::wstring& a, LPCWSTR b)
{
    if (!b)
        return false;
    size_t n = std::wcslen(b);
    if (n != a.size())
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

// An exact match on name and instance wins at once; otherwise the first class of that name under
// another instance is the answer. An integer name is compared with the class atom. The callers
// hold the system lock. The records sit behind unique_ptr, so the returned address survives
// further registrations.
CLASS_REC* FindClass(LPCWSTR name, HINSTANCE hInstance)
{
    CSystem& s = Sys();
    CLASS_REC* any = nullptr;
    for (auto& c : s.classes) {
        bool match = IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                          : NameEquals(c->strName, name);
        if (!match)
            continue;
        if (c->wc.hInstance == hInstance)
            return c.get();
        if (!any)
            any = c.get();
    }
    return any;
}

} // namespace

// Decided by the parent link, not by WS_CHILD. Message-only windows count as top-level too, so
// code that needs a window on the display also compares pParent with pDesktop. A window without a
// parent link, such as a root, answers false.
bool WND::IsTopLevel() const
{
    return pParent && (pParent == Sys().pDesktop || pParent == Sys().pMessageRoot);
}

CSystem& Sys()
{
    static CSystem* s = [] {
        auto* sys = new CSystem; // lives for the process: windows may be touched at exit
        sys->pDesktop = MakeRoot(*sys, WS_VISIBLE | WS_CLIPCHILDREN);
        sys->pMessageRoot = MakeRoot(*sys, 0);
        return sys;
    }();
    return *s;
}

// Starts the display on first use and leaves it running after that. pBackend is set before Start,
// so a nested call on this thread finds it and does not start a second one.
CWindowBackend& Backend()
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!s.pBackend) {
        // Moving out of the pending slot leaves it null, so a later restart falls back to the
        // headless back end unless a new one was put there.
        s.pBackend = PendingBackend() ? std::move(PendingBackend()) : std::make_unique<CHeadlessBackend>();
        s.pBackend->Start(&s);
        s.monitors = s.pBackend->GetMonitors();
        s.dpi = s.pBackend->GetDpi() ? s.pBackend->GetDpi() : 96;
        // The union starts at an empty rectangle at the origin, so the desktop always includes
        // (0,0). Monitors at (0,0,1920,1080) and (-1280,0,0,1024) give (-1280,0,1920,1080).
        RECT virt{0, 0, 0, 0};
        for (const auto& m : s.monitors) {
            virt.left = std::min(virt.left, m.rcMonitor.left);
            virt.top = std::min(virt.top, m.rcMonitor.top);
            virt.right = std::max(virt.right, m.rcMonitor.right);
            virt.bottom = std::max(virt.bottom, m.rcMonitor.bottom);
        }
        s.pDesktop->rcWindow = s.pDesktop->rcClient = virt;
        s.ptCursor = s.pBackend->GetCursorPos();
        // SHAppBarMessage asks the display where its task bar is.
        PlatformSetTaskbarProvider([](PLATFORM_TASKBAR& out) {
            // These callbacks read pBackend directly instead of calling Backend(), so a question
            // about the task bar or a beep cannot itself start a display.
            std::lock_guard<std::recursive_mutex> lock(Sys().lock);
            BACKEND_TASKBAR bar;
            if (!Sys().pBackend || !Sys().pBackend->GetTaskbar(bar))
                return false;
            out = PLATFORM_TASKBAR{bar.rc, bar.uEdge, bar.bAutoHide};
            return true;
        });
        // The other application-bar requests go to our register.
        PlatformInstallAppBars();
        // MessageBeep rings the display's bell.
        PlatformSetBeepHandler([](UINT) {
            std::lock_guard<std::recursive_mutex> lock(Sys().lock);
            if (Sys().pBackend)
                Sys().pBackend->Beep();
        });
    }
    return *s.pBackend;
}

// Answers null for the two roots as well as for unknown handles, so ordinary calls cannot change
// or destroy a root. The lock covers the lookup alone. Code that sends messages must therefore
// look the handle up again afterwards, because a handler may have freed the record.
WND* FromHandle(HWND hwnd)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    auto it = s.windowIndex.find(hwnd);
    if (it == s.windowIndex.end() || it->second == s.pDesktop || it->second == s.pMessageRoot)
        return nullptr;
    return it->second;
}

// For calls where a null handle means the desktop. The message root stays out of reach here too.
WND* FromHandleOrDesktop(HWND hwnd)
{
    if (!hwnd)
        return Sys().pDesktop;
    if (hwnd == Sys().pDesktop->hwnd)
        return Sys().pDesktop;
    return FromHandle(hwnd);
}

// Places a window in its parent's child list, whose front is the top of the z-order. It first
// removes the window from that list, so the same call also reorders. The WS_EX_TOPMOST bit chooses
// the layer, not insertAfter: passing HWND_TOPMOST does not make a window topmost, and the caller
// must store the new exStyle beforehand.
void LinkWindow(WND* w, WND* parent, HWND insertAfter)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    w->pParent = parent;
    const bool topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    // Topmost windows stay above the others of their parent.
    auto firstNonTopmost = std::find_if(list.begin(), list.end(), [](WND* c) { return !(c->exStyle & WS_EX_TOPMOST); });
    // These iterators are taken after the erase, which would have invalidated them. With children
    // T1, T2, N1, N2 (T topmost) the topmost layer is positions 0 to 2 and the other layer 2 to 4.
    auto layerBegin = topmost ? list.begin() : firstNonTopmost;
    auto layerEnd = topmost ? firstNonTopmost : list.end();
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        list.insert(layerBegin, w);
    } else if (insertAfter == HWND_BOTTOM) {
        list.insert(layerEnd, w);
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](WND* c) { return c->hwnd == insertAfter; });
        // A handle that is no sibling puts the window at the top of its layer. The same happens
        // when insertAfter is the window itself, as it has just been taken out of the list.
        if (it == list.end()) {
            list.insert(layerBegin, w);
        } else {
            // Step past the sibling, since insert places before an iterator. In T1, T2, N1, N2 an
            // ordinary window put after T1 gets position 1, raised to 2, just above N1; a topmost
            // one put after N1 gets 3, cut to 2, just below T2.
            ++it;
            // Never cross the boundary between the layers.
            if (it < layerBegin)
                it = layerBegin;
            if (it > layerEnd)
                it = layerEnd;
            list.insert(it, w);
        }
    }
}

// Takes the window out of the child list but leaves pParent as it was; LinkWindow sets the new
// one. Between the two calls the parent link and the list disagree.
void UnlinkWindow(WND* w)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    if (w->pParent) {
        auto& list = w->pParent->children;
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
    }
}

// A window counts as its own descendant. SetParent relies on this to refuse a window as its own
// parent as well as any move that would close a loop.
bool IsDescendant(const WND* ancestor, const WND* w)
{
    for (const WND* p = w; p; p = p->pParent)
        if (p == ancestor)
            return true;
    return false;
}

namespace {

// One number space serves both class atoms and registered messages. byName finds a number from the
// lower-cased name, and names keeps the spelling first registered. Numbers run from 0xC000 to
// 0xFFFF, which leaves room for 16384 names.
struct ATOM_TABLE {
    std::map<std::wstring, UINT> byName; // lower-cased names
    std::map<UINT, std::wstring> names;
    UINT next = 0xC000;
};

ATOM_TABLE& Atoms()
{
    static ATOM_TABLE table;
    return table;
}

std::wstring Lower(const std::wstring& s)
{
    std::wstring out = s;
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towlower(c));
    return out;
}

} // namespace

// The same name in any letter case gets the same number: after "Foo", registering "FOO" returns
// the first atom, and AtomName still answers "Foo". Once next has passed 0xFFFF new names get 0,
// while known names are still found.
UINT RegisterAtom(const std::wstring& name)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    ATOM_TABLE& t = Atoms();
    std::wstring key = Lower(name);
    auto it = t.byName.find(key);
    if (it != t.byName.end())
        return it->second;
    if (t.next > 0xFFFF)
        return 0;
    UINT atom = t.next++;
    t.byName[key] = atom;
    t.names[atom] = name;
    return atom;
}

bool AtomName(UINT atom, std::wstring& name)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto it = Atoms().names.find(atom);
    if (it == Atoms().names.end())
        return false;
    name = it->second;
    return true;
}

} // namespace ws

using namespace ws;

// ---------------------------------------------------------------- classes

ATOM RegisterClassExW(const WNDCLASSEXW* wc)
{
    // Negative sizes must be refused here, because they are later cast to size_t for the extra
    // bytes and would become huge allocations.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 ||
        wc->cbClsExtra > 40 * 1024 || wc->cbWndExtra > 40 * 1024) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    for (auto& c : s.classes) {
        // The instance must match as well, so two modules may each register a class of the same
        // name; FindClass then prefers the caller's own.
        if (NameEquals(c->strName, wc->lpszClassName) && c->wc.hInstance == wc->hInstance) {
            SetLastError(1410); // ERROR_CLASS_ALREADY_EXISTS
            return 0;
        }
    }
    auto rec = std::make_unique<CLASS_REC>();
    rec->strName = IS_INTRESOURCE(wc->lpszClassName) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(wc->lpszClassName)) : wc->lpszClassName;
    // The structure is copied whole and its string pointers are then turned to the record's own
    // copies, because the caller's strings need not outlive the call. Later moves of rec move just
    // the unique_ptr, so these pointers hold as long as strName and strMenuName are left
    // unchanged.
    rec->wc = *wc;
    rec->wc.cbSize = sizeof(WNDCLASSEXW);
    rec->wc.lpszClassName = rec->strName.c_str();
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
        rec->strMenuName = wc->lpszMenuName;
        rec->wc.lpszMenuName = rec->strMenuName.c_str();
    }
    rec->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
    // The prefix keeps class names apart from registered messages of the same name in the shared
    // atom table. UnregisterClassW does not remove the atom, so registering the name again yields
    // the same number.
    rec->atom = static_cast<ATOM>(RegisterAtom(L"class:" + rec->strName));
    // Read the atom before the move below, which leaves rec null.
    ATOM atom = rec->atom;
    s.classes.push_back(std::move(rec));
    return atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc)
        return 0;
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                   wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE hInstance)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    CLASS_REC* c = FindClass(className, hInstance);
    if (!c)
        return FALSE;
    // Windows hold a raw pointer to their class record, so the record may go only when no window
    // refers to it.
    for (auto& [h, w] : s.windows)
        if (w->pClass == c)
            return FALSE; // still in use
    s.classes.erase(std::find_if(s.classes.begin(), s.classes.end(), [&](auto& p) { return p.get() == c; }));
    return TRUE;
}

// The name pointers copied out still point into the class record, so they are good for as long as
// the class stays registered.
BOOL GetClassInfoExW(HINSTANCE hInstance, LPCWSTR className, WNDCLASSEXW* wc)
{
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    CLASS_REC* c = FindClass(className, hInstance);
    if (!c || !wc) {
        SetLastError(1411); // ERROR_CLASS_DOES_NOT_EXIST
        return FALSE;
    }
    *wc = c->wc;
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR className, WNDCLASSW* wc)
{
    WNDCLASSEXW ex;
    if (!wc || !GetClassInfoExW(hInstance, className, &ex))
        return FALSE;
    *wc = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra, ex.cbWndExtra, ex.hInstance, ex.hIcon, ex.hCursor,
                    ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassNameW(HWND hWnd, LPWSTR buffer, int cchMax)
{
    WND* w = FromHandle(hWnd);
    if (!w || !buffer || cchMax <= 0)
        return 0;
    // Leaves room for the terminator and cuts longer names: "Button" with cchMax 4 gives "But" and
    // returns 3.
    int n = std::min<int>(static_cast<int>(w->pClass->strName.size()), cchMax - 1);
    std::copy_n(w->pClass->strName.c_str(), n, buffer);
    buffer[n] = 0;
    return n;
}

ULONG_PTR GetClassLongPtrW(HWND hWnd, int index)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    const WNDCLASSEXW& wc = w->pClass->wc;
    switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(wc.hbrBackground);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(wc.hCursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(wc.hIcon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(wc.hIconSm);
    case GCL_HMODULE: return reinterpret_cast<ULONG_PTR>(wc.hInstance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(wc.cbWndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(wc.cbClsExtra);
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc);
    case GCL_STYLE: return wc.style;
    case GCW_ATOM: return w->pClass->atom;
    default:
        // An index from zero up is a byte offset into the class's extra bytes, and the whole value
        // must fit. With 16 extra bytes and 8-byte pointers, offset 8 is the last valid one.
        // memcpy is used because the offset need not be aligned.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= w->pClass->extra.size()) {
            ULONG_PTR v;
            std::memcpy(&v, &w->pClass->extra[static_cast<size_t>(index)], sizeof v);
            return v;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

// Changes the shared class record, so the other windows of the class see the new value as well.
// The window procedure is an exception: each window received its own copy at creation, so a new
// GCL_WNDPROC affects windows created later. Indexes that can be read but not set, such as
// GCW_ATOM, fail with ERROR_INVALID_INDEX.
ULONG_PTR SetClassLongPtrW(HWND hWnd, int index, LONG_PTR value)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    ULONG_PTR old = GetClassLongPtrW(hWnd, index);
    WNDCLASSEXW& wc = w->pClass->wc;
    switch (index) {
    case GCLP_HBRBACKGROUND: wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: wc.hIcon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: wc.hIconSm = reinterpret_cast<HICON>(value); break;
    case GCL_WNDPROC: wc.lpfnWndProc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->pClass->extra.size()) {
            std::memcpy(&w->pClass->extra[static_cast<size_t>(index)], &value, sizeof value);
            break;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return old;
}

// Keeps the low 32 bits of the value; on 64-bit builds handles and pointers need the Ptr form.
DWORD GetClassLongW(HWND hWnd, int index)
{
    return static_cast<DWORD>(GetClassLongPtrW(hWnd, index));
}

DWORD SetClassLongW(HWND hWnd, int index, LONG value)
{
    return static_cast<DWORD>(SetClassLongPtrW(hWnd, index, value));
}

// ---------------------------------------------------------------- creation

namespace {

// Counts default-placed overlapped windows; CreateWindowExW takes it modulo 8 to stagger them.
int g_cascade = 0;

// Tells the ancestors about the creation or destruction of w. The direct parent gets the child's
// id and those further up get 0, while lParam names w throughout. For a button in a child panel in
// a dialog, the panel hears the button's id and the dialog hears 0. The climb stops after the
// first ancestor that is not a notifying child.
void ParentNotify(WND* w, UINT event)
{
    if (!w->IsChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    // Up the chain of parents while each is itself a notifying child.
    for (WND* p = w->pParent, *c = w; p && p != Sys().pDesktop; c = p, p = p->pParent) {
        SendTo(p, WM_PARENTNOTIFY, MAKEWPARAM(event, c == w ? w->id : 0), reinterpret_cast<LPARAM>(w->hwnd));
        if (!p->IsChild() || (p->exStyle & WS_EX_NOPARENTNOTIFY))
            break;
    }
}

// Frees the record after WM_NCDESTROY; the handle stays invalid for good.
void FreeWindow(WND* w)
{
    CSystem& s = Sys();
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        UnlinkWindow(w);
        // Windows that still name this one as owner lose the link before the record is deleted, or
        // their pOwner would dangle. Children are not handled here; FinishTree frees them
        // beforehand.
        for (auto& [h, other] : s.windows)
            if (other->pOwner == w)
                other->pOwner = nullptr;
        s.windows.erase(w->hwnd);
        s.windowIndex.erase(w->hwnd);
    }
    delete w;
}

} // namespace

// Creation steps:
// 1. find the class, the parent (children) or the owner (top-level);
// 2. resolve default positions and sizes, link the record into the tree;
// 3. CBT hook, WM_GETMINMAXINFO for framed windows, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE;
// 4. WM_SIZE and WM_MOVE (not yet for overlapped windows), minimise or
//    maximise, WM_PARENTNOTIFY;
// 5. show it when created WS_VISIBLE.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx, int cy,
                     HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID param)
{
    CSystem& s = Sys();
    // Must come before the default placement below, which reads the monitor list that Backend()
    // fills in.
    Backend();
    // 1.
    CLASS_REC* cls;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        cls = FindClass(className, hInstance);
    }
    if (!cls) {
        SetLastError(1407); // ERROR_CANNOT_FIND_WND_CLASS
        return nullptr;
    }
    WND* parent = s.pDesktop;
    WND* owner = nullptr;
    if (hWndParent == HWND_MESSAGE) {
        parent = s.pMessageRoot;
        // Without WS_CHILD the hMenu argument is taken as a menu rather than an id, and without
        // WS_VISIBLE step 5 does not show the window.
        style &= ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
    } else if (style & WS_CHILD) {
        parent = FromHandleOrDesktop(hWndParent);
        // FromHandleOrDesktop turns a null handle into the desktop, so null needs its own test: a
        // child may name the desktop as its parent but may not leave the parent out.
        if (!parent || !hWndParent) {
            SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
            return nullptr;
        }
    } else if (hWndParent) {
        WND* o = FromHandle(hWndParent);
        if (!o) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // An owner is always a top-level window; when a child's handle is passed, the top-level
        // window above it becomes the owner.
        owner = TopLevelOf(o);
    }
    // 2. Overlapped windows always have a caption and clip their siblings.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask has to be
    // compared; otherwise a plain border would count as a caption.
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        exStyle |= WS_EX_WINDOWEDGE;
    // Children take their parent's mirrored layout unless it says otherwise.
    if ((style & WS_CHILD) && parent && (parent->exStyle & WS_EX_LAYOUTRTL) && !(parent->exStyle & WS_EX_NOINHERITLAYOUT))
        exStyle |= WS_EX_LAYOUTRTL;
    if (cls->wc.style & CS_PARENTDC)
        style &= ~static_cast<DWORD>(WS_CLIPCHILDREN);
    if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT) {
        const RECT work = s.monitors.empty() ? RECT{0, 0, 1024, 768} : s.monitors.front().rcWork;
        const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
        if (x == CW_USEDEFAULT) {
            if (overlapped) {
                // The offsets go 0, 26, up to 182 and start again. With a work area beginning at
                // 0, eight windows open at 26, 52 and so on to 208, and the ninth is back at 26.
                int step = (g_cascade++ % 8) * 26;
                x = work.left + 26 + step;
                y = work.top + 26 + step;
            } else {
                x = y = 0;
            }
        }
        if (cx == CW_USEDEFAULT) {
            if (overlapped) {
                // Three quarters of the work area, multiplied first so that the integer division
                // loses less: 1920 by 1040 gives 1440 by 780.
                cx = (work.right - work.left) * 3 / 4;
                cy = (work.bottom - work.top) * 3 / 4;
            } else {
                cx = cy = 0;
            }
        }
    }
    auto* w = new WND;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        w->hwnd = reinterpret_cast<HWND>(s.nextHandle);
        s.nextHandle += 4;
        w->tid = CurrentTid();
        if (!s.uiTid)
            s.uiTid = w->tid; // the first thread with a window runs the user interface
        w->pClass = cls;
        w->proc = cls->wc.lpfnWndProc;
        // The three state bits are held back so that steps 4 and 5 can carry out the change
        // themselves. The local style keeps them, and that is what those steps and CREATESTRUCTW
        // use.
        w->style = style & ~static_cast<DWORD>(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
        w->exStyle = exStyle;
        w->hInstance = hInstance;
        w->pOwner = owner;
        w->strText = windowName && !IS_INTRESOURCE(windowName) ? windowName : L"";
        // The hMenu argument has two meanings: the control id for a child, a menu for any other
        // window.
        if (style & WS_CHILD)
            w->id = reinterpret_cast<UINT_PTR>(hMenu);
        else
            w->hMenu = hMenu;
        w->extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
        w->rcWindow = w->rcClient = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
        w->rcNormal = w->rcWindow;
        s.windows[w->hwnd] = w;
        s.windowIndex[w->hwnd] = w;
        // New children go to the bottom, so they stay in order of creation and the first one made
        // is on top. New top-level windows go to the top of their layer.
        LinkWindow(w, parent, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
        // Mirroring depends on the parent, and pParent is not set until LinkWindow has run.
        // rcNormal keeps the unmirrored rectangle.
        w->rcWindow = w->rcClient = MirrorInParent(w, w->rcWindow);
        QueueFor(w->tid, true);
    }
    HWND hwnd = w->hwnd;
    if (!w->hMenu && !(style & WS_CHILD) && cls->wc.lpszMenuName)
        w->hMenu = LoadMenuW(cls->wc.hInstance, cls->wc.lpszMenuName);

    CREATESTRUCTW cs{param, hInstance, hMenu, hWndParent, cy, cx, y, x, static_cast<LONG>(style), windowName, className, exStyle};
    // 3.
    CBT_CREATEWNDW cbt{&cs, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP};
    // A hook that answers non-zero refuses the window. It has received no message yet, so the
    // record goes without WM_DESTROY or WM_NCDESTROY.
    if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt)) != 0) {
        FreeWindow(w);
        return nullptr;
    }
    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        MINMAXINFO mmi;
        GetMinMaxInfo(w, &mmi);
        SendTo(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // The window procedure may destroy its own window during any message. The handle is
        // therefore looked up again after the sends below, and w must not be used once that lookup
        // fails.
        if (!FromHandle(hwnd))
            return nullptr;
        // std::clamp requires that the upper bound is not below the lower one, hence the max. If a
        // handler sets a minimum of 200 and a maximum of 100, the result is 200.
        cx = std::clamp<int>(cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        cy = std::clamp<int>(cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        // WM_NCCREATE and WM_CREATE share this structure and must report the size after the limits
        // were applied.
        cs.cx = cx;
        cs.cy = cy;
        w->rcWindow = w->rcClient = MirrorInParent(w, RECT{x, y, x + cx, y + cy});
        w->rcNormal = RECT{x, y, x + cx, y + cy};
    }
    // A refusal here ends with WM_NCDESTROY alone, without WM_DESTROY, and frees the record
    // directly. A refusal in WM_CREATE further down takes the full DestroyWindow path instead.
    if (!SendTo(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (FromHandle(hwnd)) {
            SendTo(w, WM_NCDESTROY, 0, 0);
            FreeWindow(w);
        }
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    // The handler works in the parent's unmirrored coordinates. The same call maps the rectangle
    // out before the message and back after it.
    RECT rc = MirrorInParent(w, w->rcWindow);
    SendTo(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    if (!FromHandle(hwnd))
        return nullptr;
    w->rcClient = MirrorInParent(w, rc);
    // Message-only windows are top-level too but have no place on the display, so the desktop is
    // tested separately. The surface is requested before WM_CREATE is sent.
    if (w->IsTopLevel() && w->pParent == s.pDesktop)
        EnsureSurface(w);
    if (SendTo(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FromHandle(hwnd))
        return nullptr;
    // 4. An overlapped window hears of its size and place when first shown.
    if (!w->bSentSizeMove && (w->style & (WS_CHILD | WS_POPUP))) {
        // Set before the messages go out, so that code reached from their handlers already finds
        // them marked as sent.
        w->bSentSizeMove = true;
        SendTo(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->rcClient.right - w->rcClient.left, w->rcClient.bottom - w->rcClient.top));
        const RECT c = MirrorInParent(w, w->rcClient);
        SendTo(w, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
    }
    if (!FromHandle(hwnd))
        return nullptr;
    if (style & (WS_MAXIMIZE | WS_MINIMIZE)) {
        // Placed now, never shown here: step 5 shows it when asked to.
        ShowWindowInternal(w, (style & WS_MINIMIZE) ? SW_MINIMIZE : SW_MAXIMIZE, false);
        if (!FromHandle(hwnd))
            return nullptr;
    }
    ParentNotify(w, WM_CREATE);
    if (!FromHandle(hwnd))
        return nullptr;
    // 5.
    if ((style & WS_VISIBLE) && !(w->style & WS_VISIBLE))
        ShowWindow(hwnd, SW_SHOW);
    return FromHandle(hwnd) ? hwnd : nullptr;
}

namespace {

// Sends WM_DESTROY from the top down but frees nothing; FinishTree does that afterwards. The
// children are copied as handles first, because a handler may destroy or move siblings while the
// walk goes on, and a raw pointer could then be dead.
void SendDestroyTree(WND* w)
{
    HWND hwnd = w->hwnd;
    SendTo(w, WM_DESTROY, 0, 0);
    if (!FromHandle(hwnd))
        return;
    // WM_DESTROY goes to the parent first, then to each child as it goes.
    std::vector<HWND> kids;
    for (WND* c : w->children)
        kids.push_back(c->hwnd);
    for (HWND k : kids)
        if (WND* c = FromHandle(k)) {
            // Marks the child, so a DestroyWindow call on it from a handler returns TRUE at once
            // and does not start a second pass.
            c->bDestroying = true;
            SendDestroyTree(c);
        }
}

// Works from the leaves up, so a parent's record outlives those of its children. Timers, waiting
// messages, menus, the own DC and the surface are released before WM_NCDESTROY. The record stays
// in the handle table during that message, so the handler can still use the handle.
void FinishTree(WND* w)
{
    std::vector<HWND> kids;
    for (WND* c : w->children)
        kids.push_back(c->hwnd);
    for (HWND k : kids)
        if (WND* c = FromHandle(k))
            FinishTree(c);
    // WM_NCDESTROY: children before their parent, the last message a window gets.
    KillWindowTimers(w);
    RemoveWindowMessages(w);
    DestroyWindowMenus(w);
    if (w->hOwnDC)
        PlatformDestroyDC(w->hOwnDC);
    if (w->surface)
        DestroySurface(w);
    HWND hwnd = w->hwnd;
    SendTo(w, WM_NCDESTROY, 0, 0);
    // Free the record only if the handle still resolves; a handler may have removed it already.
    if (WND* still = FromHandle(hwnd))
        FreeWindow(still);
}

} // namespace

// Destruction steps:
// 1. CBT hook; refuse windows of other threads;
// 2. WM_PARENTNOTIFY, hide the window (activation, focus and capture move on);
// 3. destroy the owned top-level windows;
// 4. WM_DESTROY to the window, then down the tree;
// 5. WM_NCDESTROY from the leaves up, then the records go.
BOOL DestroyWindow(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    if (!w) {
        SetLastError(1400); // ERROR_INVALID_WINDOW_HANDLE
        return FALSE;
    }
    if (w->tid != CurrentTid()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Calls from handlers during the destruction end here and report success.
    if (w->bDestroying)
        return TRUE;
    // 1.
    if (CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0) != 0)
        return FALSE;
    // Set after the hook has agreed. Were it set earlier, a refused window would stay marked and
    // later calls would return TRUE without destroying it.
    w->bDestroying = true;
    // 2.
    ParentNotify(w, WM_DESTROY);
    if (!FromHandle(hWnd))
        return TRUE;
    // A visible child is hidden as ShowWindow(SW_HIDE) hides it (it hears
    // WM_SHOWWINDOW FALSE); a top-level window only by SetWindowPos. The
    // activation moves on afterwards.
    if (w->style & WS_VISIBLE) {
        if (w->IsChild())
            ShowWindowInternal(w, SW_HIDE, true);
        else
            SetWindowPosInternal(w, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE, false);
    }
    if (!FromHandle(hWnd))
        return TRUE;
    // 3.
    if (!w->IsChild()) {
        // The handles are gathered first because each DestroyWindow below erases entries from the
        // map being walked. Destroying one owned window may take others with it, so each handle is
        // looked up again before use.
        std::vector<HWND> owned;
        {
            std::lock_guard<std::recursive_mutex> g(Sys().lock);
            for (auto& [h, o] : Sys().windows)
                if (o->pOwner == w)
                    owned.push_back(h);
        }
        for (HWND h : owned)
            if (WND* o = FromHandle(h)) {
                if (o->tid == w->tid)
                    DestroyWindow(h);
                else
                    o->pOwner = nullptr;
            }
    }
    if (!FromHandle(hWnd))
        return TRUE;
    OnWindowGone(w);
    // 4. The capture goes after WM_DESTROY (WM_CAPTURECHANGED to a window still there).
    SendDestroyTree(w);
    if (WND* still = FromHandle(hWnd))
        if (WND* c = FromHandle(GetCapture()); c && IsDescendant(still, c))
            ReleaseCapture();
    // 5.
    if (WND* still = FromHandle(hWnd))
        FinishTree(still);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return FromHandle(hWnd) != nullptr;
}

BOOL IsWindowVisible(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    return w && IsVisibleChain(w);
}

BOOL IsWindowEnabled(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    // Looks at the window's own bit alone; a disabled parent does not make its children answer
    // FALSE.
    return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    return w && (w->style & WS_MAXIMIZE);
}

// Climbs only through windows that are children themselves, so a popup is not a child of its
// owner. Unlike IsDescendant, a window does not count as its own child.
BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    WND* p = FromHandle(hWndParent);
    WND* w = FromHandle(hWnd);
    if (!p || !w)
        return FALSE;
    for (WND* c = w; c && c->IsChild(); c = c->pParent)
        if (c->pParent == p)
            return TRUE;
    return FALSE;
}

// ---------------------------------------------------------------- longs, text, ids, properties

LONG_PTR GetWindowLongPtrW(HWND hWnd, int index)
{
    WND* w = FromHandle(hWnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->hInstance);
    case GWLP_HWNDPARENT: {
        WND* p = w->IsChild() ? w->pParent : w->pOwner;
        return p ? reinterpret_cast<LONG_PTR>(p->hwnd) : 0;
    }
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // The step through LONG extends the sign on 64-bit builds: a style of 0x80000000 is returned
    // as 0xFFFFFFFF80000000. Callers that compare should cast back to DWORD.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, &w->extra[static_cast<size_t>(index)], sizeof v);
            return v;
        }
        // When a full LONG_PTR no longer fits, a 32-bit value may. With 12 extra bytes on a 64-bit
        // build, index 4 reads eight bytes, index 8 reads four, and index 9 fails.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            LONG v;
            std::memcpy(&v, &w->extra[static_cast<size_t>(index)], sizeof v);
            return v;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value)
{
    WND* w = FromHandle(hWnd);
    if (!w) {
        SetLastError(1400);
        return 0;
    }
    // Read before anything is changed, as this is the return value. A result of 0 may be a genuine
    // old value or a failure.
    LONG_PTR old = GetWindowLongPtrW(hWnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->hInstance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
        if (w->IsChild())
            SetParent(hWnd, reinterpret_cast<HWND>(value));
        else {
            // A handle that does not resolve, null included, clears the owner. A child's handle is
            // replaced by its top-level window, as at creation.
            WND* o = FromHandle(reinterpret_cast<HWND>(value));
            w->pOwner = o ? TopLevelOf(o) : nullptr;
        }
        break;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(value); break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        // A WM_STYLECHANGING handler may edit styleNew, so the code below stores what is in ss and
        // not the value argument.
        STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
        SendTo(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        if (!FromHandle(hWnd))
            return 0;
        if (index == GWL_STYLE) {
            // WS_VISIBLE written here changes the flag only, as WM_SETREDRAW
            // does; the display follows at the next SetWindowPos.
            w->style = ss.styleNew;
        } else {
            // Both differences must be worked out before exStyle is overwritten. The relinking
            // must come after it, because LinkWindow reads the stored topmost bit to choose the
            // layer.
            bool topmostChanged = ((w->exStyle ^ ss.styleNew) & WS_EX_TOPMOST) != 0;
            const bool layeredChanged = ((w->exStyle ^ ss.styleNew) & WS_EX_LAYERED) != 0;
            w->exStyle = ss.styleNew;
            if (layeredChanged && w->IsTopLevel())
                LayeredStyleChanged(w);
            if (topmostChanged && w->pParent)
                LinkWindow(w, w->pParent, HWND_TOP);
        }
        SendTo(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
        break;
    }
    case GWLP_USERDATA: w->userData = value; break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            std::memcpy(&w->extra[static_cast<size_t>(index)], &value, sizeof value);
            break;
        }
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG) <= w->extra.size()) {
            LONG v = static_cast<LONG>(value);
            std::memcpy(&w->extra[static_cast<size_t>(index)], &v, sizeof v);
            break;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return old;
}

LONG GetWindowLongW(HWND hWnd, int index)
{
    return static_cast<LONG>(GetWindowLongPtrW(hWnd, index));
}

LONG SetWindowLongW(HWND hWnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtrW(hWnd, index, value));
}

int GetWindowTextW(HWND hWnd, LPWSTR buffer, int cchMax)
{
    if (!buffer || cchMax <= 0)
        return 0;
    // The buffer holds an empty string from here on, even when the handle is bad or the window
    // procedure does not answer. The text is asked for by message, so a window may supply its own
    // instead of strText.
    buffer[0] = 0;
    if (!FromHandle(hWnd))
        return 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hWnd)
{
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR text)
{
    if (!FromHandle(hWnd))
        return FALSE;
    return static_cast<BOOL>(SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetDlgCtrlID(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

// Searches direct children alone, from the top of the z-order down, and the first one wins when
// ids repeat.
HWND GetDlgItem(HWND hDlg, int id)
{
    WND* p = FromHandle(hDlg);
    if (!p)
        return nullptr;
    for (WND* c : p->children)
        if (static_cast<int>(c->id) == id)
            return c->hwnd;
    SetLastError(1421); // ERROR_CONTROL_ID_NOT_FOUND
    return nullptr;
}

LRESULT SendDlgItemMessageW(HWND hDlg, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(hDlg, id);
    return item ? SendMessageW(item, msg, wParam, lParam) : 0;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD processId)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return 0;
    // Every window here belongs to this process, so its id is the answer for any valid handle.
    // With an invalid handle the output is left untouched.
    if (processId)
        *processId = GetCurrentProcessId();
    return w->tid;
}

namespace {

// Turns a property name into its map key. An integer name becomes "#" and its number, so 5 and the
// string "#5" name the same property.
std::wstring PropKey(LPCWSTR name)
{
    if (IS_INTRESOURCE(name))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
    // As Lower, in one string: properties are looked up by every scroll
    // position asked and every subclassed message. ASCII other than capitals
    // is its own lower case in every locale.
    std::wstring key(name);
    for (wchar_t& c : key)
        if (c >= 0x80 || (c >= L'A' && c <= L'Z'))
            c = static_cast<wchar_t>(std::towlower(c));
    return key;
}

} // namespace

// Setting a name again replaces the old value without freeing it. The window just stores the
// handle; RemovePropW gives it back so that the caller can release it.
BOOL SetPropW(HWND hWnd, LPCWSTR name, HANDLE data)
{
    WND* w = FromHandle(hWnd);
    if (!w || !name)
        return FALSE;
    w->props[PropKey(name)] = data;
    return TRUE;
}

HANDLE GetPropW(HWND hWnd, LPCWSTR name)
{
    WND* w = FromHandle(hWnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropKey(name));
    // A property stored as null looks the same to the caller as one that was never set.
    return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hWnd, LPCWSTR name)
{
    WND* w = FromHandle(hWnd);
    if (!w || !name)
        return nullptr;
    auto it = w->props.find(PropKey(name));
    if (it == w->props.end())
        return nullptr;
    HANDLE h = it->second;
    w->props.erase(it);
    return h;
}

// ---------------------------------------------------------------- tree

HWND GetParent(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    if (w->IsChild())
        return w->pParent && w->pParent != Sys().pDesktop ? w->pParent->hwnd : nullptr;
    // A popup answers its owner; an overlapped window has no parent.
    return (w->style & WS_POPUP) && w->pOwner ? w->pOwner->hwnd : nullptr;
}

HWND GetAncestor(HWND hWnd, UINT flags)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    switch (flags) {
    // For a top-level window this gives the handle of its root, whereas GetParent answers with the
    // owner or null.
    case GA_PARENT: return w->pParent ? w->pParent->hwnd : nullptr;
    case GA_ROOT: return TopLevelOf(w)->hwnd;
    case GA_ROOTOWNER: {
        WND* t = TopLevelOf(w);
        // Follows the owner links up. Owners are stored as top-level windows, so no climb through
        // parents is needed between the steps.
        while (t->pOwner)
            t = t->pOwner;
        return t->hwnd;
    }
    default: return nullptr;
    }
}

// Moves a window below another parent; a null parent means the desktop. WS_CHILD and WS_POPUP are
// not touched, so a program that turns a top-level window into a child, or the reverse, must
// change the style itself.
HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    WND* w = FromHandle(hWndChild);
    WND* np = FromHandleOrDesktop(hWndNewParent);
    if (!w || !np || IsDescendant(w, np)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    WND* old = w->pParent;
    HWND oldHandle = old ? old->hwnd : nullptr;
    // Hide, move under the new parent, show again: three calls a program
    // could make itself, with their messages.
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (wasVisible)
        ShowWindow(hWndChild, SW_HIDE);
    // Hiding sends messages, and a handler may have destroyed the window, so w is fetched anew
    // here and again after the focus changes.
    if (!(w = FromHandle(hWndChild)))
        return nullptr;
    // The coordinates stay as they were, now relative to the new parent, so
    // the window moves on the screen.
    RECT rc = MirrorInParent(w, w->rcWindow);
    const RECT rcScreenBefore = WindowRectScreen(w);
    // IsTopLevel reads the parent link, so the old surface has to be dealt with before the window
    // is relinked.
    if (w->IsTopLevel())
        DestroySurface(w);
    UnlinkWindow(w);
    LinkWindow(w, np, HWND_TOP);
    if (np == Sys().pDesktop)
        EnsureSurface(w);
    // Focus and activation stay where the tree allows them: a moved focus
    // that left the active window goes back to the old parent, and a
    // top-level window that became a child hands the activation to its new
    // top-level window.
    if (ActiveOf(w->tid) == hWndChild && !w->IsTopLevel())
        ActivateWindow(TopLevelOf(w), WA_ACTIVE);
    if (WND* f = FromHandle(FocusOf(w->tid)); f && IsDescendant(w, f) && TopLevelOf(w)->hwnd != ActiveOf(w->tid)) {
        WND* back = FromHandle(oldHandle);
        SetFocus(back && TopLevelOf(back)->hwnd == ActiveOf(w->tid) ? oldHandle : nullptr);
    }
    if (!(w = FromHandle(hWndChild)))
        return nullptr;
    const RECT rcScreenAfter = WindowRectScreen(w);
    // Compares screen positions because the relative coordinates stay equal. A window at (10,10)
    // that goes from a parent at (100,100) to one at (300,100) has moved by 200 although rc is
    // unchanged.
    const bool screenMoved = rcScreenAfter.left != rcScreenBefore.left || rcScreenAfter.top != rcScreenBefore.top;
    SetWindowPosInternal(w, HWND_TOP, rc.left, rc.top, 0, 0, SWP_NOSIZE, screenMoved);
    if (wasVisible && FromHandle(hWndChild))
        ShowWindow(hWndChild, SW_SHOW);
    return oldHandle == Sys().pDesktop->hwnd ? Sys().pDesktop->hwnd : oldHandle;
}

// Sibling lists run from top to bottom, so GW_HWNDNEXT is the window below and GW_HWNDPREV the one
// above. Stepping past either end gives null and does not wrap round.
HWND GetWindow(HWND hWnd, UINT cmd)
{
    WND* w = FromHandleOrDesktop(hWnd);
    if (!w)
        return nullptr;
    std::lock_guard<std::recursive_mutex> g(Sys().lock);
    auto siblings = [&]() -> std::vector<WND*>* { return w->pParent ? &w->pParent->children : nullptr; };
    switch (cmd) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->hwnd;
    case GW_OWNER: return w->pOwner ? w->pOwner->hwnd : nullptr;
    case GW_HWNDFIRST:
        if (auto* s = siblings(); s && !s->empty())
            return s->front()->hwnd;
        return nullptr;
    case GW_HWNDLAST:
        if (auto* s = siblings(); s && !s->empty())
            return s->back()->hwnd;
        return nullptr;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        auto* s = siblings();
        if (!s)
            return nullptr;
        auto it = std::find(s->begin(), s->end(), w);
        if (it == s->end())
            return nullptr;
        if (cmd == GW_HWNDNEXT)
            return (it + 1) == s->end() ? nullptr : (*(it + 1))->hwnd;
        return it == s->begin() ? nullptr : (*(it - 1))->hwnd;
    }
    case GW_ENABLEDPOPUP: {
        // The desktop's list begins at the top, so the highest suitable popup is found. Only
        // windows owned directly by w are considered, not popups owned by its popups.
        for (WND* t : Sys().pDesktop->children)
            if (t->pOwner == w && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED))
                return t->hwnd;
        return nullptr;
    }
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd)
{
    return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetNextWindow(HWND hWnd, UINT cmd)
{
    return GetWindow(hWnd, cmd);
}

HWND GetDesktopWindow()
{
    Backend();
    return Sys().pDesktop->hwnd;
}

HWND GetLastActivePopup(HWND hWnd)
{
    WND* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    // The enabled, visible popup the owner would hand activation to.
    HWND popup = GetWindow(hWnd, GW_ENABLEDPOPUP);
    // The thread's active window comes first if w owns it directly, then the enabled popup, and w
    // itself when there is neither.
    if (WND* a = FromHandle(ActiveOf(w->tid)); a && a->pOwner == w)
        return a->hwnd;
    return popup ? popup : hWnd;
}

namespace {

// Visits each window before its children: for A with child A1, followed by B, the order is A, A1,
// B. Each level is copied as handles before its callbacks run, so windows destroyed on the way are
// skipped and siblings created meanwhile are not visited. One false from the callback ends the
// walk at all levels.
bool EnumTree(WND* parent, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> kids;
    for (WND* c : parent->children)
        kids.push_back(c->hwnd);
    for (HWND h : kids) {
        WND* c = FromHandle(h);
        if (!c)
            continue;
        if (!proc(h, lParam))
            return false;
        if ((c = FromHandle(h)) && !EnumTree(c, proc, lParam))
            return false;
    }
    return true;
}

} // namespace

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC proc, LPARAM lParam)
{
    WND* p = FromHandleOrDesktop(hWndParent);
    if (!p || !proc)
        return FALSE;
    return EnumTree(p, proc, lParam) ? TRUE : FALSE;
}

// Goes over the desktop's direct children, so message-only windows are left out. The handles are
// copied first because the callback may create or destroy windows.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    Backend();
    std::vector<HWND> tops;
    for (WND* c : Sys().pDesktop->children)
        tops.push_back(c->hwnd);
    for (HWND h : tops)
        if (FromHandle(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

// Returns FALSE when the callback stops the walk; a thread without windows gives TRUE.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam)
{
    Backend();
    std::vector<HWND> tops;
    for (WND* c : Sys().pDesktop->children)
        if (c->tid == threadId)
            tops.push_back(c->hwnd);
    for (HWND h : tops)
        if (FromHandle(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
    Backend();
    for (WND* c : Sys().pDesktop->children) {
        if (className && !IS_INTRESOURCE(className) && !NameEquals(c->pClass->strName, className))
            continue;
        // The title must match exactly, letter case included, while class names ignore case. It is
        // compared with the stored text, without sending WM_GETTEXT. A null title matches any
        // window.
        if (windowName && c->strText != windowName)
            continue;
        return c->hwnd;
    }
    return nullptr;
}

// ---------------------------------------------------------------- window messages

UINT RegisterWindowMessageW(LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Numbers start at 0xC000, so they do not meet the system and WM_APP ranges below. Names that
    // differ only in letter case share one number.
    return RegisterAtom(name);
}

// Every message reaches every window here: there are no integrity levels.
BOOL ChangeWindowMessageFilter(UINT, DWORD flag)
{
    return flag == MSGFLT_ADD || flag == MSGFLT_REMOVE;
}

BOOL ChangeWindowMessageFilterEx(HWND hWnd, UINT, DWORD action, PCHANGEFILTERSTRUCT pChangeFilterStruct)
{
    // The size is checked before ExtStatus is written, so a structure of another layout is left
    // alone.
    if (!FromHandle(hWnd) || action > MSGFLT_DISALLOW ||
        (pChangeFilterStruct && pChangeFilterStruct->cbSize != sizeof(CHANGEFILTERSTRUCT))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (pChangeFilterStruct)
        pChangeFilterStruct->ExtStatus = 0;
    return TRUE;
}

// ---------------------------------------------------------------- start-up and tests

bool PlatformSetWindowBackend(std::unique_ptr<CWindowBackend> backend)
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // The two roots are always in the table, so more than two entries means that real windows
    // exist.
    if (s.windows.size() > 2)
        return false; // windows exist on the current back end
    if (s.pBackend) {
        // The old back end is destroyed before the new one starts, so the two do not run at the
        // same time. Resetting the pointer also makes the Backend() call below go through its
        // start again and reread monitors, DPI and cursor.
        s.pBackend.reset();
    }
    // The screen DC's outline lived on the old back end's surface.
    s.rgnScreenOverlay.SetEmpty();
    s.screenOverlay = 0;
    // A null argument leaves the slot empty, and Backend() then starts the headless back end.
    PendingBackend() = std::move(backend);
    Backend();
    return true;
}

CWindowBackend* PlatformGetWindowBackend()
{
    return &Backend();
}

CHeadlessBackend* PlatformGetHeadlessBackend()
{
    return dynamic_cast<CHeadlessBackend*>(&Backend());
}

// Destroys the calling thread's windows under both roots. Windows that went with their owner
// earlier in the loop are not counted, so an owner and its popup can add up to 1. A window whose
// destruction a hook refuses is counted all the same.
int PlatformDestroyThreadWindows()
{
    const DWORD tid = CurrentTid();
    std::vector<HWND> tops;
    {
        std::lock_guard<std::recursive_mutex> g(Sys().lock);
        for (WND* roots[] = {Sys().pDesktop, Sys().pMessageRoot}; WND* r : roots)
            for (WND* c : r->children)
                if (c->tid == tid)
                    tops.push_back(c->hwnd);
    }
    int n = 0;
    for (HWND h : tops)
        if (FromHandle(h)) {
            ++n;
            DestroyWindow(h);
        }
    return n;
}

// Returns an empty string when the tree, the handle table and the thread queues agree; otherwise
// the first disagreement found. It changes nothing, but holds the lock throughout, so the helpers
// that lock again need the mutex to be recursive.
std::string PlatformCheckWindowTree()
{
    CSystem& s = Sys();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    std::string err;
    auto fail = [&](const std::string& what, WND* w) {
        if (err.empty())
            err = what + " (window " + std::to_string(reinterpret_cast<UINT_PTR>(w ? w->hwnd : nullptr)) + ")";
    };
    std::set<WND*> seen;
    std::function<void(WND*)> walk = [&](WND* p) {
        bool inNonTopmost = false;
        for (WND* c : p->children) {
            if (!seen.insert(c).second)
                fail("window linked twice", c);
            if (c->pParent != p)
                fail("parent link disagrees with the child list", c);
            if (s.windows.find(c->hwnd) == s.windows.end() || s.windows[c->hwnd] != c)
                fail("linked window missing from the handle table", c);
            const bool topmost = (c->exStyle & WS_EX_TOPMOST) != 0;
            // The layer order is checked for the desktop's children alone. Once an ordinary window
            // has been seen, a topmost one after it is an error.
            if (p == s.pDesktop) {
                if (!topmost)
                    inNonTopmost = true;
                else if (inNonTopmost)
                    fail("topmost window below a non-topmost sibling", c);
            }
            if (c->rcClient.left < c->rcWindow.left || c->rcClient.top < c->rcWindow.top ||
                c->rcClient.right > c->rcWindow.right || c->rcClient.bottom > c->rcWindow.bottom ||
                c->rcClient.right < c->rcClient.left || c->rcClient.bottom < c->rcClient.top)
                fail("client rectangle outside the window rectangle", c);
            if (c->pOwner && (c->IsChild() || s.windows.find(c->pOwner->hwnd) == s.windows.end() || !c->pOwner->IsTopLevel()))
                fail("owner is not a live top-level window", c);
            if (p == s.pDesktop && (!c->surface || !c->pBuffer))
                fail("top-level window without a surface", c);
            walk(c);
        }
    };
    walk(s.pDesktop);
    walk(s.pMessageRoot);
    // The walk does not put the roots themselves into seen, hence the 2: five linked windows must
    // face seven table entries.
    if (seen.size() + 2 != s.windows.size())
        fail("handle table holds unlinked windows", nullptr);
    // Each thread's own focus, activation and capture.
    for (auto& [tid, q] : s.queues) {
        for (HWND h : {q->hwndFocus, q->hwndCapture, q->hwndActive}) {
            WND* x = h ? FromHandle(h) : nullptr;
            if (h && !x)
                fail("focus, capture or active window is stale", nullptr);
            else if (x && x->tid != tid)
                fail("focus, capture or active window of another thread", x);
        }
        WND* a = FromHandle(q->hwndActive);
        if (a && !a->IsTopLevel())
            fail("the active window is not top-level", a);
        WND* f = FromHandle(q->hwndFocus);
        // Checked only when the thread has both a focus and an active window; either may be
        // absent.
        if (f && a && TopLevelOf(f) != a)
            fail("the focus is outside the active window", f);
    }
    return err;
}
