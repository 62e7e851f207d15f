// TrackPopupMenu: a modal popup menu in a topmost popup window. Items are
// laid out one per row (separators thinner); the pointer or the arrow keys
// highlight, a release or Enter chooses, Escape, a click elsewhere or the
// loss of the capture cancels. Cascading sub-menus are not opened: the
// toolkit draws its own menus, and only flat menus (the system menu, simple
// context menus) come through here.
#include "WindowInternal.h"

#include "Kernel.h"

#include <algorithm>

using namespace ws;

namespace {

constexpr int kBorder = 3;
constexpr int kSeparatorHeight = 9;
constexpr int kMinWidth = 120;
constexpr const wchar_t* kMenuClass = L"#32768";

struct ROW {
    RECT rc;
    UINT id;
    UINT state;
    UINT type;
    bool bSub;
};

struct TRACK {
    std::vector<ROW> rows;
    int nHot = -1;
    HWND hwndOwner = nullptr;
    HMENU hMenu = nullptr;
    bool bNotify = true;
};

thread_local TRACK* t_track = nullptr;

bool Selectable(const ROW& r)
{
    return !(r.type & MF_SEPARATOR);
}

void PaintMenu(HWND hwnd)
{
    WND* w = FromHandle(hwnd);
    TRACK* t = t_track;
    WND* top = w ? TopLevelOf(w) : nullptr;
    if (!t || !top || !top->pBuffer)
        return;
    CBackBuffer& b = *top->pBuffer;
    const int cx = w->rcWindow.right - w->rcWindow.left, cy = w->rcWindow.bottom - w->rcWindow.top;
    b.Fill(RECT{0, 0, cx, cy}, CBackBuffer::FromColorRef(GetSysColor(COLOR_BTNSHADOW)));
    b.Fill(RECT{1, 1, cx - 1, cy - 1}, CBackBuffer::FromColorRef(GetSysColor(COLOR_MENU)));
    for (size_t i = 0; i < t->rows.size(); ++i) {
        const ROW& r = t->rows[i];
        if (r.type & MF_SEPARATOR) {
            const int y = (r.rc.top + r.rc.bottom) / 2;
            b.Fill(RECT{r.rc.left + 2, y, r.rc.right - 2, y + 1}, CBackBuffer::FromColorRef(GetSysColor(COLOR_BTNSHADOW)));
        } else if (static_cast<int>(i) == t->nHot) {
            b.Fill(r.rc, CBackBuffer::FromColorRef(GetSysColor(COLOR_MENUHILIGHT)));
        }
    }
    MarkBufferDirty(top, RECT{0, 0, cx, cy});
    PresentDirty(top);
}

LRESULT MenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        PaintMenu(hwnd);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void EnsureClass()
{
    WNDCLASSEXW wc;
    if (GetClassInfoExW(nullptr, kMenuClass, &wc))
        return;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = MenuProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMenuClass;
    RegisterClassExW(&wc);
}

void SetHot(TRACK& t, int index)
{
    if (index == t.nHot)
        return;
    t.nHot = index;
    if (t.bNotify && IsWindow(t.hwndOwner)) {
        const ROW* r = index >= 0 ? &t.rows[static_cast<size_t>(index)] : nullptr;
        SendMessageW(t.hwndOwner, WM_MENUSELECT, MAKEWPARAM(r ? (r->bSub ? index : r->id) : 0xFFFF, r ? (r->state | r->type | (r->bSub ? MF_POPUP : 0) | MF_MOUSESELECT) : 0xFFFF),
                     reinterpret_cast<LPARAM>(r ? t.hMenu : nullptr));
    }
}

int RowAt(const TRACK& t, HWND popup, POINT screen)
{
    POINT p = screen;
    ScreenToClient(popup, &p);
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const RECT& r = t.rows[i].rc;
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
            return Selectable(t.rows[i]) ? static_cast<int>(i) : -1;
    }
    return -1;
}

int StepHot(const TRACK& t, int dir)
{
    const int n = static_cast<int>(t.rows.size());
    // From nothing, down starts at the first row and up at the last.
    int i = t.nHot >= 0 ? t.nHot : (dir > 0 ? -1 : n);
    for (int k = 0; k < n; ++k) {
        i = (i + dir + n) % n;
        if (Selectable(t.rows[static_cast<size_t>(i)]))
            return i;
    }
    return t.nHot;
}

} // namespace

// Steps:
// 1. WM_ENTERMENULOOP and WM_INITMENUPOPUP (unless TPM_NONOTIFY);
// 2. lay the items out and place the window by the alignment flags, on screen;
// 3. the modal loop (a state machine over the highlighted row);
// 4. tear down; the chosen command is returned (TPM_RETURNCMD) or posted as WM_COMMAND.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT flags, int x, int y, HWND hWnd, TPMPARAMS* params)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd) || t_track) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool notify = !(flags & TPM_NONOTIFY);
    // 1.
    if (notify) {
        SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    }
    // 2.
    TRACK t;
    t.hwndOwner = hWnd;
    t.hMenu = hMenu;
    t.bNotify = notify;
    int width = kMinWidth, top = kBorder;
    const int count = std::max(GetMenuItemCount(hMenu), 0);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(MENUITEMINFOW);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii);
        const int h = (mii.fType & MF_SEPARATOR) ? kSeparatorHeight : GetSystemMetrics(SM_CYMENU) + 2;
        const int len = GetMenuStringW(hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        width = std::max(width, len * 7 + 48); // room for the check column and the text
        t.rows.push_back(ROW{RECT{kBorder, top, 0, top + h}, mii.wID, mii.fState, mii.fType, mii.hSubMenu != nullptr});
        top += h;
    }
    for (ROW& r : t.rows)
        r.rc.right = width - kBorder;
    const int cy = top + kBorder;
    int left = (flags & TPM_RIGHTALIGN) ? x - width : (flags & TPM_CENTERALIGN) ? x - width / 2 : x;
    int upper = (flags & TPM_BOTTOMALIGN) ? y - cy : (flags & TPM_VCENTERALIGN) ? y - cy / 2 : y;
    MONITORINFO mi{};
    mi.cbSize = sizeof(MONITORINFO);
    if (GetMonitorInfoW(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi)) {
        // Flip away from the screen edge, over the excluded rectangle when given.
        if (left + width > mi.rcWork.right)
            left = (params ? params->rcExclude.left : x) - width;
        if (upper + cy > mi.rcWork.bottom)
            upper = (params ? params->rcExclude.top : y) - cy;
        left = std::clamp<int>(left, mi.rcWork.left, std::max<int>(mi.rcWork.left, mi.rcWork.right - width));
        upper = std::clamp<int>(upper, mi.rcWork.top, std::max<int>(mi.rcWork.top, mi.rcWork.bottom - cy));
    }
    EnsureClass();
    HWND popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClass, L"", WS_POPUP, left, upper,
                                 width, cy, hWnd, nullptr, nullptr, nullptr);
    if (!popup)
        return FALSE;
    t_track = &t;
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);
    SetCapture(popup);
    // 3.
    UINT chosen = 0;
    bool done = false;
    const UINT release = (flags & TPM_RIGHTBUTTON) ? WM_RBUTTONUP : WM_LBUTTONUP;
    MSG msg;
    while (!done) {
        if (GetCapture() != popup || !IsWindow(hWnd))
            break;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
            SetHot(t, RowAt(t, popup, msg.pt));
            PaintMenu(popup);
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (WindowFromPoint(msg.pt) != popup)
                done = true; // a press elsewhere closes the menu
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP: {
            if (msg.message != release && msg.message != WM_LBUTTONUP)
                break;
            const int row = RowAt(t, popup, msg.pt);
            if (row >= 0) {
                const ROW& r = t.rows[static_cast<size_t>(row)];
                if (!r.bSub && !(r.state & (MF_GRAYED | MF_DISABLED))) {
                    chosen = r.id;
                    done = true;
                }
            }
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                done = true;
            } else if (msg.wParam == VK_DOWN || msg.wParam == VK_UP) {
                SetHot(t, StepHot(t, msg.wParam == VK_DOWN ? 1 : -1));
                PaintMenu(popup);
            } else if (msg.wParam == VK_RETURN && t.nHot >= 0) {
                const ROW& r = t.rows[static_cast<size_t>(t.nHot)];
                if (!r.bSub && !(r.state & (MF_GRAYED | MF_DISABLED))) {
                    chosen = r.id;
                    done = true;
                }
            }
            break;
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
            break; // the menu has the keyboard
        default:
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            break;
        }
    }
    // 4.
    t_track = nullptr;
    if (GetCapture() == popup)
        ReleaseCapture();
    DestroyWindow(popup);
    if (notify && IsWindow(hWnd)) {
        SendMessageW(hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageW(hWnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
        SendMessageW(hWnd, WM_EXITMENULOOP, TRUE, 0);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, chosen, 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int, HWND hWnd, const RECT*)
{
    return TrackPopupMenuEx(hMenu, flags, x, y, hWnd, nullptr);
}
