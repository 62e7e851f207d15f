// TrackPopupMenu: a modal popup menu in topmost popup windows, one per open
// level (cascading sub-menus open beside their item). Items are laid out one
// per row (separators thinner); the pointer or the arrow keys highlight, a
// release or Enter chooses (Enter on a grey item closes the menu, a release
// on one does nothing), Right/Left open and close a sub-menu, Escape
// closes a level, a press elsewhere or the loss of the capture cancels.
// Texts come from the painter the drawing layer installs (MenuPainter.h):
// it measures each label and accelerator for the layout and paints the rows.
#include "MenuPainter.h"
#include "DeviceContext.h"
#include "WindowInternal.h"

#include "Kernel.h"

#include <algorithm>
#include <string>
#include <utility>

using namespace ws;

namespace {

constexpr int kBorder = 3;
constexpr int kSeparatorHeight = 9;
constexpr int kMinWidth = 120;
constexpr size_t kMaxLevels = 16; // menus nest a few levels; a cycle must not open windows forever
constexpr const wchar_t* kMenuClass = L"#32768";

struct ROW {
    RECT rc;
    UINT id;
    UINT state;
    UINT type;
    HMENU hSub;
    std::wstring strText; // label, a tab, accelerator
    ULONG_PTR data = 0;   // the item's data, handed back to an owner-drawn item's owner
};

const MENU_PAINTER* g_painter = nullptr;

bool HavePainter()
{
    return g_painter && g_painter->pfnMeasure && g_painter->pfnPaint;
}

// The label before the tab and the accelerator after it.
std::pair<std::wstring, std::wstring> SplitText(const std::wstring& text)
{
    const size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos)
        return {text, L""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

struct LEVEL {
    HMENU hMenu = nullptr;
    HWND hwnd = nullptr;
    std::vector<ROW> rows;
    int nHot = -1;
};

struct TRACK {
    std::vector<LEVEL> levels;
    HWND hwndOwner = nullptr;
    bool bNotify = true;
};

thread_local TRACK* t_track = nullptr;

// Owner-drawn rows are drawn by the menu's owner; `action` says whether the
// whole row or only its selection changed.
void DrawOwnerRow(HDC dc, const LEVEL& l, size_t i, UINT action)
{
    if (!t_track || !IsWindow(t_track->hwndOwner))
        return;
    const ROW& r = l.rows[i];
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = r.id;
    dis.itemAction = action;
    dis.itemState = (static_cast<int>(i) == l.nHot ? ODS_SELECTED : 0) | ((r.state & MF_GRAYED) ? ODS_GRAYED : 0) |
                    ((r.state & MF_DISABLED) ? ODS_DISABLED : 0) | ((r.state & MF_CHECKED) ? ODS_CHECKED : 0);
    dis.hwndItem = reinterpret_cast<HWND>(l.hMenu); // menus hand their handle here
    dis.hDC = dc;
    dis.rcItem = r.rc;
    dis.itemData = r.data;
    SendMessageW(t_track->hwndOwner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

// The action for row i: a repaint after the highlight moved from `oldHot`
// only changes the selection of the two rows involved.
UINT OwnerAction(const LEVEL& l, size_t i, int oldHot)
{
    const int n = static_cast<int>(i);
    return oldHot != -2 && (n == oldHot || n == l.nHot) ? ODA_SELECT : ODA_DRAWENTIRE;
}

bool Selectable(const ROW& r)
{
    return !(r.type & MF_SEPARATOR);
}

bool Enabled(const ROW& r)
{
    return !(r.state & (MF_GRAYED | MF_DISABLED));
}

LEVEL* LevelOf(HWND hwnd)
{
    if (!t_track)
        return nullptr;
    for (LEVEL& l : t_track->levels)
        if (l.hwnd == hwnd)
            return &l;
    return nullptr;
}

// `oldHot` is the row highlighted before, when only the highlight moved (-2: a full repaint).
void PaintLevel(const LEVEL& l, int oldHot = -2)
{
    WND* w = FromHandle(l.hwnd);
    WND* top = w ? TopLevelOf(w) : nullptr;
    if (!top || !top->pBuffer)
        return;
    const int cx = w->rcWindow.right - w->rcWindow.left, cy = w->rcWindow.bottom - w->rcWindow.top;
    if (HavePainter()) {
        HDC dc = GetDC(l.hwnd);
        PlatformFillDC(dc, RECT{0, 0, cx, cy}, GetSysColor(COLOR_BTNSHADOW));
        PlatformFillDC(dc, RECT{1, 1, cx - 1, cy - 1}, GetSysColor(COLOR_MENU));
        for (size_t i = 0; i < l.rows.size(); ++i) {
            const ROW& r = l.rows[i];
            if (r.type & MF_OWNERDRAW) {
                DrawOwnerRow(dc, l, i, OwnerAction(l, i, oldHot));
                continue;
            }
            const auto [label, accel] = SplitText(r.strText);
            MENU_ITEM_PAINT item;
            item.pszLabel = label.c_str();
            item.cchLabel = static_cast<int>(label.size());
            item.pszAccel = accel.c_str();
            item.cchAccel = static_cast<int>(accel.size());
            item.fType = r.type;
            item.fState = r.state;
            item.bHot = static_cast<int>(i) == l.nHot;
            item.bSubMenu = r.hSub != nullptr;
            item.rc = r.rc;
            g_painter->pfnPaint(dc, item);
        }
        ReleaseDC(l.hwnd, dc);
        return;
    }
    CBackBuffer& b = *top->pBuffer;
    b.Fill(RECT{0, 0, cx, cy}, CBackBuffer::FromColorRef(GetSysColor(COLOR_BTNSHADOW)));
    b.Fill(RECT{1, 1, cx - 1, cy - 1}, CBackBuffer::FromColorRef(GetSysColor(COLOR_MENU)));
    for (size_t i = 0; i < l.rows.size(); ++i) {
        const ROW& r = l.rows[i];
        if (r.type & MF_OWNERDRAW)
            continue;
        if (r.type & MF_SEPARATOR) {
            const int y = (r.rc.top + r.rc.bottom) / 2;
            b.Fill(RECT{r.rc.left + 2, y, r.rc.right - 2, y + 1}, CBackBuffer::FromColorRef(GetSysColor(COLOR_BTNSHADOW)));
        } else if (static_cast<int>(i) == l.nHot) {
            b.Fill(r.rc, CBackBuffer::FromColorRef(GetSysColor(COLOR_MENUHILIGHT)));
        }
    }
    if (std::any_of(l.rows.begin(), l.rows.end(), [](const ROW& r) { return (r.type & MF_OWNERDRAW) != 0; })) {
        HDC dc = GetDC(l.hwnd);
        for (size_t i = 0; i < l.rows.size(); ++i)
            if (l.rows[i].type & MF_OWNERDRAW)
                DrawOwnerRow(dc, l, i, OwnerAction(l, i, oldHot));
        ReleaseDC(l.hwnd, dc);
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
        if (LEVEL* l = LevelOf(hwnd))
            PaintLevel(*l);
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
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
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

// Lays the menu out and shows it with its corner at (x, y), flipped and
// kept on the monitor; `exclude` is the rectangle it should not cover when
// flipping (the parent item, or TPMPARAMS).
bool OpenLevel(TRACK& t, HMENU menu, int x, int y, UINT flags, const RECT* exclude)
{
    if (t.levels.size() >= kMaxLevels)
        return false;
    for (const LEVEL& l : t.levels)
        if (l.hMenu == menu)
            return false; // a menu inside itself
    // Before the layout: the owner may still change the items.
    if (t.bNotify && !t.levels.empty() && IsWindow(t.hwndOwner))
        SendMessageW(t.hwndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), t.levels.back().nHot);
    LEVEL level;
    level.hMenu = menu;
    int width = kMinWidth, top = kBorder;
    int labelWidth = 0, accelWidth = 0;
    const int count = std::max(GetMenuItemCount(menu), 0);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(MENUITEMINFOW);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii);
        std::wstring text;
        if (!(mii.fType & (MF_SEPARATOR | MF_OWNERDRAW))) {
            const int len = std::max(GetMenuStringW(menu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION), 0);
            text.resize(static_cast<size_t>(len) + 1);
            text.resize(static_cast<size_t>(std::max(GetMenuStringW(menu, static_cast<UINT>(i), text.data(), len + 1, MF_BYPOSITION), 0)));
        }
        int h = (mii.fType & MF_SEPARATOR) ? kSeparatorHeight : GetSystemMetrics(SM_CYMENU) + 2;
        if (mii.fType & MF_OWNERDRAW) {
            // The owner sizes its own rows; the default is a plain row.
            MEASUREITEMSTRUCT mis{};
            mis.CtlType = ODT_MENU;
            mis.itemID = mii.wID;
            mis.itemHeight = static_cast<UINT>(h);
            mis.itemData = mii.dwItemData;
            if (IsWindow(t.hwndOwner))
                SendMessageW(t.hwndOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            h = static_cast<int>(std::min<UINT>(mis.itemHeight, 4096));
            width = std::max(width, 2 * kBorder + kMenuCheckColumn + static_cast<int>(std::min<UINT>(mis.itemWidth, 4096)));
        } else if (HavePainter() && !(mii.fType & MF_SEPARATOR)) {
            const auto [label, accel] = SplitText(text);
            const SIZE l = g_painter->pfnMeasure(label.c_str(), static_cast<int>(label.size()), true);
            const SIZE a = g_painter->pfnMeasure(accel.c_str(), static_cast<int>(accel.size()), false);
            labelWidth = std::max<int>(labelWidth, l.cx);
            accelWidth = std::max<int>(accelWidth, a.cx);
            h = std::max<int>(h, std::max(l.cy, a.cy) + 6);
        } else if (!HavePainter()) {
            width = std::max(width, static_cast<int>(text.size()) * 7 + 48); // room for the check column, the text and the arrow
        }
        level.rows.push_back(ROW{RECT{kBorder, top, 0, top + h}, mii.wID, mii.fState, mii.fType, mii.hSubMenu, std::move(text), mii.dwItemData});
        top += h;
    }
    if (HavePainter())
        width = std::max(width, 2 * kBorder + kMenuCheckColumn + labelWidth + (accelWidth ? kMenuAccelGap + accelWidth : 0) + kMenuArrowColumn);
    for (ROW& r : level.rows)
        r.rc.right = width - kBorder;
    const int cy = top + kBorder;
    int left = (flags & TPM_RIGHTALIGN) ? x - width : (flags & TPM_CENTERALIGN) ? x - width / 2 : x;
    int upper = (flags & TPM_BOTTOMALIGN) ? y - cy : (flags & TPM_VCENTERALIGN) ? y - cy / 2 : y;
    MONITORINFO mi{};
    mi.cbSize = sizeof(MONITORINFO);
    if (GetMonitorInfoW(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi)) {
        if (left + width > mi.rcWork.right)
            left = (exclude ? exclude->left : x) - width;
        if (upper + cy > mi.rcWork.bottom)
            upper = (exclude ? exclude->bottom : y) - cy;
        left = std::clamp<int>(left, mi.rcWork.left, std::max<int>(mi.rcWork.left, mi.rcWork.right - width));
        upper = std::clamp<int>(upper, mi.rcWork.top, std::max<int>(mi.rcWork.top, mi.rcWork.bottom - cy));
    }
    level.hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kMenuClass, L"", WS_POPUP, left, upper, width, cy,
                                 t.hwndOwner, nullptr, nullptr, nullptr);
    if (!level.hwnd)
        return false;
    t.levels.push_back(std::move(level));
    ShowWindow(t.levels.back().hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(t.levels.back().hwnd);
    return true;
}

void CloseLevelsAbove(TRACK& t, size_t keep)
{
    while (t.levels.size() > keep) {
        HWND h = t.levels.back().hwnd;
        const HMENU m = t.levels.back().hMenu;
        t.levels.pop_back();
        DestroyWindow(h);
        if (t.bNotify && IsWindow(t.hwndOwner))
            SendMessageW(t.hwndOwner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(m), 0);
    }
}

void SetHot(TRACK& t, size_t li, int index)
{
    LEVEL& l = t.levels[li];
    if (index == l.nHot)
        return;
    const int oldHot = l.nHot;
    l.nHot = index;
    if (t.bNotify && IsWindow(t.hwndOwner)) {
        const ROW* r = index >= 0 ? &l.rows[static_cast<size_t>(index)] : nullptr;
        const UINT item = r ? (r->hSub ? static_cast<UINT>(index) : r->id) : 0xFFFF;
        const UINT fl = r ? (r->state | r->type | (r->hSub ? MF_POPUP : 0)) : 0xFFFF;
        SendMessageW(t.hwndOwner, WM_MENUSELECT, MAKEWPARAM(item, fl), reinterpret_cast<LPARAM>(r ? l.hMenu : nullptr));
    }
    PaintLevel(l, oldHot);
}

// Opens the sub-menu of the hot row of level `li` beside the row.
void OpenSubMenu(TRACK& t, size_t li, bool selectFirst)
{
    LEVEL& l = t.levels[li];
    if (l.nHot < 0)
        return;
    const ROW r = l.rows[static_cast<size_t>(l.nHot)];
    if (!r.hSub || !Enabled(r))
        return;
    if (t.levels.size() > li + 1 && t.levels[li + 1].hMenu == r.hSub)
        return;
    CloseLevelsAbove(t, li + 1);
    POINT a{r.rc.left, r.rc.top}, b{r.rc.right, r.rc.bottom};
    ClientToScreen(t.levels[li].hwnd, &a);
    ClientToScreen(t.levels[li].hwnd, &b);
    RECT item{a.x - kBorder, a.y, b.x + kBorder, b.y};
    if (OpenLevel(t, r.hSub, item.right, item.top - kBorder, TPM_LEFTALIGN, &item) && selectFirst) {
        LEVEL& sub = t.levels.back();
        for (size_t i = 0; i < sub.rows.size(); ++i)
            if (Selectable(sub.rows[i])) {
                SetHot(t, t.levels.size() - 1, static_cast<int>(i));
                break;
            }
    }
}

// The deepest level under the screen point, and the row there (-1: none).
bool HitLevel(const TRACK& t, POINT screen, size_t& li, int& row)
{
    for (size_t k = t.levels.size(); k-- > 0;) {
        POINT p = screen;
        ScreenToClient(t.levels[k].hwnd, &p);
        RECT rc;
        GetClientRect(t.levels[k].hwnd, &rc);
        if (p.x < rc.left || p.x >= rc.right || p.y < rc.top || p.y >= rc.bottom)
            continue;
        li = k;
        row = -1;
        const auto& rows = t.levels[k].rows;
        for (size_t i = 0; i < rows.size(); ++i)
            if (p.x >= rows[i].rc.left && p.x < rows[i].rc.right && p.y >= rows[i].rc.top && p.y < rows[i].rc.bottom)
                row = Selectable(rows[i]) ? static_cast<int>(i) : -1;
        return true;
    }
    return false;
}

int StepHot(const LEVEL& l, int dir)
{
    const int n = static_cast<int>(l.rows.size());
    // From nothing, down starts at the first row and up at the last.
    int i = l.nHot >= 0 ? l.nHot : (dir > 0 ? -1 : n);
    for (int k = 0; k < n; ++k) {
        i = (i + dir + n) % n;
        if (Selectable(l.rows[static_cast<size_t>(i)]))
            return i;
    }
    return l.nHot;
}

} // namespace

void PlatformSetMenuPainter(const MENU_PAINTER* painter)
{
    g_painter = painter;
}

const MENU_PAINTER* PlatformGetMenuPainter()
{
    return g_painter;
}

// Steps:
// 1. WM_ENTERMENULOOP and WM_INITMENUPOPUP (unless TPM_NONOTIFY);
// 2. the first level, placed by the alignment flags, on screen;
// 3. the modal loop: a state machine over the open levels and their
//    highlighted rows;
// 4. tear down; the chosen command is returned (TPM_RETURNCMD) or posted as WM_COMMAND.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT flags, int x, int y, HWND hWnd, TPMPARAMS* params)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd) || t_track) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TRACK t;
    t.hwndOwner = hWnd;
    t.bNotify = !(flags & TPM_NONOTIFY);
    // 1.
    if (t.bNotify) {
        SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    }
    // 2.
    EnsureClass();
    t_track = &t;
    if (!OpenLevel(t, hMenu, x, y, flags, params ? &params->rcExclude : nullptr)) {
        t_track = nullptr;
        return FALSE;
    }
    const HWND root = t.levels.front().hwnd;
    SetCapture(root);
    // 3.
    UINT chosen = 0;
    bool done = false;
    auto choose = [&](size_t li, int row) {
        if (row < 0)
            return;
        const ROW& r = t.levels[li].rows[static_cast<size_t>(row)];
        if (r.hSub) {
            OpenSubMenu(t, li, false);
        } else if (Enabled(r)) {
            chosen = r.id;
            done = true;
        }
    };
    MSG msg;
    while (!done) {
        if (GetCapture() != root || !IsWindow(hWnd))
            break;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        size_t li = 0;
        int row = -1;
        switch (msg.message) {
        case WM_MOUSEMOVE:
            if (HitLevel(t, msg.pt, li, row)) {
                CloseLevelsAbove(t, li + 1);
                SetHot(t, li, row);
                OpenSubMenu(t, li, false);
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (!HitLevel(t, msg.pt, li, row))
                done = true; // a press elsewhere closes the menu
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (msg.message == WM_RBUTTONUP && !(flags & TPM_RIGHTBUTTON))
                break;
            if (HitLevel(t, msg.pt, li, row))
                choose(li, row);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: { // without a focus window, keys come as system keys
            const size_t deepest = t.levels.size() - 1;
            LEVEL& l = t.levels[deepest];
            switch (msg.wParam) {
            case VK_MENU:
            case VK_F10:
                done = true; // Alt or F10 leaves menu mode
                break;
            case VK_ESCAPE:
                if (deepest == 0)
                    done = true;
                else
                    CloseLevelsAbove(t, deepest);
                break;
            case VK_LEFT:
                if (deepest > 0)
                    CloseLevelsAbove(t, deepest);
                break;
            case VK_RIGHT:
                OpenSubMenu(t, deepest, true);
                break;
            case VK_DOWN:
            case VK_UP:
                SetHot(t, deepest, StepHot(l, msg.wParam == VK_DOWN ? 1 : -1));
                break;
            case VK_RETURN:
                if (l.nHot >= 0 && l.rows[static_cast<size_t>(l.nHot)].hSub)
                    OpenSubMenu(t, deepest, true);
                else if (l.nHot >= 0 && !Enabled(l.rows[static_cast<size_t>(l.nHot)]))
                    done = true; // Enter on a grey item ends the menu without a command
                else
                    choose(deepest, l.nHot);
                break;
            default:
                break;
            }
            break;
        }
        case WM_KEYUP:
        case WM_CHAR:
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
    if (GetCapture() == root)
        ReleaseCapture();
    CloseLevelsAbove(t, 1);
    t_track = nullptr;
    DestroyWindow(root);
    if (t.bNotify && IsWindow(hWnd)) {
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
