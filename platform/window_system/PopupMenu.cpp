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
#include <cwctype>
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
    bool bSys = false; // a window's system menu: its notifications say so
};

// One stop along the menu bar for Left/Right: the window's system menu or
// an item of the bar.
struct BAR_SLOT {
    bool bSys = false;
    UINT pos = 0; // the bar item's position
};

struct TRACK {
    std::vector<LEVEL> levels;
    HWND hwndOwner = nullptr;
    HWND hwndCapture = nullptr; // the loop ends when this window loses the capture
    bool bNotify = true;
    bool bKeyboard = false; // entered from or since run by the keyboard: mnemonics shown
    // Menu-bar mode: the popups hang below the hot slot.
    bool bBar = false;
    HMENU hBar = nullptr;
    std::vector<BAR_SLOT> slots;
    int nSlot = -1;
    int nPendingCommand = -1; // a bar command item pressed, chosen when released over it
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

// The classic menu frame: a raised double edge (the light rings top and
// left, the dark ones bottom and right, which take the corners), then the
// menu face inside.
template <class FILL>
void PaintMenuFrame(int cx, int cy, FILL fill)
{
    fill(RECT{0, 0, cx, cy}, GetSysColor(COLOR_MENU));
    const UINT rings[2][2] = {{COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {COLOR_3DHILIGHT, COLOR_3DSHADOW}};
    for (int k = 0; k < 2; ++k) {
        const RECT r{k, k, cx - k, cy - k};
        const COLORREF tl = GetSysColor(static_cast<int>(rings[k][0])), br = GetSysColor(static_cast<int>(rings[k][1]));
        fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
        fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
        fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    }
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
        PaintMenuFrame(cx, cy, [dc](const RECT& r, COLORREF c) { PlatformFillDC(dc, r, c); });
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
            item.bHidePrefix = !t_track || !t_track->bKeyboard; // opened by the mouse, no key used yet
            item.rc = r.rc;
            g_painter->pfnPaint(dc, item);
        }
        ReleaseDC(l.hwnd, dc);
        return;
    }
    CBackBuffer& b = *top->pBuffer;
    PaintMenuFrame(cx, cy, [&b](const RECT& r, COLORREF c) { b.Fill(r, CBackBuffer::FromColorRef(c)); });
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

// Whether `menu` is the system menu of the window it is tracked for.
bool IsSystemMenuOf(HMENU menu, HWND owner)
{
    WND* w = FromHandle(owner);
    return w && menu && w->hSysMenu == menu;
}

// Lays the menu out and shows it with its corner at (x, y), flipped and
// kept on the monitor; `exclude` is the rectangle it should not cover when
// flipping (the parent item, or TPMPARAMS). `index` is the item it hangs
// from, for WM_INITMENUPOPUP.
bool OpenLevel(TRACK& t, HMENU menu, int x, int y, UINT flags, const RECT* exclude, UINT index)
{
    if (t.levels.size() >= kMaxLevels)
        return false;
    for (const LEVEL& l : t.levels)
        if (l.hMenu == menu)
            return false; // a menu inside itself
    const bool bSys = IsSystemMenuOf(menu, t.hwndOwner) || (!t.levels.empty() && t.levels.back().bSys);
    // Before the layout: the owner may still change the items.
    if (t.bNotify && IsWindow(t.hwndOwner))
        SendMessageW(t.hwndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, bSys ? 1 : 0));
    if (!IsMenu(menu))
        return false;
    LEVEL level;
    level.hMenu = menu;
    level.bSys = bSys;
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
            const SIZE l = g_painter->pfnMeasure(label.c_str(), static_cast<int>(label.size()), true, mii.fState);
            const SIZE a = g_painter->pfnMeasure(accel.c_str(), static_cast<int>(accel.size()), false, mii.fState);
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
        const bool bSys = t.levels.back().bSys;
        t.levels.pop_back();
        DestroyWindow(h);
        if (t.bNotify && IsWindow(t.hwndOwner))
            SendMessageW(t.hwndOwner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(m), MAKELPARAM(0, bSys ? MF_SYSMENU : 0));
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
        const UINT fl = r ? (r->state | r->type | MF_HILITE | (r->hSub ? MF_POPUP : 0) | (l.bSys ? MF_SYSMENU : 0)) : 0xFFFF;
        SendMessageW(t.hwndOwner, WM_MENUSELECT, MAKEWPARAM(item, fl), reinterpret_cast<LPARAM>(r ? l.hMenu : nullptr));
    }
    PaintLevel(l, oldHot);
}

void SelectFirst(TRACK& t, size_t li)
{
    LEVEL& l = t.levels[li];
    for (size_t i = 0; i < l.rows.size(); ++i)
        if (Selectable(l.rows[i])) {
            SetHot(t, li, static_cast<int>(i));
            return;
        }
}

// Opens the sub-menu of the hot row of level `li` beside the row.
void OpenSubMenu(TRACK& t, size_t li, bool selectFirst)
{
    LEVEL& l = t.levels[li];
    if (l.nHot < 0)
        return;
    const int hot = l.nHot;
    const ROW r = l.rows[static_cast<size_t>(hot)];
    if (!r.hSub || !Enabled(r))
        return;
    if (t.levels.size() > li + 1 && t.levels[li + 1].hMenu == r.hSub)
        return;
    CloseLevelsAbove(t, li + 1);
    POINT a{r.rc.left, r.rc.top}, b{r.rc.right, r.rc.bottom};
    ClientToScreen(t.levels[li].hwnd, &a);
    ClientToScreen(t.levels[li].hwnd, &b);
    RECT item{a.x - kBorder, a.y, b.x + kBorder, b.y};
    if (OpenLevel(t, r.hSub, item.right, item.top - kBorder, TPM_LEFTALIGN, &item, static_cast<UINT>(hot)) && selectFirst)
        SelectFirst(t, t.levels.size() - 1);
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

// The mnemonic of a label: the letter after a single '&', upper case.
wchar_t MnemonicOf(const std::wstring& text)
{
    for (size_t i = 0; i + 1 < text.size() && text[i] != L'\t'; ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
    }
    return 0;
}

// ---- the menu bar as the first level of the loop ----

std::vector<MENUBAR_ITEM> BarItems(const TRACK& t)
{
    WND* w = FromHandle(t.hwndOwner);
    if (!w)
        return {};
    const RECT bar = MenuBarRect(w);
    return CRegion::IsRectEmpty(bar) ? std::vector<MENUBAR_ITEM>{} : MenuBarItems(w, bar);
}

// Stops for Left/Right: the system menu first, then the bar's items that
// open a popup or carry a command (the maximised MDI child's buttons are
// for the mouse).
std::vector<BAR_SLOT> BarSlots(WND* w)
{
    std::vector<BAR_SLOT> slots;
    if ((w->style & WS_SYSMENU) && !w->IsChild())
        slots.push_back(BAR_SLOT{true, 0});
    const RECT bar = MenuBarRect(w);
    if (!CRegion::IsRectEmpty(bar))
        for (const MENUBAR_ITEM& it : MenuBarItems(w, bar)) {
            if (it.type & MFT_SEPARATOR)
                continue;
            if ((it.type & MFT_BITMAP) && !it.hSub)
                continue;
            slots.push_back(BAR_SLOT{false, it.pos});
        }
    return slots;
}

bool FindBarItem(const TRACK& t, UINT pos, MENUBAR_ITEM& out)
{
    for (const MENUBAR_ITEM& it : BarItems(t))
        if (it.pos == pos) {
            out = it;
            return true;
        }
    return false;
}

void RepaintBar(const TRACK& t)
{
    if (WND* w = FromHandle(t.hwndOwner))
        RepaintMenuBar(w);
}

void SetSlot(TRACK& t, int slot)
{
    if (slot == t.nSlot)
        return;
    t.nSlot = slot;
    if (slot >= 0 && t.bNotify && IsWindow(t.hwndOwner)) {
        const BAR_SLOT& s = t.slots[static_cast<size_t>(slot)];
        if (s.bSys) {
            SendMessageW(t.hwndOwner, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE | MF_SYSMENU),
                         reinterpret_cast<LPARAM>(GetSystemMenu(t.hwndOwner, FALSE)));
        } else {
            MENUBAR_ITEM it;
            if (FindBarItem(t, s.pos, it)) {
                const UINT item = it.hSub ? s.pos : it.id;
                const UINT fl = it.state | it.type | MF_HILITE | (it.hSub ? MF_POPUP : 0);
                SendMessageW(t.hwndOwner, WM_MENUSELECT, MAKEWPARAM(item, fl), reinterpret_cast<LPARAM>(t.hBar));
            }
        }
    }
    RepaintBar(t);
}

// Opens the popup of the hot slot below its item (the system menu below the
// caption's left end).
void OpenSlot(TRACK& t, bool selectFirst)
{
    CloseLevelsAbove(t, 0);
    if (t.nSlot < 0 || !IsWindow(t.hwndOwner))
        return;
    const BAR_SLOT s = t.slots[static_cast<size_t>(t.nSlot)];
    WND* w = FromHandle(t.hwndOwner);
    const RECT wr = WindowRectScreen(w);
    bool opened = false;
    if (s.bSys) {
        HMENU sys = PrepareSystemMenu(w);
        POINT below{0, 0};
        ClientToScreen(t.hwndOwner, &below);
        const RECT bar = MenuBarRect(w);
        const int y = CRegion::IsRectEmpty(bar) ? below.y : wr.top + bar.top;
        opened = sys && OpenLevel(t, sys, wr.left + GetSystemMetrics(SM_CXFRAME), y, TPM_LEFTALIGN | TPM_TOPALIGN, nullptr, 0);
    } else {
        MENUBAR_ITEM it;
        if (FindBarItem(t, s.pos, it) && it.hSub && !(it.state & (MFS_GRAYED | MFS_DISABLED))) {
            const RECT item{wr.left + it.rc.left, wr.top + it.rc.top, wr.left + it.rc.right, wr.top + it.rc.bottom};
            opened = OpenLevel(t, it.hSub, item.left, item.bottom, TPM_LEFTALIGN | TPM_TOPALIGN, &item, s.pos);
        }
    }
    if (opened && selectFirst)
        SelectFirst(t, 0);
    RepaintBar(t);
}

int SlotOfItem(const TRACK& t, UINT pos)
{
    for (size_t i = 0; i < t.slots.size(); ++i)
        if (!t.slots[i].bSys && t.slots[i].pos == pos)
            return static_cast<int>(i);
    return -1;
}

// The bar item under a screen point (-1: none).
int BarItemAt(const TRACK& t, POINT screen)
{
    WND* w = FromHandle(t.hwndOwner);
    if (!w)
        return -1;
    const RECT wr = WindowRectScreen(w);
    const POINT p{screen.x - wr.left, screen.y - wr.top};
    const RECT bar = MenuBarRect(w);
    if (p.x < bar.left || p.x >= bar.right || p.y < bar.top || p.y >= bar.bottom)
        return -1; // items on rows hidden past the frame take no clicks
    for (const MENUBAR_ITEM& it : BarItems(t))
        if (p.x >= it.rc.left && p.x < it.rc.right && p.y >= it.rc.top && p.y < it.rc.bottom)
            return static_cast<int>(it.pos);
    return -1;
}

// What a letter does where no label has it as its mnemonic: the owner's
// WM_MENUCHAR answer (also the only way to reach owner-drawn items).
LRESULT AskMenuChar(const TRACK& t, wchar_t ch, UINT kind, HMENU menu)
{
    if (!IsWindow(t.hwndOwner))
        return 0;
    return SendMessageW(t.hwndOwner, WM_MENUCHAR, MAKEWPARAM(ch, kind), reinterpret_cast<LPARAM>(menu));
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

int ws::MenuBarHotItem(HWND hwnd, bool& bOpen, bool& bKeyboard)
{
    bOpen = false;
    bKeyboard = false;
    if (!t_track || !t_track->bBar || t_track->hwndOwner != hwnd || t_track->nSlot < 0)
        return -1;
    const BAR_SLOT& s = t_track->slots[static_cast<size_t>(t_track->nSlot)];
    if (s.bSys)
        return -1;
    bOpen = !t_track->levels.empty();
    bKeyboard = t_track->bKeyboard;
    return static_cast<int>(s.pos);
}

bool ws::MenuLoopShowsMnemonics(HWND hwnd)
{
    return t_track && t_track->bKeyboard && t_track->bBar && t_track->hwndOwner == hwnd;
}

namespace {

enum class LOOP_END { Running, Cancelled, Chosen };

// Steps of one pass through the menu loop, shared by popup menus and the
// menu bar:
// 1. mouse: the pointer highlights rows (and bar items: switching popups
//    while one is open), a release chooses, a press elsewhere cancels;
// 2. keys: arrows walk the rows, the levels and the bar, Enter chooses,
//    Escape steps back, Alt or F10 leaves;
// 3. letters: the mnemonic of the deepest level (or of the bar), else the
//    owner's WM_MENUCHAR.
class CMenuLoop {
public:
    explicit CMenuLoop(TRACK& t) : m_t(t) {}
    // The loop took the keys: releasing Alt or F10 afterwards opens nothing.
    ~CMenuLoop() { CurrentQueue()->vkLastDown = 0; }
    CMenuLoop(const CMenuLoop&) = delete;
    CMenuLoop& operator=(const CMenuLoop&) = delete;
    LOOP_END m_end = LOOP_END::Running;
    UINT m_chosen = 0;
    bool m_bChosenSys = false;

    void Choose(size_t li, int row, bool keyboard)
    {
        if (row < 0)
            return;
        const ROW& r = m_t.levels[li].rows[static_cast<size_t>(row)];
        if (r.hSub) {
            OpenSubMenu(m_t, li, keyboard);
        } else if (Enabled(r)) {
            m_chosen = r.id;
            m_bChosenSys = m_t.levels[li].bSys;
            m_end = LOOP_END::Chosen;
        }
    }

    void ChooseSlotCommand()
    {
        MENUBAR_ITEM it;
        if (m_t.nSlot < 0 || m_t.slots[static_cast<size_t>(m_t.nSlot)].bSys)
            return;
        if (FindBarItem(m_t, m_t.slots[static_cast<size_t>(m_t.nSlot)].pos, it) && !it.hSub &&
            !(it.state & (MFS_GRAYED | MFS_DISABLED))) {
            m_chosen = it.id;
            m_end = LOOP_END::Chosen;
        }
    }

    // Down, Enter or a mnemonic on a bar slot: its popup, or its command.
    void ActivateSlot()
    {
        MENUBAR_ITEM it;
        const BAR_SLOT& s = m_t.slots[static_cast<size_t>(m_t.nSlot)];
        if (!s.bSys && FindBarItem(m_t, s.pos, it) && !it.hSub)
            ChooseSlotCommand();
        else
            OpenSlot(m_t, true);
    }

    void MoveSlot(int dir, bool open)
    {
        const int n = static_cast<int>(m_t.slots.size());
        if (n == 0)
            return;
        const int next = ((m_t.nSlot < 0 ? 0 : m_t.nSlot) + dir + n) % n;
        CloseLevelsAbove(m_t, 0);
        SetSlot(m_t, next);
        if (open)
            OpenSlot(m_t, true);
        else
            RepaintBar(m_t);
    }

    void Mouse(const MSG& msg)
    {
        size_t li = 0;
        int row = -1;
        const bool inLevel = HitLevel(m_t, msg.pt, li, row);
        const int barItem = !inLevel && m_t.bBar ? BarItemAt(m_t, msg.pt) : -1;
        const int slot = barItem >= 0 ? SlotOfItem(m_t, static_cast<UINT>(barItem)) : -1;
        switch (msg.message) {
        case WM_MOUSEMOVE:
            if (inLevel) {
                CloseLevelsAbove(m_t, li + 1);
                SetHot(m_t, li, row);
                OpenSubMenu(m_t, li, false);
            } else if (slot >= 0 && slot != m_t.nSlot) {
                // Another bar item: its popup replaces the open one.
                const bool wasOpen = !m_t.levels.empty();
                CloseLevelsAbove(m_t, 0);
                SetSlot(m_t, slot);
                if (wasOpen)
                    OpenSlot(m_t, false);
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (inLevel)
                break;
            if (slot >= 0 && msg.message == WM_LBUTTONDOWN) {
                m_t.nPendingCommand = -1;
                if (slot == m_t.nSlot && !m_t.levels.empty()) {
                    m_end = LOOP_END::Cancelled; // a second press on the open item closes the menu
                    break;
                }
                SetSlot(m_t, slot);
                MENUBAR_ITEM it;
                if (FindBarItem(m_t, static_cast<UINT>(barItem), it) && !it.hSub) {
                    CloseLevelsAbove(m_t, 0);
                    RepaintBar(m_t);
                    m_t.nPendingCommand = barItem;
                } else {
                    OpenSlot(m_t, false);
                }
                break;
            }
            m_end = LOOP_END::Cancelled; // a press elsewhere closes the menu
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (inLevel) {
                Choose(li, row, false);
            } else if (msg.message == WM_LBUTTONUP && m_t.nPendingCommand >= 0) {
                if (barItem == m_t.nPendingCommand)
                    ChooseSlotCommand();
                m_t.nPendingCommand = -1;
            }
            break;
        default:
            break;
        }
    }

    // A key used in a menu the mouse opened shows the mnemonics from then on.
    void UseKeyboard()
    {
        if (m_t.bKeyboard)
            return;
        m_t.bKeyboard = true;
        RepaintBar(m_t);
        for (const LEVEL& l : m_t.levels)
            PaintLevel(l);
    }

    void Key(const MSG& msg)
    {
        const UINT vk = static_cast<UINT>(msg.wParam);
        UseKeyboard();
        if (vk == VK_MENU || vk == VK_F10) {
            if (!(msg.lParam & (1 << 30))) // not the repeat of a held key
                m_end = LOOP_END::Cancelled;
            return;
        }
        if (m_t.levels.empty()) { // a bar slot is hot, no popup open
            switch (vk) {
            case VK_ESCAPE:
                m_end = LOOP_END::Cancelled;
                break;
            case VK_LEFT:
            case VK_RIGHT:
                MoveSlot(vk == VK_RIGHT ? 1 : -1, false);
                break;
            case VK_DOWN:
            case VK_UP:
            case VK_RETURN:
                if (m_t.nSlot >= 0)
                    ActivateSlot();
                break;
            default:
                break;
            }
            return;
        }
        const size_t deepest = m_t.levels.size() - 1;
        LEVEL& l = m_t.levels[deepest];
        switch (vk) {
        case VK_ESCAPE:
            if (deepest > 0) {
                CloseLevelsAbove(m_t, deepest);
            } else if (m_t.bBar && m_t.hBar) {
                CloseLevelsAbove(m_t, 0); // back to the bar, its item still selected
                RepaintBar(m_t);
            } else {
                m_end = LOOP_END::Cancelled;
            }
            break;
        case VK_LEFT:
            if (deepest > 0)
                CloseLevelsAbove(m_t, deepest);
            else if (m_t.bBar)
                MoveSlot(-1, true);
            break;
        case VK_RIGHT:
            if (l.nHot >= 0 && l.rows[static_cast<size_t>(l.nHot)].hSub && Enabled(l.rows[static_cast<size_t>(l.nHot)]))
                OpenSubMenu(m_t, deepest, true);
            else if (m_t.bBar)
                MoveSlot(1, true);
            break;
        case VK_DOWN:
        case VK_UP:
            SetHot(m_t, deepest, StepHot(l, vk == VK_DOWN ? 1 : -1));
            break;
        case VK_RETURN:
            if (l.nHot >= 0 && l.rows[static_cast<size_t>(l.nHot)].hSub)
                OpenSubMenu(m_t, deepest, true);
            else if (l.nHot >= 0 && !Enabled(l.rows[static_cast<size_t>(l.nHot)]))
                m_end = LOOP_END::Cancelled; // Enter on a grey item ends the menu without a command
            else
                Choose(deepest, l.nHot, true);
            break;
        default:
            break;
        }
    }

    // `first`: the letter that started the loop (Alt+letter); no match there
    // ends the loop.
    void Letter(wchar_t ch, bool first)
    {
        if (ch < L' ' || ch == 0x7F)
            return;
        const wchar_t key = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
        if (!m_t.levels.empty()) {
            const size_t deepest = m_t.levels.size() - 1;
            LEVEL& l = m_t.levels[deepest];
            std::vector<int> matches;
            for (size_t i = 0; i < l.rows.size(); ++i)
                if (!(l.rows[i].type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP)) && MnemonicOf(l.rows[i].strText) == key)
                    matches.push_back(static_cast<int>(i));
            if (matches.size() == 1) {
                SetHot(m_t, deepest, matches[0]);
                Choose(deepest, matches[0], true);
                return;
            }
            if (matches.size() > 1) { // the same letter twice: step through them
                auto next = std::upper_bound(matches.begin(), matches.end(), l.nHot);
                SetHot(m_t, deepest, next == matches.end() ? matches.front() : *next);
                return;
            }
            const LRESULT r = AskMenuChar(m_t, ch, l.bSys ? MF_SYSMENU : MF_POPUP, l.hMenu);
            MenuCharAnswer(r, deepest);
            return;
        }
        if (!m_t.bBar)
            return;
        // The bar: Space is the window's system menu, '-' a maximised MDI
        // child's, letters the items' mnemonics.
        for (size_t i = 0; i < m_t.slots.size(); ++i) {
            const BAR_SLOT& s = m_t.slots[i];
            bool match = false;
            MENUBAR_ITEM it;
            if (s.bSys)
                match = ch == L' ';
            else if (!FindBarItem(m_t, s.pos, it))
                match = false;
            else if (it.type & MFT_BITMAP)
                match = ch == L'-' && it.bmp == HBMMENU_SYSTEM;
            else
                match = !(it.type & MFT_OWNERDRAW) && MnemonicOf(it.text) == key;
            if (match) {
                SetSlot(m_t, static_cast<int>(i));
                ActivateSlot();
                return;
            }
        }
        WND* w = FromHandle(m_t.hwndOwner);
        const bool barless = !m_t.hBar;
        const LRESULT r = AskMenuChar(m_t, ch, barless ? MF_SYSMENU : 0, barless && w ? GetSystemMenu(m_t.hwndOwner, FALSE) : m_t.hBar);
        if (HIWORD(r) == MNC_EXECUTE || HIWORD(r) == MNC_SELECT) {
            const int slot = SlotOfItem(m_t, LOWORD(r));
            if (slot >= 0) {
                SetSlot(m_t, slot);
                if (HIWORD(r) == MNC_EXECUTE)
                    ActivateSlot();
                return;
            }
        }
        if (HIWORD(r) == MNC_CLOSE) {
            m_end = LOOP_END::Cancelled;
            return;
        }
        MessageBeep(0);
        if (first)
            m_end = LOOP_END::Cancelled;
    }

private:
    void MenuCharAnswer(LRESULT r, size_t li)
    {
        LEVEL& l = m_t.levels[li];
        const int index = LOWORD(r);
        const bool valid = index < static_cast<int>(l.rows.size()) && Selectable(l.rows[static_cast<size_t>(index)]);
        switch (HIWORD(r)) {
        case MNC_EXECUTE:
            if (valid) {
                SetHot(m_t, li, index);
                Choose(li, index, true);
                return;
            }
            break;
        case MNC_SELECT:
            if (valid) {
                SetHot(m_t, li, index);
                return;
            }
            break;
        case MNC_CLOSE:
            m_end = LOOP_END::Cancelled;
            return;
        default:
            break;
        }
        MessageBeep(0);
    }

    TRACK& m_t;
};

// Runs the loop until it ends; answers the chosen command (0: none).
void RunLoop(TRACK& t, CMenuLoop& loop)
{
    MSG msg;
    while (loop.m_end == LOOP_END::Running) {
        if (GetCapture() != t.hwndCapture || !IsWindow(t.hwndOwner))
            break;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            loop.Mouse(msg);
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: // without a focus window, keys come as system keys
            TranslateMessage(&msg); // letters come back as characters
            loop.Key(msg);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            loop.Letter(static_cast<wchar_t>(msg.wParam), false);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break; // the menu has the keyboard
        default:
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            break;
        }
    }
}

} // namespace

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
    // A menu opened by a key (Shift+F10, the menu key, Alt+Space) shows its
    // mnemonics at once; one opened by a click waits for a key in it.
    t.bKeyboard = CurrentQueue()->bLastPressWasKey;
    // 1.
    if (t.bNotify)
        SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
    // 2.
    EnsureClass();
    t_track = &t;
    if (!OpenLevel(t, hMenu, x, y, flags, params ? &params->rcExclude : nullptr, 0)) {
        t_track = nullptr;
        if (t.bNotify && IsWindow(hWnd))
            SendMessageW(hWnd, WM_EXITMENULOOP, TRUE, 0);
        return FALSE;
    }
    const HWND root = t.levels.front().hwnd;
    t.hwndCapture = root;
    SetCapture(root);
    // 3.
    CMenuLoop loop(t);
    RunLoop(t, loop);
    // 4.
    const UINT chosen = loop.m_end == LOOP_END::Chosen ? loop.m_chosen : 0;
    if (GetCapture() == root)
        ReleaseCapture();
    CloseLevelsAbove(t, 0);
    t_track = nullptr;
    if (t.bNotify && IsWindow(hWnd)) {
        SendMessageW(hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageW(hWnd, WM_EXITMENULOOP, TRUE, 0);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, chosen, 0);
    return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT item, LPRECT rect)
{
    if (!rect)
        return FALSE;
    if (t_track)
        for (const LEVEL& l : t_track->levels)
            if (l.hMenu == hMenu && item < l.rows.size()) {
                *rect = l.rows[item].rc;
                MapWindowPoints(l.hwnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
                return TRUE;
            }
    WND* w = FromHandle(hWnd);
    if (!w || w->IsChild() || w->hMenu != hMenu)
        return FALSE;
    const RECT bar = MenuBarRect(w);
    if (CRegion::IsRectEmpty(bar))
        return FALSE;
    const RECT wr = WindowRectScreen(w);
    for (const MENUBAR_ITEM& it : MenuBarItems(w, bar))
        if (it.pos == item) {
            *rect = RECT{wr.left + it.rc.left, wr.top + it.rc.top, wr.left + it.rc.right, wr.top + it.rc.bottom};
            return TRUE;
        }
    return FALSE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT flags, int x, int y, int, HWND hWnd, const RECT*)
{
    return TrackPopupMenuEx(hMenu, flags, x, y, hWnd, nullptr);
}

// The menu bar's loop: the window's bar (and system menu) as a row of
// slots with at most one popup chain open below the hot one. Commands of
// the bar are posted as WM_COMMAND, those of the window's own system menu
// as WM_SYSCOMMAND.
bool ws::TrackMenuBar(WND* w, MENUBAR_START how, UINT value)
{
    const HWND hwnd = w->hwnd;
    if (t_track)
        return false;
    TRACK t;
    t.hwndOwner = hwnd;
    t.bBar = true;
    t.bKeyboard = how != MENUBAR_START::Click;
    t.hBar = !CRegion::IsRectEmpty(MenuBarRect(w)) ? w->hMenu : nullptr;
    t.slots = BarSlots(w);
    if (t.slots.empty()) {
        if (how == MENUBAR_START::Letter)
            MessageBeep(0);
        return false;
    }
    // 1. the loop begins
    SendMessageW(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    HMENU initial = t.hBar ? t.hBar : GetSystemMenu(hwnd, FALSE);
    if (IsWindow(hwnd))
        SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(initial), 0);
    if (!IsWindow(hwnd))
        return false;
    EnsureClass();
    t_track = &t;
    t.hwndCapture = hwnd;
    SetCapture(hwnd);
    // 2. the first slot: the clicked item, the first item of the bar, or the mnemonic
    CMenuLoop loop(t);
    if (how == MENUBAR_START::Click) {
        const int slot = SlotOfItem(t, value);
        if (slot >= 0) {
            SetSlot(t, slot);
            OpenSlot(t, false);
        } else {
            loop.m_end = LOOP_END::Cancelled;
        }
    } else if (how == MENUBAR_START::Letter) {
        loop.Letter(static_cast<wchar_t>(value), true);
    } else {
        // The first item with a label (past a maximised MDI child's system menu).
        int first = 0;
        for (size_t i = 0; i < t.slots.size(); ++i) {
            MENUBAR_ITEM it;
            if (!t.slots[i].bSys && FindBarItem(t, t.slots[i].pos, it) && !(it.type & MFT_BITMAP)) {
                first = static_cast<int>(i);
                break;
            }
        }
        SetSlot(t, first);
    }
    // 3.
    RunLoop(t, loop);
    // 4. tear down, then the command
    const UINT chosen = loop.m_end == LOOP_END::Chosen ? loop.m_chosen : 0;
    const bool sys = loop.m_bChosenSys;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    CloseLevelsAbove(t, 0);
    t.nSlot = -1;
    t_track = nullptr;
    if (WND* now = FromHandle(hwnd)) {
        RepaintMenuBar(now);
        SendMessageW(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageW(hwnd, WM_EXITMENULOOP, FALSE, 0);
    }
    if (chosen && IsWindow(hwnd))
        PostMessageW(hwnd, sys ? WM_SYSCOMMAND : WM_COMMAND, chosen, 0);
    return true;
}
